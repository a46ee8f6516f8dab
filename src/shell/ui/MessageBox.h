// The program's message box: every window asks and informs the user through
// fMessageBox with a kind (caption and icon) and a set of buttons, and gets
// back the result of the button pressed.
//
//   if (fMessageBox("Save changes?", mtConfirmation, {mbYes, mbNo}) == mrYes) ...
#pragma once

#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QPushButton;
class QLabel;

namespace tolvane {

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// In the order the buttons appear.
enum TMsgDlgBtn {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};

// A set of buttons.
class TMsgDlgButtons {
 public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
  }
  constexpr bool Has(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr unsigned Bits() const { return bits_; }
  static constexpr TMsgDlgButtons FromBits(unsigned bits) {
    TMsgDlgButtons b;
    b.bits_ = bits & ((1u << (mbHelp + 1)) - 1);
    return b;
  }

 private:
  unsigned bits_ = 0;
};

inline constexpr TMsgDlgButtons mbOKOnly{mbOK};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// Results of the buttons (0: the box was closed without a button).
enum TModalResult {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
  mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

// Caption of a kind ("Warning", "Error", "Information", "Confirm"; custom:
// the application title).
std::string fMsgDlgCaption(TMsgDlgType kind);
// Caption ("&Yes", "OK", ...) and result of a button; mbHelp has no result.
const char* fMsgDlgButtonCaption(TMsgDlgBtn button);
int fMsgDlgButtonResult(TMsgDlgBtn button);
// The buttons of a set in display order.
std::vector<TMsgDlgBtn> fMsgDlgButtonList(TMsgDlgButtons buttons);
// The default button: OK when present, else Yes, else Retry; -1 when none.
int fMsgDlgDefaultButton(TMsgDlgButtons buttons);
// The Esc button: Cancel when present, else No, else OK; -1 when none.
int fMsgDlgCancelButton(TMsgDlgButtons buttons);

// The message window, laid out from the message font's average character
// width and height. Built by fMessageBox; public for tests.
class TMessageForm : public QDialog {
  Q_OBJECT

 public:
  TMessageForm(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int helpTopic,
               QWidget* parent = nullptr);

  // The button widget of `button`; null when the box does not have it.
  QPushButton* Button(TMsgDlgBtn button) const;
  QPushButton* DefaultButton() const { return defaultButton_; }
  QPushButton* EscapeButton() const { return escapeButton_; }
  QLabel* MessageLabel() const { return message_; }
  TMsgDlgType Kind() const { return kind_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  TMsgDlgType kind_;
  int helpTopic_;
  std::vector<std::pair<TMsgDlgBtn, QPushButton*>> buttons_;
  QPushButton* defaultButton_ = nullptr;
  QPushButton* escapeButton_ = nullptr;
  QLabel* message_ = nullptr;
};

// Shows the message modally, centred over the main window (over the screen
// while there is none), and returns the result of the button pressed.
int fMessageBox(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons,
                int helpTopic = 0);
// The same at a given screen position; a coordinate below 0 keeps the
// centred value.
int fMessageBoxAt(const std::string& text, TMsgDlgType kind, TMsgDlgButtons buttons, int x, int y,
                  int helpTopic = 0);

// What a message box was asked to show; given to the answer hook.
struct TMessageRequest {
  std::string Text;
  TMsgDlgType Kind;
  TMsgDlgButtons Buttons;
  int HelpTopic;
};
// Automation: while a hook is set, fMessageBox shows nothing and returns what
// the hook answers (tests and the screenshot run). Returns the previous hook.
using TMessageBoxHook = std::function<int(const TMessageRequest&)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook hook);

}  // namespace tolvane
