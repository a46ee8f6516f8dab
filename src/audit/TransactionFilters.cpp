/*
 * Builds the filter dialog's check lists from AuditFile's names and codes, converts between the
 * three filter sets and per-item check marks in both directions, and holds the report format table
 * with the rules that preset and store the format dialog. Type and status items are sorted by
 * name, so an item's position is not its code. The same items vector must therefore be used when
 * producing the checks and when reading them back. Channels stay in number order, position i
 * standing for channel i + 1.
 */
#include "audit/TransactionFilters.h"

#include <algorithm>

#include "files/StationFiles.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {

namespace {

// Alphabetical without regard to case, as the check lists sort; equal names
// keep their code order.
bool ItemLess(const FilterListItem& a, const FilterListItem& b) {
  const int c = CompareText(a.Name, b.Name);
  if (c != 0) return c < 0;
  return a.Code < b.Code;
}

// stable_sort keeps names that compare equal without regard to case in the order the AuditFile
// list gave them.
std::vector<std::string> SortedNames(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return CompareText(a, b) < 0;
  });
  return names;
}

}  // namespace

std::vector<std::string> SortedTxnNames(TxnTypeSet set) {
  std::vector<std::string> names;
  AuditFile::TxnSetToList(set, names);
  return SortedNames(std::move(names));
}

std::vector<std::string> SortedStatusNames(const StatusSet& set) {
  std::vector<std::string> names;
  AuditFile::StatusSetToList(set, names);
  return SortedNames(std::move(names));
}

std::vector<FilterListItem> TxnTypeListItems() {
  std::vector<FilterListItem> items;
  // Takes codes 0..kTxnLastFiltered in turn. After sorting, the check vectors follow this list's
  // order, not code order.
  for (int t = 0; t <= kTxnLastFiltered; ++t) items.push_back({AuditFile::TxnTypeName(t), t});
  std::sort(items.begin(), items.end(), ItemLess);
  return items;
}

std::vector<FilterListItem> StatusListItems() {
  std::vector<FilterListItem> items;
  for (int s = 0; s <= kStatusLastFiltered; ++s) items.push_back({AuditFile::StatusName(s), s});
  std::sort(items.begin(), items.end(), ItemLess);
  return items;
}

std::vector<std::string> ChannelListItems() {
  std::vector<std::string> items;
  // The position i in this fixed list stands for channel i + 1, the same mapping ChannelChecks and
  // ReadChannelSet use.
  for (int i = 0; i < kChannelItemCount; ++i) items.push_back("Channel " + std::to_string(i + 1));
  return items;
}

std::vector<bool> TxnChecks(const std::vector<FilterListItem>& items, TxnTypeSet set) {
  std::vector<bool> checks;
  checks.reserve(items.size());
  for (const FilterListItem& item : items) checks.push_back(TxnSetContains(set, item.Code));
  return checks;
}

std::vector<bool> StsChecks(const std::vector<FilterListItem>& items, const StatusSet& set) {
  std::vector<bool> checks;
  checks.reserve(items.size());
  for (const FilterListItem& item : items) checks.push_back(set.Contains(item.Code));
  return checks;
}

std::vector<bool> ChannelChecks(ChannelNumberSet set) {
  std::vector<bool> checks;
  for (int i = 0; i < kChannelItemCount; ++i) checks.push_back(ChannelSetContains(set, i + 1));
  return checks;
}

TxnTypeSet ReadTxnSet(const std::vector<FilterListItem>& items, const std::vector<bool>& checks) {
  TxnTypeSet set = 0;
  for (std::size_t i = 0; i < items.size() && i < checks.size(); ++i)
    if (checks[i] && items[i].Code >= 0 && items[i].Code < 32) set |= TxnTypeSet{1} << items[i].Code;
  return set;
}

StatusSet ReadStsSet(const std::vector<FilterListItem>& items, const std::vector<bool>& checks) {
  StatusSet set;
  for (std::size_t i = 0; i < items.size() && i < checks.size(); ++i)
    if (checks[i] && items[i].Code < 40) set.Include(items[i].Code);
  return set;
}

ChannelNumberSet ReadChannelSet(const std::vector<bool>& checks) {
  ChannelNumberSet set = 0;
  for (std::size_t i = 0; i < checks.size() && i < static_cast<std::size_t>(kChannelItemCount); ++i)
    if (checks[i]) set = static_cast<ChannelNumberSet>(set | (1u << (i + 1)));
  return set;
}

