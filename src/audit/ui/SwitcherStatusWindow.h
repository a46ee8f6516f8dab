// "Switcher Status": one small tool window for the whole program, on top of
// the others, showing the switcher's four rows (buses A-D) of eight input
// lamps as the core's SwitcherLamps holds them. The audit report windows
// show or hide it, hand it clicked switcher rows and reset it after loading.
#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include "audit/SwitcherLamps.h"

class QGroupBox;
class QLabel;

namespace tolvane {

class CustomIniFile;

class SwitcherStatusWindow : public QWidget {
  Q_OBJECT

 public:
  // The program's window; null until Create.
  static SwitcherStatusWindow* Instance();
  // Creates it when it does not exist (beside `anchor`, the report, when
  // given) and returns it.
  static SwitcherStatusWindow* Create(QWidget* anchor = nullptr);

  ~SwitcherStatusWindow() override;

  // Every lamp off (pSwStsReset).
  void SwStsReset();
  // Row 0..3 from eight '0'/'1' characters (pSwStsShowRow).
  void SwStsShowRow(int row, std::string_view bits);
  // A clicked audit row: its Action and Agency texts. Rows that are not
  // switcher messages of the lamp kinds change nothing.
  void ShowAuditRow(std::string_view action, std::string_view agency);

  const SwitcherLamps& Lamps() const { return lamps_; }
  QGroupBox* Group() const { return group_; }
  QLabel* RowLabel(int row) const { return rowLabels_[static_cast<std::size_t>(row)]; }
  QWidget* Lamp(int row, int lamp) const;

 protected:
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  explicit SwitcherStatusWindow(QWidget* parent);
  void Repaint();

  SwitcherLamps lamps_;
  QGroupBox* group_ = nullptr;
  std::array<QLabel*, kSwStsRows> rowLabels_{};
  std::array<std::array<QWidget*, kSwStsLamps>, kSwStsRows> lampWidgets_{};
  QPoint createdAt_;
  QPoint hiddenAt_;
  bool shownOnce_ = false;
  bool hiddenOnce_ = false;
};

// "Switcher Status Panel": sets the program-wide flag and shows or hides the
// window (created beside `anchor` when needed).
void SetSwitcherPanelVisible(bool visible, QWidget* anchor = nullptr);
// Re-applies the flag when a report window becomes active.
void ApplySwitcherPanel(QWidget* anchor);
// Hides the window without changing the flag (other kinds of child window).
void HideSwitcherPanel();
// Resets the lamps when the window exists.
void ResetSwitcherPanel();
// Hands a clicked row to the window when it exists.
void ShowSwitcherRow(std::string_view action, std::string_view agency);
// Writes its placement when it exists (the main window closing).
void SaveSwitcherPanelPlacement(CustomIniFile& ini);

}  // namespace tolvane
