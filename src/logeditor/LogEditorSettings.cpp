// The log editor window's settings and column layout.
#include "logeditor/LogEditorSettings.h"

#include <utility>

#include "logeditor/LogEditorMenus.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace tolvane {

// Only the spot time mode and the hour font size are brought into range. The splitter positions
// and sort column are taken as read.
LogEditorSettings ReadLogEditorSettings(CustomIniFile& ini) {
  LogEditorSettings s;
  s.SpotTimes = SpotTimeModeOf(ReadInt(ini, keys::ShowSpotTimes));
  s.CartStatusShown = ReadBool(ini, keys::ShowCartStatus);
  s.AmPmTimes = ReadBool(ini, keys::ShowAMPMTime);
  s.MainSplit = ReadInt(ini, keys::MainSplit);
  s.InvSortCol = ReadInt(ini, keys::InvSortCol);
  s.HoursSplit = ReadInt(ini, keys::HoursSplit);
  s.HoursSplitClosed = ReadBool(ini, keys::HoursSplitClosed);
  s.HoursFontSize = ClampHourFontSize(ReadInt(ini, keys::HoursFontSize));
  return s;
}

// Each write runs even after an earlier one failed, because the call comes before "&& ok". The
// result is true only when all writes succeeded. While the panel is closed, HoursSplit keeps the
// width last written when it was open.
bool WriteLogEditorSettings(CustomIniFile& ini, const LogEditorSettings& s) {
  bool ok = WriteInt(ini, keys::ShowSpotTimes, s.SpotTimes);
  ok = WriteBool(ini, keys::ShowCartStatus, s.CartStatusShown) && ok;
  ok = WriteBool(ini, keys::ShowAMPMTime, s.AmPmTimes) && ok;
  ok = WriteInt(ini, keys::MainSplit, s.MainSplit) && ok;
  ok = WriteInt(ini, keys::InvSortCol, s.InvSortCol) && ok;
  if (!s.HoursSplitClosed) ok = WriteInt(ini, keys::HoursSplit, s.HoursSplit) && ok;
  ok = WriteBool(ini, keys::HoursSplitClosed, s.HoursSplitClosed) && ok;
  ok = WriteInt(ini, keys::HoursFontSize, s.HoursFontSize) && ok;
  return ok;
}

// The default layout is the identity map: position i shows logical column i, visible, with its
// default width and heading.
LogColumnLayout DefaultLogColumns() {
  LogColumnLayout l;
  for (int i = 0; i < kLogColumnCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    l.Map[k] = i;
    l.Width[k] = LogColumnDefaultWidth(i);
    l.Hidden[k] = false;
    l.Heading[k] = LogColumnHeading(i);
  }
  return l;
}

// The count check comes first. Then any logical index that is out of range or seen twice returns
// `current` whole, so a partly applied layout is never returned. For example, a stored map of
// 0,1,2,2,… fails at the second 2.
LogColumnLayout ReadLogColumns(CustomIniFile& ini, const LogColumnLayout& current) {
  if (ReadInt(ini, keys::ColumnMappingCount) != kLogColumnCount) return current;
  LogColumnLayout l = current;
  std::array<bool, kLogColumnCount> seen{};
  for (int i = 0; i < kLogColumnCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int logical = ReadInt(ini, keys::ColumnNumber, i, -1);
    if (logical < 0 || logical >= kLogColumnCount || seen[static_cast<std::size_t>(logical)])
      return current;
    seen[static_cast<std::size_t>(logical)] = true;
    l.Map[k] = logical;
    l.Width[k] = ReadInt(ini, keys::ColumnWidth, i, current.Width[k]);
    // Position 0 is forced visible whatever the file says. The other positions default to their
    // current flag.
    l.Hidden[k] = i > 0 && ini.ReadBool(keys::kTableColumnMapping, KeyName(keys::ColumnHidden, i),
                                        current.Hidden[k]);
    const std::string heading = ReadStr(ini, keys::ColumnCaption, i);
    // An empty stored caption falls back to the heading of the logical column shown at that
    // position, not of the position itself.
    l.Heading[k] = heading.empty() ? std::string(LogColumnHeading(logical)) : heading;
  }
  return l;
}

bool WriteLogColumns(CustomIniFile& ini, const LogColumnLayout& l) {
  // The count is written first so that ReadLogColumns accepts the layout. Position 0 is always
  // written as not hidden.
  bool ok = WriteInt(ini, keys::ColumnMappingCount, kLogColumnCount);
  for (int i = 0; i < kLogColumnCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ok = WriteInt(ini, keys::ColumnNumber, i, l.Map[k]) && ok;
    ok = WriteStr(ini, keys::ColumnCaption, i, l.Heading[k]) && ok;
    ok = WriteInt(ini, keys::ColumnWidth, i, l.Width[k]) && ok;
    ok = WriteBool(ini, keys::ColumnHidden, i, i > 0 && l.Hidden[k]) && ok;
  }
  return ok;
}

// Out-of-range positions are ignored. All four arrays are swapped together so that each position
// keeps its own width, flag and heading. Position 0 is then made visible again, because a hidden
// column may have moved there.
void ExchangeColumns(LogColumnLayout& l, int a, int b) {
  if (a < 0 || b < 0 || a >= kLogColumnCount || b >= kLogColumnCount) return;
  const auto x = static_cast<std::size_t>(a);
  const auto y = static_cast<std::size_t>(b);
  std::swap(l.Map[x], l.Map[y]);
  std::swap(l.Width[x], l.Width[y]);
  std::swap(l.Hidden[x], l.Hidden[y]);
  std::swap(l.Heading[x], l.Heading[y]);
  l.Hidden[0] = false;
}

}  // namespace tolvane
