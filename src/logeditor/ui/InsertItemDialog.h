// The item type dialog: which kind of item to insert or append, from the
// types the operation allows.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace tolvane {

class InsertItemDialog : public QDialog {
  Q_OBJECT

 public:
  explicit InsertItemDialog(QWidget* parent = nullptr);
  // Caption and confirm button ("Insert Log Item"/"&Insert", ...).
  void SetWording(const std::string& caption, const std::string& button);
  // The allowed type numbers, listed in type-number order.
  void SetAllowedTypes(std::vector<int> types);
  // The selected entry's type number; 9 when none is selected.
  int ItemType() const;
  // Selects the entry of `type` (when listed).
  void SelectType(int type);

  QListWidget* List() const { return list_; }
  QPushButton* ConfirmButton() const { return ok_; }

 private:
  QListWidget* list_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace tolvane
