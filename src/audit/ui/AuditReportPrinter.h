// Prints an audit report view: the header lines and footer of the core's
// print texts around the view's rows (group headings and data rows) in the
// view's columns, scaled to the page. Paints on any paged device: a printer,
// the print preview or a PDF file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "audit/AuditPrintTexts.h"

class QPagedPaintDevice;

namespace tolvane {

struct AuditPrintLine {
  bool Group = false;              // a group heading: Cells[0] spans the line
  std::vector<std::string> Cells;  // Windows-1252 texts, one per column
};

struct AuditPrintJob {
  AuditPrintTexts Texts;
  std::vector<std::string> ColumnTitles;
  std::vector<int> ColumnWidths;  // the view's widths on screen (pixels)
  std::vector<bool> RightAligned;
  std::vector<AuditPrintLine> Lines;
};

// Paints the job on `device` (starting on its current page) and returns the
// number of pages. `onPage` is told each page number before it is painted.
int PrintAuditJob(const AuditPrintJob& job, QPagedPaintDevice& device,
                  const std::function<void(int page)>& onPage = nullptr);

}  // namespace tolvane
