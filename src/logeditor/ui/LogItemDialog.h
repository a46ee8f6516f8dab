// The common part of the log item dialogs: a modal dialog that collects one
// item's values, runs the item's checks when "&OK" is pressed and stays open
// with the focus on the offending field until they pass. "&Cancel" (and
// Esc) closes without checks. Enter in a field moves to the next field.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "logeditor/LogItems.h"

class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QTimeEdit;

namespace tolvane {

class LogItemDialog : public QDialog {
  Q_OBJECT

 public:
  using Checker = std::function<ItemCheck(const LogItemValues&)>;

  explicit LogItemDialog(QWidget* parent = nullptr);

  // The checks run on "&OK" (the item's own checks and the time range).
  void SetChecker(Checker check) { check_ = std::move(check); }
  virtual void SetValues(const LogItemValues& v) = 0;
  virtual LogItemValues Values() const = 0;

  // "&OK": the checks, then close with the OK result.
  void accept() override;

 protected:
  // The widget of a field; null when the dialog has none.
  virtual QWidget* FieldWidget(ItemField field) const = 0;
  void keyPressEvent(QKeyEvent* event) override;
  // Adds the "&Cancel" and "&OK" buttons below the fields.
  void AddButtons();
  // A time field (hours and minutes, 24-hour).
  QTimeEdit* NewTimeField();
  // A length field (hours, minutes and seconds), labelled "Length (Duration)".
  QTimeEdit* NewLengthField();
  // An editable list of the commercial types.
  QComboBox* NewCommTypeField(const char* hint);
  static void SetCommType(QComboBox* combo, const std::string& code);
  static std::string CommTypeOf(const QComboBox* combo);
  static int SecondsOf(const QTimeEdit* edit);
  static void SetSeconds(QTimeEdit* edit, int secs);

  QFormLayout* form_ = nullptr;

 private:
  Checker check_;
};

}  // namespace tolvane
