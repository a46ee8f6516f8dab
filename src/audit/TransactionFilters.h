// The three filter sets of the audit reports (transaction types, status codes,
// play channels) with their defaults and texts; the contents and read-back
// rules of the "Set Transaction Filters" dialog's check lists; and the choices
// of the "Saved Report Format" dialog with the settings that preset it.
// Everything here is plain data and rules: the dialogs only bind them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/AuditFile.h"
#include "platform/DateTime.h"

namespace tolvane {

class CustomIniFile;

// ---------------------------------------------------------------------------
// Filter sets

// Held by every audit report window and by every report template.
struct TransactionFilterSets {
  TxnTypeSet TxnSet = AuditFile::AllTxnTypes();          // bit n = type n, default 0..22
  StatusSet StsSet = AuditFile::AllStatuses();       // bit n = status n, default 0..33
  ChannelNumberSet ChannelSet = AuditFile::AllChannels();  // bit n = channel n, default 1..8 (510)

  // The full sets (what a window that was never filtered shows).
  static TransactionFilterSets All() { return TransactionFilterSets{}; }

  // Texts of the print header and the template maintenance window: the number
  // of members, `text` = their names in code order joined by ", ".
  int TxnNames(std::string& text) const { return AuditFile::TxnSetNames(TxnSet, text); }
  int StatusNames(std::string& text) const { return AuditFile::StatusSetNames(StsSet, text); }
  // Member channels joined by ',' ("1,2,4,5,6,7,8").
  std::string ChannelText() const { return AuditFile::ChannelSetText(ChannelSet); }

