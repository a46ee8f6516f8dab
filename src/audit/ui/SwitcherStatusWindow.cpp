/*
 * Keeps one program-wide switcher status window in a guarded pointer, creates it on demand near a
 * report window, and mirrors the SwitcherLamps state into a grid of row labels and lamp squares.
 * Create places the window once, starting from a spot beside the anchor that the stored placement
 * may override. showEvent and hideEvent then restore that spot on the first show and the last
 * hidden spot on later shows. The free functions at the end are the program's entry points, and
 * every one except the two visibility setters does nothing while no window exists.
 */
#include "audit/ui/SwitcherStatusWindow.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/MainPlacement.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// QPointer becomes null when the window is destroyed, so Instance then returns null and Create
// builds a fresh window.
QPointer<SwitcherStatusWindow>& TheWindow() {
  static QPointer<SwitcherStatusWindow> window;
  return window;
}

const char* const kRowNames[kSwStsRows] = {"Row A", "Row B", "Row C", "Row D"};
constexpr int kLampSize = 14;

// Uses the main window's monitor list when the main window exists, otherwise the system's.
MonitorList Screens() {
  if (frmMDIMain) return frmMDIMain->Monitors();
  return SystemMonitors();
}

}  // namespace

SwitcherStatusWindow* SwitcherStatusWindow::Instance() { return TheWindow().data(); }

SwitcherStatusWindow* SwitcherStatusWindow::Create(QWidget* anchor) {
  if (TheWindow()) return TheWindow().data();
  // The main window is the parent when it exists, so Qt destroys this window along with it.
  QWidget* owner = frmMDIMain ? static_cast<QWidget*>(frmMDIMain) : nullptr;
  auto* w = new SwitcherStatusWindow(owner);
  TheWindow() = w;
  // Its design position: beside the report, at the right edge of the
  // report's area, below the report's own tool row.
  QWidget* beside = anchor ? anchor : owner;
  // Sized before the position is worked out, so width() is the laid-out width.
  w->adjustSize();
  QPoint at(100, 100);
  if (beside) {
    const QRect r(beside->mapToGlobal(QPoint(0, 0)), beside->size());
    // Example: an 800x600 anchor at global (0,0) and a window 200 wide give r.right() = 799, so at
    // = (575, 48).
    at = QPoint(r.right() - w->width() - 24, r.top() + 48);
  }
  // The stored placement, when the settings file has one (pPlaceSwitcherStatus).
  IniFile ini(SettingsFileName());
  const MonitorList monitors = Screens();
  const ScreenPoint p = SwitcherStatusPlacement(ini, monitors, monitors.MonitorAt(at.x(), at.y()),
                                                at.x(), at.y(), w->width());
  w->move(p.X, p.Y);
  // The first showEvent moves the window back to this point.
  w->createdAt_ = w->pos();
  return w;
}

SwitcherStatusWindow::SwitcherStatusWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName("frmSwSts");
  setWindowTitle(kSwStsCaption);
  group_ = new QGroupBox(Q(kSwStsGroupCaption));
  auto* grid = new QGridLayout(group_);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(4);
  for (int lamp = 0; lamp < kSwStsLamps; ++lamp) {
    auto* number = new QLabel(QString::number(lamp + 1));
    number->setAlignment(Qt::AlignCenter);
    grid->addWidget(number, 0, lamp + 1);
  }
  for (int row = 0; row < kSwStsRows; ++row) {
    auto* label = new QLabel(kRowNames[row]);
    rowLabels_[static_cast<std::size_t>(row)] = label;
    grid->addWidget(label, row + 1, 0);
    for (int lamp = 0; lamp < kSwStsLamps; ++lamp) {
      auto* w = new QLabel;
      // Rows are numbered from zero and lamps from one in the name, so row 0, lamp 1 is "lamp01".
      w->setObjectName(QString("lamp%1%2").arg(row).arg(lamp + 1));
      w->setFixedSize(kLampSize, kLampSize);
      lampWidgets_[static_cast<std::size_t>(row)][static_cast<std::size_t>(lamp)] = w;
      grid->addWidget(w, row + 1, lamp + 1, Qt::AlignCenter);
    }
  }
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(group_);
  // Applies the initial lamp state so the styles are set before the first show.
  Repaint();
}

