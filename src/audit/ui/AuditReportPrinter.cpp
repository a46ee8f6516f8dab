/*
 * Paints an AuditPrintJob onto any paged device as a landscape-style table: a quarter-inch margin,
 * a header block of up to three centred lines, a column heading row, the body lines and a footer
 * with a page number. Screen column widths are scaled to the device's resolution and shrunk in
 * proportion when they are too wide. The body lines per page follow from the room left between the
 * header and the footer. Pages are filled in order, and the header, headings and footer are
 * repeated on each one.
 */
#include "audit/ui/AuditReportPrinter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

#include "shell/ui/QtText.h"

namespace tolvane {

int PrintAuditJob(const AuditPrintJob& job, QPagedPaintDevice& device,
                  const std::function<void(int page)>& onPage) {
  QPainter painter;
  // When the device cannot be opened for painting, nothing is drawn and the caller is told 0
  // pages.
  if (!painter.begin(&device)) return 0;
  const QRect page = painter.viewport();
  const int dpi = device.logicalDpiY();
  // A quarter inch in device units; for example, at 600 dpi the margin is 150.
  const int margin = dpi / 4;
  const QRect area = page.adjusted(margin, margin, -margin, -margin);

  QFont titleFont("Sans Serif", 11, QFont::Bold);
  QFont headFont("Sans Serif", 8);
  QFont bodyFont("Sans Serif", 8);
  QFont boldBody = bodyFont;
  boldBody.setBold(true);
  titleFont.setStyleHint(QFont::SansSerif);
  headFont.setStyleHint(QFont::SansSerif);
  bodyFont.setStyleHint(QFont::SansSerif);
  const int titleHeight = QFontMetrics(titleFont, &device).height();
  const int lineHeight = QFontMetrics(bodyFont, &device).height();

  // Column widths: the screen widths scaled to the device, then shrunk to fit.
  std::vector<int> widths;
  int total = 0;
  const double screenScale = dpi / 96.0;
  for (std::size_t c = 0; c < job.ColumnTitles.size(); ++c) {
    // A column with no screen width gets 80, and one narrower than 20 is raised to 20. The result
    // is scaled from 96 dpi screen pixels, so a 100-pixel column becomes 625 units at 600 dpi.
    const int w = c < job.ColumnWidths.size() ? std::max(job.ColumnWidths[c], 20) : 80;
    widths.push_back(static_cast<int>(w * screenScale));
    total += widths.back();
  }
  // Proportional shrink: a 600-unit column with a 3000 total and a 2000-wide area becomes 400.
  // Integer division can leave a few units unused at the right.
  if (total > area.width() && total > 0) {
    for (int& w : widths) w = w * area.width() / total;
  }

  // The title, Line2, an optional Line3, then one spare line. The column headings sit at
  // area.top() + headerBlock, and the body starts one line plus 4 units lower, below the rule.
  const int headerBlock = titleHeight + lineHeight * (job.Texts.Line3.empty() ? 1 : 2) + lineHeight;
  const int footerBlock = lineHeight * 2;
  const int bodyTop = area.top() + headerBlock + lineHeight + 4;
  const int bodyBottom = area.bottom() - footerBlock;
  // At least one line per page even when the fonts leave no room, so the page count below never
  // divides by zero.
  const int linesPerPage = std::max(1, (bodyBottom - bodyTop) / lineHeight);

  const auto drawCells = [&](int y, const std::vector<std::string>& cells, bool header) {
    int x = area.left();
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const QRect cell(x + 2, y, widths[c] - 4, lineHeight);
      const QString text = c < cells.size() ? Q(cells[c]) : QString();
      // Headings are always left-aligned; a column past the end of RightAligned is left-aligned
      // too.
      const bool right = !header && c < job.RightAligned.size() && job.RightAligned[c];
      painter.drawText(cell, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                       painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width()));
      x += widths[c];
    }
  };

  // Ceiling division with a floor of one: 95 lines at 40 per page gives 3 pages, and an empty job
  // still prints one page with its header and footer.
  const int pages = std::max<int>(1, static_cast<int>((job.Lines.size() + static_cast<std::size_t>(linesPerPage) - 1) /
                                                      static_cast<std::size_t>(linesPerPage)));
  for (int p = 1; p <= pages; ++p) {
    // The callback hears the page number before newPage, and the first page is painted on the
    // device's current page without a newPage.
    if (onPage) onPage(p);
    if (p > 1) device.newPage();
    int y = area.top();
    painter.setFont(titleFont);
    painter.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                     Q(job.Texts.Line1));
    painter.setFont(headFont);
    // Line1Right shares the title's rectangle but is right-aligned in the smaller heading font.
    painter.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignRight | Qt::AlignVCenter,
                     Q(job.Texts.Line1Right));
    y += titleHeight;
    painter.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter,
                     Q(job.Texts.Line2));
    y += lineHeight;
    if (!job.Texts.Line3.empty()) {
      painter.drawText(QRect(area.left(), y, area.width(), lineHeight), Qt::AlignHCenter,
                       Q(job.Texts.Line3));
      y += lineHeight;
    }
    // The headings go at a fixed offset, so they do not depend on where the header lines ended.
    y = area.top() + headerBlock;
    painter.setFont(boldBody);
    drawCells(y, job.ColumnTitles, true);
    painter.drawLine(area.left(), y + lineHeight + 2, area.right(), y + lineHeight + 2);

    y = bodyTop;
    const std::size_t first = static_cast<std::size_t>(p - 1) * static_cast<std::size_t>(linesPerPage);
    const std::size_t last = std::min(job.Lines.size(), first + static_cast<std::size_t>(linesPerPage));
    for (std::size_t i = first; i < last; ++i) {
      const AuditPrintLine& line = job.Lines[i];
      // A group heading prints only its first cell across the full width, ignoring the column
      // widths.
      if (line.Group) {
        painter.setFont(boldBody);
        painter.drawText(QRect(area.left() + 2, y, area.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         Q(line.Cells.empty() ? std::string() : line.Cells[0]));
      } else {
        painter.setFont(bodyFont);
        drawCells(y, line.Cells, false);
      }
      y += lineHeight;
    }

    painter.setFont(headFont);
    const int footerY = area.bottom() - lineHeight;
    painter.drawLine(area.left(), footerY - 4, area.right(), footerY - 4);
    const QRect footer(area.left(), footerY, area.width(), lineHeight);
    // The left footer text is elided in the middle to a third of the width so it stays clear of
    // the centred text and the page number.
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(Q(job.Texts.FooterLeft), Qt::ElideMiddle,
                                                      area.width() / 3));
    painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter, Q(job.Texts.FooterCentre));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, Q(AuditPageText(p)));
  }
  painter.end();
  return pages;
}

}  // namespace tolvane
