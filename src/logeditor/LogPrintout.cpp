// The printed log.
#include "logeditor/LogPrintout.h"

#include "logeditor/LogTable.h"
#include "platform/Text.h"

namespace tolvane {

using namespace logfield;

LogPrintout BuildLogPrintout(const LogEditor& ed) {
  LogPrintout p;
  p.Title = "Log: " + ed.Session.StnName + " for " +
            FormatDateTime("DDD MMM dd, yyyy", ed.Session.LogDate);
  p.Headings = {"\t\tLine\tDir\t\t\t\tType\tRelay\tProd",
                "\tTime\tType\tType\tCart\tDescription\tLength\tCode\tCust#\tCode"};
  const LogDisplayColors colors;
  const LogTableContext ctx = ed.TableContext();
  const LogRecords& recs = ed.Records();
  // Record 0 is skipped, and the loop runs up to ed.Count() rather than recs.size(); each
  // remaining record gives exactly one printed line.
  for (int i = 1; i < ed.Count(); ++i) {
    const LogRecord& r = recs[static_cast<std::size_t>(i)];
    // The row supplies only the cells. Its colours come from default LogDisplayColors and are not
    // used; the print style is chosen by the switch below.
    LogTableRow row = BuildLogTableRow(recs, i, ctx, colors);
    PrintedLine line;
    switch (StationLog::GetRecKind(r)) {
      case rkDirective:
        line.Style = PrintLineStyle::Directive;
        switch (StationLog::GetDirKind(r)) {
          case dkExecFunction:
            // The relay number prints whole, as the table shows it.
            row.Cells[lcDirType] = "XF";
            break;
          case dkLoadPlay:
          case dkLoadRequired:
          case dkLoadOptional: {
            int secs = 0;
            try {
              // This prints the block total stored in the directive's field rather than the one
              // the table works out live. A field that cannot be converted prints as 00:00:00, and
              // so does a negative value.
              secs = StationLog::LengthToSecs(DataField(r, kLoadBlockLength));
            } catch (const ConvertError&) {
              secs = 0;
            }
            row.Cells[lcTypeCode] = HoursText(secs < 0 ? 0 : secs);
            break;
          }
          default:
            break;
        }
        break;
      case rkLogNote:
        line.Style = PrintLineStyle::LogNote;
        row.Cells[lcLineType] = "Log Note";
        break;
      case rkProgTitle:
        line.Style = PrintLineStyle::ProgramTitle;
        break;
      default:
        break;
    }
    // A tab is put before every cell, so each line starts with a tab, just as both heading lines
    // do.
    for (const std::string& cell : row.Cells) line.Text += "\t" + cell;
    p.Lines.push_back(std::move(line));
  }
  return p;
}

}  // namespace tolvane