SwitcherStatusWindow::~SwitcherStatusWindow() = default;

QWidget* SwitcherStatusWindow::Lamp(int row, int lamp) const {
  // at() throws std::out_of_range for a row or lamp outside the grid, whereas RowLabel does no
  // check.
  return lampWidgets_.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(lamp));
}

void SwitcherStatusWindow::Repaint() {
  group_->setTitle(Q(lamps_.GroupCaption()));
  for (int row = 0; row < kSwStsRows; ++row) {
    // A MarkedRow outside 0..3 matches no row, so every label keeps the plain style.
    const bool marked = lamps_.MarkedRow() == row;
    rowLabels_[static_cast<std::size_t>(row)]->setStyleSheet(marked ? "color: red; font-weight: bold;"
                                                                    : "color: navy;");
    for (int lamp = 0; lamp < kSwStsLamps; ++lamp) {
      const bool on = lamps_.Lamp(row, lamp);
      Lamp(row, lamp)->setStyleSheet(on ? "background: #30e030; border: 1px solid #106010;"
                                        : "background: #3a4a3a; border: 1px solid #202820;");
      Lamp(row, lamp)->setToolTip(on ? "on" : "off");
    }
  }
}

void SwitcherStatusWindow::SwStsReset() {
  lamps_.SwStsReset();
  Repaint();
}

void SwitcherStatusWindow::SwStsShowRow(int row, std::string_view bits) {
  // Repaints only when the lamp state reports that it accepted the row.
  if (lamps_.SwStsShowRow(row, bits)) Repaint();
}

void SwitcherStatusWindow::ShowAuditRow(std::string_view action, std::string_view agency) {
  // Rows that SwLampsFromRow does not turn into lamps leave the display unchanged.
  if (const auto lamps = SwLampsFromRow(action, agency)) SwStsShowRow(lamps->Row, lamps->Bits);
}

void SwitcherStatusWindow::hideEvent(QHideEvent* event) {
  // Remembers where it was, for the next time it is shown.
  hiddenAt_ = pos();
  hiddenOnce_ = true;
  QWidget::hideEvent(event);
}

void SwitcherStatusWindow::showEvent(QShowEvent* event) {
  // The first show goes to the creation point. A later show goes to hiddenAt_ only once a hide has
  // recorded it.
  if (!shownOnce_) {
    shownOnce_ = true;
    move(createdAt_);
  } else if (hiddenOnce_) {
    move(hiddenAt_);
  }
  QWidget::showEvent(event);
}

void SetSwitcherPanelVisible(bool visible, QWidget* anchor) {
  // The flag is set first because ApplySwitcherPanel decides from it.
  StsPanelVisible = visible;
  ApplySwitcherPanel(anchor);
}

void ApplySwitcherPanel(QWidget* anchor) {
  if (StsPanelVisible) {
    SwitcherStatusWindow* w = SwitcherStatusWindow::Create(anchor);
    // Create returns the existing window when there is one; raise brings it above the other
    // windows.
    w->show();
    w->raise();
  } else {
    HideSwitcherPanel();
  }
}

void HideSwitcherPanel() {
  if (SwitcherStatusWindow* w = SwitcherStatusWindow::Instance()) w->hide();
}

void ResetSwitcherPanel() {
  if (SwitcherStatusWindow* w = SwitcherStatusWindow::Instance()) w->SwStsReset();
}

void ShowSwitcherRow(std::string_view action, std::string_view agency) {
  if (SwitcherStatusWindow* w = SwitcherStatusWindow::Instance()) w->ShowAuditRow(action, agency);
}

void SaveSwitcherPanelPlacement(CustomIniFile& ini) {
  SwitcherStatusWindow* w = SwitcherStatusWindow::Instance();
  if (!w) return;
  const QPoint at = w->pos();
  std::string error;
  // Any error text from saving is discarded.
  SaveSwitcherStatusPlacement(ini, Screens(), at.x(), at.y(), error);
}

}  // namespace tolvane
