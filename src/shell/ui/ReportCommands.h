// The commands the report windows (validation, reconcile) share: the print
// dialog and its printing with page progress, the save dialog and the
// writing of the report file, the cart filter drop-down and the day strip's
// hour pick. Each window keeps its own texts and diary entries.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/ui/ReportPrinter.h"

class QComboBox;
class QPrinter;
class QWidget;

namespace tolvane {

class CartFilter;
class DayStripWidget;
class ReportTreeView;

// What a report window prints: the job for the grouping and selected-rows
// choices of the print dialog.
using ReportJobMaker = std::function<ReportPrintJob(bool grouping, bool selectedOnly)>;
// A report window's printing step on a printer; the number of pages.
using ReportPrinting = std::function<int(QPrinter& printer, bool grouping, bool selectedOnly)>;
// A report window's status bar message.
using ReportStatus = std::function<void(const std::string& message)>;

// What a window shows in its print preview for the dialog's choices.
using ReportPreview = std::function<void(bool grouping, bool selectedOnly)>;

// The print dialog titled `caption` (`grouped` and `selectedRows` offer its
// two options): `preview`, or `print` on the printer chosen. Nothing when
// cancelled.
void RunPrintDialog(QWidget* parent, const std::string& caption, bool grouped,
                    bool selectedRows, const ReportPreview& preview,
                    const ReportPrinting& print);

// The print dialog titled `caption` for the rows of `table`: a preview of the
// job, or the printing step on the printer chosen. Nothing when cancelled.
void RunReportPrintDialog(QWidget* parent, const std::string& caption,
                          const ReportTreeView& table, const ReportJobMaker& job,
                          const ReportPrinting& print);

// Prints `job` on `printer`, telling `status` of each page and of the end.
// On a failure the status is cleared and the user told `failure` and why;
// the result is 0. Else the number of pages.
int PrintReportWithStatus(QPrinter& printer, const ReportPrintJob& job,
                          const ReportStatus& status, const std::string& failure);

// Writes the report `bytes` (made under the wait cursor) to `path`, never
// over one of the files it was made from (`inputs`). False after telling
// the user (`failure` and the reason when the writing failed).
bool WriteReportFile(const std::string& path, const std::vector<std::string>& inputs,
                     const std::function<std::string()>& bytes, const std::string& failure);

// The save dialog of a report: the path chosen, empty when cancelled.
std::string AskReportSavePath(QWidget* parent, const std::string& caption,
                              const std::string& folder, const std::string& filter,
                              const std::string& fileName);

// Fills the cart filter drop-down with the filter's entries and picks its item.
void FillCartFilterCombo(QComboBox& combo, const CartFilter& filter);

// The day strip's hour `hour` picked: selects the first row shown in it.
void SelectStripHour(const DayStripWidget& strip, ReportTreeView& table, int hour);

}  // namespace tolvane
