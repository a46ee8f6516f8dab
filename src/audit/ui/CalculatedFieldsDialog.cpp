/*
 * Edits a working copy of a view set's calculated fields; nothing is written back to `set`.
 * `fields_` and `renamedFrom_` are parallel vectors, so every add or delete must touch both.
 * `current_` ties the list row to the name and expression edits. User edits are copied into
 * `fields_` and rechecked at once through CheckCurrent. `loading_` stops the dialog's own
 * `setText`/`setPlainText` calls from being taken as user edits. OK validates every field and
 * closes only when all pass.
 */
#include "audit/ui/CalculatedFieldsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"

namespace tolvane {

// Joins the caption of each expression field with ", ". For example, fields A and B give "Fields:
// A, B (a caption ...", and the fixed text follows.
std::string CalcFieldsGuideText(bool multiDay) {
  std::string fields;
  for (const ExprField& f : AuditExprFields(multiDay)) {
    fields += (fields.empty() ? "" : ", ") + f.Name;
  }
  return "Fields: " + fields +
         " (a caption such as [Real Time] in brackets).\n"
         "Operators: + - * / mod, & joins texts, = <> < <= > >=, and, or, not.\n"
         "Functions: HourOf, MinuteOf, SecondOf, SecondsOf, DateOf, Len, Upper, Lower, Trim, "
         "Left, Right, Mid, Contains, StartsWith, If, Abs, Int, Round, Min, Max, Text, Number, "
         "IsEmpty.\n"
         "Example: RealTime - LogTime gives how many seconds late an item aired.";
}

CalculatedFieldsDialog::CalculatedFieldsDialog(const UserViewSet& set, bool multiDay,
                                               ExprFieldSource sample, QWidget* parent)
    : QDialog(parent), set_(set), multiDay_(multiDay), sample_(std::move(sample)) {
  setObjectName("dlgCalcFields");
  setWindowTitle(kCalcFieldsCaption);
  fields_ = set.Fields;
  // Every existing field starts with its own name as the "before" name, so a later rename can
  // still be traced to the original.
  for (const CalculatedField& f : fields_) renamedFrom_.push_back(f.Name);

  list_ = new QListWidget;
  list_->setObjectName("lbFields");
  for (const CalculatedField& f : fields_) list_->addItem(Q(f.Name));
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { SelectField(row); });
  auto* add = new QPushButton("&New Field");
  delete_ = new QPushButton("&Delete Field");
  connect(add, &QPushButton::clicked, this, &CalculatedFieldsDialog::NewField);
  connect(delete_, &QPushButton::clicked, this, &CalculatedFieldsDialog::DeleteField);
  auto* left = new QVBoxLayout;
  left->addWidget(list_, 1);
  auto* listButtons = new QHBoxLayout;
  listButtons->addWidget(add);
  listButtons->addWidget(delete_);
  left->addLayout(listButtons);

  name_ = new QLineEdit;
  name_->setMaxLength(static_cast<int>(kCalcFieldNameMax));
  expression_ = new QPlainTextEdit;
  expression_->setObjectName("meExpression");
  expression_->setTabChangesFocus(true);
  check_ = new QLabel;
  check_->setObjectName("lblCheck");
  check_->setWordWrap(true);
  check_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* guide = new QLabel(Q(CalcFieldsGuideText(multiDay)));
  guide->setWordWrap(true);
  guide->setStyleSheet("color: #404040;");
  // `textEdited` fires only for typing, not for `setText`. The list item is renamed in step, and
  // the check reruns because a rename can create or clear a duplicate.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (loading_ || current_ < 0) return;
    fields_[static_cast<std::size_t>(current_)].Name = FromQ(text);
    list_->item(current_)->setText(text);
    CheckCurrent();
  });
  // `textChanged` also fires on `setPlainText`, which is why the `loading_` guard is needed here
  // when ShowField fills the box.
  connect(expression_, &QPlainTextEdit::textChanged, this, [this] {
    if (loading_ || current_ < 0) return;
    fields_[static_cast<std::size_t>(current_)].Expression = FromQ(expression_->toPlainText());
    CheckCurrent();
  });
  auto* form = new QFormLayout;
  form->addRow("Field Name", name_);
  form->addRow("Expression", expression_);
  form->addRow("", check_);
  auto* right = new QVBoxLayout;
  right->addLayout(form, 1);
  right->addWidget(guide);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->setCenterButtons(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &CalculatedFieldsDialog::btnOkClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(buttons);
  resize(760, 420);
  // Opens on the first field, or with nothing selected and the edits disabled when the set has
  // none.
  SelectField(fields_.empty() ? -1 : 0);
}

void CalculatedFieldsDialog::SelectField(int index) {
  // Any index outside the vector becomes -1. For example, SelectField(3) with three fields selects
  // nothing.
  current_ = index >= 0 && static_cast<std::size_t>(index) < fields_.size() ? index : -1;
  // `setCurrentRow` emits `currentRowChanged`, which calls SelectField again. The re-entered call
  // finds the row already equal and does not set it again, so the recursion stops there.
  if (list_->currentRow() != current_) list_->setCurrentRow(current_);
  ShowField();
}

