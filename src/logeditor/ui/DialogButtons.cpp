/*
 * Builds the OK and Cancel button box shared by the dialogs. The box is a child of the dialog, and
 * its accept and reject roles drive QDialog::accept and reject. It is appended to the dialog's
 * existing layout, so the dialog must already have one when this is called.
 */
#include "logeditor/ui/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>

namespace tolvane {

QDialogButtonBox* AddOkCancelButtons(QDialog* dialog) {
  auto* box = new QDialogButtonBox(dialog);
  QPushButton* ok = box->addButton("&OK", QDialogButtonBox::AcceptRole);
  ok->setObjectName("btnOK");
  ok->setProperty("helpContext", 19029);
  QPushButton* cancel = box->addButton("&Cancel", QDialogButtonBox::RejectRole);
  cancel->setObjectName("btnCancel");
  cancel->setProperty("helpContext", 19028);
  QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  dialog->layout()->addWidget(box);
  // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
  dialog->layout()->setSizeConstraint(QLayout::SetFixedSize);
  return box;
}

}  // namespace tolvane
