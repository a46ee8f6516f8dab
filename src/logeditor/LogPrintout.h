// "Print Log": the page title, the two heading lines and one tab-separated
// line per item with its style. The window lays the lines out on pages.
#pragma once

#include <string>
#include <vector>

#include "logeditor/LogEditor.h"

namespace tolvane {

enum class PrintLineStyle {
  Normal,
  Directive,
  LogNote,
  ProgramTitle
};  // black; bold blue, red, green

struct PrintedLine {
  std::string Text;
  PrintLineStyle Style = PrintLineStyle::Normal;
};

struct LogPrintout {
  std::string Title;                  // "Log: <station> for Mon Mar 02, 2026"
  std::vector<std::string> Headings;  // two lines with tab stops
  std::vector<PrintedLine> Lines;     // one per item
};

// The window's cells in logical column order, except: execute-function rows
// show "XF" as their directive type; log notes "Log Note" as their line
// type; load directives their stored block total as "hh:mm:ss". Relay
// numbers print whole, as the table shows them.
LogPrintout BuildLogPrintout(const LogEditor& ed);

}  // namespace tolvane
