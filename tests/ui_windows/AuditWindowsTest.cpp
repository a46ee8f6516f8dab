// The audit report windows on the demo station and on small audit files made
// for one case each: the same-second order under sorting, templates whose
// view or mask is gone, the switcher lamps, refreshing a growing file, the
// multi-day report over missing days and the change to daylight time, the
// save flow's presets and files (the same bytes as the command-line tool),
// user views and calculated fields across a restart, a damaged views file,
// printing, copying and the command line.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <bit>
#include <memory>

#include "UiTestSupport.h"
#include "audit/ReportTemplates.h"
#include "audit/UserViews.h"
#include "audit/ui/AuditReportWindow.h"
#include "audit/ui/AuditRowsModel.h"
#include "audit/ui/AuditTextPrompt.h"
#include "audit/ui/MultiDayReportWindow.h"
#include "audit/ui/MultiDaySetupDialog.h"
#include "audit/ui/ReportFormatDialog.h"
#include "audit/ui/SwitcherStatusWindow.h"
#include "audit/ui/TransactionFilterDialog.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;
using tolvane::uitest::OnNextModal;

namespace {

// ---- audit files of our own

void Put32(std::string& b, int32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, uint16_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>(v >> 8);
}

struct Rec {
  Rec(long long utc, int type, long long logUtc, std::string cart, std::string swMsg = "")
      : Utc(utc), Type(type), LogUtc(logUtc), Cart(std::move(cart)), SwMsg(std::move(swMsg)) {}
  long long Utc = 0;
  int Type = 0;
  long long LogUtc = 0;
  std::string Cart;
  std::string SwMsg;  // PcToSw/SwToPc: the switcher message
  int Ch = 1;         // PlayCart: the channel
};

std::string FileRec(const Rec& r) {
  std::string b;
  Put32(b, static_cast<int32_t>(r.Utc));
  Put16(b, static_cast<uint16_t>(r.Type));
  Put32(b, static_cast<int32_t>(r.LogUtc));
  Put32(b, 3000);
  Put16(b, 1);
  b += '\x01';
  const std::string end = "\xff";
  b += r.Cart + end + "42" + end + "DESC " + r.Cart + end + "AGY" + end;
  if (r.Type == 0) b += static_cast<char>(r.Ch);
  b += r.SwMsg + end + "WIN" + end;
  return b;
}

std::string FileOf(const std::vector<Rec>& recs) {
  std::string b;
  for (const Rec& r : recs) b += FileRec(r);
  return b;
}

// Seconds since 1970 (UTC) of a US Eastern local time.
long long Eastern(int y, int m, int d, int h, int n, int s = 0) {
  return DemoLocalToUtc(DateTimeToUnix(EncodeDateTime(y, m, d, h, n, s)));
}

std::string StationKeys(const std::string& folder) {
  return "[Stations]\r\nCount=1\r\nStnGUID_00={00000000-0000-0000-0000-0000000000C3}\r\n"
         "StnName_00=Test Station\r\nStnID_00=WTST\r\nStnNo_00=1\r\nLogPath_00=" +
         folder +
         "\r\nUseInv_00=False\r\nInvFile_00=\r\nTimeZoneName_00=Eastern Standard Time\r\n"
         "TimeZoneText_00=(UTC-05:00) Eastern Time (US & Canada)\r\nObserveDST_00=True\r\n";
}

QModelIndex ProxyIndexOfRow(AuditReportWindow& w, int rowIndex) {
  QSortFilterProxyModel* p = w.Proxy();
  for (int r = 0; r < p->rowCount(); ++r) {
    const QModelIndex top = p->index(r, 0);
    if (top.data(AuditRowsModel::RowIndexRole).toInt() == rowIndex) return top;
    for (int c = 0; c < p->rowCount(top); ++c) {
      const QModelIndex i = p->index(c, 0, top);
      if (i.data(AuditRowsModel::RowIndexRole).toInt() == rowIndex) return i;
    }
  }
  return {};
}

std::vector<std::string> CartsInViewOrder(const AuditReportWindow& w) {
  std::vector<std::string> carts;
  for (int i : w.ViewOrderRows()) carts.emplace_back(w.Rows()[static_cast<std::size_t>(i)].CartNo());
  return carts;
}

// Answers for the save flow: a format choice and a file name.
AuditSaveDialogs Answers(int formatIndex, bool header, const std::string& file,
                         AdtFileTypeChoice* preset = nullptr) {
  AuditSaveDialogs d;
  d.ChooseFormat = [=](AdtFileTypeChoice& c, bool) {
    if (preset) *preset = c;
    c.FormatIndex = formatIndex;
    c.IncludeHeader = header;
    c.DailyFiles = false;
    c.SuppressDate = false;
    return formatIndex >= 0;
  };
  d.ChooseFile = [=](const std::string&, const std::string&, const std::string&, std::string& out) {
    out = file;
    return true;
  };
  d.ChooseFolder = [](std::string&) { return false; };
  return d;
}

const char* const kFormats[] = {"padded", "tabbed", "csv", "traffic", "music"};

// Runs `act` once the picker's first scan is done. The picker scans while it
// opens, letting events run: the wait is a timer of its own, never a loop
// inside the scan's event processing.
void WhenScanned(StationDatePicker* picker, std::function<void()> act) {
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, picker, act] {
    if (!picker->FirstScanDone()) return;
    timer->stop();
    timer->deleteLater();
    act();
  });
  timer->start();
}

// Where two files' bytes first differ, for the failure message.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "same";
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t line = static_cast<std::size_t>(std::count(a.begin(), a.begin() + static_cast<long>(i), '\n')) + 1;
  return "line " + std::to_string(line) + ": window \"" + a.substr(i, 40) + "\" tool \"" +
         b.substr(i, 40) + "\"";
}

}  // namespace

class AuditWindowsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<test::TempDir> home_;
  std::unique_ptr<MainWindow> main_;
  std::string demoIni_;
  QByteArray oldHome_;
  DateTime demoDay_ = 0;  // the demo's biggest day
  std::unique_ptr<MessageScript> unexpected_;

  // A folder with its own settings file naming one station there; the
  // station list is that file's for the test.
  std::unique_ptr<test::TempDir> fixture_;
  void UseFixtureStation() {
    fixture_ = std::make_unique<test::TempDir>();
    const std::string ini = fixture_->File("Tolvane.ini");
    test::WriteBytes(ini, StationKeys(fixture_->Path()));
    SetSettingsFileName(ini);
    std::string msg;
    QVERIFY(LoadStationsInfo(ini, kStationsSection, false, msg));
  }
  void UseDemoStation() {
    SetSettingsFileName(demoIni_);
    std::string msg;
    LoadStationsInfo(demoIni_, kStationsSection, false, msg);
  }
  std::string FixtureAudit(DateTime day) const {
    return fixture_->File(DayPart(day) + "S1.ADT");
  }

  template <typename W>
  W* NewWindow() {
    auto* w = new W;
    main_->AddChild(w, std::is_same_v<W, MultiDayReportWindow> ? kMultiDayCaptionPrefix
                                                               : kAuditCaptionPrefix);
    return w;
  }
  void CloseAll() {
    for (ChildWindow* c : main_->Children()) c->SubWindow()->close();
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() {
    home_ = std::make_unique<test::TempDir>();
    DemoOptions demo;
    demo.Folder = home_->File("demo");
    demo.Days = 9;  // 2026-03-02 .. 03-10: the change to daylight time is on 03-08
    std::string msg;
    QVERIFY2(WriteDemoStation(demo, msg), msg.c_str());
    oldHome_ = qgetenv("TOLVANE_HOME");
    qputenv("TOLVANE_HOME", QByteArray::fromStdString(demo.Folder));
    demoIni_ = JoinPath(demo.Folder, "Tolvane.ini");
    SetSettingsFileName("");
    ResetAuditUserViews();
    MainWindow::Options o;
    o.Arguments = {"tolvane"};
    o.Monitors = MonitorList{{ScreenRect{0, 0, 1920, 1080}}, 0};
    o.SplashHoldMs = 0;
    main_ = std::make_unique<MainWindow>(o);
    main_->show();
    main_->RunDeferredStart();
    QVERIFY(LoadTemplateArray(DataFolder(), msg));
    // The biggest demo day.
    long long biggest = -1;
    for (int d = 0; d < demo.Days; ++d) {
      const DateTime day = EncodeDate(2026, 3, 2) + d;
      const long long size = FileSizeOf(AdtFileName(JoinPath(demo.Folder, "."), "1", day));
      if (size > biggest) {
        biggest = size;
        demoDay_ = day;
      }
    }
  }
  void cleanupTestCase() {
    CloseAll();
    HideSwitcherPanel();
    main_.reset();
    SetSettingsFileName("");
    qputenv("TOLVANE_HOME", oldHome_);
    TemplateList.clear();
    ResetAuditUserViews();
  }
  void init() {
    UseDemoStation();
    StsPanelVisible = false;
    // A message no test expects is answered, never left waiting.
    unexpected_ = std::make_unique<MessageScript>();
  }
  void cleanup() {
    CloseAll();
    SetAuditTextPromptHook({});
    unexpected_.reset();
  }

  // Three records of one second keep their file order under a sort by Real
  // Time (ascending and descending) and under a sort by a column where they
  // are all equal.
  void sameSecondOrderUnderSorting() {
    UseFixtureStation();
    const DateTime day = EncodeDate(2026, 2, 10);
    const long long t = Eastern(2026, 2, 10, 10, 0, 0);
    test::WriteBytes(FixtureAudit(day), FileOf({{t - 1, 8, 0, "Z0"},
                                                {t, 0, 0, "C1"},
                                                {t, 0, 0, "C2"},
                                                {t, 0, 0, "C3"},
                                                {t + 1, 8, 0, "Z1"}}));
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, day));
    // The three plays of one second are shown at +0, +1 and +2 ms.
    QCOMPARE(w->Rows()[3].RealTimeText(), std::string("10:00:00"));
    QCOMPARE(std::llround((w->Rows()[2].RealTime - w->Rows()[1].RealTime) * 86400000.0), 1LL);
    QCOMPARE(std::llround((w->Rows()[3].RealTime - w->Rows()[1].RealTime) * 86400000.0), 2LL);
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"Z0", "C1", "C2", "C3", "Z1"}));
    w->SortBy(acRealTime, true);
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"Z1", "C3", "C2", "C1", "Z0"}));
    w->SortBy(acRealTime, false);
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"Z0", "C1", "C2", "C3", "Z1"}));
    w->SortBy(acAction, true);  // three PlayCart rows: their order is kept
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"C1", "C2", "C3", "Z0", "Z1"}));
    w->SortBy(acStatus, false);  // all "ok"
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"Z0", "C1", "C2", "C3", "Z1"}));
    // The grouped view keeps the order within its hour as well.
    w->ChooseView("rvHourGroup");
    w->SortBy(acRealTime, true);
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"Z1", "C3", "C2", "C1", "Z0"}));
    QCOMPARE(w->Model()->GroupCount(), 2);
  }

  // A template whose data view and cart mask are gone shows the default view
  // and all carts, and counts as unchanged settings.
  void templateWithAViewOrMaskThatIsGone() {
    std::string msg;
    TransactionFilterSets plays;
    plays.TxnSet = 1u << kTxnPlayCart;
    QVERIFY(InsertTemplate(TemplateList, MakeTemplateRec("Vanished", plays, "Old layout", "Old mask"), msg));
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, demoDay_));
    w->ChooseView("rvLoggedOnly");
    w->ChooseCartFilter("Commercials");
    QVERIFY(w->Settings().SettingsChanged);

    w->ChooseTemplate("Vanished");
    QCOMPARE(w->Settings().ViewName, std::string("rvDefault"));
    QCOMPARE(w->ViewCombo()->currentText(), QString("Default"));
    QCOMPARE(w->Settings().CartFilterName, std::string(kAllCartsChoice));
    QCOMPARE(w->CartFilterCombo()->currentText(), QString(kAllCartsChoice));
    QVERIFY(!w->Settings().SettingsChanged);
    QCOMPARE(w->TemplateCombo()->currentText(), QString("Vanished"));
    for (int i : w->ViewOrderRows()) QCOMPARE(w->Rows()[static_cast<std::size_t>(i)].TxnType, uint16_t{0});

    // "--- (All Data) ---" brings back every row.
    const int plays0 = w->DisplayedCount();
    w->ChooseTemplate(kAllDataEntry);
    QVERIFY(w->DisplayedCount() > plays0);
    QVERIFY(DeleteTemplate(TemplateList, FindTemplate(TemplateList, "Vanished"), msg));
  }

  // A "PcToSw" row whose message has type '4', row '2' and byte A5 lights
  // lamps 1, 3, 6 and 8 of Row C; loading another file turns every lamp off.
  void switcherLampsOfTheExampleMessage() {
    UseFixtureStation();
    const DateTime day = EncodeDate(2026, 2, 11);
    const long long t = Eastern(2026, 2, 11, 8, 0, 0);
    test::WriteBytes(FixtureAudit(day), FileOf({{t, 0, 0, "C1"},
                                                {t + 5, kTxnPcToSw, 0, "", "X42XA5"},
                                                {t + 6, kTxnSwToPc, 0, "", "X4"}}));
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, day));
    w->ToggleSwitcherPanel();
    QVERIFY(StsPanelVisible);
    SwitcherStatusWindow* sts = SwitcherStatusWindow::Instance();
    QVERIFY(sts && sts->isVisible());
    QCOMPARE(w->Rows()[1].Agency(), std::string_view("X42XA5"));

    w->RowClicked(ProxyIndexOfRow(*w, 2));  // a message of 5 characters or less: nothing
    QCOMPARE(sts->Lamps().MarkedRow(), -1);
    w->RowClicked(ProxyIndexOfRow(*w, 1));
    QCOMPARE(sts->Group()->title(), QString(" Switcher Input Channel Status [3] "));
    for (int lamp = 0; lamp < 8; ++lamp) {
      const bool on = lamp == 0 || lamp == 2 || lamp == 5 || lamp == 7;
      QCOMPARE(sts->Lamps().Lamp(2, lamp), on);
      QCOMPARE(sts->Lamps().Lamp(1, lamp), false);
    }
    QVERIFY(sts->RowLabel(2)->styleSheet().contains("red"));
    QVERIFY(sts->RowLabel(0)->styleSheet().contains("navy"));
    w->RowClicked(ProxyIndexOfRow(*w, 0));  // a play: nothing changes
    QCOMPARE(sts->Lamps().Lamp(2, 0), true);

    QVERIFY(w->OpenAudit(0, day));  // loading again turns every lamp off
    QCOMPARE(sts->Group()->title(), QString(" Switcher Input Channel Status "));
    QCOMPARE(sts->Lamps().Lamp(2, 0), false);

    // The panel goes with the flag and with the kind of the active window.
    w->ToggleSwitcherPanel();
    QVERIFY(!StsPanelVisible && !sts->isVisible());
    w->ToggleSwitcherPanel();
    QVERIFY(sts->isVisible());
    AppShellHooks().ChildKindActivated = [](ChildKind k) {
      if (k == ChildKind::ckLogEditor) HideSwitcherPanel();
    };
    AppShellHooks().ChildKindActivated(ChildKind::ckLogEditor);
    QVERIFY(!sts->isVisible());
    QVERIFY(StsPanelVisible);
    w->RefreshStatus();  // activating a report window applies the flag again
    QVERIFY(sts->isVisible());
    AppShellHooks().ChildKindActivated = {};
    SetSwitcherPanelVisible(false);
  }

  // Refresh while the automation system appends records: the rows come from
  // the grown file and the first row at or after the focused time has the
  // focus again.
  void refreshKeepsTheFocusedTimeWhileTheFileGrows() {
    UseFixtureStation();
    const DateTime day = EncodeDate(2026, 2, 12);
    std::vector<Rec> recs = {{Eastern(2026, 2, 12, 9, 0), 0, 0, "A09"},
                             {Eastern(2026, 2, 12, 10, 0), 0, 0, "A10"},
                             {Eastern(2026, 2, 12, 11, 0), 0, 0, "A11"}};
    test::WriteBytes(FixtureAudit(day), FileOf(recs));
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, day));
    w->SortBy(acRealTime, true);  // newest first, as one watches a running day
    w->Table()->setCurrentIndex(ProxyIndexOfRow(*w, 1));
    QCOMPARE(w->FocusedRow(), 1);

    recs.push_back({Eastern(2026, 2, 12, 9, 30), 0, 0, "A0930"});
    recs.push_back({Eastern(2026, 2, 12, 12, 0), 0, 0, "A12"});
    test::WriteBytes(FixtureAudit(day), FileOf(recs));
    w->RefreshAudit();
    QCOMPARE(w->Records().size(), std::size_t{5});
    QCOMPARE(w->DisplayedCount(), 5);
    QCOMPARE(w->StatusMessage(), "File Refreshed: " + FixtureAudit(day));
    QCOMPARE(std::string(w->Rows()[static_cast<std::size_t>(w->FocusedRow())].CartNo()), std::string("A10"));
    // The sort survives the refresh.
    QCOMPARE(CartsInViewOrder(*w), (std::vector<std::string>{"A12", "A11", "A10", "A0930", "A09"}));
    QCOMPARE(main_->StatusPanel(2)->text(), QString("Records: 5"));
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Displayed: 5"));

    // A record cut short at the end (still being written) costs only itself.
    test::WriteBytes(FixtureAudit(day), FileOf(recs) + FileRec({Eastern(2026, 2, 12, 13, 0), 0, 0, "A13"}).substr(0, 20));
    w->RefreshAudit();
    QCOMPARE(w->Records().size(), std::size_t{5});
    QCOMPARE(std::string(w->Rows()[static_cast<std::size_t>(w->FocusedRow())].CartNo()), std::string("A10"));
  }

  // A range with missing days and the change to daylight time: each day is
  // converted with its own rule, missing days are listed, the progress runs
  // to 100, and the day-grouped view has one group per day with rows.
  void multiDayOverMissingDaysAndTheDaylightChange() {
    UseFixtureStation();
    std::string msg;
    TransactionFilterSets all;
    QVERIFY(InsertTemplate(TemplateList, MakeTemplateRec("By day", all, "rvDayGroup", ""), msg));
    // 17:00 UTC is 12:00 EST before the change and 13:00 EDT from 03-08 on.
    for (int d : {6, 8, 9}) {
      const DateTime day = EncodeDate(2026, 3, d);
      const long long utc = DateTimeToUnix(day) + 17 * 3600;
      test::WriteBytes(FixtureAudit(day), FileOf({{utc, 0, 0, "D" + std::to_string(d)}}));
    }
    auto* w = NewWindow<MultiDayReportWindow>();
    QVERIFY(w->GenerateReport(0, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 10), "By day"));
    const MultiDayResult& r = w->LastResult();
    QCOMPARE(r.DayCount, 5);
    QCOMPARE(r.MissingDays, (std::vector<DateTime>{EncodeDate(2026, 3, 7), EncodeDate(2026, 3, 10)}));
    QCOMPARE(w->ProgressSteps(), (std::vector<int>{20, 40, 60, 80, 100}));
    QCOMPARE(w->Settings().ViewName, std::string("rvDayGroup"));
    QCOMPARE(w->Model()->GroupCount(), 3);
    QCOMPARE(w->TemplateLabel()->text(), QString("Current Template: By day"));
    QCOMPARE(w->Rows().size(), std::size_t{3});
    QCOMPARE(w->Rows()[0].RealTimeText(kMultiDayTimePicture), std::string("03-06-26 12:00:00"));
    QCOMPARE(w->Rows()[1].RealTimeText(kMultiDayTimePicture), std::string("03-08-26 13:00:00"));
    QCOMPARE(w->Rows()[2].RealTimeText(kMultiDayTimePicture), std::string("03-09-26 13:00:00"));
    // Day-grouped views show times of day; the others date and time.
    QCOMPARE(w->Model()->TimePicture(), std::string(kDayGroupTimePicture));
    w->ChooseView("rvDefault");
    QCOMPARE(w->Model()->CellText(1, acRealTime), std::string("03-08-26 13:00:00"));
    QVERIFY(w->windowTitle().contains("Test Station - Mar 6, 2026 thru Mar 10, 2026"));
    QCOMPARE(main_->StatusPanel(2)->text(), QString("Records: 3"));
    QCOMPARE(w->StatusMessage(), std::string("Report completed."));
    IniFile ini(SettingsFileName());
    QCOMPARE(ReadStr(ini, keys::LastTemplate), std::string("By day"));

    // A range without any file ends with the message.
    {
      MessageScript answers;
      QVERIFY(w->GenerateReport(0, EncodeDate(2026, 4, 1), EncodeDate(2026, 4, 3), "By day"));
      QCOMPARE(answers.Texts(), std::vector<std::string>{"No matching audit data was found."});
      QCOMPARE(w->DisplayedCount(), 0);
    }
    // Cancelling keeps the days loaded before it.
    w->CancelAfterDays(3);
    QVERIFY(w->GenerateReport(0, EncodeDate(2026, 3, 6), EncodeDate(2026, 3, 10), "By day"));
    QVERIFY(w->LastResult().Cancelled);
    QCOMPARE(w->Rows().size(), std::size_t{2});
    QCOMPARE(w->StatusMessage(), std::string(kMultiDayCancelled));

    // The toggles ask for the report to be run again.
    {
      MessageScript answers;
      w->SetHideRecId(true);
      w->SetShowUnknown(true);
      QCOMPARE(answers.Texts(), (std::vector<std::string>{kReprocessRecId, kReprocessUnknown}));
    }
    QVERIFY(DeleteTemplate(TemplateList, FindTemplate(TemplateList, "By day"), msg));
  }

  // After the preferences were saved: a renamed station and a changed
  // daylight flag reach an open report (its rows are converted again); a
  // multi-day report asks to be run again.
  void preferencesChangedUnderAnOpenReport() {
    UseFixtureStation();
    const DateTime day = EncodeDate(2026, 6, 10);
    test::WriteBytes(FixtureAudit(day), FileOf({{DateTimeToUnix(day) + 17 * 3600, 0, 0, "S1"}}));
    std::string msg;
    TransactionFilterSets all;
    QVERIFY(InsertTemplate(TemplateList, MakeTemplateRec("Everything", all, "rvDefault", ""), msg));
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, day));
    auto* multi = NewWindow<MultiDayReportWindow>();
    QVERIFY(multi->GenerateReport(0, day, day + 1, "Everything"));
    QCOMPARE(w->Rows()[0].RealTimeText(), std::string("13:00:00"));
    Station& station = Stations->At(0);
    station.Name = "Renamed";
    station.ObserveDST = false;
    MessageScript answers;
    w->UpdateConfiguration();
    multi->UpdateConfiguration();
    QCOMPARE(w->Station().Name, std::string("Renamed"));
    QVERIFY(w->windowTitle().contains("Renamed"));
    QCOMPARE(w->Rows()[0].RealTimeText(), std::string("12:00:00"));
    QCOMPARE(answers.Texts(), std::vector<std::string>{kZoneChangedReprocess});
    QVERIFY(DeleteTemplate(TemplateList, FindTemplate(TemplateList, "Everything"), msg));
  }

  // The setup dialog's checks, in their order.
  void multiDaySetupChecks() {
    MultiDaySetupDialog dlg;
    dlg.SetStations({"Alpha"}, -1);
    dlg.SetTemplates({"T1"}, "");
    dlg.SetDates(EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 2));
    MessageScript answers({mrOk, mrNo, mrYes, mrOk, mrOk});
    dlg.btnOkClick();  // no station
    dlg.StationList()->setCurrentRow(0);
    dlg.btnOkClick();  // the same dates: No
    dlg.btnOkClick();  // the same dates: Yes, then no template
    dlg.SetDates(EncodeDate(2026, 3, 5), EncodeDate(2026, 3, 2));
    dlg.btnOkClick();  // end before start
    QCOMPARE(answers.Texts(),
             (std::vector<std::string>{kMustSelectStation, kSameDatesQuestion, kSameDatesQuestion,
                                       kMustSelectTemplate, kEndBeforeStart}));
    QCOMPARE(dlg.result(), 0);
    dlg.SetDates(EncodeDate(2026, 3, 2), EncodeDate(2026, 3, 5));
    dlg.TemplateList()->setCurrentRow(0);
    dlg.btnOkClick();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.TemplateName(), std::string("T1"));
  }

  // The format dialog's presets: a multi-day report offers three formats, so
  // a stored "RptType" of 4 selects the first; the daily boxes come from the
  // settings; a single-day report has all five formats and no daily boxes.
  void formatDialogPresetsForMultiDay() {
    {
      IniFile ini(SettingsFileName());
      WriteInt(ini, keys::RptType, 4);
      WriteBool(ini, keys::RptIncHdr, false);
      WriteBool(ini, keys::RptDailyFiles, true);
      WriteBool(ini, keys::RptSuppressDate, true);
    }
    auto* w = NewWindow<MultiDayReportWindow>();
    QVERIFY(w->GenerateReport(0, demoDay_ - 1, demoDay_, "Logged Plays"));
    AdtFileTypeChoice preset;
    QVERIFY(!w->SaveReportFlow(Answers(-1, false, "", &preset)));
    QCOMPARE(preset.FormatIndex, 0);
    QVERIFY(!preset.IncludeHeader);
    QVERIFY(preset.DailyFiles);
    QVERIFY(preset.SuppressDate);

    ReportFormatDialog multi(true);
    multi.SetChoice(preset);
    QVERIFY(multi.FormatButton(0)->isChecked());
    QVERIFY(multi.FormatButton(3) == nullptr);
    QVERIFY(!multi.DailyFilesBox()->isHidden() && multi.DailyFilesBox()->isChecked());
    QVERIFY(multi.SuppressDateBox()->isEnabled() && multi.SuppressDateBox()->isChecked());
    multi.DailyFilesBox()->setChecked(false);  // unchecking it unchecks the other
    QVERIFY(!multi.SuppressDateBox()->isChecked() && !multi.SuppressDateBox()->isEnabled());

    AdtFileTypeChoice four;
    four.FormatIndex = 4;
    ReportFormatDialog single(false);
    single.SetChoice(four);
    QVERIFY(single.FormatButton(4)->isChecked());
    QVERIFY(single.DailyFilesBox()->isHidden() && single.SuppressDateBox()->isHidden());
    {
      IniFile ini(SettingsFileName());
      WriteInt(ini, keys::RptType, 0);
      WriteBool(ini, keys::RptIncHdr, true);
      WriteBool(ini, keys::RptDailyFiles, false);
      WriteBool(ini, keys::RptSuppressDate, false);
    }
  }

  // Every format the window saves has the bytes the command-line tool writes
  // for the same day and filters; the save stores its choices.
  void savedFilesEqualTheCommandLineTool() {
    test::TempDir out;
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, demoDay_));
    const std::string date = FormatDateTime("yyyy-mm-dd", demoDay_);
    for (int f = 0; f < 5; ++f) {
      for (bool header : {false, true}) {
        const std::string mine = out.File(std::string("window-") + kFormats[f] + (header ? "-h" : "") + ".out");
        const std::string theirs = out.File(std::string("cli-") + kFormats[f] + (header ? "-h" : ""));
        QVERIFY(w->SaveReportFlow(Answers(f, header, mine)));
        std::vector<std::string> args = {"--settings", demoIni_, "audit", "report", "--station",
                                         kDemoStationName, "--date", date, "--format", kFormats[f],
                                         "-o", theirs};
        if (header) args.push_back("--header");
        const test::CliResult cli = test::RunCli(args);
        QVERIFY2(cli.Status == 0, cli.Err.c_str());
        const std::string a = test::ReadBytes(mine), b = test::ReadBytes(theirs);
        QVERIFY2(a == b, (std::string(kFormats[f]) + (header ? " with header: " : ": ") + FirstDifference(a, b)).c_str());
      }
    }
    IniFile ini(SettingsFileName());
    QCOMPARE(ReadInt(ini, keys::RptType), 4);
    QCOMPARE(ReadStr(ini, keys::ExportSelectorRecon), out.Path());
    QCOMPARE(w->StatusMessage(), "Audit report saved: " + out.File("window-music-h.out"));
    // A name without an extension gets the format's.
    QVERIFY(w->SaveReportFlow(Answers(2, false, out.File("plain"))));
    QVERIFY(FileExists(out.File("plain.CSV")));

    // The logged-only view with the commercials mask, against --view and --cart-filter.
    w->ChooseView("rvLoggedOnly");
    w->ChooseCartFilter("Commercials");
    QVERIFY(w->SaveReportFlow(Answers(1, true, out.File("window-logged.RPT"))));
    const test::CliResult cli = test::RunCli({"--settings", demoIni_, "audit", "report", "--station", kDemoStationName,
                                              "--date", date, "--format", "tabbed", "--header", "--view",
                                              "rvLoggedOnly", "--cart-filter", "Commercials", "-o",
                                              out.File("cli-logged")});
    QVERIFY2(cli.Status == 0, cli.Err.c_str());
    QCOMPARE(test::ReadBytes(out.File("window-logged.RPT")), test::ReadBytes(out.File("cli-logged")));

    // A report is never saved over the audit it was made from.
    {
      MessageScript answers;
      const std::string before = test::ReadBytes(w->AuditPath());
      QVERIFY(!w->SaveReportFlow(Answers(0, true, w->AuditPath())));
      QCOMPARE(test::ReadBytes(w->AuditPath()), before);
      QCOMPARE(answers.Requests().size(), std::size_t{1});
    }
  }

  // The multi-day report's files, one file and daily files, against the tool.
  void multiDayFilesEqualTheCommandLineTool() {
    test::TempDir out;
    auto* w = NewWindow<MultiDayReportWindow>();
    const DateTime begin = EncodeDate(2026, 3, 6);
    const DateTime end = EncodeDate(2026, 3, 9);
    QVERIFY(w->GenerateReport(0, begin, end, "Commercials"));
    QVERIFY(w->SaveReportFlow(Answers(2, true, out.File("window.csv"))));
    const std::vector<std::string> common = {"--settings", demoIni_, "audit", "report", "--station",
                                             kDemoStationName, "--date", "2026-03-06", "--end",
                                             "2026-03-09", "--template", "Commercials"};
    std::vector<std::string> args = common;
    for (const char* a : {"--format", "csv", "--header", "-o"}) args.push_back(a);
    args.push_back(out.File("cli.csv"));
    test::CliResult cli = test::RunCli(args);
    QVERIFY2(cli.Status == 0, cli.Err.c_str());
    QCOMPARE(test::ReadBytes(out.File("window.csv")), test::ReadBytes(out.File("cli.csv")));

    // Daily files with the date suppressed.
    test::TempDir mine, theirs;
    AdtFileTypeChoice choice;
    choice.FormatIndex = 0;
    choice.IncludeHeader = true;
    choice.DailyFiles = true;
    choice.SuppressDate = true;
    QVERIFY(w->SaveDaily(mine.Path(), choice));
    args = common;
    for (const char* a : {"--format", "padded", "--header", "--suppress-date", "--daily"}) args.push_back(a);
    args.push_back(theirs.Path());
    cli = test::RunCli(args);
    QVERIFY2(cli.Status == 0, cli.Err.c_str());
    const std::vector<std::string> files = ListFiles(theirs.Path());
    QCOMPARE(files.size(), std::size_t{4});
    QCOMPARE(ListFiles(mine.Path()), files);
    for (const std::string& f : files) {
      QCOMPARE(test::ReadBytes(JoinPath(mine.Path(), f)), test::ReadBytes(JoinPath(theirs.Path(), f)));
    }
    // Saving again asks before it replaces the day files.
    MessageScript answers({mrNo});
    QVERIFY(!w->SaveDaily(mine.Path(), choice));
    QVERIFY(answers.Texts().front().find("4 of the daily files already exist") == 0);
  }

  // A user view with a calculated field is kept in "qdAuditViews.xml" when
  // the window closes and is there again after a restart.
  void userViewAndCalculatedFieldSurviveARestart() {
    const std::string path = UserViewsFilePath(DataFolder());
    QFile::remove(QString::fromStdString(path));
    ResetAuditUserViews();
    {
      auto* w = NewWindow<AuditReportWindow>();
      QVERIFY(w->OpenAudit(0, demoDay_));
      w->SetCalculatedFields({{"Late", "RealTime - LogTime"}}, {""});
      UserView v;
      v.Name = "Late plays";
      v.FilterIndex = 1;
      v.Columns = {{"RealTime", 0}, {"Late", 0}, {"CartNo", 0}};
      QVERIFY(w->AddUserView(v));
      QCOMPARE(w->Settings().ViewName, std::string("Late plays"));
      w->SortBy(1, true);
      w->Table()->header()->resizeSection(2, 123);
      QCOMPARE(w->Command("Edit Current Layout")->text(), QString("Edit Current Layout (Late plays)"));
      QVERIFY(w->Command("Edit Current Layout")->isEnabled());
      QVERIFY(!QFile::exists(QString::fromStdString(path)));  // written when the window closes
      w->SubWindow()->close();
      QCoreApplication::processEvents();
    }
    QVERIFY(QFile::exists(QString::fromStdString(path)));
    ResetAuditUserViews();  // the next run

    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, demoDay_));
    const std::vector<std::string> names = w->ViewNames();
    QCOMPARE(names.back(), std::string("Late plays"));
    w->ChooseView("Late plays");
    QCOMPARE(w->Model()->columnCount(), 3);
    QCOMPARE(w->Model()->ColumnTitle(1), std::string("Late"));
    QCOMPARE(w->Table()->header()->sectionSize(2), 123);
    QCOMPARE(w->Proxy()->sortColumn(), 1);
    QCOMPARE(w->Proxy()->sortOrder(), Qt::DescendingOrder);
    // The cells are the lateness in seconds, largest first; rows without a
    // Log Time are not in this view.
    const std::vector<int> order = w->ViewOrderRows();
    QVERIFY(!order.empty());
    const AuditReportRow& first = w->Rows()[static_cast<std::size_t>(order.front())];
    const long long late = std::llround((std::floor(first.RealTime * 86400 + 1e-4) / 86400 - first.LogTime) * 86400);
    QCOMPARE(w->Model()->CellText(order.front(), 1), std::to_string(late));
    long long previous = late;
    for (int i : order) {
      const long long v = std::stoll(w->Model()->CellText(i, 1));
      QVERIFY(v <= previous);
      previous = v;
    }
    // Printing the user view asks for a title and uses it.
    SetAuditTextPromptHook([](const std::string& caption, const std::string&, std::string& value) {
      return caption == kCustomTitleCaption && (value = "Late plays this week", true);
    });
    test::TempDir pdf;
    QPdfWriter writer(QString::fromStdString(pdf.File("late.pdf")));
    writer.setPageOrientation(QPageLayout::Landscape);
    OnNextModal([](QWidget* preview) { preview->close(); });
    QVERIFY(!w->PrintReport(false));  // the preview closed without printing
    const AuditPrintJob job = w->MakePrintJob(false);
    QCOMPARE(job.Texts.Line1, "Late plays this week [" + FormatDateTime("mmmm dd,yyyy", demoDay_) + "]");
    QCOMPARE(job.Texts.Line2, std::string("[ Sorted on Late (Descending) ]"));
    QVERIFY(w->PrintTo(writer, false) >= 1);

    // Deleting the view asks, then shows the default view.
    MessageScript answers({mrYes});
    w->DeleteLayout();
    QCOMPARE(answers.Texts(), std::vector<std::string>{"Delete current view. Are you sure?"});
    QCOMPARE(w->Settings().ViewName, std::string("rvDefault"));
    QVERIFY(!w->Command("Edit Current Layout")->isEnabled());
  }

  // Windows taken down with the program (no close event) still keep the
  // user's views and toggles.
  void userViewsKeptWhenTheProgramEnds() {
    const std::string path = UserViewsFilePath(DataFolder());
    QFile::remove(QString::fromStdString(path));
    ResetAuditUserViews();
    auto* w = new AuditReportWindow;
    UserView v;
    v.Name = "Kept";
    v.Columns = {{"CartNo", 0}, {"Status", 0}};
    QVERIFY(w->AddUserView(v));
    w->SetShowUnknown(true);
    delete w;
    QVERIFY(test::ReadBytes(path).find("name=\"Kept\"") != std::string::npos);
    IniFile ini(SettingsFileName());
    QVERIFY(ReadBool(ini, keys::ShowUnknownTxns));
    WriteBool(ini, keys::ShowUnknownTxns, false);
    QFile::remove(QString::fromStdString(path));
    ResetAuditUserViews();
  }

  // A damaged views file is reported once; the built-in views are offered;
  // the file is kept as ".bad" when views are saved again.
  void damagedViewsFile() {
    const std::string path = UserViewsFilePath(DataFolder());
    const std::string damaged = "<AuditViews version=\"1\">\n<Report kind=\"single\">\n<View name=";
    test::WriteBytes(path, damaged);
    ResetAuditUserViews();
    MessageScript answers;
    auto* w = NewWindow<AuditReportWindow>();
    auto* w2 = NewWindow<AuditReportWindow>();
    QCOMPARE(answers.Requests().size(), std::size_t{1});
    QVERIFY(answers.Texts()[0].find(path + " cannot be used: ") != std::string::npos);
    QVERIFY(answers.Texts()[0].find("(line 3, column") != std::string::npos);
    QCOMPARE(w->ViewNames(), AuditViewNames(false));
    QVERIFY(w->OpenAudit(0, demoDay_));
    w->ChooseView("rvHourGroup");
    QVERIFY(w->Model()->GroupCount() > 0);
    w2->SubWindow()->close();
    QCoreApplication::processEvents();
    QCOMPARE(test::ReadBytes(path), damaged);  // nothing changed: nothing written

    UserView v;
    v.Name = "Mine";
    v.Columns = DefaultViewColumns();
    QVERIFY(w->AddUserView(v));
    w->SubWindow()->close();
    QCoreApplication::processEvents();
    QCOMPARE(test::ReadBytes(path + ".bad"), damaged);
    QVERIFY(test::ReadBytes(path).find("name=\"Mine\"") != std::string::npos);
    QFile::remove(QString::fromStdString(path));
    QFile::remove(QString::fromStdString(path + ".bad"));
    ResetAuditUserViews();
  }

  // Copy, print and the "Hide ZOviviv RecID" toggle on the demo day.
  void copyPrintAndToggles() {
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, demoDay_));
    QCOMPARE(w->Command("Dump Raw Audit Data to Disk")->isVisible(), false);
    const std::vector<int> order = w->ViewOrderRows();
    QVERIFY(order.size() > 100);
    QItemSelectionModel* sel = w->Table()->selectionModel();
    sel->select(ProxyIndexOfRow(*w, order[5]), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    sel->select(ProxyIndexOfRow(*w, order[7]), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::clipboard()->clear();
    w->Table()->setFocus();
    QTest::keyClick(w->Table(), Qt::Key_C, Qt::ControlModifier);  // the window's Ctrl+C
    const std::string expected = AuditCopyText(w->Rows(), {order[5], order[7]});
    QCOMPARE(QApplication::clipboard()->text(), QString::fromStdString(Cp1252ToUtf8(expected)));
    QCOMPARE(w->SelectedRowsText(), expected);

    test::TempDir pdf;
    QPdfWriter all(QString::fromStdString(pdf.File("all.pdf")));
    all.setPageOrientation(QPageLayout::Landscape);
    const int pages = w->PrintTo(all, false);
    QVERIFY(pages > 3);
    QPdfWriter selected(QString::fromStdString(pdf.File("selected.pdf")));
    QCOMPARE(w->PrintTo(selected, true), 1);
    QCOMPARE(w->MakePrintJob(true).Lines.size(), std::size_t{2});
    QCOMPARE(w->MakePrintJob(false).Texts.Line1,
             std::string(kDemoStationName) + " Audit Report for " + FormatDateTime("mmmm dd,yyyy", demoDay_));
    QCOMPARE(w->StatusMessage(), "Printing Page: " + std::to_string(1));
    QTest::keyClick(w->Table(), Qt::Key_F5);  // F5 reads the file again
    QCOMPARE(w->StatusMessage(), "File Refreshed: " + w->AuditPath());
    bool asked = false;
    OnNextModal([&asked](QWidget* jump) {
      asked = true;
      jump->close();
    });
    QTest::keyClick(w->Table(), Qt::Key_F2);  // F2 asks for a time
    QVERIFY(asked);

    int play = -1;
    for (int i : order) {
      if (w->Rows()[static_cast<std::size_t>(i)].TxnType == kTxnPlayCart) {
        play = i;
        break;
      }
    }
    QVERIFY(play >= 0);
    QVERIFY(!w->Model()->CellText(play, acFunction).empty());
    w->SetHideRecId(true);
    QCOMPARE(w->Model()->CellText(play, acFunction), std::string());
    w->SetHideRecId(false);
  }

  // "Save Curent Settings as a Template": the name is checked, the template
  // saved to the file and chosen in the window; the filter dialog shows and
  // reads the window's sets.
  void templatesFromTheWindowAndTheFilterDialog() {
    const std::string afb = TemplateFilePath(DataFolder());
    const std::string before = test::ReadBytes(afb);
    auto* w = NewWindow<AuditReportWindow>();
    QVERIFY(w->OpenAudit(0, demoDay_));
    TransactionFilterSets sets;
    sets.ChannelSet = static_cast<ChannelNumberSet>(sets.ChannelSet & ~(1u << 3));
    w->ApplyFilterSets(sets);
    w->ChooseCartFilter("Commercials");
    QVERIFY(w->Settings().SettingsChanged);
    {
      MessageScript answers;
      QVERIFY(!w->SaveSettingsAsTemplate("logged plays"));  // the demo has "Logged Plays"
      QCOMPARE(answers.Texts(), std::vector<std::string>{"A template with the name logged plays already exists."});
    }
    QVERIFY(w->SaveSettingsAsTemplate("No channel 3"));
    QCOMPARE(w->TemplateCombo()->currentText(), QString("No channel 3"));
    QVERIFY(!w->Settings().SettingsChanged);
    ReportTemplateList onDisk;
    std::string msg;
    QVERIFY(LoadTemplateArray(onDisk, DataFolder(), msg));
    const int at = FindTemplate(onDisk, "No channel 3");
    QVERIFY(at >= 0);
    QCOMPARE(onDisk[static_cast<std::size_t>(at)].Mask(), std::string("Commercials"));
    QCOMPARE(onDisk[static_cast<std::size_t>(at)].Sets().ChannelText(), std::string("1,2,4,5,6,7,8"));
    QCOMPARE(w->MakePrintJob(false).Texts.Line3,
             std::string("Selected Txn Types: 23, Selected Sts Types: 34, Selected Channel Numbers: "
                         "1,2,4,5,6,7,8, Cart Filter: Commercials"));

    // The filter dialog as the window opens it: the sets, checked; two
    // highlighted items enable "Check Selected Items".
    OnNextModal([](QWidget* modal) {
      auto* dlg = qobject_cast<TransactionFilterDialog*>(modal);
      QVERIFY(dlg);
      QCOMPARE(dlg->windowTitle(), QString("Select Transaction Filters"));
      QVERIFY(!dlg->TemplateGroup()->isEnabled());
      QCOMPARE(dlg->ChannelList()->item(2)->checkState(), Qt::Unchecked);
      dlg->TxnList()->item(0)->setSelected(true);
      QVERIFY(!dlg->ListCommandEnabled(dlg->TxnList(), 3));
      dlg->TxnList()->item(1)->setSelected(true);
      QVERIFY(dlg->ListCommandEnabled(dlg->TxnList(), 3));
      dlg->RunListCommand(dlg->TxnList(), 1);  // UnCheck All
      dlg->RunListCommand(dlg->TxnList(), 2);  // Check Selected Items
      dlg->accept();
    });
    w->SelectTransactionFilters();
    QCOMPARE(w->Settings().Sets.ChannelSet, sets.ChannelSet);
    QCOMPARE(std::popcount(w->Settings().Sets.TxnSet), 2);
    QVERIFY(w->Settings().SettingsChanged);

    // Editing a template from a window that does not offer its view or mask
    // keeps them.
    TransactionFilterDialog edit;
    edit.SetTemplateFields("Days", AuditViewNames(false), "rvDayGroup", {kAllCartsChoice}, "Gone");
    QCOMPARE(edit.ViewName(), std::string("rvDayGroup"));
    QCOMPARE(edit.MaskName(), std::string("Gone"));
    edit.SetTemplateFields("Days", AuditViewNames(false), "rvhourgroup", {kAllCartsChoice}, "");
    QCOMPARE(edit.ViewName(), std::string("rvHourGroup"));
    QCOMPARE(edit.MaskName(), std::string(kAllCartsChoice));

    QVERIFY(DeleteTemplate(TemplateList, FindTemplate(TemplateList, "No channel 3"), msg));
    QVERIFY(SaveTemplateArray(DataFolder(), msg));
    QCOMPARE(test::ReadBytes(afb), before);
  }

  // "Open Audit File" through the picker, and a file named on the command line.
  void openingThroughThePickerAndTheCommandLine() {
    auto* w = NewWindow<AuditReportWindow>();
    OnNextModal([this](QWidget* modal) {
      auto* picker = qobject_cast<StationDatePicker*>(modal);
      QVERIFY(picker);
      WhenScanned(picker, [this, picker] {
        picker->SetDate(demoDay_);
        picker->btnOkClick();
      });
    });
    w->ActionOpen();
    QVERIFY(w->Loaded());
    QCOMPARE(w->ReportDate(), demoDay_);
    QCOMPARE(w->windowTitle(),
             QString::fromStdString("Rpt:  " + std::string(kDemoStationName) + " " +
                                    FormatDateTime("mmm d, yyyy", demoDay_)));

    AuditStation st;
    QVERIFY(AuditStationAt(0, st));
    const std::size_t before = main_->Children().size();
    QVERIFY(OpenAuditFromCommandLine(AdtFileName(st.LogFolder, st.Number, demoDay_ - 1)));
    QCOMPARE(main_->Children().size(), before + 1);
    auto* opened = qobject_cast<AuditReportWindow*>(main_->ActiveChild());
    QVERIFY(opened && opened->Loaded());
    QCOMPARE(opened->ReportDate(), demoDay_ - 1);
    QCOMPARE(opened->Station().Name, std::string(kDemoStationName));

    // A copy outside every station's folder: the user picks the station.
    test::TempDir elsewhere;
    const std::string copy = elsewhere.File("030526S1.adt");
    test::WriteBytes(copy, test::ReadBytes(AdtFileName(st.LogFolder, st.Number, EncodeDate(2026, 3, 5))));
    OnNextModal([](QWidget* modal) {
      auto* picker = qobject_cast<StationDatePicker*>(modal);
      QVERIFY(picker);
      WhenScanned(picker, [picker] { picker->btnOkClick(); });
    });
    QVERIFY(OpenAuditFromCommandLine(copy));
    opened = qobject_cast<AuditReportWindow*>(main_->ActiveChild());
    QCOMPARE(opened->AuditPath(), copy);
    QCOMPARE(opened->ReportDate(), EncodeDate(2026, 3, 5));
  }
};

int RunAuditWindowTests(int argc, char** argv) {
  AuditWindowsTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "AuditWindowsTest.moc"
