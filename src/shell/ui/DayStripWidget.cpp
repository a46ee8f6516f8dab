/*
 * Draws per-hour columns stacked by series, with hour labels beneath and a legend at the right,
 * and turns hovers and clicks into hours. LayoutOf splits an area from its height and series
 * count. Both the static Paint and the hit tests HourAt and HourRect recompute that layout from
 * the same inset rectangle and font, so what is hit matches what is drawn. hover_ tracks the hour
 * under the mouse for the highlight and the cursor.
 */
#include "shell/ui/DayStripWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// The parts of a strip's area: the legend at the right, the hour labels at
// the bottom of the columns.
struct StripLayout {
  QRect Columns;  // the bars
  QRect Labels;   // the hour labels under the bars
  QRect Legend;
  int Line = 0;   // height of a text line
};

// Text is three quarters of a line and never below 6 pixels; a 20-pixel line gives 15.
QFont SizedFont(const QFont& base, int lineHeight) {
  QFont f = base;
  f.setPixelSize(std::max(6, lineHeight * 3 / 4));
  return f;
}

StripLayout LayoutOf(const QRect& area, const DayStrip& strip, const QFont& font) {
  StripLayout l;
  // An empty strip still counts as one series, so the line height divides the height by two and
  // leaves room for the labels.
  const int series = std::max<int>(1, static_cast<int>(strip.Series.size()));
  // The legend lists every series in the strip's height; the hour labels
  // take one such line under the columns.
  l.Line = std::max(8, area.height() / (series + 1));
  const QFont f = SizedFont(font, l.Line);
  const QFontMetrics fm(f);
  int legendWidth = 0;
  for (int s = 0; s < series && s < static_cast<int>(strip.Series.size()); ++s) {
    legendWidth = std::max(legendWidth, fm.horizontalAdvance(Q(DayStripLegendText(strip, s))));
  }
  legendWidth += l.Line + l.Line / 2;  // swatch and gap
  // The legend is the widest text plus a swatch and a half-line gap, capped at a third of the
  // area; a 300-wide area caps it at 100.
  legendWidth = std::min(legendWidth, area.width() / 3);
  const int gap = l.Line;
  l.Legend = QRect(area.right() - legendWidth + 1, area.top(), legendWidth, area.height());
  // Columns and labels share what remains after the legend and a one-line gap, clamped at zero
  // width.
  const QRect left(area.left(), area.top(), std::max(0, area.width() - legendWidth - gap),
                   area.height());
  l.Labels = QRect(left.left(), left.bottom() - l.Line + 1, left.width(), l.Line);
  l.Columns = QRect(left.left(), left.top(), left.width(), std::max(1, left.height() - l.Line));
  return l;
}

QRect ColumnRect(const QRect& columns, int hour) {
  // Edges are rounded-down multiples of a fractional width, so columns tile with no gaps; with w =
  // 4.5, hour 1 spans offsets 4 to 9 and hour 2 spans 9 to 13.
  const double w = columns.width() / static_cast<double>(kDayStripHours);
  const int x0 = columns.left() + static_cast<int>(hour * w);
  const int x1 = columns.left() + static_cast<int>((hour + 1) * w);
  return QRect(x0, columns.top(), std::max(1, x1 - x0), columns.height());
}

}  // namespace

DayStripWidget::DayStripWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_Hover);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The placeholder never shows itself, because event() handles every ToolTip event and returns
  // before QWidget's own handling.
  setToolTip(" ");  // the hour's text is given on each hover
}

void DayStripWidget::SetStrip(DayStrip strip, std::vector<QColor> colours) {
  const std::size_t series = strip_.Series.size();
  strip_ = std::move(strip);
  colours_ = std::move(colours);
  // Only a change in series count alters sizeHint, so geometry is re-requested only then.
  if (strip_.Series.size() != series) updateGeometry();
  update();
}

QSize DayStripWidget::sizeHint() const {
  // A legend line per series and one for the hour labels.
  const int lines = std::max<int>(4, static_cast<int>(strip_.Series.size()) + 1);
  // For example, 5 series give 6 lines of font height plus 2, plus an 8-pixel margin.
  return QSize(640, lines * (fontMetrics().height() + 2) + 8);
}
QSize DayStripWidget::minimumSizeHint() const { return QSize(320, sizeHint().height()); }

QRect DayStripWidget::ColumnsArea(const QRect& area, const DayStrip& strip, const QFont& font) {
  return LayoutOf(area, strip, font).Columns;
}

int DayStripWidget::HourAt(const QPoint& point) const {
  // This uses the same 4-pixel inset as paintEvent.
  const QRect columns = ColumnsArea(rect().adjusted(4, 4, -4, -4), strip_, font());
  // The band reaches the widget's bottom, so the hour labels under a column also hit its hour.
  const QRect band(columns.left(), columns.top(), columns.width(),
                   rect().bottom() - columns.top());
  if (!band.contains(point)) return -1;
  for (int h = 0; h < kDayStripHours; ++h) {
    const QRect c = ColumnRect(columns, h);
    if (point.x() >= c.left() && point.x() <= c.right()) return h;
  }
  return -1;
}

QRect DayStripWidget::HourRect(int hour) const {
  if (hour < 0 || hour >= kDayStripHours) return {};
  return ColumnRect(ColumnsArea(rect().adjusted(4, 4, -4, -4), strip_, font()), hour);
}

