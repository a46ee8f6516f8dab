// The list window: a list of text lines with an optional heading, "&OK" at
// the bottom, and a popup menu to print, save or copy the lines.
//
//   ListWindow dlg(this);
//   dlg.SetLines(lines);
//   dlg.SetHeading("Carts not found in the inventory");
//   dlg.SetPrintTitlePrefix("Validate");
//   dlg.exec();
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;

namespace tolvane {

class ListWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ListWindow(QWidget* owner = nullptr);

  void SetLines(const std::vector<std::string>& lines);  // Windows-1252 lines
  std::vector<std::string> Lines() const;
  // A heading shown above the list (none when empty).
  void SetHeading(const std::string& heading);
  // Put in front of the caption in the printout's title: prefix + ": " + caption.
  void SetPrintTitlePrefix(const std::string& prefix);
  // The printout's title.
  std::string PrintTitle() const;

  QListWidget* List() const { return list_; }
  QAction* PrintAction() const { return actPrint_; }
  QAction* PreviewAction() const { return actPreview_; }
  QAction* SaveAction() const { return actSave_; }
  QAction* CopyAction() const { return actCopy_; }

  // The commands of the popup menu.
  void PrintList();           // default printer, then "<caption>: n page(s) printed"
  void PreviewList();         // print preview
  bool SaveListToFile(const std::string& fileName, std::string& error) const;
  void SaveList();            // asks for the file name
  void CopyList() const;      // every line ended by CR LF, on the clipboard
  // The list's text as placed on the clipboard.
  std::string ListText() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateScrollExtent();

  QLabel* heading_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
  QAction* actPrint_ = nullptr;
  QAction* actPreview_ = nullptr;
  QAction* actSave_ = nullptr;
  QAction* actCopy_ = nullptr;
  std::string prefix_;
};

}  // namespace tolvane
