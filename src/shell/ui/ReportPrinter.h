// Printing a report view: header lines on every page (left, centred and right
// texts, the first in bold), the day strip at the top of the first page, the
// column heading on every page, the rows with their group rows, and footer
// lines with the page number. Also the print dialog of the report windows
// (printer or PDF file, print preview, grouping and selected rows only).
//
//   ReportPrintJob job;  ... header, columns, rows from the window's core ...
//   std::string error;
//   int pages = PrintReport(*printer, job, [](int page) { ... }, error);
#pragma once

#include <QColor>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DayStrip.h"

class QCheckBox;
class QComboBox;
class QPrinter;

namespace tolvane {

// A header or footer line: texts at the left, centre and right.
struct ReportPrintLine {
  std::string Left;
  std::string Centre;
  std::string Right;
  bool Bold = false;
  // When set, the right text is this prefix and the page number ("Page: ").
  std::string PagePrefix;
};

struct ReportPrintColumn {
  std::string Caption;
  int Twips = 1440;  // width in 1/1440 inch (scaled down when the page is narrower)
  Qt::Alignment Align = Qt::AlignLeft;
};

// A printed row: the cells of a report row, or a group row whose text is
// Cells[0] (printed in bold across the page).
struct ReportPrintRow {
  bool Group = false;
  std::vector<std::string> Cells;
};

struct ReportPrintJob {
  std::string Title;  // the print job's name
  bool Landscape = false;
  double MarginInches = 0.25;
  std::vector<ReportPrintLine> Header;
  std::vector<ReportPrintLine> Footer;
  bool HasStrip = false;
  DayStrip Strip;
  std::vector<QColor> StripColours;
  std::vector<ReportPrintColumn> Columns;
  std::vector<ReportPrintRow> Rows;
};

// Prints the job on `printer` (its orientation and margins are set from the
// job). `onPage` is called before each page with its number. Returns the
// number of pages, or 0 with the reason in `error`.
int PrintReport(QPrinter& printer, const ReportPrintJob& job,
                const std::function<void(int page)>& onPage, std::string& error);

// A print preview of what `paint` draws on the preview's printer (the user
// can print from it); `paint` returns the number of pages it drew.
using PagePainter = std::function<int(QPrinter& printer)>;
class PrintPreviewDialog : public QPrintPreviewDialog {
  Q_OBJECT

 public:
  PrintPreviewDialog(const std::string& title, PagePainter paint, QWidget* parent = nullptr);
  ~PrintPreviewDialog() override;
  // The pages drawn by the last painting.
  int Pages() const { return pages_; }

 private:
  PagePainter paint_;
  int pages_ = 0;
};

// The print preview of a report job; it keeps a copy of the job.
class ReportPreviewDialog : public PrintPreviewDialog {
  Q_OBJECT

 public:
  explicit ReportPreviewDialog(const ReportPrintJob& job, QWidget* parent = nullptr);
};

// The print dialog of a report window.
class ReportPrintDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Choice { Cancel, Preview, Print };

  // `grouped`: the view has groups (the grouping option is offered);
  // `selectedRows`: rows are selected (the selected-rows option is offered).
  // Without either, the options are not shown.
  ReportPrintDialog(const std::string& caption, bool grouped, bool selectedRows,
                    QWidget* parent = nullptr);

  Choice Chosen() const { return choice_; }
  bool PrintGrouping() const;
  bool SelectedRowsOnly() const;
  // The printer chosen: the default printer, one of the system's printers, or
  // a PDF file (asked for when "Print" is pressed). Null when none can be had.
  std::unique_ptr<QPrinter> MakePrinter() const;

  QComboBox* PrinterCombo() const { return printers_; }
  QCheckBox* GroupingBox() const { return grouping_; }
  QCheckBox* SelectedBox() const { return selected_; }
  void Choose(Choice choice);

 private:
  QComboBox* printers_ = nullptr;
  QCheckBox* grouping_ = nullptr;
  QCheckBox* selected_ = nullptr;
  Choice choice_ = Choice::Cancel;
  std::string pdfFile_;
};

}  // namespace tolvane
