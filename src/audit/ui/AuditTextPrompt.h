// The one-line questions of the audit windows ("Data View Name", "Report
// Title", "Save Settings as Template", ...): a caption, a prompt and an edit
// box preset with a value. Tests and the screenshot run answer them through
// a hook instead of showing the box.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace tolvane {

// Shows the question modally; false when cancelled. `value` holds the preset
// and receives the answer (Windows-1252).
bool AuditTextPrompt(QWidget* parent, const std::string& caption, const std::string& prompt,
                     std::string& value);

// While a hook is set, AuditTextPrompt shows nothing and returns what the
// hook answers. Returns the previous hook.
using AuditTextPromptHook =
    std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)>;
AuditTextPromptHook SetAuditTextPromptHook(AuditTextPromptHook hook);

}  // namespace tolvane