void CalculatedFieldsDialog::ShowField() {
  // Stays set while the edits are filled, so the signal handlers do not copy the shown text back
  // into `fields_`.
  loading_ = true;
  const bool any = current_ >= 0;
  name_->setEnabled(any);
  expression_->setEnabled(any);
  delete_->setEnabled(any);
  name_->setText(any ? Q(fields_[static_cast<std::size_t>(current_)].Name) : QString());
  expression_->setPlainText(any ? Q(fields_[static_cast<std::size_t>(current_)].Expression)
                                : QString());
  loading_ = false;
  CheckCurrent();
}

// Position 0 means the error has no place in the expression, for example a name error.
bool CalculatedFieldsDialog::FieldValid(int index, std::string& msg, int& position) const {
  position = 0;
  const CalculatedField& f = fields_[static_cast<std::size_t>(index)];
  // The name is checked against every field except this one, so a field's own name never counts as
  // a duplicate.
  UserViewSet others;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (static_cast<int>(i) != index) others.Fields.push_back(fields_[i]);
  }
  if (!ValidCalcFieldName(others, f.Name, msg)) return false;
  ExprError error;
  if (!CheckExpression(f.Expression, AuditExprFields(multiDay_), error)) {
    msg = error.Text();
    position = error.Position;
    return false;
  }
  return true;
}

void CalculatedFieldsDialog::CheckCurrent() {
  if (current_ < 0) {
    // The hint appears only when there are no fields at all. When fields exist but none is
    // selected, the label is blank.
    check_->setText(fields_.empty() ? "No calculated fields. Choose New Field to add one." : "");
    check_->setStyleSheet("");
    return;
  }
  std::string msg;
  int position = 0;
  if (!FieldValid(current_, msg, position)) {
    check_->setText(Q(msg));
    check_->setStyleSheet("color: #b00000;");
    return;
  }
  FieldExpression e;
  ExprError error;
  // Compiles again only to learn the result type. FieldValid has just passed, so `error` is not
  // read.
  e.Compile(fields_[static_cast<std::size_t>(current_)].Expression, AuditExprFields(multiDay_), error);
  std::string text = std::string("Valid: gives ") + ExprTypeName(e.ResultType());
  // With no sample source, only the type is shown, without a preview value.
  if (sample_) {
    const ExprValue v = e.Evaluate(sample_);
    text += "; on the focused row: " + (v.IsEmpty() ? std::string("(empty)") : ExprValueText(v));
  }
  check_->setText(Q(text));
  check_->setStyleSheet("color: #006000;");
}

void CalculatedFieldsDialog::NewField() {
  CalculatedField f;
  // Tries Field<n> from the field count plus one upward until ValidCalcFieldName accepts it
  // against all current fields. With two fields it tries Field3 first, then Field4, and so on.
  for (int n = static_cast<int>(fields_.size()) + 1;; ++n) {
    f.Name = "Field" + std::to_string(n);
    std::string msg;
    UserViewSet all;
    all.Fields = fields_;
    if (ValidCalcFieldName(all, f.Name, msg)) break;
  }
  f.Expression = "RealTime - LogTime";
  fields_.push_back(f);
  // An empty "before" name marks a field that is new in this session.
  renamedFrom_.emplace_back();
  list_->addItem(Q(f.Name));
  SelectField(static_cast<int>(fields_.size()) - 1);
  name_->setFocus();
  name_->selectAll();
}

void CalculatedFieldsDialog::DeleteField() {
  if (current_ < 0) return;
  const int at = current_;
  // Both vectors are shortened before the list item is removed, so a row-change signal raised by
  // `takeItem` already sees the new size.
  fields_.erase(fields_.begin() + at);
  renamedFrom_.erase(renamedFrom_.begin() + at);
  current_ = -1;
  delete list_->takeItem(at);
  // Keeps the selection at the same place, or moves it to the new last row. Deleting row 2 of 3
  // gives min(2, 1) = 1. Deleting the only field gives min(0, -1) = -1, which selects nothing.
  SelectField(std::min(at, static_cast<int>(fields_.size()) - 1));
}

void CalculatedFieldsDialog::btnOkClick() {
  // Stops at the first field that fails. That field is selected and reported, and the dialog stays
  // open.
  for (int i = 0; i < static_cast<int>(fields_.size()); ++i) {
    std::string msg;
    int position = 0;
    if (FieldValid(i, msg, position)) continue;
    SelectField(i);
    MessageBox("Calculated field " + fields_[static_cast<std::size_t>(i)].Name + ":\r\n" + msg,
               mtInformation, mbOKOnly);
    if (position > 0) {
      // The caret goes to the character the error names.
      QTextCursor cursor = expression_->textCursor();
      // The error position counts from 1, so 1 is subtracted, and the result is clamped to the
      // text length. For example, position 5 puts the caret before the fifth character (index 4).
      cursor.setPosition(std::min(position - 1, static_cast<int>(expression_->toPlainText().size())));
      expression_->setTextCursor(cursor);
      expression_->setFocus();
    } else {
      name_->setFocus();
    }
    return;
  }
  accept();
}

}  // namespace tolvane
