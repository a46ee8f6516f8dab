// Binding window layouts to the settings file: column widths of table views
// (one section per view, keys "0", "1", ... = column indexes), splitter
// positions and window states. Layouts are written only while
// SaveDisplaySettings is true.
//
//   LoadColumnWidths(Ini, ColumnWidthSection(keys::kValidateColumns, "Default"), view->horizontalHeader());
//   ...
//   SaveColumnWidths(Ini, section, view->horizontalHeader());
#pragma once

#include <string>
#include <vector>

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

class QHeaderView;
class QSplitter;
class QWidget;

namespace tolvane {

// Column widths: a column whose key is absent keeps its design width.
void LoadColumnWidths(CustomIniFile& ini, const std::string& section, QHeaderView* header);
// False (nothing written) while display settings are not saved.
bool SaveColumnWidths(CustomIniFile& ini, const std::string& section, QHeaderView* header);

// Column widths of one view without a header at hand: key i of `section`,
// else defaults[i]. Writing is skipped (false) while display settings are
// not saved.
std::vector<int> ReadColumnWidths(CustomIniFile& ini, const std::string& section,
                                  const std::vector<int>& defaults);
bool WriteColumnWidths(CustomIniFile& ini, const std::string& section,
                       const std::vector<int>& widths);

// The first pane's size of a splitter.
void LoadSplitter(CustomIniFile& ini, const SettingKey& key, QSplitter* splitter);
bool SaveSplitter(CustomIniFile& ini, const SettingKey& key, QSplitter* splitter);

// A window's state as the settings file keeps it, and back.
WindowState WidgetWindowState(const QWidget* window);
void ApplyWindowState(QWidget* window, WindowState state);

}  // namespace tolvane
