// Loading the automation files for the command-line tool: every failure ends
// the run with status 3 and a message naming the file; a damaged audit is
// reported on stderr and its records before the damage are used.
#pragma once

#include <string>
#include <vector>

#include "files/qdZUDAudit.h"
#include "files/qdZUDGenLog.h"
#include "files/qdZUDInventory.h"

namespace tolvane::cli {

// Fails (status 3) unless `path` names a readable, non-empty file.
void CheckInputFile(const std::string& path);

// Loads a station log with the station-log loader (load sequence base
// 100000). `rejected` receives the loader's rejected-line entries. Fails when
// the file cannot be read or holds no acceptable line.
void LoadLogOrFail(const std::string& path, TLogRecs& recs, std::vector<std::string>& rejected);

// Loads an audit. Returns the loader's message. A damaged or cut-short audit
// gives a warning on stderr naming the file and the record, and the records
// before the damage are used; an audit without one whole record fails.
std::string LoadAuditOrFail(const std::string& path, TAdtRecs& recs);

// Loads an inventory; fails for a missing, unreadable or too short file.
void LoadInventoryOrFail(const std::string& path, TInvRecs& recs);

// Prints a warning line on stderr: "tolvane-cli: warning: <text>".
void Warn(const std::string& text);

}  // namespace tolvane::cli
