/*
 * Lays a LogPrintout out on printed pages and drives the printing. TabStops turns the table's
 * default column widths into x positions scaled to the page, and DrawTabbedLine places each
 * tab-separated field at its stop. LogPrinter::Print draws page after page and records each page's
 * lines in pages_. PrintLogWithStatus, RunLogPrint and the screenshot hook each build a fresh
 * printout from the editor and hand it to a LogPrinter for printing or preview.
 */
#include "logeditor/ui/LogPrinter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogTable.h"
#include "files/StationFiles.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "settings/Stations.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/Screenshots.h"
#include "shell/ui/BusyWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportCommands.h"
#include "shell/ui/ReportPrinter.h"

namespace tolvane {

namespace {

QFont ArialFont(int points, bool bold) {
  QFont f("Arial");
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

// n tabs give n + 1 fields, and empty fields are kept: "a\t\tb" gives {"a", "", "b"}, and an empty
// line gives one empty field.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Tab stop k is where the k-th tab's text starts: stop 0 is the left edge,
// stop 1 a small indent, the others follow the table's default column
// widths, scaled to the page's width.
std::vector<int> TabStops(int width, int dpi) {
  // The column widths are taken as 96-dpi pixels and converted to printer dots. Scaling makes them
  // fill the width left after the indent. For example, columns of 96 and 192 at 600 dpi with width
  // 4860 give indent 60, wanted 1800 and scale 2.667, so the stops are {0, 60, 1660}.
  const double indent = dpi * 0.1;
  double wanted = 0;
  for (int c = 0; c < kLogColumnCount; ++c) wanted += LogColumnDefaultWidth(c) / 96.0 * dpi;
  const double scale = (width - indent) / wanted;
  // Stops has kLogColumnCount + 1 entries, so field k (tab k) lands on stop k and column c starts
  // at stop c + 1.
  std::vector<int> stops{0};
  double x = indent;
  for (int c = 0; c < kLogColumnCount; ++c) {
    stops.push_back(static_cast<int>(std::lround(x)));
    x += LogColumnDefaultWidth(c) / 96.0 * dpi * scale;
  }
  return stops;
}

// Draws a tab-separated line: each field at its tab stop, running on over
// empty columns and cut short where the next text begins, so that no text
// runs into another.
void DrawTabbedLine(QPainter& p, const std::string& line, const std::vector<int>& stops,
                    int left, int right, int y, int height) {
  const std::vector<std::string> fields = SplitTabs(line);
  // Half an average character, and at least one pixel, is kept free before the next field's text.
  const int gap = std::max(1, p.fontMetrics().averageCharWidth() / 2);
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (fields[k].empty()) continue;
    // Fields past the last stop keep their text after the last column.
    const int x = left + (k < stops.size() ? stops[k] : stops.back());
    // Empty fields are skipped, so {"A", "", "C"} lets "A" run from stop 0 to stop 2 less the gap.
    // With no later text, or a later field past the last stop, the text runs to the right edge.
    std::size_t after = k + 1;
    while (after < fields.size() && fields[after].empty()) ++after;
    const int end = after < fields.size() && after < stops.size() ? left + stops[after] - gap
                                                                   : right;
    const int w = std::max(0, end - x);
    // Text wider than w is cut with an ellipsis; a zero width draws nothing.
    p.drawText(QRect(x, y, w, height), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(Q(fields[k]), Qt::ElideRight, w));
  }
}

}  // namespace

LogPrintPen LogPrintPenOf(PrintLineStyle style) {
  switch (style) {
    case PrintLineStyle::Directive: return {QColorOf(clBlue), true};
    case PrintLineStyle::LogNote: return {QColorOf(clRed), true};
    case PrintLineStyle::ProgramTitle: return {QColorOf(clGreen), true};
    case PrintLineStyle::Normal: break;
  }
  // Normal, and any style value not listed above, prints plain black.
  return {QColorOf(clBlack), false};
}

LogPrinter::LogPrinter(LogPrintout printout, DateTime printTime)
    : printout_(std::move(printout)),
      printTime_(FormatDateTime("m/d/yy h:nn:ss am/pm", printTime)) {}

int LogPrinter::Print(QPrinter& printer, const std::function<void(int page)>& onPage,
                      std::string& error) {
  error.clear();
  // Both are cleared before any failure return, so after a failed Print, Pages() holds nothing
  // from an earlier run.
  pages_.clear();
  if (!printer.isValid()) {
    error = "No printer is available.";
    return 0;
  }
  printer.setPageOrientation(QPageLayout::Portrait);
  // Without full-page mode, painter coordinates start at the corner inside the margins, which is
  // why area starts at 0,0.
  printer.setFullPage(false);
  printer.setPageMargins(QMarginsF(kLogPrintLeft, kLogPrintTop, kLogPrintRight, kLogPrintBottom),
                         QPageLayout::Inch);
  QPainter p;
  if (!p.begin(&printer)) {
    error = "Unable to start the print job.";
    return 0;
  }
  // The vertical dpi sizes the minimum room and the rule's pen; the tab stops use the horizontal
  // dpi.
  const int dpi = printer.logicalDpiY();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  const QRect area(0, 0, page.width(), page.height());
  const QFont titleFont = ArialFont(14, true);
  const QFont timeFont = ArialFont(8, false);
  const QFont headingFont = ArialFont(10, true);
  const QFont plainFont = ArialFont(10, false);
  const QFont boldFont = ArialFont(10, true);
  const int titleHeight = static_cast<int>(QFontMetrics(titleFont, &printer).height() * 1.2);
  const int smallHeight = QFontMetrics(timeFont, &printer).height();
  lineHeight_ = static_cast<int>(QFontMetrics(plainFont, &printer).height() * 1.15);
  // For example, 0.5 inch at 600 dpi is 300 dots.
  minRoom_ = static_cast<int>(std::lround(kLogPrintMinRoom * dpi));
  const std::vector<int> stops = TabStops(area.width(), printer.logicalDpiX());
  // QRect::bottom() is top + height - 1, so bottom equals the area's height.
  const int bottom = area.bottom() + 1;
  const int total = static_cast<int>(printout_.Lines.size());

  int next = 0;
  bool ok = true;
  // The loop is a do-while, so an empty printout still prints one page with the title and
  // headings, and Pages() gets one entry with Count 0.
  do {
    const int pageNo = static_cast<int>(pages_.size()) + 1;
    // p.begin opens the first page; each later page needs newPage.
    if (pageNo > 1 && !printer.newPage()) {
      error = "Unable to start a new page.";
      ok = false;
      break;
    }
    if (onPage) onPage(pageNo);
    // Title, centred, with the print time at the right.
    int y = area.top();
    p.setPen(Qt::black);
    p.setFont(titleFont);
    p.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignHCenter | Qt::AlignVCenter,
               Q(printout_.Title));
    p.setFont(timeFont);
    p.drawText(QRect(area.left(), y, area.width(), titleHeight), Qt::AlignRight | Qt::AlignTop,
               Q(printTime_));
    y += titleHeight + lineHeight_ / 2;
    p.setFont(headingFont);
    for (const std::string& heading : printout_.Headings) {
      DrawTabbedLine(p, heading, stops, area.left(), area.right(), y, lineHeight_);
      y += lineHeight_;
    }
    // The rule gets thicker with resolution: 600 dpi gives a 4-dot pen, and low resolutions never
    // go under 1.
    p.setPen(QPen(Qt::black, std::max(1, dpi / 150)));
    p.drawLine(area.left(), y, area.right(), y);
    y += lineHeight_ / 4;

    // Item lines while at least the minimum room is left; a page always
    // takes one line, so that printing ends on any paper.
    LogPrintPage laid;
    laid.First = next;
    // The room is measured before each line. With a line height of 100, minRoom 300 and bottom
    // 6000, lines keep coming while y is at most 5700.
    while (next < total && (laid.Count == 0 || bottom - y >= minRoom_)) {
      const PrintedLine& line = printout_.Lines[static_cast<std::size_t>(next)];
      const LogPrintPen pen = LogPrintPenOf(line.Style);
      p.setFont(pen.Bold ? boldFont : plainFont);
      p.setPen(pen.Colour);
      DrawTabbedLine(p, line.Text, stops, area.left(), area.right(), y, lineHeight_);
      y += lineHeight_;
      ++next;
      ++laid.Count;
    }
    laid.RoomLeft = bottom - y;
    pages_.push_back(laid);

    // Footer: the page number at the bottom right.
    p.setFont(timeFont);
    p.setPen(Qt::black);
    p.drawText(QRect(area.left(), bottom - smallHeight, area.width(), smallHeight),
               Qt::AlignRight | Qt::AlignVCenter, QString("Page %1").arg(pageNo));
  } while (next < total);
  // end() runs even after a failure, but its error is reported only when nothing failed before it,
  // so the first reason is kept.
  if (!p.end() && ok) {
    error = "The print job failed.";
    ok = false;
  }
  // Print adds a page on every pass, so 0 here always means failure.
  return ok ? static_cast<int>(pages_.size()) : 0;
}

