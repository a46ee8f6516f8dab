// The dialog that edits one cart mask ("Edit Cart Mask"): one upper-case
// edit of four characters, OK and Cancel.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;

namespace tolvane {

class CartMaskDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CartMaskDialog(QWidget* parent = nullptr);

  void SetMask(const std::string& mask);
  std::string Mask() const;

  // Shows the dialog on `mask`; on OK the edited text is put into `mask` and
  // true returned; on Cancel false and `mask` unchanged.
  static bool EditCartMask(QWidget* parent, std::string& mask);

  QLineEdit* MaskEdit() const { return edit_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // The OK handler: closes with OK only when the mask passes its checks.
  void btnOkClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace tolvane
