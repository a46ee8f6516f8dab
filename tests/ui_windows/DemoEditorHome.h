// The demo station inside a shown main window, as the log editor's window
// tests use it: a demo station written into a temporary folder, the settings
// pointed at it, message boxes answered (OK where offered, else No) and the
// log editor registered as a child window kind.
#pragma once

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "platform/Files.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"

namespace tolvane::uitest {

class DemoEditorHome {
 public:
  // False with `message` when the demo station cannot be written. Without
  // `deferredStart` the main window's deferred start (station list, last
  // session) is left to the test.
  bool Start(std::string& message, bool deferredStart = true) {
    home_ = std::make_unique<QTemporaryDir>();
    folder_ = JoinPath(home_->path().toStdString(), "demo");
    DemoOptions o;
    o.Folder = folder_;
    if (!WriteDemoStation(o, message)) return false;
    ini_ = JoinPath(folder_, "Tolvane.ini");
    SetSettingsFileName(ini_);
    SetMessageBoxHook([](const MessageRequest& r) {
      return r.Buttons.Has(mbOK) ? int(mrOk) : int(mrNo);
    });
    RegisterChildWindowKind(ChildKind::ckLogEditor, [] { return new LogEditorWindow; });
    MainWindow::Options mo;
    mo.Arguments = {"tolvane"};
    mo.SplashHoldMs = 0;
    mo.Monitors = MonitorList{{ScreenRect{0, 0, 1600, 1000}}, 0};
    main_ = std::make_unique<MainWindow>(mo);
    main_->show();
    if (deferredStart) {
      main_->RunDeferredStart();
    } else {
      QCoreApplication::processEvents();
    }
    return true;
  }

  // Closes every child (answering No to unsaved changes) and the main
  // window, and takes the hooks and the settings file back.
  void Stop() {
    if (main_) CloseAll();
    main_.reset();
    RegisterChildWindowKind(ChildKind::ckLogEditor, {});
    SetMessageBoxHook({});
    SetSettingsFileName("");
  }

  MainWindow& Main() const { return *main_; }
  MainWindow* MainPtr() const { return main_.get(); }
  QTemporaryDir& Home() { return *home_; }
  const std::string& Ini() const { return ini_; }

  PickerStation DemoStation() const { return PickerStations(Stations.get()).at(0); }
  // The demo station's log file of `day`.
  std::string DayLog(DateTime day) const {
    const PickerStation s = DemoStation();
    return LogFileName(s.LogFolder, s.Number, day);
  }

  // A log editor in the main window on the demo station's `day`; nullptr
  // when the day does not open.
  LogEditorWindow* Open(DateTime day) {
    auto* w = new LogEditorWindow;
    main_->AddChild(w, "Log: ");
    MessageScript ok;
    if (!w->OpenDay(DemoStation(), day)) return nullptr;
    return w;
  }

  void CloseAll() {
    MessageScript no({}, mrNo);
    for (ChildWindow* c : main_->Children()) {
      c->close();
      if (c->SubWindow()) c->SubWindow()->close();
    }
    QCoreApplication::processEvents();
  }

 private:
  std::unique_ptr<QTemporaryDir> home_;
  std::string folder_;
  std::string ini_;
  std::unique_ptr<MainWindow> main_;
};

}  // namespace tolvane::uitest
