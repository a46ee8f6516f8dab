// Runs every window test class.
#include <QApplication>
#include <QtTest>

#include "platform/Text.h"

// Each runner returns a count that main adds to the failure total, so any non-zero return counts
// against the run.
int RunLogViewTests(int argc, char** argv);
int RunOpenLogTests(int argc, char** argv);
int RunPrefsTests(int argc, char** argv);
int RunSettingsModelTests(int argc, char** argv);
int RunValidationWindowTests(int argc, char** argv);
int RunReconcileWindowTests(int argc, char** argv);
int RunAuditWindowTests(int argc, char** argv);
int RunLogEditorWindowTests(int argc, char** argv);
int RunLogPrintTests(int argc, char** argv);
int RunLogSearchWindowTests(int argc, char** argv);
int RunLogInventoryPaneTests(int argc, char** argv);
int RunLogEditorMenusWindowTests(int argc, char** argv);
int RunLogEditorSaveTests(int argc, char** argv);

int main(int argc, char** argv) {
  // One QApplication is built before any runner starts, so the widgets the tests create have an
  // application object; every runner gets the same argc and argv.
  QApplication app(argc, argv);
  int failures = 0;
  // The runners go in this fixed order; a failing runner does not stop the later ones, because its
  // result is only added to the total.
  failures += RunLogViewTests(argc, argv);
  failures += RunOpenLogTests(argc, argv);
  failures += RunPrefsTests(argc, argv);
  failures += RunSettingsModelTests(argc, argv);
  failures += RunValidationWindowTests(argc, argv);
  failures += RunReconcileWindowTests(argc, argv);
  failures += RunAuditWindowTests(argc, argv);
  failures += RunLogEditorWindowTests(argc, argv);
  failures += RunLogPrintTests(argc, argv);
  failures += RunLogSearchWindowTests(argc, argv);
  failures += RunLogInventoryPaneTests(argc, argv);
  failures += RunLogEditorMenusWindowTests(argc, argv);
  failures += RunLogEditorSaveTests(argc, argv);
  // The exit code reduces the total to 0 or 1: totals of 3 and 1 both give 1.
  return failures == 0 ? 0 : 1;
}