void DayStripWidget::Paint(QPainter& painter, const QRect& area, const DayStrip& strip,
                           const std::vector<QColor>& colours, const QFont& font) {
  const StripLayout l = LayoutOf(area, strip, font);
  painter.save();
  const QFont f = SizedFont(font, l.Line);
  painter.setFont(f);
  const QColor grid(0xC8, 0xC8, 0xC8);
  const int most = strip.MaxHourTotal();
  // Bars are inset on each side by an eighth of the average column width, at least one pixel.
  const int pad = std::max(1, l.Columns.width() / (kDayStripHours * 8));
  for (int h = 0; h < kDayStripHours; ++h) {
    const QRect c = ColumnRect(l.Columns, h).adjusted(pad, 0, -pad, 0);
    painter.fillRect(c, QColor(0xF4, 0xF4, 0xF4));
    if (most > 0) {
      // Stacked from the bottom, each series in its colour.
      const std::vector<int>& counts = strip.Counts[static_cast<std::size_t>(h)];
      const int total = strip.HourTotal(h);
      // Heights scale to the busiest hour in long long; a 100-pixel column with total 3 and most
      // 12 stacks 25 pixels.
      const int height = static_cast<int>(static_cast<long long>(c.height()) * total / most);
      // Bottom of the stack first: series 0 sits on the baseline.
      int below = c.bottom() + 1;
      int done = 0;
      for (std::size_t s = 0; s < counts.size(); ++s) {
        if (counts[s] == 0) continue;
        done += counts[s];
        // Each boundary comes from the cumulative count, so rounding never drifts from the stack
        // height. For example, height 25 with counts 1 and 2 puts boundaries 8 and 25 pixels up.
        // Each drawn part is at least one pixel.
        const int y = c.bottom() + 1 -
                      static_cast<int>(static_cast<long long>(height) * done / total);
        const QRect part(c.left(), y, c.width(), std::max(1, below - y));
        painter.fillRect(part, s < colours.size() ? colours[s] : QColor(Qt::gray));
        below = y;
      }
    }
    painter.setPen(grid);
    painter.drawLine(c.left(), c.bottom(), c.right(), c.bottom());
    // Every hour is labelled when there is room; every third otherwise.
    const QFontMetrics fm(f);
    // "Room" means two digits plus two pixels fit in an unpadded column. Without room, only every
    // third hour is labelled, with a text-wide label that may spill past its column.
    const bool room = fm.horizontalAdvance("00") + 2 <= ColumnRect(l.Columns, h).width();
    if (room || h % 3 == 0) {
      painter.setPen(QColor(0x50, 0x50, 0x50));
      const QRect label(ColumnRect(l.Columns, h).left(), l.Labels.top(),
                        room ? ColumnRect(l.Columns, h).width() : fm.horizontalAdvance("00") + 2,
                        l.Labels.height());
      painter.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter,
                       QString("%1").arg(h, 2, 10, QChar('0')));
    }
  }
  // The legend: a swatch and "name (count)" per series.
  for (int s = 0; s < static_cast<int>(strip.Series.size()); ++s) {
    // The line height was chosen so every series line fits in the area's height.
    const int y = l.Legend.top() + s * l.Line;
    const int sw = std::max(4, l.Line * 2 / 3);
    const QRect swatch(l.Legend.left(), y + (l.Line - sw) / 2, sw, sw);
    painter.fillRect(swatch, s < static_cast<int>(colours.size())
                                 ? colours[static_cast<std::size_t>(s)]
                                 : QColor(Qt::gray));
    painter.setPen(QColor(0x30, 0x30, 0x30));
    painter.drawText(QRect(swatch.right() + l.Line / 2, y, l.Legend.width() - sw - l.Line / 2,
                           l.Line),
                     Qt::AlignLeft | Qt::AlignVCenter, Q(DayStripLegendText(strip, s)));
  }
  painter.restore();
}

void DayStripWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  const QRect area = rect().adjusted(4, 4, -4, -4);
  Paint(p, area, strip_, colours_, font());
  // Only hours with rows are highlighted, matching the pointing cursor and HourClicked.
  if (hover_ >= 0 && strip_.HourTotal(hover_) > 0) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawRect(HourRect(hover_).adjusted(0, 0, -1, -1));
  }
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void DayStripWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    const int h = HourAt(event->position().toPoint());
    if (h >= 0 && strip_.HourTotal(h) > 0) emit HourClicked(h);
  }
  QWidget::mousePressEvent(event);
}

void DayStripWidget::mouseMoveEvent(QMouseEvent* event) {
  const int h = HourAt(event->position().toPoint());
  // The widget repaints only when the hovered hour changes, not on every move.
  if (h != hover_) {
    hover_ = h;
    setCursor(h >= 0 && strip_.HourTotal(h) > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void DayStripWidget::leaveEvent(QEvent* event) {
  hover_ = -1;
  update();
  QWidget::leaveEvent(event);
}

bool DayStripWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // Outside the columns the tip is hidden. Inside, passing the column rect makes Qt drop the tip
    // once the mouse leaves that hour. Returning true blocks the placeholder tooltip.
    const int h = HourAt(help->pos());
    if (h < 0) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(help->globalPos(), Q(DayStripHourText(strip_, h)), this, HourRect(h));
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace tolvane
