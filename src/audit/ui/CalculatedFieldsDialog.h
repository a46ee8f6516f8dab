// "Edit Calculated Fields": the calculated fields of a kind of report window,
// each a name and an expression. The expression is checked as it is typed:
// an error is shown with its position (and the caret put there), a valid
// expression with its type and its value on the report's focused row.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "audit/FieldExpression.h"
#include "audit/UserViews.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tolvane {

inline constexpr const char* kCalcFieldsCaption = "Edit Calculated Fields";

class CalculatedFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  // `sample` gives the focused row's values for the preview (may be empty).
  CalculatedFieldsDialog(const UserViewSet& set, bool multiDay, ExprFieldSource sample,
                         QWidget* parent = nullptr);

  // The fields after OK, and for each the name it had before (empty for a
  // new field): ReplaceCalcFields takes both.
  const std::vector<CalculatedField>& Fields() const { return fields_; }
  const std::vector<std::string>& RenamedFrom() const { return renamedFrom_; }

  void NewField();
  void DeleteField();
  void SelectField(int index);
  // OK: closes only when every name and expression passes its check.
  void btnOkClick();

  QListWidget* FieldList() const { return list_; }
  QLineEdit* NameEdit() const { return name_; }
  QPlainTextEdit* ExpressionEdit() const { return expression_; }
  QLabel* CheckLabel() const { return check_; }

 private:
  void ShowField();
  void CheckCurrent();
  // False with the message when field `index` has a name or expression error.
  bool FieldValid(int index, std::string& msg, int& position) const;

  UserViewSet set_;
  bool multiDay_;
  ExprFieldSource sample_;
  std::vector<CalculatedField> fields_;
  std::vector<std::string> renamedFrom_;
  int current_ = -1;
  bool loading_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* expression_ = nullptr;
  QLabel* check_ = nullptr;
  QPushButton* delete_ = nullptr;
};

// The short guide to the expression language shown in the dialog.
std::string CalcFieldsGuideText(bool multiDay);

}  // namespace tolvane
