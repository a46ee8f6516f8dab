// The preferences window ("Tolvane Preferences"): the station list, the cart
// categories, the log display colours and font, and the miscellaneous
// options, each on its page; "Appl&y" validates and saves, closing with
// changes asks whether to save them.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "settings/Colors.h"
#include "settings/PreferencesRules.h"
#include "settings/Stations.h"
#include "settings/TimeZones.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTabWidget;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvane {

class CartCategoryModel;
class StationModel;

// A colour drop-down: the X11 colour names in their standard order, the
// current colour when it has no X11 name, and "Custom..." (a colour dialog).
class ColorPicker : public QComboBox {
  Q_OBJECT

 public:
  explicit ColorPicker(QWidget* parent = nullptr);
  void SetColor(ColorValue color);
  ColorValue Color() const { return color_; }

 signals:
  void colorChanged(tolvane::ColorValue color);

 private:
  void Rebuild();
  void Activated(int index);
  ColorValue color_ = clBlack;
  bool filling_ = false;
};

class PreferencesWindow : public QDialog {
  Q_OBJECT

 public:
  explicit PreferencesWindow(QWidget* parent = nullptr);
  ~PreferencesWindow() override;

  // The saved marker: 1 once a save has happened.
  int SavedMarker() const { return tag_; }
  bool Changed() const { return changed_; }
  const std::string& DefaultStationName() const { return defName_; }
  const std::string& DefaultStationGUID() const { return defGuid_; }

  // Checks, save, apply and the close question.
  bool ValidateStation();
  bool ValidatePrefs();
  bool SavePrefs();
  void btnApplyClick();
  // Asks the close question when changed; true when the window may close.
  bool CanClose();

  // Station navigation and editing.
  int CurrentStation() const { return cur_; }
  bool Editing() const { return editing_; }
  void GoToStation(int index);
  bool PostStation();
  void CancelStation();
  void InsertStation();
  void DeleteStation();
  void EditStation();
  void btnSetDefaultClick();
  // The station as the editor holds it (the pending edit when editing).
  Station StationValues() const;
  // Puts values into the station editor, as typing would.
  void SetStationValues(const Station& station);
  void SelectTimeZone(int listIndex);
  const TimeZoneList& TimeZones() const { return zones_; }
  int LocalZoneIndex() const { return localZone_; }

  // Category page.
  bool AddCategory(const std::string& name, const std::string& firstMask);
  void InsertCategory();  // asks for the name and the first mask
  void DeleteCategory(int row);
  void EditCategoryMasks(int row);
  bool SetCategoryName(int row, const std::string& name);
  void SetCategoryColor(int row, int column, ColorValue color);
  int CategoryRow(const std::string& name) const;  // data set row; -1 when none

  // Imports and exports (the file chosen by the caller).
  void ExportStations(const std::string& file);
  void ImportStations(const std::string& file);
  void ExportCategories(const std::string& file);
  void ImportCategories(const std::string& file);
  void ExportLogColors(const std::string& file);
  void ImportLogColors(const std::string& file);

  // Security: the user ticked or unticked "Enable Configuration Security".
  void SecurityToggled(bool on);
  bool PasswordSet() const;
  const std::string& NewPassword() const { return newPassword_; }
  // Asks for a password when security is on but none is set.
  void AskForPassword();

  // The values of pages 3 and 4 as edited.
  PrefsValues CurrentValues() const;

