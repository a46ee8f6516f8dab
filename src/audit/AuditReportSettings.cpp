/*
 * Applies a report window's template-list choice to its settings, and builds the list's entries,
 * the entry kept after a reload and the template saved from the current settings.
 * ApplyTemplateChoice looks the name up with FindTemplate and copies the template's sets. It takes
 * the template's view and mask only when the window still lists them, and otherwise falls back to
 * the default view and to all carts. Both branches log the choice and clear SettingsChanged.
 */
#include "audit/AuditReportSettings.h"

#include "diagnostics/DiagnosticLog.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

// The entry of `list` named `name` without regard to case; nullptr when none.
const std::string* FindEntry(const std::vector<std::string>& list, const std::string& name) {
  // Returns a pointer into `list`, so the caller takes the entry's own spelling rather than the
  // name searched for; the first match without regard to case wins.
  for (const std::string& e : list)
    if (SameText(e, name)) return &e;
  return nullptr;
}

}  // namespace

bool ApplyTemplateChoice(AuditReportSettings& settings, const std::string& choice,
                          const ReportTemplateList& templates, const std::vector<std::string>& viewNames,
                          const std::vector<std::string>& cartFilterEntries,
                          const std::string& windowName) {
  if (choice == kAllDataEntry) {
    settings.Sets = TransactionFilterSets::All();
    settings.CartFilterName = kAllCartsChoice;
    settings.ViewName = kDefaultViewName;
  } else {
    const int index = FindTemplate(templates, choice);
    // An unknown name returns before any field is assigned, so a failed choice leaves the settings
    // as they were.
    if (index < 0) return false;
    const ReportTemplate& rec = templates[static_cast<std::size_t>(index)];
    settings.Sets = rec.Sets();

    const std::string view = rec.View();
    const std::string* knownView = view.empty() ? nullptr : FindEntry(viewNames, view);
    if (knownView) {
      settings.ViewName = *knownView;
    } else {
      settings.ViewName = kDefaultViewName;
      if (!view.empty())
        WriteDebugLogEntry("InitTmplt",
                           windowName + " Data View " + view + " does not exist, default used.");
    }

    // A mask that is no longer among the cart filters falls back to all
    // carts rather than leaving no filter chosen.
    const std::string mask = rec.Mask();
    const std::string* knownMask = nullptr;
    // A list holding only the all-carts entry, or nothing at all, never yields a match, even for a
    // mask spelled like that entry.
    if (cartFilterEntries.size() > 1 && !mask.empty())
      knownMask = FindEntry(cartFilterEntries, mask);
    settings.CartFilterName = knownMask ? *knownMask : std::string(kAllCartsChoice);
  }
  WriteDebugLogEntry("CBTmpltChg", windowName + " Template selection : " + choice);
  // Cleared after both branches, so the window treats the freshly applied choice as unchanged.
  settings.SettingsChanged = false;
  return true;
}

std::vector<std::string> TemplateChoices(const ReportTemplateList& templates) {
  std::vector<std::string> choices{kAllDataEntry};
  for (const ReportTemplate& rec : templates) choices.push_back(rec.Name());
  return choices;
}

std::string KeepTemplateChoice(const ReportTemplateList& templates, const std::string& previous) {
  // The all-data entry is compared exactly and is never looked up as a template, even when a
  // template has the same name.
  if (previous != kAllDataEntry) {
    const int index = FindTemplate(templates, previous);
    if (index >= 0) return templates[static_cast<std::size_t>(index)].Name();
  }
  return kAllDataEntry;
}

ReportTemplate TemplateFromSettings(const std::string& name, const AuditReportSettings& settings) {
  return MakeTemplateRec(name, settings.Sets, settings.ViewName, settings.CartFilterName);
}

}  // namespace tolvane
