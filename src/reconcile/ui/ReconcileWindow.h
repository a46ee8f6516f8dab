// The reconcile window: a station's day log against the same day's audit. It
// asks for a station and a day, loads both files, runs the comparison of the
// core (Reconciler) and shows its rows in eleven data views with a cart
// filter, proximity matching controls, a picture of the day by hour and the
// record and discrepancy counts in the main window's status bar. It prints
// the active view and saves it as the reconcile report text file. Several
// can be open side by side for different stations and days.
#pragma once

#include <QColor>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/RowOrder.h"
#include "reconcile/Reconcile.h"
#include "settings/CartCategories.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/ReportPrinter.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tolvane {

class DayStripWidget;
class ReportTreeView;
class ReconcileRowSource;

class ReconcileWindow : public ChildWindow {
  Q_OBJECT

 public:
  explicit ReconcileWindow(QWidget* parent = nullptr);
  ~ReconcileWindow() override;

  // ---- ChildWindow
  void RefreshStatus() override;
  bool CloseQuery() override;
  void SaveLayout() override;
  void ActionOpen() override { NewLogReconcile(); }
  void ActionPrint() override { PrintReconcileReport(); }
  void ActionSave() override { SaveReconcileReport(); }
  void UpdateConfiguration() override;

  // ---- commands
  // A new reconcile: the picker, then ReconcileDay.
  void NewLogReconcile();
  // Reconciles a station's day (the steps after the picker); false when it
  // stopped before the comparison (the user was told why).
  bool ReconcileDay(const ReconcileStation& station, DateTime date);
  // The proximity radio group: "None", "Time", "Position".
  void SetProximityMode(ProximityKind mode);
  // The range track bar moved: hint and stored offset, no new comparison.
  void SetRangePosition(int position);
  // "Redo Reconcile with Current Settings".
  void RedoReconcile();
  void SetView(ReconcileView view);
  void SelectCartFilter(int index);
  // A heading click on view column `column` (with shift: an added sort key).
  void SortByColumn(int column, bool addKey);
  void SelectHour(int hour);
  void PrintReconcileReport();
  void SaveReconcileReport();
  bool SaveReportTo(const std::string& path);
  int PrintTo(QPrinter& printer, bool grouping, bool selectedOnly);
  ReportPrintJob PrintJob(bool grouping, bool selectedOnly) const;
  void ResetDisplayDefaults();

  // ---- state
  const Reconciler& Recon() const { return recon_; }
  ReconcileView View() const { return view_; }
  // The user's sort of the active view (field numbers); empty: the view's own.
  const SortKeys& Sort() const { return sorts_[static_cast<std::size_t>(view_)]; }
  ProximityKind ProximityMode() const { return mode_; }
  bool Running() const { return running_; }
  bool ArraysHoldRecords() const;
  const RowOrder& Order() const;
  ReconcileStatus Status() const;
  const std::string& StatusMessage() const { return message_; }
  const CartFilter& Filter() const { return *cartFilter_; }
  std::vector<int> ViewColumnWidths(ReconcileView view) const;

  ReportTreeView* Table() const { return table_; }
  DayStripWidget* Strip() const { return strip_; }
  QComboBox* ViewCombo() const { return viewCombo_; }
  QComboBox* CartFilterCombo() const { return cartCombo_; }
  QRadioButton* ModeButton(ProximityKind mode) const;
  QGroupBox* RangeGroup() const { return rangeBox_; }
  QSlider* RangeSlider() const { return slider_; }
  QLabel* RangeLabel() const { return rangeLabel_; }
  QAction* RedoAction() const { return actRedo_; }
  QAction* PrintAction() const { return actPrint_; }
  QAction* SaveAction() const { return actSave_; }
  QAction* CollapseAction() const { return actCollapse_; }
  QMenu* PopupMenu() const { return popup_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildControls();
  void ConnectCompare();
  bool RunCompare(const std::string& message);
  void RefreshRows();
  void UpdateStatus(const std::string& message);
  void SetRunning(bool running);
  void UpdateCommands();
  void FillCartCombo();
  void StoreViewWidths();

  Reconciler recon_;
  std::unique_ptr<CartFilter> cartFilter_;
  std::shared_ptr<ReconcileRowSource> source_;
  ReconcileView view_ = ReconcileView::rvDefault;
  std::array<SortKeys, kReconcileViewCount> sorts_;
  std::array<std::vector<int>, kReconcileViewCount> widths_;
  ProximityKind mode_ = pmNone;
  std::string message_;
  bool creating_ = true;
  bool running_ = false;
  bool closeWhenDone_ = false;

  QMenu* popup_ = nullptr;
  QAction* actAnother_ = nullptr;
  QAction* actPrint_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actRedo_ = nullptr;
  QAction* actCollapse_ = nullptr;
  QAction* actExpand_ = nullptr;
  QComboBox* viewCombo_ = nullptr;
  QComboBox* cartCombo_ = nullptr;
  QButtonGroup* modeGroup_ = nullptr;
  std::array<QRadioButton*, 3> modeButtons_{};
  QGroupBox* rangeBox_ = nullptr;
  QSlider* slider_ = nullptr;
  QLabel* rangeLabel_ = nullptr;
  QPushButton* redoButton_ = nullptr;
  DayStripWidget* strip_ = nullptr;
  ReportTreeView* table_ = nullptr;
};

// Adds the reconcile window to the screenshot run.
void RegisterReconcileScreenshots();

}  // namespace tolvane
