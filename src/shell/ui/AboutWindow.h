// The About window: product, version, the system information tree and the
// program's own counts, with save and print.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

namespace tolvane {

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  // `childWindows`: the number of open child windows.
  explicit AboutWindow(int childWindows, QWidget* parent = nullptr);

  QTreeWidget* Tree() const { return tree_; }
  QString VersionText() const;
  // The saved file's lines (without line ends).
  std::vector<std::string> InfoLines(bool withHeader) const;
  bool SaveInfoToFile(const std::string& fileName, std::string& error) const;
  void SaveInfo();   // asks for the file name
  void PrintInfo();  // default printer

 private:
  void FillTree(int childWindows);
  QLabel* version_ = nullptr;
  QTreeWidget* tree_ = nullptr;
  QAction* actPrint_ = nullptr;
};

// The version as "%d.%d.%d.%d" ("" when all four numbers are 0).
std::string VersionQuad();

}  // namespace tolvane
