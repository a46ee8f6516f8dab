// The read-only text file viewer: shows the diagnostic log and the other
// text files the program writes for the user, in a fixed-pitch font, with
// search, text size, refresh from disk and "save as". Its search settings
// persist in the settings file (section "FileViewDlg").
#pragma once

#include <QDialog>
#include <string>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tolvane {

inline constexpr const char* kLogViewFont = "Lucida Console";
inline constexpr int kLogViewMinFontSize = 8;
inline constexpr int kLogViewMaxFontSize = 12;
inline constexpr const char* kLogViewSaveFilter = "Text File (*.txt)|*.txt|All Files (*.*)|*.*";

class FileViewer : public QDialog {
  Q_OBJECT

 public:
  explicit FileViewer(QWidget* owner = nullptr);

  // Reads the file into the viewer (busy pointer); false when it cannot be read.
  bool OpenFile(const std::string& file);
  const std::string& FileName() const { return fileName_; }

  // Caption from the title and the file name.
  void SetCaptionFor(const std::string& file, const std::string& title);
  // Puts the caret at the start of the last line.
  void CaretToLastLine();

  // Search: the "&Find" command, and whether the search panel is shown.
  void btnFindClick();
  void SetSearchVisible(bool visible);
  bool SearchVisible() const;

  // Text size: +1 enlarges by 2 points below 12, -1 reduces by 2 above 8.
  void StepTextSize(int direction);
  void SetTextSize(int points);
  int TextSize() const;

  // "Refresh from Disk" and "Save Log File As ..." (the copy itself: false
  // after showing the warning).
  void RefreshFromDisk();
  void SaveLogFileAs();
  bool SaveCopyTo(const std::string& target);

  // Search settings in and out of "FileViewDlg".
  void ReadSettings(bool openAtEnd);
  void StoreSettings();

  QPlainTextEdit* Viewer() const { return viewer_; }
  QLineEdit* SearchEdit() const { return searchEdit_; }
  QCheckBox* GlobalBox() const { return chkGlobal_; }
  QCheckBox* BackwardBox() const { return chkBackward_; }
  QCheckBox* CaseBox() const { return chkCase_; }
  QLabel* StatusLabel() const { return status_; }
  QPushButton* EnableSearchButton() const { return btnEnableSearch_; }
  QPushButton* CloseButton() const { return btnClose_; }
  QMenu* PopupMenu() const { return popup_; }
  QMenu* TextSizeMenu() const { return sizeMenu_; }
  QAction* RefreshAction() const { return actRefresh_; }
  QAction* SaveAsAction() const { return actSaveAs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void UpdateSizeMenu();

  std::string fileName_;
  QPlainTextEdit* viewer_ = nullptr;
  QWidget* searchPanel_ = nullptr;
  QLabel* searchLabel_ = nullptr;
  QLineEdit* searchEdit_ = nullptr;
  QCheckBox* chkGlobal_ = nullptr;
  QCheckBox* chkBackward_ = nullptr;
  QCheckBox* chkCase_ = nullptr;
  QPushButton* btnFind_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* btnEnableSearch_ = nullptr;
  QPushButton* btnClose_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* sizeMenu_ = nullptr;
  QAction* actSize_[3] = {nullptr, nullptr, nullptr};
  QAction* actRefresh_ = nullptr;
  QAction* actSaveAs_ = nullptr;
};

// Shows the file modally in the viewer. `title` may be empty; `openAtEnd`
// puts the caret on the last line and starts with backward search. A file
// that cannot be read gives a warning and a diagnostic entry instead.
void ViewLogFile(const std::string& file, const std::string& title, bool openAtEnd,
                  QWidget* owner = nullptr);

// Adds the viewer to the screenshot run ("log-viewer").
void RegisterLogViewScreenshots();

}  // namespace tolvane
