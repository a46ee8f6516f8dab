/*
 * Shows a small frameless dialog that stays on top, with an optional picture, a bold title line
 * and a message line. The constructor builds the fixed 340x150 window with its own dark palette.
 * SetBusyText fills the two lines, and showEvent centres the window over a visible owner just
 * before it appears.
 */
#include "shell/ui/BusyWindow.h"

#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "shell/ui/QtText.h"

namespace tolvane {

BusyWindow::BusyWindow(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog) {
  InitShellResources();
  setObjectName("frmdxBusy");
  setWindowTitle("Please Wait");
  setFixedSize(340, 150);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
  pal.setColor(QPalette::WindowText, Qt::white);
  setPalette(pal);

  picture_ = new QLabel(this);
  picture_->setAlignment(Qt::AlignCenter);
  // When the resource cannot be loaded, the picture label stays empty and the layout still
  // reserves its space.
  QSvgRenderer svg(QStringLiteral(":/tolvane/busy.svg"));
  if (svg.isValid()) {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    picture_->setPixmap(pm);
  }
  title_ = new QLabel(this);
  title_->setObjectName("lblTitle");
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  QFont big = title_->font();
  big.setPointSizeF(big.pointSizeF() * 1.3);
  big.setBold(true);
  title_->setFont(big);
  message_ = new QLabel(this);
  message_->setObjectName("lblMessage");
  message_->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(picture_, 1);
  layout->addWidget(title_);
  layout->addWidget(message_);
}

void BusyWindow::SetBusyText(const std::string& title, const std::string& message) {
  title_->setText(Q(title));
  message_->setText(Q(message));
}

QString BusyWindow::TitleText() const { return title_->text(); }
QString BusyWindow::MessageText() const { return message_->text(); }

void BusyWindow::showEvent(QShowEvent* event) {
  // Centred over its owner.
  if (QWidget* owner = parentWidget(); owner && owner->isVisible()) {
    const QRect o = owner->frameGeometry();
    move(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2);
  }
  QDialog::showEvent(event);
}

}  // namespace tolvane
