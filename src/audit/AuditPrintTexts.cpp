/*
 * Builds the header lines, the footer texts and the after-print log entry of a printed audit
 * report from an AuditPrintRequest.
 */
#include "audit/AuditPrintTexts.h"

namespace tolvane {

namespace {

constexpr const char* kProgramName = "Tolvane";

std::string PrintDate(DateTime d) { return FormatDateTime("mmmm dd,yyyy", d); }

}  // namespace

// A custom title replaces the station line and leaves the third line and the file footer empty.
// Otherwise Line3 counts the selected transaction and status types and names the channels and the
// cart filter, and the file path appears only on a single-day report. The print time and the
// program name are set in both cases.
AuditPrintTexts MakeAuditPrintTexts(const AuditPrintRequest& r) {
  AuditPrintTexts t;
  // A multi-day report shows its begin and end dates joined by " - ", and a single-day report
  // shows its report date.
  const std::string dates = r.MultiDay ? PrintDate(r.BeginDate) + " - " + PrintDate(r.EndDate)
                                       : PrintDate(r.ReportDate);
  const std::string sorted =
      "Sorted on " + r.SortCaption + (r.SortDescending ? " (Descending)" : "");
  if (r.CustomTitle) {
    t.Line1 = r.Title + " [" + dates + "]";
    t.Line2 = "[ " + sorted + " ]";
  } else {
    t.Line1 = r.StationName + (r.MultiDay ? " Multi-Day Audit Report for " : " Audit Report for ") +
              dates;
    t.Line2 = "[ " + r.ViewTitle + " View - " + sorted + " ]";
    std::string txnNames, stsNames;
    const int txnCount = r.Sets.TxnNames(txnNames);
    const int stsCount = r.Sets.StatusNames(stsNames);
    t.Line3 = "Selected Txn Types: " + std::to_string(txnCount) +
              ", Selected Sts Types: " + std::to_string(stsCount) +
              ", Selected Channel Numbers: " + r.Sets.ChannelText() +
              ", Cart Filter: " + r.CartFilterName;
    if (!r.MultiDay) t.FooterLeft = r.FilePath;
  }
  t.Line1Right = FormatDateTime("mm/dd/yyyy h:mm ampm", r.PrintTime);
  t.FooterCentre = kProgramName;
  return t;
}

std::string AuditPageText(int page) { return "Page: " + std::to_string(page); }

std::string AuditPrintedEntry(const std::string& windowName, bool selectedOnly,
                              const std::string& stationName, const std::string& path) {
  return windowName +
         (selectedOnly ? ": Selected items report printed. [ " : ": Audit report printed. [ ") +
         stationName + ": " + path + " ]";
}

}  // namespace tolvane
