// The audit windows' entries of the screenshot run.
#pragma once

namespace tolvane {

void RegisterAuditScreenshots();

}  // namespace tolvane
