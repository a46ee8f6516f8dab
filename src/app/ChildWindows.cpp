// The program's child windows and the windows the shell reaches through its
// hooks. Each window kind registers here once it exists; until then the main
// window hides its commands.
#include "diagnostics/ui/FileViewer.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/PreferencesPassword.h"
#include "settings/ui/PasswordDialogs.h"
#include "settings/ui/PreferencesWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {

void pRegisterChildWindows() {
  // One line per window kind, e.g.:
  // RegisterChildWindowKind(TChildKind::ckValidation, [] { return new TfrmValidateLog; });
}

void pWireShellHooks() {
  TShellHooks& hooks = ShellHooks();
  hooks.AskPassword = [](QWidget* parent, std::string& typed) {
    TfrmPwdDX dlg(parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    typed = dlg.Password();
    return true;
  };
  hooks.SetPassword = [](QWidget* parent) {
    TfrmPwdOnly dlg(parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    TqdIniFile ini(fSettingsFileName());
    std::string error;
    if (!fStorePassword(ini, dlg.Password(), error)) {
      fMessageBox(error, mtWarning, mbOKOnly);
      return false;
    }
    return true;
  };
  hooks.RunPreferences = [](QWidget* parent) {
    TfrmPrefs_v2 prefs(parent);
    prefs.exec();
    return prefs.SavedMarker() == 1;
  };
  hooks.ViewFile = [](QWidget* parent, const std::string& file, const std::string& title,
                      bool openAtEnd) { pViewLogFile(file, title, openAtEnd, parent); };
}

void pRegisterScreenshots() {
  // Windows of the other subsystems add themselves here with RegisterScreenshot.
  pRegisterLogViewScreenshots();
  pRegisterPickerScreenshots();
  pRegisterPrefsScreenshots();
}

}  // namespace tolvane
