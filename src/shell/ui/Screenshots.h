// The screenshot run (the hidden option "--screenshot-all DIR"): every window
// registers a routine that opens it on the demo station; the run grabs each
// one to DIR/<name>.png and the program exits.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace tolvane {

class TfrmMDIMain;

// Opens the window to be grabbed (shown, not modal); the run closes it.
using TScreenshotOpener = std::function<QWidget*(TfrmMDIMain* main)>;
void RegisterScreenshot(const std::string& name, TScreenshotOpener opener);

struct TScreenshotEntry {
  std::string Name;
  TScreenshotOpener Open;
};
const std::vector<TScreenshotEntry>& Screenshots();

// Grabs every registered window into `folder`; returns the number of failures.
int pRunScreenshots(TfrmMDIMain* main, const std::string& folder);

// The shell's own windows (main window, message boxes, busy, list, About, help).
void pRegisterShellScreenshots();

}  // namespace tolvane
