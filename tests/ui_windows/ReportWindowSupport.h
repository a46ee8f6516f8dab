// Shared set-up of the report window tests (validation, reconcile): the demo
// station as the program's settings, the started main window, and a report
// saved by a window read back.
#pragma once

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "demo/DemoStation.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "support/TestSupport.h"

namespace tolvane::uitest {

// Writes the demo station into `folder` and makes its settings file (`ini`)
// the program's; false with the reason in `message`.
inline bool UseDemoStation(const std::string& folder, std::string& ini, std::string& message) {
  DemoOptions o;
  o.Folder = folder;
  if (!WriteDemoStation(o, message)) return false;
  ini = JoinPath(folder, "Tolvane.ini");
  SetSettingsFileName(ini);
  return true;
}

// The main window of a report window test, shown and started: display
// settings are saved, every message box is answered OK (else No), and the
// screen is one monitor of 1600 x 1000.
inline std::unique_ptr<MainWindow> StartReportMainWindow() {
  SaveDisplaySettings = true;
  SetMessageBoxHook([](const MessageRequest& r) {
    return r.Buttons.Has(mbOK) ? int(mrOk) : int(mrNo);
  });
  MainWindow::Options mo;
  mo.Arguments = {"tolvane"};
  mo.SplashHoldMs = 0;
  mo.Monitors = MonitorList{{ScreenRect{0, 0, 1600, 1000}}, 0};
  auto main = std::make_unique<MainWindow>(mo);
  main->show();
  main->RunDeferredStart();
  return main;
}

// The report window `w` saves as `name` under `home`, read back; empty
// when the save failed.
template <class Window>
std::string SavedReport(Window& w, const QTemporaryDir& home, const std::string& name) {
  const std::string path = JoinPath(home.path().toStdString(), name);
  if (!w.SaveReportTo(path)) return {};
  return test::ReadBytes(path);
}

}  // namespace tolvane::uitest
