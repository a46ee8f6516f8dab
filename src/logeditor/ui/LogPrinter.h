// "Print Log": the core's printout of the log laid out on pages. Each page
// has the centred title, the print time at the right, the two heading lines
// and as many item lines as fit; a new page starts when less than half an
// inch is left; "Page n" stands at the bottom right.
//
//   LogPrinter printer(BuildLogPrintout(editor), Now());
//   std::string error;
//   int pages = printer.Print(qprinter, {}, error);
#pragma once

#include <QColor>
#include <functional>
#include <string>
#include <vector>

#include "logeditor/LogPrintout.h"
#include "platform/DateTime.h"

class QPrinter;
class QWidget;

namespace tolvane {

class LogEditor;

// How a printed line is drawn: directives bold blue, log notes bold red,
// program titles bold green, the others plain black.
struct LogPrintPen {
  QColor Colour;
  bool Bold = false;
};
LogPrintPen LogPrintPenOf(PrintLineStyle style);

// The page margins in inches and the room below which a new page starts.
inline constexpr double kLogPrintLeft = 0.25;
inline constexpr double kLogPrintRight = 0.25;
inline constexpr double kLogPrintTop = 0.35;
inline constexpr double kLogPrintBottom = 0.5;
inline constexpr double kLogPrintMinRoom = 0.5;

// The lines of one printed page: Lines[First] to Lines[First + Count - 1],
// and the room left below the last (device pixels).
struct LogPrintPage {
  int First = 0;
  int Count = 0;
  int RoomLeft = 0;
};

class LogPrinter {
 public:
  LogPrinter(LogPrintout printout, DateTime printTime);

  const LogPrintout& Printout() const { return printout_; }
  // The print time as printed: "m/d/yy h:nn:ss am/pm".
  const std::string& PrintTimeText() const { return printTime_; }

  // Lays the printout out on `printer` (margins set here) and prints it;
  // `onPage` is told of each page before it is drawn. The number of pages,
  // or 0 with the reason in `error`.
  int Print(QPrinter& printer, const std::function<void(int page)>& onPage, std::string& error);

  // The pages of the last Print, with the sizes they were laid out with.
  const std::vector<LogPrintPage>& Pages() const { return pages_; }
  int LineHeight() const { return lineHeight_; }
  int MinRoom() const { return minRoom_; }

 private:
  LogPrintout printout_;
  std::string printTime_;
  std::vector<LogPrintPage> pages_;
  int lineHeight_ = 0;
  int minRoom_ = 0;
};

// The window titles of the log's printing.
std::string LogPrintSetupTitle();    // "Tolvane Log Print Setup"
std::string LogPrintStatusTitle();   // "Tolvane Log Print Status"
std::string LogPrintPreviewTitle();  // "Tolvane Log Print Preview"

// "Print Log" for a log with items: the print setup dialog, then the
// preview (from which the user may print) or the printing on the printer or
// PDF file chosen, with its status window. Writes the diary entry once the
// log was previewed or printed. The number of pages printed (0 after a
// preview, a cancel or a failure, which the user was told of).
int RunLogPrint(QWidget* parent, const LogEditor& editor);

// Prints the log on `printer` with the status window; a failure is shown to
// the user. The number of pages, 0 on failure.
int PrintLogWithStatus(QWidget* parent, QPrinter& printer, const LogEditor& editor);

// The screenshot of the log's print preview on the demo station.
void RegisterLogPrintScreenshots();

}  // namespace tolvane
