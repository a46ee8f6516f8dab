// The two password dialogs of the preferences: the prompt shown before the
// preferences open ("Password Required") and the enter-and-confirm dialog
// used when security is switched on ("Enter/Confirm Password").
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvane {

inline constexpr const char* kPwdDlgCaption = "Password Required";
inline constexpr const char* kPwdDlgPrompt = "Please enter a password";
inline constexpr const char* kPwdOnlyCaption = "Enter/Confirm Password";
inline constexpr const char* kPwdMismatch = "Passwords do not match. Try again.";
inline constexpr const char* kPwdBlank = "The password cannot be blank.";

// The prompt: the typed text (empty or not) is returned as typed.
class PasswordDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PasswordDialog(QWidget* parent = nullptr);
  std::string Password() const;

  QLineEdit* PasswordEdit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Enter and confirm: closes with OK only when both boxes are equal and not
// empty. The stored password is a one-way hash, so the boxes start empty.
class PasswordOnlyDialog : public QDialog {
  Q_OBJECT

 public:
  explicit PasswordOnlyDialog(QWidget* parent = nullptr);
  std::string Password() const;

  QLineEdit* PasswordEdit() const { return pwd_; }
  QLineEdit* ConfirmEdit() const { return confirm_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The OK handler: closes with OK, or shows why not and stays open.
  void btnOkClick();

 private:
  QLineEdit* pwd_ = nullptr;
  QLineEdit* confirm_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tolvane
