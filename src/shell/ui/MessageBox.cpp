/*
 * Builds and runs the program's modal message window. MessageBoxAt either hands the request to an
 * installed hook and returns its answer, or builds a MessageForm over the main window and returns
 * what exec gives back. The form lays itself out by hand from the message font. The helpers below
 * turn a button set into an ordered list, pick the default and Esc buttons, and scale margins and
 * sizes from the font's average character width and height.
 */
#include "shell/ui/MessageBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "shell/ShellState.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

struct ButtonInfo {
  const char* Caption;
  int Result;
};
// Indexed directly by MsgDlgBtn value, so an entry out of place gives a button the wrong caption
// and result. mbHelp maps to mrNone because its click shows help instead of closing the box.
constexpr ButtonInfo kButtons[] = {
    {"&Yes", mrYes},     {"&No", mrNo},          {"OK", mrOk},
    {"Cancel", mrCancel}, {"&Abort", mrAbort},   {"&Retry", mrRetry},
    {"&Ignore", mrIgnore}, {"&All", mrAll},      {"N&o to All", mrNoToAll},
    {"Yes to &All", mrYesToAll}, {"&Help", mrNone},
};

// Function-local static, so the hook exists before its first use and is the one shared by
// SetMessageBoxHook and MessageBoxAt.
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

// Line breaks of the program's texts ("\r\n", and "\n\r" in a few) as Qt's.
QString DisplayText(const std::string& text) {
  // Pairs are replaced before lone carriage returns; the other order would turn "a\r\nb" into two
  // line breaks instead of one.
  QString s = Q(text);
  s.replace("\r\n", "\n");
  s.replace("\n\r", "\n");
  s.replace('\r', '\n');
  return s;
}

// Multiplies in 64 bits, then adds half the divisor so positive results round half up: MulDiv(8,
// 7, 4) = (56 + 2) / 4 = 14.
int MulDiv(int a, int b, int c) {
  return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c);
}

// Falls back to the primary screen when the widget is null or has no screen, and to a fixed 1024
// by 768 area when there is no screen at all.
QRect ScreenOf(const QWidget* w) {
  QScreen* screen = w ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

std::string MsgDlgCaption(MsgDlgType kind) {
  switch (kind) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    case mtCustom: break;
  }
  return kAppTitle;
}

const char* MsgDlgButtonCaption(MsgDlgBtn button) { return kButtons[button].Caption; }
int MsgDlgButtonResult(MsgDlgBtn button) { return kButtons[button].Result; }

// Walks the enum from mbYes to mbHelp, so the order comes from the enum and not from how the set
// was written: {mbNo, mbYes} gives Yes, then No.
std::vector<MsgDlgBtn> MsgDlgButtonList(MsgDlgButtons buttons) {
  std::vector<MsgDlgBtn> list;
  for (int b = mbYes; b <= mbHelp; ++b) {
    if (buttons.Has(static_cast<MsgDlgBtn>(b))) list.push_back(static_cast<MsgDlgBtn>(b));
  }
  return list;
}

// For mbYesNoCancel the default is Yes and the Esc button is Cancel; for mbAbortRetryIgnore the
// default is Retry and there is no Esc button.
int MsgDlgDefaultButton(MsgDlgButtons buttons) {
  if (buttons.Has(mbOK)) return mbOK;
  if (buttons.Has(mbYes)) return mbYes;
  if (buttons.Has(mbRetry)) return mbRetry;
  return -1;
}

int MsgDlgCancelButton(MsgDlgButtons buttons) {
  if (buttons.Has(mbCancel)) return mbCancel;
  if (buttons.Has(mbNo)) return mbNo;
  if (buttons.Has(mbOK)) return mbOK;
  return -1;
}

