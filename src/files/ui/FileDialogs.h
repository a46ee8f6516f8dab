// The open and save dialogs of the automation system's files, with their
// filters written as "description|mask|description|mask".
#pragma once

#include <QString>
#include <string>

class QWidget;

namespace tolvane {

// The filter in the dialog's own form: one "description (mask)" per pair
// (a description that already shows its mask is kept as it is).
QString DialogFilter(const std::string& filter);

// The file chosen to open, or "" when the dialog was cancelled.
std::string AskOpenFileName(QWidget* parent, const std::string& title, const std::string& filter,
                            const std::string& folder);
// The file chosen to save as (with `defaultSuffix` when the name has none),
// or "" when the dialog was cancelled. Overwriting is asked by the save
// itself, not by the dialog.
std::string AskSaveFileName(QWidget* parent, const std::string& title, const std::string& filter,
                            const std::string& defaultSuffix, const std::string& folder,
                            const std::string& fileName);

}  // namespace tolvane
