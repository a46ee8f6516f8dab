#include "shell/ui/IniBinding.h"

#include <QHeaderView>
#include <QSplitter>
#include <QWidget>

#include "shell/ShellState.h"

namespace tolvane {

void pLoadColumnWidths(TCustomIniFile& ini, const std::string& section, QHeaderView* header) {
  if (!header) return;
  for (int i = 0; i < header->count(); ++i) {
    int w = ini.ReadInteger(section, ColumnWidthKey(i), -1);
    if (w > 0) header->resizeSection(i, w);
  }
}

bool pSaveColumnWidths(TCustomIniFile& ini, const std::string& section, QHeaderView* header) {
  if (!header || !SaveDisplaySettings) return false;
  bool ok = true;
  for (int i = 0; i < header->count(); ++i) {
    ok = ini.WriteInteger(section, ColumnWidthKey(i), header->sectionSize(i)) && ok;
  }
  return ok;
}

void pLoadSplitter(TCustomIniFile& ini, const TSettingKey& key, QSplitter* splitter) {
  if (!splitter || splitter->count() < 2) return;
  int first = ReadInt(ini, key);
  QList<int> sizes = splitter->sizes();
  int total = 0;
  for (int s : sizes) total += s;
  if (first <= 0) return;
  if (total <= 0) total = first * 2;
  sizes[0] = first;
  sizes[1] = std::max(0, total - first);
  splitter->setSizes(sizes);
}

bool pSaveSplitter(TCustomIniFile& ini, const TSettingKey& key, QSplitter* splitter) {
  if (!splitter || splitter->count() < 2 || !SaveDisplaySettings) return false;
  return WriteInt(ini, key, splitter->sizes().value(0));
}

TWindowState fWidgetWindowState(const QWidget* window) {
  if (!window) return TWindowState::wsNormal;
  if (window->isMinimized()) return TWindowState::wsMinimized;
  if (window->isMaximized()) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

void pApplyWindowState(QWidget* window, TWindowState state) {
  if (!window) return;
  switch (state) {
    case TWindowState::wsMaximized: window->showMaximized(); break;
    case TWindowState::wsMinimized: window->showMinimized(); break;
    default: window->showNormal(); break;
  }
}

}  // namespace tolvane