MessageForm::MessageForm(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                           int helpTopic, QWidget* parent)
    : QDialog(parent), kind_(kind), helpTopic_(helpTopic) {
  setObjectName("TMessageForm");
  setWindowTitle(Q(MsgDlgCaption(kind)));
  setWindowFlags((windowFlags() | Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) &
                 ~Qt::WindowContextHelpButtonHint);
  const QFont font = QApplication::font("QMessageBox");
  setFont(font);
  const QFontMetrics fm(font);

  // Measures from the average character width and the font height.
  const int cw = fm.horizontalAdvance(
                     "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
  const int ch = fm.height();
  // Sizes are in quarters of cw across and eighths of ch down: with cw 7 and ch 16, hMargin is
  // MulDiv(8, 7, 4) = 14 and btnHeight is MulDiv(14, 16, 8) = 28.
  const int hMargin = MulDiv(8, cw, 4);
  const int vMargin = MulDiv(8, ch, 8);
  const int hSpacing = MulDiv(10, cw, 4);
  const int vSpacing = MulDiv(10, ch, 8);
  const int btnWidth0 = MulDiv(50, cw, 4);
  const int btnHeight = MulDiv(14, ch, 8);
  const int btnGap = MulDiv(4, cw, 4);

  // SP_CustomBase marks the custom kind, which gets no icon and leaves the text at the left
  // margin.
  QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
  switch (kind) {
    case mtWarning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case mtError: pixmap = QStyle::SP_MessageBoxCritical; break;
    case mtInformation: pixmap = QStyle::SP_MessageBoxInformation; break;
    case mtConfirmation: pixmap = QStyle::SP_MessageBoxQuestion; break;
    case mtCustom: break;
  }

  const QString shown = DisplayText(text);
  const QRect screen = ScreenOf(parent);
  // The text wraps at half the screen's width, so a long message grows downward rather than past
  // the screen.
  QRect textRect = fm.boundingRect(QRect(0, 0, screen.width() / 2, 0),
                                   Qt::TextWordWrap | Qt::TextExpandTabs, shown);
  int textLeft = hMargin;
  int textHeight = textRect.height();
  // The 32-pixel icon moves the text right by its width plus hSpacing, and the text area is made
  // at least as tall as the icon.
  if (pixmap != QStyle::SP_CustomBase) {
    auto* icon = new QLabel(this);
    icon->setObjectName("Image");
    icon->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(32, 32));
    icon->setGeometry(hMargin, vMargin, 32, 32);
    textLeft += 32 + hSpacing;
    textHeight = std::max(textHeight, 32);
  }
  message_ = new QLabel(shown, this);
  message_->setObjectName("Message");
  message_->setWordWrap(true);
  message_->setTextFormat(Qt::PlainText);
  message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  message_->setGeometry(textLeft, vMargin, textRect.width() + 2, textHeight);

  const std::vector<MsgDlgBtn> list = MsgDlgButtonList(buttons);
  // Buttons are at least wide enough for their captions.
  int btnWidth = btnWidth0;
  // All buttons share one width: the widest caption without its & marker, plus one character on
  // each side, or btnWidth0 when that is wider.
  for (MsgDlgBtn b : list) {
    QString cap = Q(MsgDlgButtonCaption(b)).remove('&');
    btnWidth = std::max(btnWidth, fm.horizontalAdvance(cap) + 2 * cw);
  }
  const int count = static_cast<int>(list.size());
  const int buttonsWidth = count > 0 ? count * btnWidth + (count - 1) * btnGap : 0;
  // The client area fits the text or the button row, whichever is wider, plus both margins; the
  // row is then centred in it.
  const int clientWidth = std::max(textLeft + textRect.width() + 2, buttonsWidth) + 2 * hMargin;
  const int clientHeight = textHeight + vSpacing + btnHeight + 2 * vMargin;

  const int defaultBtn = MsgDlgDefaultButton(buttons);
  const int escapeBtn = MsgDlgCancelButton(buttons);
  int x = (clientWidth - buttonsWidth) / 2;
  const int y = vMargin + textHeight + vSpacing;
  for (MsgDlgBtn b : list) {
    auto* button = new QPushButton(Q(MsgDlgButtonCaption(b)), this);
    button->setObjectName(QString("Button%1").arg(static_cast<int>(b)));
    button->setGeometry(x, y, btnWidth, btnHeight);
    // Without auto-default, Enter goes to defaultButton_ rather than to whichever button has the
    // focus.
    button->setAutoDefault(false);
    x += btnWidth + btnGap;
    buttons_.emplace_back(b, button);
    // Help shows its topic and leaves the box open; every other button closes the box with its
    // result.
    if (b == mbHelp) {
      connect(button, &QPushButton::clicked, this,
              [this] { ShowHelpTopic(this, helpTopic_); });
    } else {
      const int result = MsgDlgButtonResult(b);
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    if (static_cast<int>(b) == defaultBtn) defaultButton_ = button;
    if (static_cast<int>(b) == escapeBtn) escapeButton_ = button;
  }
  if (defaultButton_) {
    defaultButton_->setDefault(true);
    defaultButton_->setFocus();
  } else if (!buttons_.empty()) {
    buttons_.front().second->setFocus();
  }
  setFixedSize(clientWidth, clientHeight);
}

QPushButton* MessageForm::Button(MsgDlgBtn button) const {
  for (const auto& [b, w] : buttons_) {
    if (b == button) return w;
  }
  return nullptr;
}

// Esc with no Esc button is swallowed, so the box stays open. F1 opens help only when the box has
// a Help button.
void MessageForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (escapeButton_) escapeButton_->click();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_F1 && Button(mbHelp)) {
    ShowHelpTopic(this, helpTopic_);
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Unlike Esc, the close box always ends the dialog: with mbAbortRetryIgnore it returns mrCancel.
void MessageForm::reject() {
  // The window's close box: the Esc button's result, or Cancel.
  if (escapeButton_) {
    escapeButton_->click();
  } else {
    done(mrCancel);
  }
}

// Returns the old hook so a caller can put it back afterwards; an empty function turns automation
// off.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

int MessageBoxAt(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons, int x, int y,
                  int helpTopic) {
  // With a hook set, no form is built and the hook's number is returned unchanged.
  if (Hook()) return Hook()(MessageRequest{text, kind, buttons, helpTopic});
  QWidget* owner = frmMDIMain;
  // A main window that is not visible is not used as owner; the active window, which may be null,
  // takes its place.
  if (!owner || !owner->isVisible()) owner = QApplication::activeWindow();
  MessageForm form(text, kind, buttons, helpTopic, owner);
  // Centred over the main window, else over the screen.
  const QRect over = (owner && owner->isVisible()) ? owner->frameGeometry() : ScreenOf(nullptr);
  QPoint pos(over.left() + (over.width() - form.width()) / 2,
             over.top() + (over.height() - form.height()) / 2);
  // Each coordinate is replaced on its own, so x = 100 with y = -1 keeps the vertical centring.
  if (x >= 0) pos.setX(x);
  if (y >= 0) pos.setY(y);
  form.move(pos);
  return form.exec();
}

int MessageBox(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons, int helpTopic) {
  return MessageBoxAt(text, kind, buttons, -1, -1, helpTopic);
}

}  // namespace tolvane
