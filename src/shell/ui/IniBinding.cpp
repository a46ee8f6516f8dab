/*
 * Moves layout state between the settings file and Qt widgets: per-column widths keyed by column
 * index (through a header or a plain vector), the first pane of a splitter, and a window's normal,
 * minimized or maximized state. Every writer returns false without touching the file while
 * SaveDisplaySettings is false. Readers ignore stored values that are not positive, so a missing
 * key, read as -1, leaves the current or default size in place.
 */
#include "shell/ui/IniBinding.h"

#include <QHeaderView>
#include <QSplitter>
#include <QWidget>

#include "shell/ShellState.h"

namespace tolvane {

void LoadColumnWidths(CustomIniFile& ini, const std::string& section, QHeaderView* header) {
  if (!header) return;
  for (int i = 0; i < header->count(); ++i) {
    // -1 marks a missing key. Zero or negative stored widths are skipped too, so a column is never
    // collapsed by a bad entry.
    int w = ini.ReadInteger(section, ColumnWidthKey(i), -1);
    if (w > 0) header->resizeSection(i, w);
  }
}

bool SaveColumnWidths(CustomIniFile& ini, const std::string& section, QHeaderView* header) {
  if (!header || !SaveDisplaySettings) return false;
  bool ok = true;
  for (int i = 0; i < header->count(); ++i) {
    // The write comes before `&& ok`, so every column is still written after a failed one. The
    // result is false if any single write failed.
    ok = ini.WriteInteger(section, ColumnWidthKey(i), header->sectionSize(i)) && ok;
  }
  return ok;
}

std::vector<int> ReadColumnWidths(CustomIniFile& ini, const std::string& section,
                                  const std::vector<int>& defaults) {
  std::vector<int> widths = defaults;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const int w = ini.ReadInteger(section, ColumnWidthKey(static_cast<int>(i)), -1);
    if (w > 0) widths[i] = w;
  }
  return widths;
}

bool WriteColumnWidths(CustomIniFile& ini, const std::string& section,
                       const std::vector<int>& widths) {
  if (!SaveDisplaySettings) return false;
  bool ok = true;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    ok = ini.WriteInteger(section, ColumnWidthKey(static_cast<int>(i)), widths[i]) && ok;
  }
  return ok;
}

void LoadSplitter(CustomIniFile& ini, const SettingKey& key, QSplitter* splitter) {
  if (!splitter || splitter->count() < 2) return;
  int first = ReadInt(ini, key);
  QList<int> sizes = splitter->sizes();
  int total = 0;
  for (int s : sizes) total += s;
  // Nothing is stored (or the stored size is not positive): the splitter keeps its current sizes.
  if (first <= 0) return;
  // A splitter that has not been laid out yet reports no size. With first = 200, total becomes
  // 400, so the second pane also gets 200.
  if (total <= 0) total = first * 2;
  sizes[0] = first;
  // The second pane takes the rest, clamped at 0 when the stored size exceeds the total. Panes
  // past index 1 keep their sizes.
  sizes[1] = std::max(0, total - first);
  splitter->setSizes(sizes);
}

bool SaveSplitter(CustomIniFile& ini, const SettingKey& key, QSplitter* splitter) {
  if (!splitter || splitter->count() < 2 || !SaveDisplaySettings) return false;
  // Only the first pane's size is stored; value(0) yields 0 for an empty list.
  return WriteInt(ini, key, splitter->sizes().value(0));
}

WindowState WidgetWindowState(const QWidget* window) {
  if (!window) return WindowState::wsNormal;
  // Minimized is tested first, so a window that is both minimized and maximized is reported as
  // minimized.
  if (window->isMinimized()) return WindowState::wsMinimized;
  if (window->isMaximized()) return WindowState::wsMaximized;
  return WindowState::wsNormal;
}

void ApplyWindowState(QWidget* window, WindowState state) {
  if (!window) return;
  switch (state) {
    case WindowState::wsMaximized: window->showMaximized(); break;
    case WindowState::wsMinimized: window->showMinimized(); break;
    default: window->showNormal(); break;
  }
}

}  // namespace tolvane
