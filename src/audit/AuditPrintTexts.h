// The texts of a printed audit report: the three header lines, the footer and
// the diagnostic entry written after printing. The window draws them.
#pragma once

#include <string>

#include "audit/TransactionFilters.h"
#include "platform/DateTime.h"

namespace tolvane {

inline constexpr const char* kAuditPrintDialogTitle = "Print Audit Report";
inline constexpr const char* kAuditPrintDone = "Print audit report complete.";
inline constexpr const char* kCustomTitleCaption = "Report Title";
inline constexpr const char* kCustomTitlePrompt = "Enter a Title";
inline constexpr const char* kCustomTitleDefault = "Custom Report";

struct AuditPrintRequest {
  bool MultiDay = false;
  std::string StationName;
  DateTime ReportDate = 0;  // single-day report
  DateTime BeginDate = 0;   // multi-day report
  DateTime EndDate = 0;
  bool CustomTitle = false;  // a user view printed with a title of its own
  std::string Title;
  std::string ViewTitle;    // the active view's title
  std::string SortCaption;  // caption of the sort column
  bool SortDescending = false;
  TransactionFilterSets Sets;
  std::string CartFilterName;
  std::string FilePath;     // the audit file (single-day)
  DateTime PrintTime = 0;
};

struct AuditPrintTexts {
  std::string Line1;        // bold, centred
  std::string Line1Right;   // the print time
  std::string Line2;        // centred
  std::string Line3;        // centred; empty with a custom title
  std::string FooterLeft;   // the audit file (not with a custom title, not multi-day)
  std::string FooterCentre; // the program's name
};

AuditPrintTexts MakeAuditPrintTexts(const AuditPrintRequest& request);
// "Page: " + page.
std::string AuditPageText(int page);
// The level-0 entry after printing: window name + ": Audit report printed. [ "
// (": Selected items report printed. [ ") + station + ": " + path + " ]".
std::string AuditPrintedEntry(const std::string& windowName, bool selectedOnly,
                              const std::string& stationName, const std::string& path);

}  // namespace tolvane
