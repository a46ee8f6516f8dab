// The program's main window: a multiple-document frame for the report and
// editor windows.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace tolvane {

inline constexpr const char* kAppTitle = "Tolvane for ZOviviv/ZOZ/Zaduvav";

class TfrmMDIMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TfrmMDIMain(QWidget* parent = nullptr);

  QMdiArea* MdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_ = nullptr;
};

}  // namespace tolvane