  QTabWidget* Pages() const { return pages_; }
  QPushButton* ApplyButton() const { return btnApply_; }
  QPushButton* HelpButton() const { return btnHelp_; }
  QPushButton* CloseButton() const { return btnClose_; }
  QCheckBox* SecurityBox() const { return chkSecurity_; }
  QCheckBox* DoubleClickBox() const { return chkDblClick_; }
  QSpinBox* LogSizeSpin() const { return spnLogSize_; }
  QSpinBox* FontSizeSpin() const { return spnFontSize_; }
  QLabel* DefaultStationLabel() const { return lblDefault_; }
  QLabel* StationCountLabel() const { return lblCount_; }
  QLabel* SampleLabel() const { return lblSample_; }
  QComboBox* SelectStationCombo() const { return cbSelect_; }
  QTableView* CategoryView() const { return catView_; }
  ColorPicker* PickerFor(const char* key) const;  // "ProbCartBG", "DirectiveFG", ...
  QLabel* SampleRow(int which) const { return samples_[which]; }  // 0 prob, 1 dir, 2 note, 3 title
  QTreeWidget* StationGrid() const { return stnGrid_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void BuildStationsPage();
  void BuildCategoriesPage();
  void BuildUIPage();
  void BuildMiscPage();
  void LoadTimeZones();
  void LoadPrefs();
  void MarkChanged();
  void ShowStation(int index);
  void BeginEdit();
  void UpdateStationCount();
  void UpdateDefaultLabel();
  void UpdateNavigator();
  void UpdateSamples();
  void UpdateCategorySample();
  void AfterStationPost(const std::string& name);
  bool RunSteps(const std::vector<CheckStep>& steps);
  void FocusStationRow(int column);
  void StationEditorChanged(int column);
  void BrowseLogPath();
  void BrowseInventory();
  void ExportStationsAsk();
  void ImportStationsAsk();
  void ExportCategoriesAsk();
  void ImportCategoriesAsk();
  void ExportLogColorsAsk();
  void ImportLogColorsAsk();
  void SetColorsToRows(const LogDisplayColors& c);

  // Window state.
  bool opening_ = true;
  bool changed_ = false;
  bool loading_ = false;
  std::string defName_;
  std::string defGuid_;
  int catCountAtOpen_ = 0;
  TimeZoneList zones_;
  int localZone_ = -1;
  int tag_ = 0;
  PrefsValues values_;
  std::string newPassword_;
  std::string fontName_;  // the log font's name as stored or chosen

  // The lists differ from the settings file.
  bool stationsModified_ = false;
  bool categoriesModified_ = false;

  // Station editing.
  int cur_ = -1;
  bool editing_ = false;
  bool inserted_ = false;
  Station buffer_;  // the pending edit

  // Widgets.
  QTabWidget* pages_ = nullptr;
  QPushButton* btnApply_ = nullptr;
  QPushButton* btnHelp_ = nullptr;
  QPushButton* btnClose_ = nullptr;

  QComboBox* cbSelect_ = nullptr;
  QPushButton* btnSetDefault_ = nullptr;
  QLabel* lblDefault_ = nullptr;
  QLabel* lblCount_ = nullptr;
  QTreeWidget* stnGrid_ = nullptr;
  std::vector<QTreeWidgetItem*> stnRows_;  // by station column
  QLineEdit* edName_ = nullptr;
  QLineEdit* edCalls_ = nullptr;
  QLineEdit* edNumber_ = nullptr;
  QLineEdit* edLogPath_ = nullptr;
  QCheckBox* chkUseInv_ = nullptr;
  QLineEdit* edInvFile_ = nullptr;
  QLabel* lblZoneName_ = nullptr;
  QComboBox* cbZone_ = nullptr;
  QCheckBox* chkDST_ = nullptr;
  std::vector<QToolButton*> nav_;
  QMenu* stnMenu_ = nullptr;
  StationModel* stnModel_ = nullptr;

  QLabel* lblSample_ = nullptr;
  QTableView* catView_ = nullptr;
  CartCategoryModel* catModel_ = nullptr;
  QSortFilterProxyModel* catProxy_ = nullptr;

  QTreeWidget* uiGrid_ = nullptr;
  QCheckBox* chkDblClick_ = nullptr;
  QFontComboBox* cbFont_ = nullptr;
  QSpinBox* spnFontSize_ = nullptr;
  QCheckBox* chkFontBold_ = nullptr;
  QCheckBox* chkProbBold_ = nullptr;
  std::vector<std::pair<std::string, ColorPicker*>> pickers_;
  QLabel* samples_[4] = {nullptr, nullptr, nullptr, nullptr};

  QTreeWidget* miscGrid_ = nullptr;
  QCheckBox* chkOldStyle_ = nullptr;
  QCheckBox* chkForceStamp_ = nullptr;
  QCheckBox* chkSecurity_ = nullptr;
  QSpinBox* spnLogSize_ = nullptr;
  QButtonGroup* grpDetail_ = nullptr;
};

// Adds the preferences window (each page), the cart mask dialog and the two
// password dialogs to the screenshot run.
void RegisterPrefsScreenshots();

}  // namespace tolvane
