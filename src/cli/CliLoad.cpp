/*
 * Wraps the automation-file loaders so that each failure becomes a CliError with status kExitIo
 * naming the file. The log, audit and inventory loaders follow one order: CheckInputFile refuses
 * folders, missing, unreadable and empty files, then CheckInputKind refuses a plainly wrong kind,
 * then the loader runs. Audit damage becomes a warning, printed or collected by the caller. The
 * cart filter helpers fill the global category list from the settings file and then choose the
 * entry a report asks for.
 */
#include "cli/CliLoad.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "cli/CliCommon.h"
#include "files/FileKind.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane::cli {

void Warn(const std::string& text) { std::cerr << "tolvane-cli: warning: " << text << '\n'; }

std::string DamagedAuditWarning(const std::string& path, int record, std::size_t kept) {
  // Example: record 5 damaged with 4 kept gives "<path>: record 5 is damaged or cut short; the 4
  // records before it are used"; the path is converted from Windows-1252.
  return Cp1252ToUtf8(path) + StrFormat(": record %d is damaged or cut short; the %zu records "
                                        "before it are used",
                                        record, kept);
}

void WarnDamagedAudit(const std::string& path, int record, std::size_t kept) {
  Warn(DamagedAuditWarning(path, record, kept));
}

std::unique_ptr<CartFilter> LoadCartFilterOrFail(const Context& ctx, CartFilterKind kind,
                                                  const std::string& windowName) {
  // Categories are read only when the settings file exists; a missing file leaves the filter
  // without them, while an unreadable one has already thrown.
  if (ctx.OptionalSettingsFile()) {
    // The global list is created once and reused by later calls.
    if (!CategoryList) CategoryList = std::make_unique<CartCategoryList>();
    std::string msg;
    if (!LoadCategoryInfo(ctx.SettingsFile(), kCartMasksSection, false, msg)) {
      // The settings file name is UTF-8 here, and FailInput converts from Windows-1252, so it is
      // converted back first.
      FailInput(Utf8ToCp1252(ctx.SettingsFile()),
                "cart categories could not be read: " + Cp1252ToUtf8(msg));
    }
    // A load that succeeds but leaves a message still runs, with the message shown as a warning.
    if (!msg.empty()) Warn(ctx.SettingsFile() + ": " + Cp1252ToUtf8(msg));
  }
  auto filter = std::make_unique<CartFilter>(kind, windowName);
  filter->LoadMaskCombo(CategoryList.get());
  return filter;
}

void SelectCartFilterEntry(CartFilter& filter, const std::string& entry, bool userGiven) {
  const std::vector<std::string>& entries = filter.Entries();
  int index = -1;
  // The loop does not stop at a match, so with duplicate entries the last one is chosen.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == entry) index = static_cast<int>(i);
  }
  if (index < 0) {
    if (userGiven) {
      std::string known;
      for (const std::string& e : entries) {
        // The all-carts entry is left out of the list of known categories, since it is not a
        // category.
        if (e == kAllCartsEntry) continue;
        known += (known.empty() ? "" : ", ") + ("\"" + Cp1252ToUtf8(e) + "\"");
      }
      FailUsage("unknown --cart-filter \"" + Cp1252ToUtf8(entry) + "\": " +
                (known.empty() ? std::string("the settings file has no cart categories")
                               : "the cart categories are " + known));
    }
    // Every cart passes: "--- (All Carts) ---" where the list has it, else no entry.
    if (!entries.empty() && entries.front() == kAllCartsEntry) index = 0;
  }
  filter.SelectEntry(index);
}

void CheckInputFile(const std::string& path, bool emptyAllowed) {
  // Checks go from the plainest cause to the finest, so a message names the first that applies:
  // folder, missing, unreadable, then empty.
  if (DirectoryExists(path)) FailInput(path, "is a folder, not a file");
  if (!FileExists(path)) FailInput(path, "the file does not exist");
  // The open only probes read permission and is closed at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) FailInput(path, "cannot be read: " + SystemErrorText(errno));
  ::close(fd);
  if (!emptyAllowed && FileSizeOf(path) == 0) FailInput(path, "the file is empty");
}

void CheckInputKind(const std::string& path, FileKind kind) {
  std::string why;
  if (!FileKindFitsFile(path, kind, why)) FailInput(path, why);
}

void LoadLogOrFail(const std::string& path, LogRecords& recs, std::vector<std::string>& rejected) {
  CheckInputFile(path);
  CheckInputKind(path, FileKind::fkLog);
  StationLog log;
  // Cleared so that a load that never calls the callback leaves no entries from an earlier file.
  rejected.clear();
  log.OnLogLoadError = [&rejected](const void*, const std::vector<std::string>& list) {
    rejected = list;
  };
  bool ok = false;
  try {
    ok = log.LoadFromFile(path, recs, 100000);
  } catch (const FileError& e) {
    // A FileError from the loader is turned into the usual status-3 message naming the file.
    FailInput(path, std::string("cannot be read: ") + e.what());
  }
  if (!ok) {
    FailInput(path, StrFormat("is not a station log: no acceptable line (%zu lines rejected)",
                              rejected.size()));
  }
}

std::string LoadAuditOrFail(const std::string& path, AuditRecords& recs,
                            std::vector<std::string>* warnings) {
  // An empty audit is a day with no plays yet: the automation system creates
  // the day's file before anything has played. It loads zero records.
  CheckInputFile(path, true);
  CheckInputKind(path, FileKind::fkAudit);
  AuditFile audit;
  std::string message;
  const bool ok = audit.LoadAudit(recs, path, message);
  const int damaged = audit.LastDamagedRecord();
  // A failed load with no damaged record is a plain failure; a failed load with a damaged record
  // continues, using the records before the damage.
  if (!ok && damaged == 0) FailInput(path, Cp1252ToUtf8(message));
  // Only a zero-byte file that loads successfully with no records is the "no plays yet" day; a
  // non-empty file with no records fails below.
  if (ok && recs.empty() && FileSizeOf(path) == 0) return message;
  if (recs.empty()) {
    // Example: damage at record 1 leaves no records and fails as not an audit; damage at record 7
    // keeps 6 records and only warns.
    FailInput(path, damaged > 0 ? "is not an audit file: its first record is damaged"
                                : "holds no audit record");
  }
  if (damaged > 0) {
    if (warnings != nullptr) {
      warnings->push_back(DamagedAuditWarning(path, damaged, recs.size()));
    } else {
      WarnDamagedAudit(path, damaged, recs.size());
    }
  }
  return message;
}

void LoadInventoryOrFail(const std::string& path, InventoryRecords& recs) {
  CheckInputFile(path);
  CheckInputKind(path, FileKind::fkInventory);
  CartInventory inv;
  // The loader's own error text is added after conversion to UTF-8.
  if (!inv.LoadInventory(recs, path)) {
    FailInput(path, "the inventory could not be read: " + Cp1252ToUtf8(inv.LastError()));
  }
}

}  // namespace tolvane::cli
