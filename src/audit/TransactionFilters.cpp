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
bool ItemLess(const TFilterListItem& a, const TFilterListItem& b) {
  const int c = CompareText(a.Name, b.Name);
  if (c != 0) return c < 0;
  return a.Code < b.Code;
}

std::vector<std::string> SortedNames(std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return CompareText(a, b) < 0;
  });
  return names;
}

}  // namespace

std::vector<std::string> fSortedTxnNames(TTxnSet set) {
  std::vector<std::string> names;
  TqdZUDAudit::TxnSetToList(set, names);
  return SortedNames(std::move(names));
}

std::vector<std::string> fSortedStatusNames(const TStatusSet& set) {
  std::vector<std::string> names;
  TqdZUDAudit::StatusSetToList(set, names);
  return SortedNames(std::move(names));
}

std::vector<TFilterListItem> TxnTypeListItems() {
  std::vector<TFilterListItem> items;
  for (int t = 0; t <= kTxnLastFiltered; ++t) items.push_back({TqdZUDAudit::TxnTypeName(t), t});
  std::sort(items.begin(), items.end(), ItemLess);
  return items;
}

std::vector<TFilterListItem> StatusListItems() {
  std::vector<TFilterListItem> items;
  for (int s = 0; s <= kStatusLastFiltered; ++s) items.push_back({TqdZUDAudit::StatusName(s), s});
  std::sort(items.begin(), items.end(), ItemLess);
  return items;
}

std::vector<std::string> ChannelListItems() {
  std::vector<std::string> items;
  for (int i = 0; i < kChannelItemCount; ++i) items.push_back("Channel " + std::to_string(i + 1));
  return items;
}

std::vector<bool> fTxnChecks(const std::vector<TFilterListItem>& items, TTxnSet set) {
  std::vector<bool> checks;
  checks.reserve(items.size());
  for (const TFilterListItem& item : items) checks.push_back(TxnSetContains(set, item.Code));
  return checks;
}

std::vector<bool> fStsChecks(const std::vector<TFilterListItem>& items, const TStatusSet& set) {
  std::vector<bool> checks;
  checks.reserve(items.size());
  for (const TFilterListItem& item : items) checks.push_back(set.Contains(item.Code));
  return checks;
}

std::vector<bool> fChannelChecks(TChannelSet set) {
  std::vector<bool> checks;
  for (int i = 0; i < kChannelItemCount; ++i) checks.push_back(ChannelSetContains(set, i + 1));
  return checks;
}

TTxnSet fReadTxnSet(const std::vector<TFilterListItem>& items, const std::vector<bool>& checks) {
  TTxnSet set = 0;
  for (std::size_t i = 0; i < items.size() && i < checks.size(); ++i)
    if (checks[i] && items[i].Code >= 0 && items[i].Code < 32) set |= TTxnSet{1} << items[i].Code;
  return set;
}

TStatusSet fReadStsSet(const std::vector<TFilterListItem>& items, const std::vector<bool>& checks) {
  TStatusSet set;
  for (std::size_t i = 0; i < items.size() && i < checks.size(); ++i)
    if (checks[i] && items[i].Code < 40) set.Include(items[i].Code);
  return set;
}

TChannelSet fReadChannelSet(const std::vector<bool>& checks) {
  TChannelSet set = 0;
  for (std::size_t i = 0; i < checks.size() && i < static_cast<std::size_t>(kChannelItemCount); ++i)
    if (checks[i]) set = static_cast<TChannelSet>(set | (1u << (i + 1)));
  return set;
}

// ---------------------------------------------------------------------------

const std::vector<TAdtReportFormat>& AdtReportFormats() {
  static const std::vector<TAdtReportFormat> formats = {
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

int fAdtFormatsOffered(bool multiDay) {
  return multiDay ? kAdtMultiDayFormatCount : kAdtFormatCount;
}

const TAdtReportFormat* fAdtReportFormat(int index) {
  const auto& formats = AdtReportFormats();
  if (index < 0 || index >= static_cast<int>(formats.size())) return nullptr;
  return &formats[static_cast<std::size_t>(index)];
}

const TAdtReportFormat* fAdtFormatByWriterCode(int writerCode) {
  for (const TAdtReportFormat& f : AdtReportFormats())
    if (f.WriterCode == writerCode) return &f;
  return nullptr;
}

std::string fAdtDefaultFileName(const TAdtReportFormat& format, TDateTime date,
                                const std::string& stationSuffix) {
  if (format.YearFirstName) return FormatDateTime("yymmdd", date) + "." + format.DefaultExt;
  return DayPart(date) + stationSuffix;
}

std::string fAdtDailyFileName(const TAdtReportFormat& format, TDateTime day,
                              const std::string& stationSuffix) {
  return DayPart(day) + stationSuffix + "." + format.DefaultExt;
}

int fAdtPresetFormatIndex(int storedRptType, bool multiDay) {
  // Only an index the dialog offers is applied: a multi-day report offers
  // three formats, so an index of 3 or 4 selects the first one.
  if (storedRptType >= 0 && storedRptType < fAdtFormatsOffered(multiDay)) return storedRptType;
  return 0;
}

TAdtFileTypeChoice fReadAdtFileTypeChoice(TCustomIniFile& ini, bool multiDay) {
  TAdtFileTypeChoice choice;
  choice.FormatIndex = fAdtPresetFormatIndex(ReadInt(ini, keys::RptType), multiDay);
  choice.IncludeHeader = ReadBool(ini, keys::RptIncHdr);
  choice.DailyFiles = ReadBool(ini, keys::RptDailyFiles);
  choice.SuppressDate = ReadBool(ini, keys::RptSuppressDate);
  return choice;
}

bool fWriteAdtFileTypeChoice(TCustomIniFile& ini, const TAdtFileTypeChoice& choice,
                             std::string* error) {
  return WriteInt(ini, keys::RptType, choice.FormatIndex, error) &&
         WriteBool(ini, keys::RptIncHdr, choice.IncludeHeader, error) &&
         WriteBool(ini, keys::RptDailyFiles, choice.DailyFiles, error) &&
         WriteBool(ini, keys::RptSuppressDate, choice.SuppressDate, error);
}

void pSetDailyFiles(TAdtFileTypeChoice& choice, bool daily) {
  choice.DailyFiles = daily;
  if (!daily) choice.SuppressDate = false;
}

}  // namespace tolvane
