// The desktop program's entry: splash window, main window, event loop.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "app/VncLoopback.h"

#include "diagnostics/CrashReporter.h"
#include "logeditor/ui/LogSearchDialog.h"
#include "platform/System.h"
#include "settings/IniFile.h"
#include "shell/MainPlacement.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/SplashWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/Screenshots.h"

namespace tolvane {
// The child windows of the program and the windows the shell calls through
// its hooks (ChildWindows.cpp).
void RegisterChildWindows();
void WireShellHooks();
void RegisterScreenshots();
}  // namespace tolvane

using namespace tolvane;

int main(int argc, char* argv[]) {
  // First of all: a crash from here on leaves a report in the data folder.
  InstallCrashReporter({"tolvane", ProgramVersion(), DataFolder()});

  // "/DEBUG" (any letter case) is the program's traditional switch; it is
  // read by the main window from the untouched argument list.
  QStringList rawArgs;
  for (int i = 0; i < argc; ++i) rawArgs << QString::fromLocal8Bit(argv[i]);

  // On Qt's VNC platform the window is served on the loopback address only.
  std::unique_ptr<VncLoopback> vnc;
  if (const int port = VncLoopback::RequestedPort(argc, argv); port > 0) {
    vnc = std::make_unique<VncLoopback>();
    std::string message;
    int status = 0;
    if (!vnc->Reserve(port, message, status)) {
      std::fprintf(stderr, "Tolvane: %s\n", message.c_str());
      return status;
    }
  }

  QApplication app(argc, argv);
  if (vnc) vnc->Watch(&app);
  SetApplicationIdentity();
  QApplication::setApplicationVersion(QString::fromStdString(ProgramVersion()));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Tolvane: station logs, inventory validation, audit reports and reconciles for radio "
      "automation systems.\nThe data folder is TOLVANE_HOME when set, else the program's "
      "folder when writable, else ~/.config/Tolvane.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addOption(QCommandLineOption(QStringList{"debug"},
                                      "Raise the diagnostic detail level to Debug "
                                      "(also accepted as /DEBUG in any letter case)."));
  QCommandLineOption shots(QStringList{"screenshot-all"}, "", "DIR");
  shots.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOption(shots);
  QCommandLineOption noSplash(QStringList{"no-splash"}, "Start without the splash window.");
  parser.addOption(noSplash);
  parser.addPositionalArgument("files", "Audit files (.ADT) to open in report windows.", "[FILE...]");
  // Qt's own options ("-platform", "-style", ...) are gone from arguments().
  QStringList parseArgs = QCoreApplication::arguments();
  for (QString& a : parseArgs) {
    if (a.left(6).compare("/DEBUG", Qt::CaseInsensitive) == 0) a = "--debug";
  }
  parser.process(parseArgs);
  const bool screenshotRun = parser.isSet(shots);

  RegisterChildWindows();
  WireShellHooks();

  // 1-2. The splash, on the monitor of the main window.
  SplashWindow* splash = nullptr;
  if (!screenshotRun && !parser.isSet(noSplash)) {
    const MonitorList monitors = SystemMonitors();
    IniFile ini(SettingsFileName());
    const int monitor = SplashMonitor(ini, monitors);
    const ScreenRect r = monitor > 0 ? monitors.Monitors[monitor] : monitors.PrimaryRect();
    splash = SplashWindow::Create(QRect(r.Left, r.Top, r.Width, r.Height));
    if (splash) {
      splash->show();
      splash->repaint();
      QCoreApplication::processEvents();
    }
  }

  // 4. The main window; the event loop runs until it closes.
  MainWindow::Options options;
  options.Arguments = rawArgs;
  options.Splash = splash;
  options.Files = parser.positionalArguments();
  if (screenshotRun) options.SplashHoldMs = 0;
  MainWindow main(options);
  // The one search dialog every log editor window shares.
  SharedLogSearchDialog();
  main.show();

  if (screenshotRun) {
    // Message boxes answer themselves: the run must never wait for a user.
    SetMessageBoxHook([](const MessageRequest& r) {
      return r.Buttons.Has(mbOK) ? mrOk : r.Buttons.Has(mbYes) ? mrYes : mrCancel;
    });
    const std::string folder = parser.value(shots).toStdString();
    int failures = 0;
    QTimer::singleShot(0, &main, [&] {
      main.RunDeferredStart();
      RegisterShellScreenshots();
      RegisterScreenshots();
      failures = RunScreenshots(&main, folder);
      main.close();
    });
    const int rc = QApplication::exec();
    std::fprintf(stderr, "screenshots: %zu windows, %d failed\n", Screenshots().size(), failures);
    return failures == 0 ? rc : 1;
  }
  return QApplication::exec();
}
