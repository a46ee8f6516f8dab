/*
 * Turns the inventory list's carts into a report job, and prints or previews it through the shared
 * report printer. InventoryPrintJob builds the header, footer, columns and one row per record.
 * PrintInventoryTo prints a job stamped with the current time and reports progress through an
 * optional status callback. RunInventoryPrint refuses an empty list and otherwise gives the print
 * dialog a preview callback and a print callback.
 */
#include "logeditor/ui/InventoryPrinter.h"

#include <QCoreApplication>
#include <QPrinter>

#include "diagnostics/DiagnosticLog.h"
#include "logeditor/InventoryView.h"
#include "shell/ShellState.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/ReportCommands.h"

namespace tolvane {

ReportPrintJob InventoryPrintJob(const InventoryPrintSource& source, DateTime printTime) {
  ReportPrintJob job;
  job.Title = kInventoryPrintTitle;
  ReportPrintLine title;
  title.Left = kInventoryPrintTitle;
  title.Right = FormatDateTime("mm/dd/yyyy h:mm ampm", printTime);
  title.Bold = true;
  job.Header.push_back(title);
  ReportPrintLine view;
  view.Centre = InventoryPrintHeading(source.View, source.Filter);
  job.Header.push_back(view);
  // The empty header line separates the view heading from the column headings.
  job.Header.push_back(ReportPrintLine{});
  ReportPrintLine footer;
  footer.Left = "File: " + source.InvFile;
  footer.Centre = AppName;
  footer.PagePrefix = "Page: ";
  // An empty footer line comes before the file, program name and page line.
  job.Footer.push_back(ReportPrintLine{});
  job.Footer.push_back(footer);
  // The factor 15 is 1440 twips per inch over 96 pixels per inch; e.g. a default width of 80
  // pixels becomes 1200 twips.
  for (int c = 0; c < kInventoryColumnCount; ++c) {
    // The list's widths (screen pixels at 96 per inch) in twips.
    job.Columns.push_back(ReportPrintColumn{InventoryColumnCaption(c),
                                            InventoryColumnDefaultWidth(c) * 15, Qt::AlignLeft});
  }
  for (const InventoryRecord& rec : source.Records) {
    const auto cells = InventoryColumns(rec);
    job.Rows.push_back(ReportPrintRow{false, {cells.begin(), cells.end()}});
  }
  return job;
}

int PrintInventoryTo(QPrinter& printer, const InventoryPrintSource& source,
                     const std::function<void(const std::string&)>& status) {
  // tell drops the text when no status callback was given, so callers may pass an empty function.
  auto tell = [&status](const std::string& text) {
    if (status) status(text);
  };
  std::string error;
  const int pages = PrintReport(printer, InventoryPrintJob(source, Now()), [&tell](int page) {
    tell("Printing Inv page " + std::to_string(page));
    // Non-input events are processed after each page so the status text repaints while user input
    // stays blocked.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }, error);
  // A page count of 0 is taken as failure: the status is cleared and PrintReport's error text
  // follows the message.
  if (pages == 0) {
    tell("");
    MessageBox("Unable to print the inventory.\r\n" + error, mtError, mbOKOnly);
    return 0;
  }
  tell("Print inventory complete.");
  // The diary entry is written only after a successful print.
  WriteLogEntry("PrintInv", " Inventory printed. [ " + source.InvFile + " ]", 0);
  return pages;
}

void RunInventoryPrint(QWidget* parent, const InventoryPrintSource& source,
                       const std::function<void(const std::string&)>& status) {
  if (source.Records.empty()) {
    MessageBox(kInventoryNothingToPrint, mtInformation, mbOKOnly);
    return;
  }
  RunPrintDialog(
      parent, "Print Inventory Report", false, false,
      [parent, &source](bool, bool) {
        // The preview builds its own job, stamped with the time the preview is opened.
        ReportPreviewDialog preview(InventoryPrintJob(source, Now()), parent);
        preview.exec();
      },
      [&source, &status](QPrinter& printer, bool, bool) {
        return PrintInventoryTo(printer, source, status);
      });
}

}  // namespace tolvane
