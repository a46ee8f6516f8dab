// The log editor with its inventory pane in the screenshot run.
#pragma once

namespace tolvane {

void RegisterInventoryPaneScreenshots();

}  // namespace tolvane
