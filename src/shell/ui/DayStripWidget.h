// The picture of a report's day above its rows: one column per hour, stacked
// by series, with the hours beneath and a legend beside. Hovering an hour
// shows its counts; clicking an hour that has rows reports it (the window
// then selects the hour's first row). The counts come from the report's core
// (DayStrip); the widget only paints them, and the printout paints the same
// picture through Paint().
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <vector>

#include "platform/DayStrip.h"

namespace tolvane {

class DayStripWidget : public QWidget {
  Q_OBJECT

 public:
  explicit DayStripWidget(QWidget* parent = nullptr);

  // The counts and one colour per series.
  void SetStrip(DayStrip strip, std::vector<QColor> colours);
  const DayStrip& Strip() const { return strip_; }
  const std::vector<QColor>& Colours() const { return colours_; }

  // The hour whose column holds `point`; -1 outside the columns.
  int HourAt(const QPoint& point) const;
  // The column of an hour in the widget.
  QRect HourRect(int hour) const;

  // Paints a strip into `area`: the columns, the hour labels, and the legend
  // at the right. Sizes follow the area's height, so a printer's page gets
  // the same picture as the screen.
  static void Paint(QPainter& painter, const QRect& area, const DayStrip& strip,
                    const std::vector<QColor>& colours, const QFont& font);
  // The column area Paint() uses inside `area` (the legend takes the rest).
  static QRect ColumnsArea(const QRect& area, const DayStrip& strip, const QFont& font);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void HourClicked(int hour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  DayStrip strip_;
  std::vector<QColor> colours_;
  int hover_ = -1;
};

}  // namespace tolvane