std::string LogPrintSetupTitle() { return std::string(AppName) + " Log Print Setup"; }
std::string LogPrintStatusTitle() { return std::string(AppName) + " Log Print Status"; }
std::string LogPrintPreviewTitle() { return std::string(AppName) + " Log Print Preview"; }

int PrintLogWithStatus(QWidget* parent, QPrinter& printer, const LogEditor& editor) {
  LogPrinter log(BuildLogPrintout(editor), Now());
  BusyWindow status(parent);
  status.setWindowTitle(Q(LogPrintStatusTitle()));
  status.SetBusyText(LogPrintStatusTitle(), "");
  status.show();
  std::string error;
  // Events are processed without user input, so the status window repaints but the user cannot act
  // while printing.
  const int pages = log.Print(printer, [&status](int page) {
    status.SetBusyText(LogPrintStatusTitle(), "Printing page " + std::to_string(page));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }, error);
  status.hide();
  // Print returns 0 only on failure, so the message appears only then.
  if (pages == 0) MessageBox("Unable to print the log.\r\n" + error, mtError, mbOKOnly);
  return pages;
}

int RunLogPrint(QWidget* parent, const LogEditor& editor) {
  int printed = 0;
  bool done = false;
  RunPrintDialog(
      parent, LogPrintSetupTitle(), false, false,
      [parent, &editor, &done](bool, bool) {
        // The printout is built when the preview opens. The preview's callback shares ownership of
        // the LogPrinter, so the printer lives as long as the callback does.
        auto log = std::make_shared<LogPrinter>(BuildLogPrintout(editor), Now());
        PrintPreviewDialog preview(LogPrintPreviewTitle(), [log](QPrinter& printer) {
          std::string error;
          return log->Print(printer, {}, error);
        }, parent);
        preview.exec();
        // A preview counts as done even though printed stays 0.
        done = true;
      },
      [parent, &editor, &printed, &done](QPrinter& printer, bool, bool) {
        printed = PrintLogWithStatus(parent, printer, editor);
        // A failed print does not count, so no diary entry is written for it.
        done = printed > 0;
        return printed;
      });
  if (done) {
    WriteLogEntry("pPrintLog", " Log previewed/printed. [ " + editor.Session.LogFile + " ]", 0);
  }
  return printed;
}

void RegisterLogPrintScreenshots() {
  RegisterScreenshot("log-print-preview", [](MainWindow* main) -> QWidget* {
    LogEditorWindow* w = OpenDemoLog(main, false);
    // Without the demo log, no screenshot widget is returned.
    if (!w) return nullptr;
    auto log = std::make_shared<LogPrinter>(BuildLogPrintout(w->Editor()), Now());
    // The preview is parented to the main window and shown modeless, so it stays open for the
    // capture.
    auto* preview = new PrintPreviewDialog(LogPrintPreviewTitle(), [log](QPrinter& printer) {
      std::string error;
      return log->Print(printer, {}, error);
    }, main);
    preview->show();
    return preview;
  });
}

}  // namespace tolvane
