/*
 * Renders the bundled splash picture at its own size into a transparent pixmap and shows it in a
 * frameless, always-on-top window centred on the given monitor. A silver notice label sits over
 * the picture's top-left corner.
 */
#include "shell/ui/SplashWindow.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include "shell/ui/QtText.h"

namespace tolvane {

SplashWindow* SplashWindow::Create(const QRect& monitor) {
  InitShellResources();
  QSvgRenderer svg(QStringLiteral(":/tolvane/splash.svg"));
  // An unreadable picture, or one whose default size gives an empty pixmap, makes Create return
  // null instead of a window.
  if (!svg.isValid()) return nullptr;
  QPixmap picture(svg.defaultSize());
  if (picture.isNull()) return nullptr;
  picture.fill(Qt::transparent);
  {
    // The painter lives in its own scope so it has finished drawing before the pixmap is handed to
    // the constructor.
    QPainter p(&picture);
    svg.render(&p);
  }
  auto* splash = new SplashWindow(picture);
  // The constructor already fixed the size to the picture, so width() is the picture's width: a
  // 600-pixel picture on a 1920-wide monitor at left 0 lands at x 660.
  splash->move(monitor.left() + (monitor.width() - splash->width()) / 2,
               monitor.top() + (monitor.height() - splash->height()) / 2);
  return splash;
}

SplashWindow::SplashWindow(const QPixmap& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmGenericSplash");
  setWindowTitle("Program Starting");
  setAttribute(Qt::WA_DeleteOnClose);
  auto* image = new QLabel(this);
  image->setPixmap(picture);
  image->setGeometry(0, 0, picture.width(), picture.height());
  setFixedSize(picture.size());
  notice_ = new QLabel(
      "Tolvane \u00b7 free software for radio traffic and operations staff", this);
  notice_->setObjectName("lblNotice");
  notice_->setStyleSheet("color: silver; background: transparent;");
  notice_->move(6, 4);
  notice_->adjustSize();
}

void SplashWindow::mousePressEvent(QMouseEvent*) { hide(); }

}  // namespace tolvane
