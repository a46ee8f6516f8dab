// The program's child windows and the windows the shell reaches through its
// hooks. Each window kind registers here once it exists; until then the main
// window hides its commands.
#include "shell/ui/MDIMain.h"
#include "shell/ui/qdChildForm.h"
#include "shell/ui/qdScreenshots.h"

namespace tolvane {

void pRegisterChildWindows() {
  // RegisterChildWindowKind(TChildKind::ckValidation, [] { return new TfrmValidateLog; });
}

void pWireShellHooks() {
  // TShellHooks& hooks = ShellHooks();
  // hooks.RunPreferences = ...;  hooks.AskPassword = ...;  hooks.ViewFile = ...;
}

void pRegisterScreenshots() {}

}  // namespace tolvane
