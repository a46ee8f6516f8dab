// "Print Inventory" of the log editor's inventory list: the carts the list
// shows, printed as a report with the title and print time, the view's
// heading line, and the inventory file, program name and page number at the
// bottom of each page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "shell/ui/ReportPrinter.h"

class QWidget;

namespace tolvane {

// What the inventory list shows: its carts in their order, the view
// (InventoryViewKind) and, for the user filters, the chosen filter.
struct InventoryPrintSource {
  std::vector<InventoryRecord> Records;
  int View = 0;
  std::string Filter;
  std::string InvFile;
};

// The print job of the list at `printTime`: header "Inventory Report" with
// the time "mm/dd/yyyy h:mm ampm" at the right, then the view's heading;
// footer "File: " + the inventory file, "Tolvane" and "Page: " + the page.
ReportPrintJob InventoryPrintJob(const InventoryPrintSource& source, DateTime printTime);

// Prints the list on `printer`; `status` reads "Printing Inv page n" while
// pages print and "Print inventory complete." after, when the diary entry
// is written too. A failure is shown to the user. The number of pages, 0
// on failure.
int PrintInventoryTo(QPrinter& printer, const InventoryPrintSource& source,
                     const std::function<void(const std::string&)>& status);

// The list's "Print Inventory": "There are no items to print" without
// carts, else the print dialog "Print Inventory Report" and the preview or
// the printing.
void RunInventoryPrint(QWidget* parent, const InventoryPrintSource& source,
                       const std::function<void(const std::string&)>& status);

}  // namespace tolvane
