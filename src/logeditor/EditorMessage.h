// What the log editor's core asks the window to show: a message box's kind
// and text. The window shows it in a message box (with the buttons the
// operation names) and never composes such texts itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tolvane {

enum class MessageKind {
  Information,   // OK
  Warning,       // OK (or Yes/No where the operation asks)
  Confirmation,  // a question: Yes/No or Yes/No/Cancel
  Error,
};

struct EditorMessage {
  MessageKind Kind = MessageKind::Information;
  std::string Text;
  friend bool operator==(const EditorMessage&, const EditorMessage&) = default;
};

inline EditorMessage InfoMessage(std::string text) {
  return {MessageKind::Information, std::move(text)};
}
inline EditorMessage WarningMessage(std::string text) {
  return {MessageKind::Warning, std::move(text)};
}
inline EditorMessage Question(std::string text) {
  return {MessageKind::Confirmation, std::move(text)};
}

// The texts of one offer to show the log time repair's changes: the Yes/No
// question, and the lines of the report shown on Yes (title line, an empty
// line, then one line per change).
struct FixUpOffer {
  std::string Question;
  std::vector<std::string> ReportLines;
};

}  // namespace tolvane
