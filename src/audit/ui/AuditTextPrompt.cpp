/*
 * Asks a one-line question and writes the answer into `value` only on OK. The question goes either
 * to a process-wide hook or, when none is set, to a modal QInputDialog preset with the current
 * value.
 */
#include "audit/ui/AuditTextPrompt.h"

#include <QInputDialog>

#include "shell/ui/QtText.h"

namespace tolvane {

namespace {
AuditTextPromptHook& Hook() {
  static AuditTextPromptHook hook;
  return hook;
}
}  // namespace

AuditTextPromptHook SetAuditTextPromptHook(AuditTextPromptHook hook) {
  // The static slot is moved out and then overwritten. Returning the old hook lets a test put back
  // whatever it replaced.
  AuditTextPromptHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool AuditTextPrompt(QWidget* parent, const std::string& caption, const std::string& prompt,
                     std::string& value) {
  // A set hook takes over completely: no dialog is built, and the hook alone decides the result
  // and the value.
  if (Hook()) return Hook()(caption, prompt, value);
  QInputDialog dlg(parent);
  dlg.setWindowTitle(Q(caption));
  dlg.setLabelText(Q(prompt));
  dlg.setTextValue(Q(value));
  dlg.setInputMode(QInputDialog::TextInput);
  if (dlg.exec() != QDialog::Accepted) return false;
  value = FromQ(dlg.textValue());
  return true;
}

}  // namespace tolvane