// ---------------------------------------------------------------------------

const std::vector<AdtReportFormat>& AdtReportFormats() {
  // The table is built once, on the first call. A format's position here is the dialog index that
  // RptType stores. The first three entries are the ones with MultiDay true, and AdtFormatsOffered
  // relies on that when it offers only the first three.
  static const std::vector<AdtReportFormat> formats = {
      {"Columns, Padded Text (MusicMaster)", kAdtWriterPadded, "RPT", "Save Audit Report",
       "Default", false, true},
      {"Columns, Tabbed Text", kAdtWriterTabbed, "RPT", "Save Audit Report", "Default", false,
       true},
      {"CSV (Comma-separated values)", kAdtWriterCsv, "CSV", "Save Audit Report", "Default", false,
       true},
      {"CBSI Traffic Log Reconcile Text File", kAdtWriterTraffic, "RPT",
       "Save CBSI Reconcile Audit Report", "CBSIRecon", false, false},
      {"Selector (tm) Music Log Reconcile Text File", kAdtWriterMusic, "INP",
       "Save Selector Reconcile Audit Report", "SelectorRecon", true, false},
  };
  return formats;
}

int AdtFormatsOffered(bool multiDay) {
  return multiDay ? kAdtMultiDayFormatCount : kAdtFormatCount;
}

const AdtReportFormat* AdtReportFormatAt(int index) {
  const auto& formats = AdtReportFormats();
  if (index < 0 || index >= static_cast<int>(formats.size())) return nullptr;
  return &formats[static_cast<std::size_t>(index)];
}

const AdtReportFormat* AdtFormatByWriterCode(int writerCode) {
  for (const AdtReportFormat& f : AdtReportFormats())
    if (f.WriterCode == writerCode) return &f;
  return nullptr;
}

std::string AdtDefaultFileName(const AdtReportFormat& format, DateTime date,
                                const std::string& stationSuffix) {
  // Only the Selector format has YearFirstName, so it alone gets the yymmdd name with its
  // extension. Every other format gets DayPart plus the station suffix, with no extension.
  if (format.YearFirstName) return FormatDateTime("yymmdd", date) + "." + format.DefaultExt;
  return DayPart(date) + stationSuffix;
}

std::string AdtDailyFileName(const AdtReportFormat& format, DateTime day,
                              const std::string& stationSuffix) {
  // Unlike AdtDefaultFileName, every format here uses DayPart and always adds the extension.
  return DayPart(day) + stationSuffix + "." + format.DefaultExt;
}

int AdtPresetFormatIndex(int storedRptType, bool multiDay) {
  // Only an index the dialog offers is applied: a multi-day report offers
  // three formats, so an index of 3 or 4 selects the first one.
  if (storedRptType >= 0 && storedRptType < AdtFormatsOffered(multiDay)) return storedRptType;
  return 0;
}

AdtFileTypeChoice ReadAdtFileTypeChoice(CustomIniFile& ini, bool multiDay) {
  AdtFileTypeChoice choice;
  // A stored index outside the offered range falls back to 0 through AdtPresetFormatIndex.
  choice.FormatIndex = AdtPresetFormatIndex(ReadInt(ini, keys::RptType), multiDay);
  choice.IncludeHeader = ReadBool(ini, keys::RptIncHdr);
  choice.DailyFiles = ReadBool(ini, keys::RptDailyFiles);
  choice.SuppressDate = ReadBool(ini, keys::RptSuppressDate);
  return choice;
}

bool WriteAdtFileTypeChoice(CustomIniFile& ini, const AdtFileTypeChoice& choice,
                             std::string* error) {
  // The && chain stops at the first failed write, so the keys after it are not written on that
  // call.
  return WriteInt(ini, keys::RptType, choice.FormatIndex, error) &&
         WriteBool(ini, keys::RptIncHdr, choice.IncludeHeader, error) &&
         WriteBool(ini, keys::RptDailyFiles, choice.DailyFiles, error) &&
         WriteBool(ini, keys::RptSuppressDate, choice.SuppressDate, error);
}

void SetDailyFiles(AdtFileTypeChoice& choice, bool daily) {
  choice.DailyFiles = daily;
  // Turning daily files on leaves SuppressDate as it was. Turning them off clears it, so the
  // disabled box never stays checked.
  if (!daily) choice.SuppressDate = false;
}

}  // namespace tolvane
