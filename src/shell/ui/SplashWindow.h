// The splash window shown while the program starts: a bundled picture with a
// one-line notice; clicking it hides it.
#pragma once

#include <QWidget>

class QLabel;

namespace tolvane {

class SplashWindow : public QWidget {
  Q_OBJECT

 public:
  // Null when the picture cannot be loaded (the program starts without one).
  static SplashWindow* Create(const QRect& monitor);
  QLabel* Notice() const { return notice_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  explicit SplashWindow(const QPixmap& picture);
  QLabel* notice_ = nullptr;
};

}  // namespace tolvane
