// Printing a list of lines with a page header and footer. Used by every list
// and report window's "Print" command.
//
//   int pages = PrintStrings(lines, font, false, 0.75, 0.5, 0.75, 1.0, 6,
//                             StandardPageHeader, StandardPageFooter, title, error);
#pragma once

#include <QFont>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace tolvane {

// Called for each page with the painter, the page number (from 1) and the
// header area (from the page's top to the top margin, between the side margins).
using PageHeaderProc = std::function<void(QPainter& painter, int page, const QRect& area)>;
// Called for each page with the title and the footer area (from the bottom
// margin to the page's bottom).
using PageFooterProc =
    std::function<void(QPainter& painter, const std::string& title, const QRect& area)>;

// The standard header: a thin grey line across the top of the area, below it
// the current date and time at the left and "Page %d" at the right (Arial 8, grey).
void StandardPageHeader(QPainter& painter, int page, const QRect& area);
// The standard footer: a thin grey line near the bottom of the area, above it
// the title at the left ("Qodrin Media Print Results" when empty).
void StandardPageFooter(QPainter& painter, const std::string& title, const QRect& area);

inline constexpr const char* kPrintMarginsTooLarge =
    "qdPrintStrings: the supplied margins are too large, there is no area to print left on the "
    "page.";
inline constexpr const char* kDefaultPrintTitle = "Qodrin Media Print Results";

// Prints `lines` (Windows-1252) on `printer` (the default printer when null)
// in `font`, margins in inches, `linesPerInch` lines per inch. Returns the
// number of pages (0 on failure, with the reason in `error`). With
// `measureOnly` the pages are counted and the job is aborted.
int PrintStrings(const std::vector<std::string>& lines, const QFont& font, bool measureOnly,
                  double left, double right, double top, double bottom, int linesPerInch,
                  const PageHeaderProc& header, const PageFooterProc& footer,
                  const std::string& title, std::string& error, QPrinter* printer = nullptr);

// True when the system has at least one printer (or a default printer has
// been set with SetDefaultPrinterFactory).
bool PrinterAvailable();

// Where "the default printer" prints. Tests and the screenshot run put a PDF
// printer here; empty restores the system's default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetDefaultPrinterFactory(PrinterFactory factory);
// A printer for the default printer (or the factory's).
std::unique_ptr<QPrinter> NewDefaultPrinter();

// Shows the print preview of the lines (the user can print from it).
void PreviewStrings(QWidget* parent, const std::vector<std::string>& lines, const QFont& font,
                     double left, double right, double top, double bottom, int linesPerInch,
                     const std::string& title);

}  // namespace tolvane
