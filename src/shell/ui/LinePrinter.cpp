/*
 * Prints lines of text page by page on a QPrinter through QPainter, with header and footer
 * callbacks framing each page. It also offers a print preview that reruns the same routine on the
 * preview's printer. "The default printer" comes from a replaceable factory held in a function
 * static, or else from the system default. PrintStrings turns inch margins into device dots, clips
 * them to the printable area, derives a fixed line height from lines per inch, and paginates. With
 * measureOnly it stops once the pages are counted.
 */
#include "shell/ui/LinePrinter.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "platform/DateTime.h"
#include "platform/Text.h"
#include "shell/ui/QtText.h"

namespace tolvane {

namespace {

// An empty factory means the system's default printer is used.
PrinterFactory& Factory() {
  static PrinterFactory factory;
  return factory;
}

const QColor kGrey(0x80, 0x80, 0x80);

QFont SmallGreyFont() {
  QFont f("Arial");
  f.setPointSize(8);
  return f;
}

// Falls back to 96 dots per inch when the painter has no device.
int DpiY(QPainter& painter) { return painter.device() ? painter.device()->logicalDpiY() : 96; }

}  // namespace

void SetDefaultPrinterFactory(PrinterFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<QPrinter> NewDefaultPrinter() {
  if (Factory()) return Factory()();
  return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

bool PrinterAvailable() {
  if (Factory()) return true;
  return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void StandardPageHeader(QPainter& painter, int page, const QRect& area) {
  const int dpi = DpiY(painter);
  // A pen about one point wide: at 600 dpi that is 600 / 72 = 8 dots, and never below 1.
  painter.setPen(QPen(kGrey, std::max(1, dpi / 72)));
  painter.drawLine(area.left(), area.top(), area.right(), area.top());
  painter.setFont(SmallGreyFont());
  // The date and page text start 1/18 inch below the rule.
  const int textTop = area.top() + dpi / 18;
  const int h = painter.fontMetrics().height();
  const QRect textRect(area.left(), textTop, area.width(), h);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, Q(FormatDateTime("c", Now())));
  painter.drawText(textRect, Qt::AlignRight | Qt::AlignTop, QString("Page %1").arg(page));
}

void StandardPageFooter(QPainter& painter, const std::string& title, const QRect& area) {
  const int dpi = DpiY(painter);
  painter.setPen(QPen(kGrey, std::max(1, dpi / 72)));
  // The rule sits 1/18 inch above the area's bottom. The text rect ends 1/10 inch above the
  // bottom, so the title lies above the rule.
  const int lineY = area.bottom() - dpi / 18;
  painter.drawLine(area.left(), lineY, area.right(), lineY);
  painter.setFont(SmallGreyFont());
  const int h = painter.fontMetrics().height();
  const QRect textRect(area.left(), area.bottom() - dpi / 10 - h, area.width(), h);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop,
                   Q(title.empty() ? std::string(kDefaultPrintTitle) : title));
}

int PrintStrings(const std::vector<std::string>& lines, const QFont& font, bool measureOnly,
                  double left, double right, double top, double bottom, int linesPerInch,
                  const PageHeaderProc& header, const PageFooterProc& footer,
                  const std::string& title, std::string& error, QPrinter* printer) {
  error.clear();
  // own keeps a printer made here alive until return. A printer passed in by the caller is never
  // owned.
  std::unique_ptr<QPrinter> own;
  if (!printer) {
    own = NewDefaultPrinter();
    printer = own.get();
  }
  if (!printer || !printer->isValid()) {
    error = "No printer is available.";
    return 0;
  }
  if (linesPerInch <= 0) {
    error = "qdPrintStrings: the number of lines per inch must be above 0.";
    return 0;
  }
  const int dpiX = printer->logicalDpiX();
  const int dpiY = printer->logicalDpiY();
  const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
  // offX and offY are the unprintable strips at the paper's left and top edges.
  const int offX = page.left() - paper.left();
  const int offY = page.top() - paper.top();

  // Margins in dots on the physical page, kept within the printable area.
  int mLeft = std::max(static_cast<int>(std::lround(left * dpiX)), offX);
  int mTop = std::max(static_cast<int>(std::lround(top * dpiY)), offY);
  // The right and bottom margins are measured from the paper's far edge, then clipped to the
  // printable area's far edge. For example, 8.5 in paper at 600 dpi is 5100 dots wide and a 0.5 in
  // margin gives 4800; with offX 100 and page width 4900 the limit is 5000, so 4800 stands.
  int mRight = std::min(paper.width() - static_cast<int>(std::lround(right * dpiX)),
                        page.width() + offX);
  int mBottom = std::min(paper.height() - static_cast<int>(std::lround(bottom * dpiY)),
                         page.height() + offY);
  if (mLeft >= mRight || mTop >= mBottom) {
    error = kPrintMarginsTooLarge;
    return 0;
  }
  // Printable coordinates.
  mLeft -= offX;
  // With the default (not full-page) mode, a QPainter on a QPrinter draws relative to the
  // printable area's origin, so the margins are shifted into that frame.
  mRight -= offX;
  mTop -= offY;
  mBottom -= offY;
  // The usable bottom is the lower of the paper's bottom and the printable area's bottom, both in
  // printable coordinates.
  const int pageBottom = std::min(paper.height() - offY, page.height());
  // The header runs from the printable top to one dot above the top margin. std::max keeps the
  // rect valid when mTop is 0.
  const QRect headerArea(QPoint(mLeft, 0), QPoint(mRight, std::max(0, mTop - 1)));
  const QRect footerArea(QPoint(mLeft, mBottom), QPoint(mRight, std::max(mBottom, pageBottom - 1)));

  // For example, 600 dpi at 6 lines per inch gives 100 dots per line; with mTop 350 and mBottom
  // 6000, perPage is (6000 - 350) / 100 = 56.
  const int lineHeight = static_cast<int>(std::lround(static_cast<double>(dpiY) / linesPerInch));
  const int perPage = lineHeight > 0 ? (mBottom - mTop) / lineHeight : 0;
  if (perPage <= 0) {
    // Not even one line fits: printing would never end.
    error = kPrintMarginsTooLarge;
    return 0;
  }
  const int total = static_cast<int>(lines.size());
  // Rounds up, so 57 lines at 56 per page make 2 pages. An empty list still yields one page, which
  // gets a header and footer.
  const int pages = std::max(1, (total + perPage - 1) / perPage);
  if (measureOnly) return pages;

  if (!title.empty()) printer->setDocName(Q(title));
  QPainter painter;
  if (!painter.begin(printer)) {
    error = "Unable to start the print job.";
    return 0;
  }
  int next = 0;
  for (int p = 1; p <= pages; ++p) {
    // The first page exists once begin() succeeds; every later page needs newPage().
    if (p > 1 && !printer->newPage()) {
      painter.end();
      error = "Unable to start a new page.";
      return 0;
    }
    // save/restore keeps pen, font and transform changes made by a callback out of the body text.
    painter.save();
    if (header) header(painter, p, headerArea);
    painter.restore();
    painter.setFont(font);
    painter.setPen(Qt::black);
    int y = mTop;
    // Stops at the bottom margin or the end of the list. next carries over to the following page.
    while (next < total && y + lineHeight <= mBottom) {
      painter.drawText(QRect(mLeft, y, mRight - mLeft, lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, Q(lines[next]));
      y += lineHeight;
      ++next;
    }
    painter.save();
    if (footer) footer(painter, title, footerArea);
    painter.restore();
    painter.setFont(font);
  }
  // end() is where a failed job is reported.
  if (!painter.end()) {
    error = "The print job failed.";
    return 0;
  }
  return pages;
}

void PreviewStrings(QWidget* parent, const std::vector<std::string>& lines, const QFont& font,
                     double left, double right, double top, double bottom, int linesPerInch,
                     const std::string& title) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog dlg(&printer, parent);
  dlg.setWindowTitle(Q("Print Preview - " + (title.empty() ? std::string(kDefaultPrintTitle) : title)));
  // The lambda captures locals by reference; it runs only inside exec(), while they still exist.
  // The error is discarded, and the preview shows whatever was drawn.
  QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* p) {
    std::string error;
    PrintStrings(lines, font, false, left, right, top, bottom, linesPerInch, StandardPageHeader,
                  StandardPageFooter, title, error, p);
  });
  dlg.exec();
}

}  // namespace tolvane
