// The application shell's windows, driven offscreen: start-up and placement,
// "/DEBUG", Reset Display Defaults, the message box's buttons, a list
// printed to PDF, captions, the status panels, the file viewer as the main
// window opens it and the About printout.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include <signal.h>

#include "diagnostics/DiagnosticLog.h"
#include "diagnostics/ui/FileViewer.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/MainPlacement.h"
#include "shell/ShellState.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ListWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/QtText.h"

using namespace tolvane;

namespace {

// A child window that does nothing but exist.
class DummyChildWindow : public ChildWindow {
 public:
  DummyChildWindow() : ChildWindow(ChildKind::ckValidation, "frmDummy") {}
  int opened = 0;
  void ActionOpen() override { ++opened; }
};

MonitorList OneMonitor() { return MonitorList{{ScreenRect{0, 0, 1920, 1080}}, 0}; }
MonitorList TwoMonitors() {
  return MonitorList{{ScreenRect{0, 0, 1920, 1080}, ScreenRect{1920, 0, 1280, 1024}}, 0};
}

std::string ReadText(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

}  // namespace

class ShellTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> home_;
  std::vector<MessageRequest> messages_;

  std::string Ini() const { return JoinPath(home_->path().toStdString(), "Tolvane.ini"); }
  void WriteIni(const std::string& text) {
    QFile f(QString::fromStdString(Ini()));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.c_str());
  }
  std::unique_ptr<MainWindow> NewMain(const MonitorList& monitors,
                                       QStringList args = {"tolvane"}) {
    MainWindow::Options o;
    o.Arguments = args;
    o.Monitors = monitors;
    o.SplashHoldMs = 0;
    auto w = std::make_unique<MainWindow>(o);
    w->show();
    w->RunDeferredStart();
    return w;
  }

 private slots:
  void init() {
    home_ = std::make_unique<QTemporaryDir>();
    qputenv("TOLVANE_HOME", home_->path().toUtf8());
    SetSettingsFileName("");
    SaveDisplaySettings = true;
    LogDetailLevel = 0;
    ExtendedLogging = false;
    messages_.clear();
    SetMessageBoxHook([this](const MessageRequest& r) {
      messages_.push_back(r);
      return r.Buttons.Has(mbOK) ? mrOk : mrYes;
    });
    RegisterChildWindowKind(ChildKind::ckValidation, [] { return new DummyChildWindow; });
  }
  void cleanup() {
    SetMessageBoxHook({});
    AppShellHooks().ViewFile = {};
    RegisterChildWindowKind(ChildKind::ckValidation, {});
  }

  // No settings file: centred on the primary monitor, toolbar shown, not
  // tabbed, the first child maximized; the start entries are written.
  void startWithoutSettingsFile() {
    {
      auto w = NewMain(TwoMonitors());
      QCOMPARE(w->geometry(), QRect((1920 - 1024) / 2, (1080 - 700) / 2, 1024, 700));
      QVERIFY(!w->Toolbar()->isHidden());
      QCOMPARE(w->MdiArea()->viewMode(), QMdiArea::SubWindowView);
      QVERIFY(!w->Action("ActionValidateLog")->isVisible());
      QVERIFY(!w->Action("ActionPrintLogOrAudit")->isVisible());
      QVERIFY(w->Action("ActionHelpContents")->isVisible());
      // Kinds without a window are not offered.
      QVERIFY(!w->Action("ActionNewAudit")->isVisible());
      QVERIFY(w->Action("ActionValidateNew")->isVisible());

      auto* child = new DummyChildWindow;
      QVERIFY(w->AddChild(child, "Validate: "));
      QVERIFY(child->SubWindow()->isMaximized());
      QCOMPARE(child->windowTitle(), QString("Validate: "));
      QVERIFY(w->Action("ActionPrintLogOrAudit")->isVisible());
      QCOMPARE(w->Action("ActionOpenLogorAdt")->toolTip(), QString("Validate Log (current window)"));
      QCOMPARE(w->StatusPanel(0)->toolTip(), QString("Status Information"));
      w->SetMainStatus(ChildKind::ckValidation, 2, "3", "1", "Validation OK");
      QCOMPARE(w->StatusPanel(1)->toolTip(), QString("There are validation errors."));
      QCOMPARE(w->StatusPanel(2)->toolTip(), QString("Count of validation errors."));
      QCOMPARE(w->StatusPanel(0)->text(), QString("Validation OK"));
      w->close();
    }
    const std::string log = ReadText(JoinPath(home_->path().toStdString(), kLogFileStem));
    QVERIFY(log.find("[Tolvane] Tolvane starting. Build: ") != std::string::npos);
    // The entry names the folder the settings file is really in.
    QVERIFY(log.find("[Tolvane] Settings file in TOLVANE_HOME directory. [ " + Ini() + " ]") !=
            std::string::npos);
    // The crash reporter by its own name (this test program has none), the
    // window toolkit by its name.
    QVERIFY(log.find("[Tolvane] Tolvane crash reporter is INACTIVE.\r\n") != std::string::npos);
    QVERIFY(log.find(" DX: Qt Widgets " + std::string(qVersion()) + "\r\n") != std::string::npos);
    QVERIFY(log.find("Application closing.") != std::string::npos);
    // Closing wrote the placement and the child window's state.
    IniFile ini(Ini());
    QCOMPARE(ini.ReadString("MDIMainUI", "Left", ""), std::string("448"));
    QCOMPARE(ini.ReadString("MDIChild", "FormState", ""), std::string("2"));
  }

  // Tabs keep no window state: closing a tab leaves "MDIChild"/"FormState".
  void tabbedChildKeepsNoWindowState() {
    WriteIni("[MDIChild]\r\nFormState=7\r\n");
    auto w = NewMain(OneMonitor());
    w->SetTabbed(true);
    auto* child = new DummyChildWindow;
    QVERIFY(w->AddChild(child, "Validate: "));
    child->SubWindow()->close();
    QCoreApplication::processEvents();
    IniFile ini(Ini());
    QCOMPARE(ini.ReadString("MDIChild", "FormState", ""), std::string("7"));
    w->SetTabbed(false);
  }

  // The program itself starts with its crash reporter: the start entry says
  // so, and a fatal signal leaves a crash file in the data folder.
  void programReportsACrash() {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLVANE_HOME", home_->path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(TOLVANE_APP, {"--no-splash"});
    QVERIFY(program.waitForStarted());
    const std::string logFile = JoinPath(home_->path().toStdString(), kLogFileStem);
    QTRY_VERIFY_WITH_TIMEOUT(ReadText(logFile).find("[Tolvane] Tolvane crash reporter is ACTIVE. Version ") !=
                                 std::string::npos,
                             20000);
    ::kill(static_cast<pid_t>(program.processId()), SIGSEGV);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    const QStringList crashes = QDir(home_->path()).entryList({"Tolvane_Crash_*.txt"});
    QCOMPARE(crashes.size(), 1);
    const std::string report = ReadText(JoinPath(home_->path().toStdString(), crashes[0].toStdString()));
    QVERIFY(report.find("Program: tolvane ") != std::string::npos);
    QVERIFY(report.find("Reason: signal 11 (SIGSEGV, segmentation fault)\n") != std::string::npos);
    QVERIFY(report.find("Stack trace:\n") != std::string::npos);
    QVERIFY(ReadText(logFile).find("[Tolvane] Crash: signal 11 (SIGSEGV, segmentation fault)\r\n") !=
            std::string::npos);
  }

  // Stored placements on one or two monitors.
  void placement_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("twoMonitors");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("MonitorNum beyond the monitors -> primary")
        << "[MDIMainUI]\r\nMonitorNum=3\r\nLeft=100\r\nTop=50\r\nWidth=800\r\nHeight=600\r\n"
        << true << QRect(100, 50, 800, 600);
    QTest::newRow("second monitor")
        << "[MDIMainUI]\r\nMonitorNum=1\r\nLeft=100\r\nTop=50\r\nWidth=800\r\nHeight=600\r\n"
        << true << QRect(2020, 50, 800, 600);
    QTest::newRow("Left past the right edge -> right edge on the monitor's")
        << "[MDIMainUI]\r\nMonitorNum=1\r\nLeft=1000\r\nTop=10\r\nWidth=800\r\nHeight=600\r\n"
        << true << QRect(1920 + 1280 - 800, 10, 800, 600);
    QTest::newRow("Left exactly reaching the edge moves too")
        << "[MDIMainUI]\r\nMonitorNum=0\r\nLeft=1120\r\nTop=10\r\nWidth=800\r\nHeight=600\r\n"
        << false << QRect(1120, 10, 800, 600);
    QTest::newRow("one pixel short of the edge stays")
        << "[MDIMainUI]\r\nMonitorNum=0\r\nLeft=1119\r\nTop=10\r\nWidth=800\r\nHeight=600\r\n"
        << false << QRect(1119, 10, 800, 600);
    QTest::newRow("no MDIMainUI section -> centred")
        << "[General]\r\nEventLogDetail=0\r\n" << false
        << QRect((1920 - 1024) / 2, (1080 - 700) / 2, 1024, 700);
  }
  void placement() {
    QFETCH(QString, ini);
    QFETCH(bool, twoMonitors);
    QFETCH(QRect, expected);
    WriteIni(ini.toStdString());
    auto w = NewMain(twoMonitors ? TwoMonitors() : OneMonitor());
    QCOMPARE(w->geometry(), expected);
    QVERIFY(!w->isMaximized());
    w->close();
  }

  // The switcher status window's place (pPlaceSwitcherStatus): the stored
  // monitor when it exists, else the one given; the stored position relative
  // to it, or where the window is; never past the monitor's right edge. The
  // placement is stored back relative to the monitor holding the window.
  void switcherStatusPlacement_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("nothing stored: where it is") << "" << 0 << QPoint(700, 300);
    QTest::newRow("stored on the second monitor")
        << "[MDIMainUI]\r\nStsMonitorNum=1\r\nStsLeft=40\r\nStsTop=60\r\n" << 0 << QPoint(1960, 60);
    QTest::newRow("stored monitor gone: the one given")
        << "[MDIMainUI]\r\nStsMonitorNum=5\r\nStsLeft=40\r\nStsTop=60\r\n" << 1 << QPoint(1960, 60);
    QTest::newRow("past the right edge: right edge on the monitor's")
        << "[MDIMainUI]\r\nStsMonitorNum=0\r\nStsLeft=1800\r\nStsTop=60\r\n" << 0
        << QPoint(1920 - 250, 60);
  }
  void switcherStatusPlacement() {
    QFETCH(QString, ini);
    QFETCH(int, monitor);
    QFETCH(QPoint, expected);
    WriteIni(ini.toStdString());
    IniFile file(Ini());
    const ScreenPoint p = SwitcherStatusPlacement(file, TwoMonitors(), monitor, 700, 300, 250);
    QCOMPARE(QPoint(p.X, p.Y), expected);
    std::string error;
    QVERIFY(SaveSwitcherStatusPlacement(file, TwoMonitors(), 2000, 75, error));
    IniFile again(Ini());
    QCOMPARE(ReadInt(again, keys::StsMonitorNum), 1);
    QCOMPARE(ReadInt(again, keys::StsLeft), 80);
    QCOMPARE(ReadInt(again, keys::StsTop), 75);
  }

  // Files named on the command line go to the opener of their extension
  // (letter case ignored) after the start; others are reported.
  void commandLineFilesGoToTheirOpeners() {
    const std::string audit = JoinPath(home_->path().toStdString(), "030226S1.adt");
    const std::string other = JoinPath(home_->path().toStdString(), "notes.txt");
    QFile(QString::fromStdString(audit)).open(QIODevice::WriteOnly);
    QFile(QString::fromStdString(other)).open(QIODevice::WriteOnly);
    std::vector<std::string> opened;
    RegisterFileOpener(".ADT", [&opened](const std::string& path) {
      opened.push_back(path);
      return true;
    });
    MainWindow::Options o;
    o.Arguments = {"tolvane"};
    o.Files = {QString::fromStdString(audit), QString::fromStdString(other), "/no/such/file.ADT"};
    o.Monitors = OneMonitor();
    o.SplashHoldMs = 0;
    auto w = std::make_unique<MainWindow>(o);
    w->show();
    w->RunDeferredStart();
    QCOMPARE(opened, std::vector<std::string>{audit});
    QCOMPARE(messages_.size(), std::size_t{2});
    QCOMPARE(messages_[0].Text, "Unable to open " + other + ": the program does not open files of this kind.");
    QCOMPARE(messages_[1].Text, std::string("The file /no/such/file.ADT does not exist."));
    RegisterFileOpener(".ADT", {});
    w->close();
  }

  // The old "NormalPos" layout is converted and its five keys removed.
  void oldNormalPosLayout() {
    WriteIni(
        "[MDIMainUI]\r\nNormalPos=10,20,810,620\r\nShowCmd=3\r\nFlags=0\r\nPixelsPerInch=96\r\n"
        "Color=clBtnFace\r\nShowToolBar=False\r\n");
    IniFile ini(Ini());
    MainPlacement design{ScreenRect{0, 0, 1024, 700}, WindowState::wsNormal};
    const MainPlacement p = RestoreMainPlacement(ini, OneMonitor(), design);
    QCOMPARE(p.Rect.Left, 10);
    QCOMPARE(p.Rect.Top, 20);
    QCOMPARE(p.Rect.Width, 800);
    QCOMPARE(p.Rect.Height, 600);
    QVERIFY(p.State == WindowState::wsMaximized);
    for (const char* key : {"NormalPos", "ShowCmd", "Flags", "PixelsPerInch", "Color"}) {
      QVERIFY2(!ini.ValueExists("MDIMainUI", key), key);
    }
    QVERIFY(ini.ValueExists("MDIMainUI", "ShowToolBar"));

    // The same through the window.
    WriteIni("[MDIMainUI]\r\nNormalPos=10,20,810,620\r\nShowCmd=3\r\nShowToolBar=False\r\n");
    auto w = NewMain(OneMonitor());
    QVERIFY(w->isMaximized());
    QVERIFY(w->Toolbar()->isHidden());
    w->close();
  }

  // "/DEBUG" in any case (and "--debug") gives the Debug level and checks
  // "Extended Event Logging"; other arguments change nothing.
  void debugArgument_data() {
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("debug");
    QTest::newRow("lower case") << "/debug" << true;
    QTest::newRow("mixed case, longer") << "/DeBuGx" << true;
    QTest::newRow("--debug") << "--debug" << true;
    QTest::newRow("too short") << "/DEBU" << false;
    QTest::newRow("dash form") << "-debug" << false;
  }
  void debugArgument() {
    QFETCH(QString, arg);
    QFETCH(bool, debug);
    auto w = NewMain(OneMonitor(), {"tolvane", arg});
    QCOMPARE(static_cast<int>(LogDetailLevel), debug ? 3 : 0);
    QCOMPARE(static_cast<bool>(ExtendedLogging), debug);
    QMenu* help = nullptr;
    for (QAction* a : w->menuBar()->actions()) {
      if (a->text() == "&Help") help = a->menu();
    }
    QVERIFY(help);
    emit help->aboutToShow();
    QCOMPARE(w->Action("ActionExtendedLogging")->isChecked(), debug);
    w->close();
  }

  // The menu toggle: on raises the level to 3, off lowers only a 3.
  void extendedLoggingToggle() {
    LogDetailLevel = 1;
    ExtendedLogging = false;
    QVERIFY(ToggleExtendedLogging());
    QCOMPARE(static_cast<int>(LogDetailLevel), 3);
    QVERIFY(!ToggleExtendedLogging());
    QCOMPARE(static_cast<int>(LogDetailLevel), 0);
    LogDetailLevel = 4;
    ExtendedLogging = true;
    QVERIFY(!ToggleExtendedLogging());
    QCOMPARE(static_cast<int>(LogDetailLevel), 4);
  }

  // After "Reset Display Defaults" closing writes no placement and no child
  // state; other sections stay; the next start uses the defaults.
  void resetDisplayDefaults() {
    WriteIni(
        "[General]\r\nDefaultStation=WAAA\r\n[MDIMainUI]\r\nMonitorNum=0\r\nLeft=5\r\nTop=5\r\n"
        "Width=640\r\nHeight=480\r\nTabbedMDI=True\r\n[MDIChild]\r\nFormState=0\r\n"
        "[MainUI]\r\nMainSplit=222\r\n[LogEditInv.AllCarts]\r\n0=80\r\n");
    {
      auto w = NewMain(OneMonitor());
      QCOMPARE(w->geometry(), QRect(5, 5, 640, 480));
      QCOMPARE(w->MdiArea()->viewMode(), QMdiArea::TabbedView);
      QVERIFY(w->AddChild(new DummyChildWindow, "Validate: "));
      w->ResetDisplayDefaults();
      QCOMPARE(messages_.size(), std::size_t{1});
      QCOMPARE(messages_[0].Text,
               std::string("Default display settings will be restored next time you start the "
                           "application."));
      QCOMPARE(messages_[0].Kind, mtInformation);
      QVERIFY(!SaveDisplaySettings);
      w->close();
    }
    IniFile ini(Ini());
    for (const char* s : {"MDIMainUI", "MDIChild", "MainUI", "LogEditInv.AllCarts"}) {
      QVERIFY2(!ini.SectionExists(s), s);
    }
    QCOMPARE(ini.ReadString("General", "DefaultStation", ""), std::string("WAAA"));
    const std::string log = ReadText(JoinPath(home_->path().toStdString(), kLogFileStem));
    QVERIFY(log.find("[DispReset] Display settings reset.") != std::string::npos);

    SaveDisplaySettings = true;
    auto w = NewMain(OneMonitor());
    QCOMPARE(w->geometry(), QRect((1920 - 1024) / 2, (1080 - 700) / 2, 1024, 700));
    QCOMPARE(w->MdiArea()->viewMode(), QMdiArea::SubWindowView);
    w->close();
  }

  // Default and Esc buttons, order and results.
  void messageBoxButtons_data() {
    QTest::addColumn<unsigned>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");
    QTest::addColumn<int>("enterResult");
    QTest::addColumn<int>("escResult");
    QTest::newRow("Yes/No/Cancel") << MsgDlgButtons{mbYes, mbNo, mbCancel}.Bits()
                                   << int(mbYes) << int(mbCancel) << int(mrYes) << int(mrCancel);
    QTest::newRow("Yes/No") << mbYesNo.Bits() << int(mbYes) << int(mbNo) << int(mrYes) << int(mrNo);
    QTest::newRow("OK/Cancel") << mbOKCancel.Bits() << int(mbOK) << int(mbCancel) << int(mrOk)
                               << int(mrCancel);
    QTest::newRow("OK") << mbOKOnly.Bits() << int(mbOK) << int(mbOK) << int(mrOk) << int(mrOk);
    QTest::newRow("Abort/Retry/Ignore") << mbAbortRetryIgnore.Bits() << int(mbRetry) << -1
                                        << int(mrRetry) << -1;
  }
  void messageBoxButtons() {
    QFETCH(unsigned, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(int, enterResult);
    QFETCH(int, escResult);
    std::vector<MsgDlgBtn> list;
    for (int b = mbYes; b <= mbHelp; ++b) {
      if (buttons & (1u << b)) list.push_back(static_cast<MsgDlgBtn>(b));
    }
    const MsgDlgButtons real = MsgDlgButtons::FromBits(buttons);
    QCOMPARE(real.Bits(), buttons);
    QCOMPARE(MsgDlgDefaultButton(real), defaultButton);
    QCOMPARE(MsgDlgCancelButton(real), escapeButton);

    MessageForm form("Save the changes to the log?", mtConfirmation, real, 0);
    QCOMPARE(form.windowTitle(), QString("Confirm"));
    // Buttons appear in table order, left to right.
    int lastX = -1;
    for (MsgDlgBtn b : list) {
      QVERIFY(form.Button(b));
      QVERIFY(form.Button(b)->x() > lastX);
      lastX = form.Button(b)->x();
    }
    QCOMPARE(form.DefaultButton(), form.Button(static_cast<MsgDlgBtn>(defaultButton)));
    QVERIFY(form.DefaultButton()->isDefault());

    QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Return); });
    QCOMPARE(form.exec(), enterResult);
    if (escResult >= 0) {
      QTimer::singleShot(0, &form, [&form] { QTest::keyClick(&form, Qt::Key_Escape); });
      QCOMPARE(form.exec(), escResult);
    } else {
      // No Esc button: Esc does nothing, the box stays open.
      QTimer::singleShot(0, &form, [&form] {
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        form.Button(mbIgnore)->click();
      });
      QCOMPARE(form.exec(), int(mrIgnore));
    }
  }

  void messageBoxKinds() {
    const std::pair<MsgDlgType, const char*> kinds[] = {
        {mtWarning, "Warning"}, {mtError, "Error"}, {mtInformation, "Information"},
        {mtConfirmation, "Confirm"}, {mtCustom, kAppTitle}};
    for (const auto& [kind, caption] : kinds) {
      MessageForm form("Text", kind, mbOKOnly, 0);
      QCOMPARE(form.windowTitle(), QString(caption));
      QCOMPARE(form.findChild<QLabel*>("Image") != nullptr, kind != mtCustom);
    }
    MessageForm form("A", mtWarning, MsgDlgButtons{mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry,
                                                     mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp},
                      0);
    const char* captions[] = {"&Yes", "&No", "OK", "Cancel", "&Abort", "&Retry", "&Ignore",
                              "&All", "N&o to All", "Yes to &All", "&Help"};
    for (int b = mbYes; b <= mbHelp; ++b) {
      QCOMPARE(form.Button(static_cast<MsgDlgBtn>(b))->text(), QString(captions[b]));
    }
    // Line breaks of the program's texts show as line breaks.
    MessageForm twoLines("First\r\nSecond", mtInformation, mbOKOnly, 0);
    QCOMPARE(twoLines.MessageLabel()->text(), QString("First\nSecond"));
  }

  // A 200-line list printed to PDF: as many pages as the line height allows,
  // each with its page number at the top and the title at the bottom.
  void listPrintedToPdf() {
    const QString pdf = home_->filePath("list.pdf");
    SetDefaultPrinterFactory([pdf] {
      auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
      p->setOutputFormat(QPrinter::PdfFormat);
      p->setOutputFileName(pdf);
      p->setPageSize(QPageSize(QPageSize::Letter));
      p->setFullPage(false);
      p->setPageMargins(QMarginsF(0, 0, 0, 0));
      return p;
    });
    ListWindow dlg;
    std::vector<std::string> lines;
    for (int i = 1; i <= 200; ++i) lines.push_back("Line " + std::to_string(i));
    dlg.SetLines(lines);
    dlg.SetPrintTitlePrefix("Validate");
    QCOMPARE(dlg.PrintTitle(), std::string("Validate: Information"));
    dlg.PrintList();
    SetDefaultPrinterFactory({});

    // Letter paper at 1200 dpi: 11 in less 0.75 in top and 1.0 in bottom is
    // 9.25 in = 55.5 lines at 6 lines per inch, so 55 lines a page.
    const int pages = (200 + 54) / 55;
    QCOMPARE(messages_.size(), std::size_t{1});
    QCOMPARE(messages_[0].Text, "Information: " + std::to_string(pages) + " page(s) printed");
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QCOMPARE(static_cast<int>(bytes.count("/Type /Page\n")) + static_cast<int>(bytes.count("/Type /Page\r")) +
                 static_cast<int>(bytes.count("/Type /Page ")) + static_cast<int>(bytes.count("/Type /Page/")),
             pages);

    // The header and footer routines get every page number and the title,
    // in areas above the top margin and below the bottom margin.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(home_->filePath("list2.pdf"));
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    std::vector<int> headerPages;
    std::vector<std::string> titles;
    QRect headerArea, footerArea;
    std::string error;
    const int printed = PrintStrings(
        lines, QFont("Arial", 10), false, 0.75, 0.5, 0.75, 1.0, 6,
        [&](QPainter& p, int page, const QRect& area) {
          headerPages.push_back(page);
          headerArea = area;
          StandardPageHeader(p, page, area);
        },
        [&](QPainter& p, const std::string& title, const QRect& area) {
          titles.push_back(title);
          footerArea = area;
          StandardPageFooter(p, title, area);
        },
        "Validate: Information", error, printer.get());
    QCOMPARE(printed, pages);
    QCOMPARE(headerPages, (std::vector<int>{1, 2, 3, 4}));
    QCOMPARE(titles, std::vector<std::string>(4, "Validate: Information"));
    QCOMPARE(headerArea.bottom(), 900 - 1);   // up to the 0.75 in top margin
    QCOMPARE(footerArea.top(), 13200 - 1200);  // from the 1.0 in bottom margin
    QCOMPARE(headerArea.left(), 900);
  }

  void printMarginsTooLarge() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home_->filePath("none.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    std::string error;
    QCOMPARE(PrintStrings({"x"}, QFont("Arial", 10), false, 5.0, 4.0, 0.5, 0.5, 6, {}, {}, "",
                           error, &printer),
             0);
    QCOMPARE(error, std::string(kPrintMarginsTooLarge));
  }

  // A closing child window that refuses keeps the program open.
  void closeQueryCancelsShutDown() {
    struct Refuser : DummyChildWindow {
      bool CloseQuery() override { return allow; }
      bool allow = false;
    };
    auto w = NewMain(OneMonitor());
    auto* child = new Refuser;
    QVERIFY(w->AddChild(child, "Validate: "));
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    child->allow = true;
    QVERIFY(w->close());
  }

  // Captions are the windows' own texts: the application sets no display
  // name of its own (it follows the application name), so the window system
  // appends nothing to a caption.
  void captionsCarryNoApplicationSuffix() {
    const QString name = QCoreApplication::applicationName();
    SetApplicationIdentity();
    QCOMPARE(QCoreApplication::applicationName(), QString("Tolvane"));
    QCOMPARE(QGuiApplication::desktopFileName(), QString("org.tolvane.Tolvane"));
    QCoreApplication::setApplicationName("probe");
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("probe"));
    QCoreApplication::setApplicationName(name);

    auto w = NewMain(OneMonitor());
    QCOMPARE(w->windowTitle(), QString(kAppTitle));
    MessageForm box("Text", mtWarning, mbOKOnly, 0);
    QCOMPARE(box.windowTitle(), QString("Warning"));
    ListWindow list(w.get());
    QCOMPARE(list.windowTitle(), QString("Information"));
    w->close();
  }

  // Panel 1 is 15 pixels wide. Panel 4 shows CAPS and NUM where the display
  // reports the lock keys; offscreen it cannot, so it stays empty and its
  // hint says why.
  void statusPanels() {
    auto w = NewMain(OneMonitor());
    QCOMPARE(w->StatusPanel(1)->maximumWidth(), 15);
    QCOMPARE(w->StatusPanel(1)->minimumWidth(), 15);
    QLabel* keys = w->StatusPanel(4);
    QVERIFY(!ReadKeyboardLocks().Known);
    QCOMPARE(keys->text(), QString());
    QCOMPARE(keys->toolTip(),
             QString("CAPS and NumLock state (not shown: this display does not report the lock "
                     "keys)"));
    w->ShowKeyboardLocks(KeyboardLocks{true, true, false});
    QCOMPARE(keys->toolTip(), QString("CAPS and NumLock state"));
    const QString on = keys->palette().color(QPalette::Active, QPalette::WindowText).name();
    const QString off = keys->palette().color(QPalette::Disabled, QPalette::WindowText).name();
    QVERIFY(on != off);
    QVERIFY(keys->text().contains("color:" + on + "\">CAPS<"));
    QVERIFY(keys->text().contains("color:" + off + "\">NUM<"));
    w->ShowKeyboardLocks(KeyboardLocks{});
    QCOMPARE(keys->text(), QString());
    w->close();
  }

  // "View Application Event Log" shows the diagnostic log captioned
  // "View Log: " + file, at its last line with backward search; the source
  // log problems open at the top with forward search.
  void viewerAsTheMainWindowOpensIt() {
    auto w = NewMain(OneMonitor());
    AppShellHooks().ViewFile = [](QWidget* parent, const std::string& file, const std::string& title,
                               bool openAtEnd) { ViewLogFile(file, title, openAtEnd, parent); };
    const std::string log = JoinPath(DataFolder(), kLogFileStem);
    QTRY_VERIFY(FileExists(log));
    struct Seen {
      QString Title;
      bool Backward;
      int CaretLine;
      int Lines;
      QString CaretText;
    };
    std::vector<Seen> seen;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&seen] {
      auto* v = qobject_cast<FileViewer*>(QApplication::activeModalWidget());
      if (v == nullptr || !v->isVisible()) return;
      const QTextCursor c = v->Viewer()->textCursor();
      seen.push_back(Seen{v->windowTitle(), v->BackwardBox()->isChecked(), c.blockNumber(),
                           v->Viewer()->blockCount(), c.block().text()});
      v->close();
    });
    poll.start();
    w->ViewEventLog();
    w->ShowSourceLogProblems({"bad line one", "bad line two"});
    poll.stop();
    QCOMPARE(seen.size(), std::size_t{2});
    QCOMPARE(seen[0].Title, QString::fromStdString("View Log: " + log));
    QVERIFY(seen[0].Backward);
    QVERIFY(seen[0].CaretLine > 0);
    QVERIFY(seen[0].CaretLine >= seen[0].Lines - 2);
    QVERIFY(seen[1].Title.startsWith("Source Log Problems "));
    QVERIFY(!seen[1].Backward);
    QCOMPARE(seen[1].CaretLine, 0);
    QVERIFY(seen[1].CaretText.startsWith("Source Log Problem Records: "));
    QCOMPARE(messages_.size(), std::size_t{1});  // the question before the list
    w->close();
  }

  // The saved information has the asterisk rows; the printout leaves out
  // only those, keeping the blank lines around product and version.
  void aboutInformationLines() {
    AboutWindow about(0);
    const std::vector<std::string> saved = about.InfoLines(true);
    const std::vector<std::string> printed = about.InfoLines(false);
    const std::string stars(70, '*');
    QVERIFY(saved.size() >= 6);
    const std::vector<std::string> head(saved.begin(), saved.begin() + 6);
    QCOMPARE(head, (std::vector<std::string>{stars, "", "Product: Tolvane",
                                             "Version: " + about.VersionText().toStdString(), "",
                                             stars}));
    std::vector<std::string> withoutStars;
    for (const std::string& line : saved) {
      if (line != stars) withoutStars.push_back(line);
    }
    QCOMPARE(printed.size(), withoutStars.size());
    // Equal but for the time stamp, which may have moved on a second.
    QVERIFY(std::equal(printed.begin(), printed.end() - 1, withoutStars.begin()));
    QVERIFY(printed.back().rfind("Time Stamp: ", 0) == 0);
  }

  // Every help topic of the program opens an existing page (and anchor), and
  // every link between the pages leads somewhere.
  void helpTopicsAndLinksResolve() {
    InitShellResources();
    auto exists = [](const QString& target) {
      const QString page = target.section('#', 0, 0);
      const QString anchor = target.section('#', 1);
      QFile f(":/tolvane/help/" + page);
      if (!f.open(QIODevice::ReadOnly)) return false;
      return anchor.isEmpty() || QString::fromUtf8(f.readAll()).contains("name=\"" + anchor + "\"");
    };
    for (int topic : {0, 19040, 19031, 19032, 19033, 16030, 16066, 21096, 19101, 19098, 19099,
                      19100, 16031, 21121, 21002, 21049, 21006, 21007, 21008, 21009, 21016,
                      21036, 19022, 19082, 19088, 21024,
                      16000, 21030, 19095, 19096, 19092, 19093, 19052}) {
      const QString url = HelpPage(topic);
      QVERIFY2(url.startsWith("qrc:/tolvane/help/"), qPrintable(url));
      QVERIFY2(exists(url.mid(18)), qPrintable(url));
    }
    const QStringList pages = QDir(":/tolvane/help").entryList({"*.html"});
    QVERIFY(pages.size() >= 7);
    const QRegularExpression href("href=\"([^\"]+)\"");
    for (const QString& page : pages) {
      QFile f(":/tolvane/help/" + page);
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString text = QString::fromUtf8(f.readAll());
      for (auto it = href.globalMatch(text); it.hasNext();) {
        const QString target = it.next().captured(1);
        QVERIFY2(exists(target), qPrintable(page + " -> " + target));
      }
      // The pages describe the program a new user has.
      QVERIFY2(!text.contains("older version", Qt::CaseInsensitive), qPrintable(page));
    }
  }
};

QTEST_MAIN(ShellTest)
#include "ShellTest.moc"
