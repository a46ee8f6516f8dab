// Loading the automation files for the command-line tool: every failure ends
// the run with status 3 and a message naming the file; a damaged audit is
// reported on stderr and its records before the damage are used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "files/FileKind.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "settings/CartCategories.h"

namespace tolvane::cli {

// Fails (status 3) unless `path` names a readable file that is not empty
// (or may be empty, with `emptyAllowed`).
void CheckInputFile(const std::string& path, bool emptyAllowed = false);

// Fails (status 3, the message saying what the file is not) when `path` is
// plainly another kind of file than `kind`.
void CheckInputKind(const std::string& path, FileKind kind);

// Loads a station log with the station-log loader (load sequence base
// 100000). `rejected` receives the loader's rejected-line entries. Fails when
// the file cannot be read or holds no acceptable line.
void LoadLogOrFail(const std::string& path, LogRecords& recs, std::vector<std::string>& rejected);

// Loads an audit. Returns the loader's message. An empty file is a day with
// no plays yet: zero records, loaded successfully. A damaged or cut-short
// audit gives a warning on stderr naming the file and the record, and the
// records before the damage are used; a file that holds bytes but no whole
// record fails. With `warnings` the warning goes there instead of stderr.
std::string LoadAuditOrFail(const std::string& path, AuditRecords& recs,
                            std::vector<std::string>* warnings = nullptr);

// Loads an inventory; fails for a missing, unreadable or too short file, one
// that is plainly not an inventory, and one too big for the memory.
void LoadInventoryOrFail(const std::string& path, InventoryRecords& recs);

// The warning for an audit whose record `record` (1-based) is damaged or cut
// short, `kept` records before it being used.
void WarnDamagedAudit(const std::string& path, int record, std::size_t kept);
// Its text (UTF-8), without the "tolvane-cli: warning: " in front.
std::string DamagedAuditWarning(const std::string& path, int record, std::size_t kept);

struct Context;

// The cart filter of a report window of `kind`, loaded with the settings
// file's cart categories (none when the settings file does not exist); fails
// when the categories cannot be read.
std::unique_ptr<CartFilter> LoadCartFilterOrFail(const Context& ctx, CartFilterKind kind,
                                                  const std::string& windowName);
// Chooses the entry `entry` (Windows-1252) of the filter. A name the user
// gave (`userGiven`, --cart-filter) that is not one of its entries is a usage
// error listing the known categories; any other unknown name (a template's
// category that is gone) leaves every cart passing, the program's rule.
void SelectCartFilterEntry(CartFilter& filter, const std::string& entry, bool userGiven);

// Prints a warning line on stderr: "tolvane-cli: warning: <text>".
void Warn(const std::string& text);

}  // namespace tolvane::cli
