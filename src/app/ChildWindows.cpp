// The program's child windows and the windows the shell reaches through its
// hooks. Each window kind registers here once it exists; until then the main
// window hides its commands.
#include "audit/ReportTemplates.h"
#include "audit/ui/AuditReportWindow.h"
#include "audit/ui/AuditScreenshots.h"
#include "audit/ui/MultiDayReportWindow.h"
#include "audit/ui/SwitcherStatusWindow.h"
#include "diagnostics/ui/FileViewer.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/ui/InventoryPaneScreenshots.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogPrinter.h"
#include "logeditor/ui/LogSearchCommands.h"
#include "platform/Text.h"
#include "reconcile/ui/ReconcileWindow.h"
#include "settings/IniFile.h"
#include "settings/PreferencesPassword.h"
#include "settings/ui/PasswordDialogs.h"
#include "settings/ui/PreferencesWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ChildWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/Screenshots.h"
#include "validation/ui/ValidationWindow.h"

namespace tolvane {

// Each window kind gets a factory that makes a new window, and each extension gets an opener that
// hands the path to the command-line open of an audit or a log; .FMT files open as a log of kind
// lkTemplate.
void RegisterChildWindows() {
  // One line per window kind.
  RegisterChildWindowKind(ChildKind::ckValidation, [] { return new ValidationWindow; });
  RegisterChildWindowKind(ChildKind::ckReconcile, [] { return new ReconcileWindow; });
  RegisterChildWindowKind(ChildKind::ckAuditReport, [] { return new AuditReportWindow; });
  RegisterChildWindowKind(ChildKind::ckMultiDayAudit, [] { return new MultiDayReportWindow; });
  RegisterFileOpener(".ADT", [](const std::string& path) { return OpenAuditFromCommandLine(path); });
  RegisterChildWindowKind(ChildKind::ckLogEditor, [] { return new LogEditorWindow; });
  RegisterFileOpener(".LOG", [](const std::string& path) { return OpenLogFromCommandLine(path); });
  RegisterFileOpener(".FMT", [](const std::string& path) {
    return OpenLogFromCommandLine(path, lkTemplate);
  });
}

// Fills the hook table the shell calls; each hook runs a modal dialog, shows a file, or reads or
// changes TemplateList.
void WireShellHooks() {
  ShellHooks& hooks = AppShellHooks();
  // False on cancel; `typed` is written only when the dialog is accepted.
  hooks.AskPassword = [](QWidget* parent, std::string& typed) {
    PasswordDialog dlg(parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    typed = dlg.Password();
    return true;
  };
  // Saves the typed password into the settings file; a failed store shows its error as a warning
  // and returns false, as a cancel does.
  hooks.SetPassword = [](QWidget* parent) {
    PasswordOnlyDialog dlg(parent);
    if (dlg.exec() != QDialog::Accepted) return false;
    IniFile ini(SettingsFileName());
    std::string error;
    if (!StorePassword(ini, dlg.Password(), error)) {
      MessageBox(error, mtWarning, mbOKOnly);
      return false;
    }
    return true;
  };
  // The result follows the window's SavedMarker being 1, not what exec returns.
  hooks.RunPreferences = [](QWidget* parent) {
    PreferencesWindow prefs(parent);
    prefs.exec();
    return prefs.SavedMarker() == 1;
  };
  hooks.ViewFile = [](QWidget* parent, const std::string& file, const std::string& title,
                      bool openAtEnd) { ViewLogFile(file, title, openAtEnd, parent); };
  // The load message is discarded here.
  hooks.LoadTemplates = [](const std::string& dataFolder) {
    std::string msg;
    LoadTemplateArray(dataFolder, msg);
  };
  // After this, TemplateCount gives 0 until templates are loaded again.
  hooks.FreeTemplates = [] { TemplateList.clear(); };
  hooks.TemplateCount = [] { return TemplateList.size(); };
  // The switcher status window goes with the audit windows.
  hooks.ChildKindActivated = [](ChildKind kind) {
    // Activating a log editor, validation or reconcile window hides the switcher panel; other
    // kinds leave it as it is.
    if (kind == ChildKind::ckLogEditor || kind == ChildKind::ckValidation ||
        kind == ChildKind::ckReconcile) {
      HideSwitcherPanel();
    }
  };
  // Only the switcher panel's placement is written among the tool windows.
  hooks.SaveToolWindows = [](CustomIniFile& ini) { SaveSwitcherPanelPlacement(ini); };
}

// In a screenshot run, main calls this after RegisterShellScreenshots and before RunScreenshots,
// so all of these are registered before any capture starts.
void RegisterScreenshots() {
  // Windows of the other subsystems add themselves here with RegisterScreenshot.
  RegisterLogViewScreenshots();
  RegisterPickerScreenshots();
  RegisterPrefsScreenshots();
  RegisterValidationScreenshots();
  RegisterReconcileScreenshots();
  RegisterAuditScreenshots();
  RegisterLogEditorScreenshots();
  RegisterLogPrintScreenshots();
  RegisterLogSearchScreenshots();
  RegisterInventoryPaneScreenshots();
}

}  // namespace tolvane
