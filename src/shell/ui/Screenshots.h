// The screenshot run (the hidden option "--screenshot-all DIR"): every window
// registers a routine that opens it on the demo station; the run grabs each
// one to DIR/<name>.png and the program exits.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace tolvane {

class MainWindow;

// Opens the window to be grabbed (shown, not modal); the run closes it.
using ScreenshotOpener = std::function<QWidget*(MainWindow* main)>;
void RegisterScreenshot(const std::string& name, ScreenshotOpener opener);

struct ScreenshotEntry {
  std::string Name;
  ScreenshotOpener Open;
};
const std::vector<ScreenshotEntry>& Screenshots();

// Grabs every registered window into `folder`; returns the number of failures.
int RunScreenshots(MainWindow* main, const std::string& folder);

// The shell's own windows (main window, message boxes, busy, list, About, help).
void RegisterShellScreenshots();

}  // namespace tolvane
