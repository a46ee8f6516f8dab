// The log editor window's settings that are not widgets: the "MainUI" keys
// (spot time mode, cart status, 12-hour times, splitters, sort column, hour
// font) and the table's column layout ("TableColumnMapping": which logical
// column each display column shows, its width, hidden flag and heading).
#pragma once

#include <array>
#include <string>

#include "logeditor/LogEditSession.h"
#include "logeditor/LogTable.h"

namespace tolvane {

class CustomIniFile;

struct LogEditorSettings {
  SpotTimeMode SpotTimes = stNone;
  bool CartStatusShown = false;
  bool AmPmTimes = false;
  int MainSplit = 300;
  int InvSortCol = 0;
  int HoursSplit = 85;
  bool HoursSplitClosed = false;
  int HoursFontSize = 8;  // 8 to 16
};
LogEditorSettings ReadLogEditorSettings(CustomIniFile& ini);
// The hour panel's width is written only while the panel is open.
bool WriteLogEditorSettings(CustomIniFile& ini, const LogEditorSettings& s);

// The table's columns by display position.
struct LogColumnLayout {
  std::array<int, kLogColumnCount> Map{};      // logical column shown at each position
  std::array<int, kLogColumnCount> Width{};    // pixels
  std::array<bool, kLogColumnCount> Hidden{};  // position 0 is never hidden
  std::array<std::string, kLogColumnCount> Heading;
};
// The design order with the default widths and headings.
LogColumnLayout DefaultLogColumns();
// The stored layout when "Count" is 9 and the stored map shows every
// logical column once; otherwise `current` unchanged (so a layout of
// another column count, or a damaged one, is ignored). Missing widths,
// flags and headings keep those of `current`.
LogColumnLayout ReadLogColumns(CustomIniFile& ini, const LogColumnLayout& current);
bool WriteLogColumns(CustomIniFile& ini, const LogColumnLayout& layout);
// The user dragged the column at position a to position b.
void ExchangeColumns(LogColumnLayout& layout, int a, int b);

}  // namespace tolvane
