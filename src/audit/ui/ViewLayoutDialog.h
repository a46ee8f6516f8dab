// "Data View Layout": the name, columns (which and in what order), grouping,
// rows and sort of a user-defined data view. The rules of names are the
// core's (UserViews.h).
#pragma once

#include <QDialog>
#include <string>

#include "audit/UserViews.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace tolvane {

inline constexpr const char* kViewLayoutCaption = "Data View Layout";
inline constexpr const char* kNoColumnsMsg = "A data view must show at least one column.";

class ViewLayoutDialog : public QDialog {
  Q_OBJECT

 public:
  // Edits `view` of `set` (a new view is not yet in the set; an edited one
  // is, under `view.Name`).
  ViewLayoutDialog(const UserViewSet& set, const UserView& view, bool multiDay, bool isNew,
                   QWidget* parent = nullptr);

  UserView View() const;

  // OK: closes only when the name and columns pass their checks.
  void btnOkClick();
  // Moves the highlighted column up (-1) or down (+1).
  void MoveColumn(int step);
  // Checks or unchecks the column of `field`.
  void SetColumnShown(const std::string& field, bool shown);

  QLineEdit* NameEdit() const { return name_; }
  QListWidget* ColumnList() const { return columns_; }
  QComboBox* GroupingCombo() const { return grouping_; }
  QComboBox* RowsCombo() const { return rows_; }
  QComboBox* SortCombo() const { return sort_; }
  QCheckBox* DescendingBox() const { return descending_; }

 private:
  void FillSortCombo();

  const UserViewSet& set_;
  UserView original_;
  bool multiDay_;
  bool isNew_;
  QLineEdit* name_ = nullptr;
  QListWidget* columns_ = nullptr;
  QComboBox* grouping_ = nullptr;
  QComboBox* rows_ = nullptr;
  QComboBox* sort_ = nullptr;
  QCheckBox* descending_ = nullptr;
};

}  // namespace tolvane
