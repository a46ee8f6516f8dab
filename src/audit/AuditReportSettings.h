// What an audit report window's rows depend on besides its data: the three
// filter sets, the two toggles, the active data view and the cart filter, and
// the flag telling that the user changed them after a template was applied.
// Also the choice in the window's template list ("--- (All Data) ---" or a
// template) applied to those settings.
#pragma once

#include <string>
#include <vector>

#include "audit/ReportTemplates.h"
#include "audit/TransactionFilters.h"

namespace tolvane {

inline constexpr const char* kAllDataEntry = "--- (All Data) ---";
inline constexpr const char* kDefaultViewName = "rvDefault";
inline constexpr const char* kAllCartsChoice = "--- (All Carts) ---";
inline constexpr const char* kTemplateListHint = "Selected Template";
inline constexpr const char* kTemplateListLabel = "Selected Report Template";

struct AuditReportSettings {
  TransactionFilterSets Sets;                           // defaults: all types, statuses, channels 1..8
  bool ShowUnknown = false;                      // "Show Unknown Txn && Status Types"
  bool HideRecId = false;                        // "Hide ZOviviv RecID"
  std::string ViewName = kDefaultViewName;       // the active data view
  std::string CartFilterName = kAllCartsChoice;  // the chosen cart filter entry
  bool SettingsChanged = false;                  // user changes since a template was applied
};

// Applies the template list's choice `choice` to `settings`:
// - "--- (All Data) ---": the full sets, "--- (All Carts) ---" and "rvDefault";
// - a template name (found in `templates` without regard to case): its three
//   sets; its view when it is among `viewNames` (without regard to case; the
//   view's own spelling is taken), else "rvDefault" (with the debug entry
//   windowName + " Data View " + name + " does not exist, default used." under
//   "InitTmplt" when the name was not empty); its mask name when
//   `cartFilterEntries` holds more than "--- (All Carts) ---" alone, the name
//   is not empty and it is one of the entries, else "--- (All Carts) ---".
// Both write windowName + " Template selection : " + choice under
// "CBTmpltChg" and clear SettingsChanged. False (settings untouched) when the
// choice is neither "--- (All Data) ---" nor a template of `templates`.
bool ApplyTemplateChoice(AuditReportSettings& settings, const std::string& choice,
                          const ReportTemplateList& templates, const std::vector<std::string>& viewNames,
                          const std::vector<std::string>& cartFilterEntries,
                          const std::string& windowName);

// The entries of a window's template list: "--- (All Data) ---" then every
// template name, in list order.
std::vector<std::string> TemplateChoices(const ReportTemplateList& templates);
// The choice to keep after the template list was reloaded: `previous` when it
// is still an entry, else "--- (All Data) ---".
std::string KeepTemplateChoice(const ReportTemplateList& templates, const std::string& previous);

// The record "Save Current Settings as a Template" builds from a window.
ReportTemplate TemplateFromSettings(const std::string& name, const AuditReportSettings& settings);

}  // namespace tolvane