  friend bool operator==(const TransactionFilterSets& a, const TransactionFilterSets& b) {
    return a.TxnSet == b.TxnSet && a.StsSet == b.StsSet && a.ChannelSet == b.ChannelSet;
  }
};

// Member names sorted alphabetically without regard to case (the "Transaction
// Types" and "Status Types" lists of the template maintenance window).
std::vector<std::string> SortedTxnNames(TxnTypeSet set);
std::vector<std::string> SortedStatusNames(const StatusSet& set);

// ---------------------------------------------------------------------------
// The filter dialog ("Set Transaction Filters")

inline constexpr const char* kTxnSelectCaption = "Set Transaction Filters";
inline constexpr const char* kTxnSelectCaptionReport = "Select Transaction Filters";
inline constexpr const char* kTxnSelectCaptionEditTemplate = "Edit Template Information";
inline constexpr const char* kTxnListCaption = " Select Transaction Types to Include ";
inline constexpr const char* kStsListCaption = " Select Status Codes to Include ";
inline constexpr const char* kChannelListCaption = " Select Play Channels to Include ";
inline constexpr const char* kTemplateGroupCaption = " Template Maintenance Only ";
inline constexpr int kTxnListColumns = 2;
inline constexpr int kStsListColumns = 3;
inline constexpr int kChannelListColumns = 2;
inline constexpr int kChannelItemCount = 8;
inline constexpr int kMaxTemplateNameLen = 30;  // the "Template Name" edit box

// One check-list item: its text and the numeric code it carries.
struct FilterListItem {
  std::string Name;
  int Code = 0;
};

// The 23 type names (codes 0..22) and the 34 status names (codes 0..33),
// sorted alphabetically without regard to case.
std::vector<FilterListItem> TxnTypeListItems();
std::vector<FilterListItem> StatusListItems();
// "Channel 1" .. "Channel 8"; item i (0-based) stands for channel i + 1.
std::vector<std::string> ChannelListItems();

// Loading (ShowFilterSets): the check mark of each item, in list order. A
// type item is checked when its code (0..31) is in the set, a status item
// when its code (0..39) is in the set, channel item i when bit i + 1 is set.
std::vector<bool> TxnChecks(const std::vector<FilterListItem>& items, TxnTypeSet set);
std::vector<bool> StsChecks(const std::vector<FilterListItem>& items, const StatusSet& set);
std::vector<bool> ChannelChecks(ChannelNumberSet set);

// Reading back after OK: the union of the codes of the checked items (status
// codes of 40 and above are ignored); channel bit i + 1 for each checked
// channel item i. `checks` shorter than the list counts as unchecked.
TxnTypeSet ReadTxnSet(const std::vector<FilterListItem>& items, const std::vector<bool>& checks);
StatusSet ReadStsSet(const std::vector<FilterListItem>& items, const std::vector<bool>& checks);
ChannelNumberSet ReadChannelSet(const std::vector<bool>& checks);

// "Check Selected Items"/"UnCheck Selected Items" are enabled only with two or
// more highlighted items.
inline bool SelectedItemsCommandsEnabled(int highlightedCount) { return highlightedCount >= 2; }

// ---------------------------------------------------------------------------
// The report format dialog ("Saved Report Format")

inline constexpr const char* kAdtFileTypeCaption = "Saved Report Format";
inline constexpr const char* kAdtFileTypeGroupCaption = " Report File Format ";
inline constexpr const char* kAdtIncludeHeaderCaption = "Include Header in File";
inline constexpr const char* kAdtDailyFilesCaption = "Save as Daily Files";
inline constexpr const char* kAdtSuppressDateCaption = "Suppress Date in Daily Files";
inline constexpr const char* kExportDirsSection = "ExportDirs";
inline constexpr const char* kAdtSaveFilter =
    "Audit Reports (*.RPT)|*.RPT|Selector Reconcile (*.INP)|*.INP|CSV Format (*.CSV)|*.CSV|"
    "All Files (*.*)|*.*";
inline constexpr const char* kAdtDailyFolderTitle = "Select Output Folder";

// Writer codes of the report file formats.
inline constexpr int kAdtWriterPadded = 3;
inline constexpr int kAdtWriterCsv = 4;
inline constexpr int kAdtWriterTabbed = 5;
inline constexpr int kAdtWriterTraffic = 6;
inline constexpr int kAdtWriterMusic = 7;

// One item of the dialog's radio group.
struct AdtReportFormat {
  const char* Name;        // the radio item's text
  int WriterCode;          // 3 padded, 5 tabbed, 4 CSV, 6 traffic, 7 music
  const char* DefaultExt;  // "RPT", "CSV", "INP"
  const char* SaveTitle;   // the save dialog's title
  const char* FolderKey;   // key under "ExportDirs"
  bool YearFirstName;      // default name yymmdd + "." + ext (else mmddyy + station code)
  bool MultiDay;           // offered for a multi-day report
};

inline constexpr int kAdtFormatCount = 5;
inline constexpr int kAdtMultiDayFormatCount = 3;

// The five formats, in the dialog's order.
const std::vector<AdtReportFormat>& AdtReportFormats();
// The formats offered: all five for a single-day report, the first three for
// a multi-day one.
int AdtFormatsOffered(bool multiDay);
// The format of a dialog index; nullptr outside 0..4.
const AdtReportFormat* AdtReportFormatAt(int index);
// The format of a writer code; nullptr for any other code.
const AdtReportFormat* AdtFormatByWriterCode(int writerCode);

// Default file name in the save dialog: "mmddyy" + station code for the first
// four formats, "yymmdd" + "." + extension for the music reconcile format.
// `date` is the report date (multi-day: its begin date).
std::string AdtDefaultFileName(const AdtReportFormat& format, DateTime date,
                                const std::string& stationSuffix);
// Name of a daily file: "mmddyy" of the day + station code + "." + extension.
std::string AdtDailyFileName(const AdtReportFormat& format, DateTime day,
                              const std::string& stationSuffix);

// The dialog's state: chosen format index and the three check boxes.
struct AdtFileTypeChoice {
  int FormatIndex = 0;
  bool IncludeHeader = true;
  bool DailyFiles = false;
  bool SuppressDate = false;
};

// The dialog's preset from "RptType", "RptIncHdr", "RptDailyFiles" and
// "RptSuppressDate" (section "MDIMainUI"). A stored index is used only when
// it is one of the formats offered (a multi-day report: below 3, so "RptType"
// 3 or 4 leaves the first format selected); otherwise the first format.
AdtFileTypeChoice ReadAdtFileTypeChoice(CustomIniFile& ini, bool multiDay);
// The preset rule on its own.
int AdtPresetFormatIndex(int storedRptType, bool multiDay);
// Stores the four keys after a successful choice. False with the message when
// the settings file cannot be written.
bool WriteAdtFileTypeChoice(CustomIniFile& ini, const AdtFileTypeChoice& choice,
                             std::string* error = nullptr);
// "Save as Daily Files" toggled: unchecking it also unchecks "Suppress Date in
// Daily Files", which is enabled only while daily files are checked.
void SetDailyFiles(AdtFileTypeChoice& choice, bool daily);
inline bool SuppressDateEnabled(const AdtFileTypeChoice& choice) { return choice.DailyFiles; }
// Both daily-file boxes are visible only for a multi-day report.
inline bool DailyBoxesVisible(bool multiDay) { return multiDay; }

}  // namespace tolvane
