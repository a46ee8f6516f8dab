/*
 * Shared helpers for the report windows' print, preview and save commands. RunReportPrintDialog
 * feeds a report table's grouping and selection into RunPrintDialog, which then calls back either
 * a preview or a print function. Printing and file writing report their progress through status
 * callbacks and their failures through message boxes.
 */
#include "shell/ui/ReportCommands.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPrinter>

#include "platform/Files.h"
#include "settings/CartCategories.h"
#include "shell/ui/DayStripWidget.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportTreeView.h"

namespace tolvane {

void RunPrintDialog(QWidget* parent, const std::string& caption, bool grouped,
                    bool selectedRows, const ReportPreview& preview,
                    const ReportPrinting& print) {
  ReportPrintDialog dlg(caption, grouped, selectedRows, parent);
  // Cancel does nothing, and Preview never asks for a printer. A null printer from the dialog also
  // ends the command.
  if (dlg.exec() != QDialog::Accepted) return;
  if (dlg.Chosen() == ReportPrintDialog::Choice::Preview) {
    preview(dlg.PrintGrouping(), dlg.SelectedRowsOnly());
    return;
  }
  std::unique_ptr<QPrinter> printer = dlg.MakePrinter();
  if (!printer) return;
  print(*printer, dlg.PrintGrouping(), dlg.SelectedRowsOnly());
}

void RunReportPrintDialog(QWidget* parent, const std::string& caption,
                          const ReportTreeView& table, const ReportJobMaker& job,
                          const ReportPrinting& print) {
  // Printing only the selected rows is offered just when the table has a selection. The preview
  // lambda holds job by reference and uses it only while this call runs.
  RunPrintDialog(
      parent, caption, table.RowsModel()->Grouped(), !table.SelectedPositions().empty(),
      [parent, &job](bool grouping, bool selectedOnly) {
        ReportPreviewDialog preview(job(grouping, selectedOnly), parent);
        preview.exec();
      },
      print);
}

int PrintReportWithStatus(QPrinter& printer, const ReportPrintJob& job,
                          const ReportStatus& status, const std::string& failure) {
  std::string error;
  const int pages = PrintReport(printer, job, [&status](int page) {
    status("Printing Page: " + std::to_string(page));
    // Events other than user input are processed, so the status text repaints between pages while
    // the user cannot act in the middle of printing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }, error);
  // Zero pages counts as failure: the status is cleared and the printer's error is shown after the
  // caller's text.
  if (pages == 0) {
    status("");
    MessageBox(failure + "\r\n" + error, mtError, mbOKOnly);
    return 0;
  }
  status("Report sent to printer.");
  return pages;
}

bool WriteReportFile(const std::string& path, const std::vector<std::string>& inputs,
                     const std::function<std::string()>& bytes, const std::string& failure) {
  // A path that names any of the input files is refused before bytes() is called, so no report
  // text is built for it.
  for (const std::string& input : inputs) {
    if (SameFile(path, input)) {
      MessageBox("The report cannot be saved over a file it was made from.\r\n[ " + path + " ]",
                 mtWarning, mbOKOnly);
      return false;
    }
  }
  // The wait cursor covers building and writing the text, and it is restored before any message
  // box appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string text = bytes();
  std::string error;
  const bool ok = WriteFileAtomic(path, text, error);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    MessageBox(failure + "\r\n" + error, mtError, mbOKOnly);
    return false;
  }
  return true;
}

std::string AskReportSavePath(QWidget* parent, const std::string& caption,
                              const std::string& folder, const std::string& filter,
                              const std::string& fileName) {
  QFileDialog dlg(parent, Q(caption), Q(folder), Q(filter));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension gets .TXT; an empty result means the dialog was cancelled.
  dlg.setDefaultSuffix("TXT");
  dlg.selectFile(Q(fileName));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  return dlg.selectedFiles().front().toStdString();
}

void FillCartFilterCombo(QComboBox& combo, const CartFilter& filter) {
  combo.clear();
  for (const std::string& e : filter.Entries()) combo.addItem(Q(e));
  combo.setCurrentIndex(filter.ItemIndex());
}

void SelectStripHour(const DayStripWidget& strip, ReportTreeView& table, int hour) {
  // Hours outside 0 to kDayStripHours - 1 are ignored, and a negative FirstShown entry selects
  // nothing.
  if (hour < 0 || hour >= kDayStripHours) return;
  const int pos = strip.Strip().FirstShown[static_cast<std::size_t>(hour)];
  if (pos >= 0) table.SelectPosition(pos);
}

}  // namespace tolvane
