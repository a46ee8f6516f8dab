// The OK and Cancel buttons of the log editor's dialogs: named btnOK and
// btnCancel, with their help topics, wired to accept and reject.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace tolvane {

// Adds the buttons under the dialog's layout and fixes the dialog's size to
// its contents. Returns the button box.
QDialogButtonBox* AddOkCancelButtons(QDialog* dialog);

}  // namespace tolvane
