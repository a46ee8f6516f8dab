/*
 * Converts the automation system's "description|mask" filter strings into Qt's ";;"-separated
 * filter form and runs modal open and save dialogs. Each dialog returns the chosen path as a
 * std::string, or "" on cancel. Both ask functions configure a QFileDialog and pass it to the
 * shared Run helper, which executes it and reads the selection.
 */
#include "files/ui/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "shell/ui/QtText.h"

namespace tolvane {

QString DialogFilter(const std::string& filter) {
  const QStringList parts = Q(filter).split('|');
  QStringList out;
  // Walks the string in pairs, so a trailing description with no mask is dropped; for example
  // "Logs|*.LOG|Extra" gives only "Logs (*.LOG)".
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& mask = parts[i + 1];
    // The mask is appended only when the description does not already contain "(mask)", so "Logs
    // (*.LOG)|*.LOG" is not doubled.
    out << (description.contains("(" + mask + ")") ? description
                                                    : description + " (" + mask + ")");
  }
  return out.join(";;");
}

namespace {

std::string Run(QFileDialog& dlg) {
  if (dlg.exec() != QDialog::Accepted) return std::string();
  const QStringList files = dlg.selectedFiles();
  // A dialog that was accepted with no selected file also yields "", the same result as a cancel.
  return files.isEmpty() ? std::string() : FromQ(files.front());
}

}  // namespace

std::string AskOpenFileName(QWidget* parent, const std::string& title, const std::string& filter,
                            const std::string& folder) {
  QFileDialog dlg(parent, Q(title), Q(folder), DialogFilter(filter));
  dlg.setObjectName("dlgOpenFile");
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  return Run(dlg);
}

std::string AskSaveFileName(QWidget* parent, const std::string& title, const std::string& filter,
                            const std::string& defaultSuffix, const std::string& folder,
                            const std::string& fileName) {
  QFileDialog dlg(parent, Q(title), Q(folder), DialogFilter(filter));
  dlg.setObjectName("dlgSaveFile");
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setDefaultSuffix(Q(defaultSuffix));
  dlg.setOption(QFileDialog::DontConfirmOverwrite);
  dlg.selectFile(Q(fileName));
  return Run(dlg);
}

}  // namespace tolvane
