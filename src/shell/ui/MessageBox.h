// The program's message box: every window asks and informs the user through
// MessageBox with a kind (caption and icon) and a set of buttons, and gets
// back the result of the button pressed.
//
//   if (MessageBox("Save changes?", mtConfirmation, {mbYes, mbNo}) == mrYes) ...
#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QPushButton;
class QLabel;

namespace tolvane {

enum MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons appear.
enum MsgDlgBtn {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};

// A set of buttons.
class MsgDlgButtons {
 public:
  constexpr MsgDlgButtons() = default;
  constexpr MsgDlgButtons(std::initializer_list<MsgDlgBtn> buttons) {
    for (MsgDlgBtn b : buttons) bits_ |= 1u << b;
  }
  constexpr bool Has(MsgDlgBtn b) const { return (bits_ >> b) & 1u; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr unsigned Bits() const { return bits_; }
  static constexpr MsgDlgButtons FromBits(unsigned bits) {
    MsgDlgButtons b;
    b.bits_ = bits & ((1u << (mbHelp + 1)) - 1);
    return b;
  }

 private:
  unsigned bits_ = 0;
};

inline constexpr MsgDlgButtons mbOKOnly{mbOK};
inline constexpr MsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr MsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr MsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr MsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Results of the buttons (0: the box was closed without a button).
enum ModalResult {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// Caption of a kind ("Warning", "Error", "Information", "Confirm"; custom:
// the application title).
std::string MsgDlgCaption(MsgDlgType kind);
// Caption ("&Yes", "OK", ...) and result of a button; mbHelp has no result.
const char* MsgDlgButtonCaption(MsgDlgBtn button);
int MsgDlgButtonResult(MsgDlgBtn button);
// The buttons of a set in display order.
std::vector<MsgDlgBtn> MsgDlgButtonList(MsgDlgButtons buttons);
// The default button: OK when present, else Yes, else Retry; -1 when none.
int MsgDlgDefaultButton(MsgDlgButtons buttons);
// The Esc button: Cancel when present, else No, else OK; -1 when none.
int MsgDlgCancelButton(MsgDlgButtons buttons);

// The message window, laid out from the message font's average character
// width and height. Built by MessageBox; public for tests.
class MessageForm : public QDialog {
  Q_OBJECT

 public:
  MessageForm(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons, int helpTopic,
               QWidget* parent = nullptr);

  // The button widget of `button`; null when the box does not have it.
  QPushButton* Button(MsgDlgBtn button) const;
  QPushButton* DefaultButton() const { return defaultButton_; }
  QPushButton* EscapeButton() const { return escapeButton_; }
  QLabel* MessageLabel() const { return message_; }
  MsgDlgType Kind() const { return kind_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  MsgDlgType kind_;
  int helpTopic_;
  std::vector<std::pair<MsgDlgBtn, QPushButton*>> buttons_;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* escapeButton_ = nullptr;
  QLabel* message_ = nullptr;
};

// Shows the message modally, centred over the main window (over the screen
// while there is none), and returns the result of the button pressed.
int MessageBox(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                int helpTopic = 0);
// The same at a given screen position; a coordinate below 0 keeps the
// centred value.
int MessageBoxAt(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons, int x, int y,
                  int helpTopic = 0);

// What a message box was asked to show; given to the answer hook.
struct MessageRequest {
  std::string Text;
  MsgDlgType Kind;
  MsgDlgButtons Buttons;
  int HelpTopic;
};
// Automation: while a hook is set, MessageBox shows nothing and returns what
// the hook answers (tests and the screenshot run). Returns the previous hook.
using MessageBoxHook = std::function<int(const MessageRequest&)>;
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

}  // namespace tolvane
