// The reconcile window inside the main window: on a small fixture day the
// cart filter keeping rows without a cart, the range track bar that reruns
// nothing until a mode change or "Redo", a stored position offset of 25
// shown as 20, the messages of a new reconcile; on the demo station the
// status-bar counts of a view showing part of the rows, the saved report
// equal to the command-line tool's for the same day, view and filter, the
// saved file after a descending sort, the day strip's counts, and printing.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include "ReportWindowSupport.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "reconcile/ReconcileFixtures.h"
#include "reconcile/ui/ReconcileRowSource.h"
#include "reconcile/ui/ReconcileWindow.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/DayStripWidget.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/ReportTreeView.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;
using tolvane::uitest::OnNextModal;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 4);

// The (type, status, cart) of the rows the window shows, in view order.
std::vector<std::string> ShownRows(const ReconcileWindow& w) {
  std::vector<std::string> out;
  for (int i : w.Order().Shown) {
    const ReconcileRow& r = w.Recon().Rows[static_cast<std::size_t>(i)];
    out.push_back(r.RType + "/" + r.RStatus + "/" + r.CartNo);
  }
  return out;
}

}  // namespace

class ReconcileWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> home_;
  std::string ini_;
  std::unique_ptr<MainWindow> main_;
  ReconcileStation fixture_;

  ReconcileStation DemoStation() const {
    return ReconcileStationFromRecord(Stations->At(0));
  }

  ReconcileWindow* NewWindow() {
    auto* w = new ReconcileWindow;
    main_->AddChild(w, "Reconcile: ");
    return w;
  }

  ReconcileWindow* Open(const ReconcileStation& station, DateTime day) {
    ReconcileWindow* w = NewWindow();
    return w->ReconcileDay(station, day) ? w : nullptr;
  }

  void SetStored(const SettingKey& key, int value) {
    IniFile ini(ini_);
    WriteInt(ini, key, value);
  }

  void CloseAll() {
    for (ChildWindow* c : main_->Children()) {
      if (c->SubWindow()) c->SubWindow()->close();
    }
    QCoreApplication::processEvents();
  }

  std::string Saved(ReconcileWindow& w, const std::string& name) {
    return uitest::SavedReport(w, *home_, name);
  }

  // A day of the fixture station: a spot of C100 at 10:00:01 played at
  // 10:20 (found only by proximity over 20 minutes), a spot of C200 played
  // on time, and two plays from no log: J001, and one without a cart.
  void WriteFixture(const std::string& folder) {
    using namespace tolvane::test;
    WriteBytes(JoinPath(folder, "011024S1.LOG"),
               Header() + "\r\n" + Spot("1000", "01", "C100") + "\r\n" +
                   Spot("1100", "01", "C200") + "\r\n");
    WriteBytes(JoinPath(folder, "011024S1.ADT"),
               AdtFileRecord(At(10, 20, 5), 0, At(10, 20, 1), "C100") +
                   AdtFileRecord(At(11, 0, 3), 0, At(11, 0, 1), "C200") +
                   AdtFileRecord(At(12, 0, 0), 0, 0, "J001") +
                   AdtFileRecord(At(12, 30, 0), 0, 0, ""));
    fixture_.GUID = "{00000000-0000-0000-0000-00000000F1F1}";
    fixture_.Name = "WFIX-FM";
    fixture_.LogFolder = folder;
    fixture_.Number = "1";
    fixture_.ZoneKey = "Eastern Standard Time";
    fixture_.ObserveDST = true;
  }

 private slots:
  void initTestCase() {
    home_ = std::make_unique<QTemporaryDir>();
    std::string message;
    QVERIFY2(uitest::UseDemoStation(JoinPath(home_->path().toStdString(), "demo"), ini_, message),
             message.c_str());
    const std::string fixture = JoinPath(home_->path().toStdString(), "fixture");
    QVERIFY(QDir().mkpath(QString::fromStdString(fixture)));
    WriteFixture(fixture);
    RegisterChildWindowKind(ChildKind::ckReconcile, [] { return new ReconcileWindow; });
    main_ = uitest::StartReportMainWindow();
    QVERIFY(Stations && Stations->Count() == 1);
  }
  void cleanupTestCase() {
    CloseAll();
    main_.reset();
    RegisterChildWindowKind(ChildKind::ckReconcile, {});
    SetMessageBoxHook({});
    SetSettingsFileName("");
  }
  void init() {
    SetStored(keys::ProximityType, 0);
    SetStored(keys::ProximityTimeOffset, 10);
    SetStored(keys::ProximityPositionOffset, 10);
  }
  void cleanup() { CloseAll(); }

  void mainWindowOffersReconcile() {
    main_->UpdateMainToolbar();
    QVERIFY(main_->Action("ActionReconcileNew")->isVisible());
  }

  // "Reconcile a Log" from the main window: the picker in its reconcile
  // mode, then the chosen day is loaded and compared.
  void newReconcileFromThePicker() {
    QString caption;
    OnNextModal([&caption](QWidget* modal) {
      auto* picker = qobject_cast<StationDatePicker*>(modal);
      if (!picker) return;
      caption = picker->windowTitle();
      if (!picker->FirstScanDone()) picker->RunScan(true);
      picker->SetDate(kDemoDay);
      picker->btnOkClick();
    });
    main_->Action("ActionReconcileNew")->trigger();
    QCOMPARE(caption, QString("Log Reconcile - Select Station and Date"));
    auto* w = qobject_cast<ReconcileWindow*>(main_->ActiveChild());
    QVERIFY(w);
    QCOMPARE(w->Recon().LogDate, kDemoDay);
    QVERIFY(!w->Recon().Rows.empty());
    QCOMPARE(w->windowTitle(), QString("Reconcile: WTLV-FM Demo Mar 4, 2026"));
    QCOMPARE(w->StatusMessage(), std::string("Reconcile Complete."));
  }

  // With a cart filter chosen, rows without a cart number stay.
  void cartFilterKeepsRowsWithoutACart() {
    ReconcileWindow* w = Open(fixture_, test::kDay);
    QVERIFY(w);
    QCOMPARE(ShownRows(*w), (std::vector<std::string>{"Non-Log/ok/J001", "Non-Log/ok/",
                                                      "Logged/Missed/C100", "Logged/ok/C200"}));
    const int commercials = w->CartFilterCombo()->findText("Commercials");
    QVERIFY(commercials > 0);
    w->SelectCartFilter(commercials);
    QCOMPARE(ShownRows(*w), (std::vector<std::string>{"Non-Log/ok/", "Logged/Missed/C100",
                                                      "Logged/ok/C200"}));
    QCOMPARE(main_->StatusPanel(2)->text(), QString("Records: 3 of 4"));
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Discreps: 1"));
  }

  // The track bar changes the hint and the stored offset only; "Redo" and a
  // mode change run the comparison with the current settings.
  void trackBarRerunsNothingUntilModeChangeOrRedo() {
    SetStored(keys::ProximityType, static_cast<int>(pmTime));
    ReconcileWindow* w = Open(fixture_, test::kDay);
    QVERIFY(w);
    QCOMPARE(w->ProximityMode(), pmTime);
    QVERIFY(w->ModeButton(pmTime)->isChecked());
    QCOMPARE(w->RangeSlider()->value(), 10);
    const ReconcileRows tenMinutes = w->Recon().Rows;
    const std::vector<std::string> before = ShownRows(*w);
    QVERIFY(std::count(before.begin(), before.end(), "Logged/Missed/C100") == 1);

    w->RangeSlider()->setValue(30);
    QCOMPARE(w->RangeLabel()->text(), QString("+/- 30 Minutes"));
    QCOMPARE(w->RangeSlider()->toolTip(), QString("+/- 30 Minutes"));
    QCOMPARE(w->Recon().Rows, tenMinutes);
    {
      IniFile ini(ini_);
      QCOMPARE(ReadInt(ini, keys::ProximityTimeOffset), 30);
    }
    QVERIFY(w->RedoAction()->isEnabled());
    w->RedoAction()->trigger();
    QCOMPARE(w->StatusMessage(), std::string("Reconcile manually recalculated."));
    QCOMPARE(main_->StatusPanel(0)->text(), QString("Reconcile manually recalculated."));
    QVERIFY(w->Recon().Rows != tenMinutes);
    const std::vector<std::string> shown = ShownRows(*w);
    QVERIFY(std::find(shown.begin(), shown.end(), "Logged/ok/C100") != shown.end());

    // Back to 10 minutes: nothing until the mode changes.
    const ReconcileRows thirty = w->Recon().Rows;
    w->RangeSlider()->setValue(10);
    QCOMPARE(w->Recon().Rows, thirty);
    w->ModeButton(pmNone)->click();
    QCOMPARE(w->StatusMessage(), std::string("Reconcile recalculated."));
    QVERIFY(w->RangeGroup()->isHidden());
    QCOMPARE(w->Recon().Rows, tenMinutes);  // no proximity: C100 missed again
    w->SubWindow()->close();
    QCoreApplication::processEvents();
    IniFile ini(ini_);
    QCOMPARE(ReadInt(ini, keys::ProximityType), 0);
  }

  // While the comparison runs, the window's commands that would start
  // another run are disabled and do nothing; closing waits for its end.
  void aRunningCompareRefusesASecondRun() {
    ReconcileWindow* w = Open(fixture_, test::kDay);
    QVERIFY(w);
    QPointer<ReconcileWindow> alive(w);
    bool seen = false;
    bool redoEnabled = true;
    bool modeEnabled = true;
    bool closed = true;
    QTimer::singleShot(0, w, [&] {
      seen = w->Running();
      redoEnabled = w->RedoAction()->isEnabled();
      modeEnabled = w->ModeButton(pmTime)->isEnabled();
      w->RedoReconcile();            // ignored while running
      w->SetProximityMode(pmTime);   // likewise
      closed = w->close();
    });
    w->RedoReconcile();
    QVERIFY(seen);
    QVERIFY(!redoEnabled);
    QVERIFY(!modeEnabled);
    QVERIFY(!closed);
    QTRY_VERIFY(alive.isNull());
    IniFile ini(ini_);
    QCOMPARE(ReadInt(ini, keys::ProximityType), 0);  // the mode stayed "None"
  }

  // A stored position offset beyond the track bar's range is shown clamped.
  void storedPositionOffset25ShownAs20() {
    SetStored(keys::ProximityPositionOffset, 25);
    SetStored(keys::ProximityTimeOffset, 45);
    ReconcileWindow* w = NewWindow();
    QVERIFY(w->RangeGroup()->isHidden());
    w->SetProximityMode(pmPosition);
    QVERIFY(!w->RangeGroup()->isHidden());
    QCOMPARE(w->RangeSlider()->minimum(), 1);
    QCOMPARE(w->RangeSlider()->maximum(), 20);
    QCOMPARE(w->RangeSlider()->value(), 20);
    QCOMPARE(w->RangeLabel()->text(), QString("+/- 20 Positions"));
    w->SetProximityMode(pmTime);
    QCOMPARE(w->RangeSlider()->maximum(), 30);
    QCOMPARE(w->RangeSlider()->value(), 30);
    QCOMPARE(w->RangeLabel()->text(), QString("+/- 30 Minutes"));
    // Nothing is loaded: no comparison, redo disabled.
    QVERIFY(!w->RedoAction()->isEnabled());
    QVERIFY(w->StatusMessage().empty());
  }

  // A day without files, a cancelled picker, and no stations.
  void messagesOfANewReconcile() {
    ReconcileWindow* w = NewWindow();
    {
      MessageScript script;
      QVERIFY(!w->ReconcileDay(fixture_, test::kDay + 10));
      QCOMPARE(script.Texts(),
               std::vector<std::string>{"Log file for 01/20/2024 does not exist."});
      QCOMPARE(script.Requests()[0].Kind, mtInformation);
      QCOMPARE(main_->StatusPanel(0)->text(), QString("Reconcile Complete."));
    }
    {
      OnNextModal([](QWidget* dlg) { static_cast<QDialog*>(dlg)->reject(); });
      w->NewLogReconcile();
      QCOMPARE(w->StatusMessage(), std::string("Reconcile Canceled."));
    }
    {
      std::unique_ptr<StationList> none = std::make_unique<StationList>();
      std::swap(Stations, none);
      MessageScript script;
      w->NewLogReconcile();
      std::swap(Stations, none);
      QCOMPARE(script.Texts(), std::vector<std::string>{"No stations are configured.\r\nSelect "
                                                        "Edit | Preferences to configure "
                                                        "stations."});
    }
    // A zone the system does not know: nothing is loaded, no "complete".
    ReconcileStation lost = fixture_;
    lost.ZoneKey = "Atlantis Standard Time";
    MessageScript script;
    QVERIFY(!w->ReconcileDay(lost, test::kDay));
    QCOMPARE(script.Texts(), std::vector<std::string>{"Unable to retrieve time zone information."});
    QCOMPARE(w->StatusMessage(), std::string("Reconcile Canceled."));
  }

  // "Records: %d of %d" counts the view's rows and every row; "Discreps:"
  // the view's discrepancies.
  void statusBarCountsOfAViewShowingPart() {
    ReconcileWindow* w = Open(DemoStation(), kDemoDay);
    QVERIFY(w);
    const ReconcileRows& rows = w->Recon().Rows;
    int logged = 0;
    int loggedDiscreps = 0;
    for (const ReconcileRow& r : rows) {
      if (r.RType == "Logged" || r.RType == "Wrong Day") {
        ++logged;
        loggedDiscreps += IsDiscrepancy(r) ? 1 : 0;
      }
    }
    QVERIFY(logged > 0 && logged < static_cast<int>(rows.size()) && loggedDiscreps > 0);
    w->SetView(ReconcileView::rvLoggedOnly);
    QCOMPARE(main_->StatusPanel(2)->text(),
             QString("Records: %1 of %2").arg(logged).arg(static_cast<int>(rows.size())));
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Discreps: %1").arg(loggedDiscreps));
    QCOMPARE(main_->StatusPanel(0)->text(), QString("Reconcile Complete."));
    QVERIFY(main_->Action("ActionPrintLogOrAudit")->isEnabled());
    w->SetView(ReconcileView::rvNonLoggedDiscrepsOnly);
    if (w->Order().Shown.empty()) {
      QCOMPARE(main_->StatusPanel(3)->text(), QString("Discreps: 0"));
      QVERIFY(!main_->Action("ActionPrintLogOrAudit")->isEnabled());
      QVERIFY(!w->PrintAction()->isEnabled());
    }
  }

  // The saved report equals the command-line tool's bytes for the same day,
  // view and cart filter.
  void savedReportEqualsTheCommandLineTool() {
    ReconcileWindow* w = Open(DemoStation(), kDemoDay);
    QVERIFY(w);
    struct Case {
      ReconcileView View;
      const char* Filter;
    } cases[] = {{ReconcileView::rvDefault, ""},
                 {ReconcileView::rvAllDataByHour, ""},
                 {ReconcileView::rvAllDiscreps, "Commercials"},
                 {ReconcileView::rvNonLoggedOnly, ""},
                 {ReconcileView::rvWrongDay, ""}};
    for (const Case& c : cases) {
      w->SetView(c.View);
      w->SelectCartFilter(*c.Filter ? w->CartFilterCombo()->findText(c.Filter) : 0);
      const std::string out = JoinPath(home_->path().toStdString(), "cli.txt");
      std::vector<std::string> args = {"--settings",   ini_,
                                       "reconcile",    "--station",
                                       kDemoStationName, "--date",
                                       "2026-03-04",   "--proximity",
                                       "none",         "--view",
                                       ReconcileViewInfoOf(c.View).Name, "-o",
                                       out};
      if (*c.Filter) {
        args.push_back("--cart-filter");
        args.push_back(c.Filter);
      }
      const test::CliResult r = test::RunCli(args);
      QVERIFY2(r.Status == 0 || r.Status == 1, r.Err.c_str());
      QCOMPARE(QString::fromStdString(r.Out.substr(0, r.Out.find('\n'))),
               main_->StatusPanel(2)->text());
      const std::string mine = Saved(*w, "window.txt");
      QVERIFY(!mine.empty());
      QCOMPARE(mine, test::ReadBytes(out));
    }
  }

  // The saved file of a view sorted by descending Real Time lists the rows
  // in that order (rows without a real time last).
  void savedFileFollowsADescendingSort() {
    ReconcileWindow* w = Open(DemoStation(), kDemoDay);
    QVERIFY(w);
    const int realTime = ReconcileFieldColumn(static_cast<int>(ReconcileField::RvActualTime));
    w->SortByColumn(realTime, false);
    w->SortByColumn(realTime, false);
    QCOMPARE(w->Sort(),
             (SortKeys{{static_cast<int>(ReconcileField::RvActualTime), true}}));
    const std::vector<std::string> lines = SplitText(Saved(*w, "desc.txt"), '\n');
    QCOMPARE(static_cast<int>(lines.size()), static_cast<int>(w->Recon().Rows.size()) + 3);
    std::vector<std::string> times;
    for (std::size_t i = 2; i + 1 < lines.size(); ++i) times.push_back(Trim(lines[i].substr(19, 9)));
    std::vector<std::string> expected = times;
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a,
                                                          const std::string& b) {
      if (a.empty() != b.empty()) return b.empty();
      return a > b;
    });
    QCOMPARE(times, expected);
    QVERIFY(times.front() > times[times.size() / 2]);
    QVERIFY(times.back().empty());  // missed spots have no real time
  }

  // The strip counts exactly the rows the view shows, by Hour and kind, for
  // every view and a cart filter.
  void stripCountsEqualTheRows() {
    ReconcileWindow* w = Open(DemoStation(), kDemoDay);
    QVERIFY(w);
    w->SelectCartFilter(w->CartFilterCombo()->findText("Commercials"));
    for (int v = 0; v < kReconcileViewCount; ++v) {
      w->SetView(static_cast<ReconcileView>(v));
      std::array<std::array<int, 5>, 24> counted{};
      GroupedRowsModel* m = w->Table()->RowsModel();
      for (int p = 0; p < m->RowCount(); ++p) {
        const int row = m->IndexOfPosition(p).data(GroupedRowsModel::RowIndexRole).toInt();
        const ReconcileRow& r = w->Recon().Rows[static_cast<std::size_t>(row)];
        const int series = r.RType == "Wrong Day" ? 2
                           : r.RType == "Non-Log" ? 3
                           : r.RStatus == "Missed" ? 1
                           : r.RStatus == "ok"     ? 0
                                                   : 4;
        ++counted[static_cast<std::size_t>(r.HourField)][static_cast<std::size_t>(series)];
      }
      const DayStrip& strip = w->Strip()->Strip();
      for (int h = 0; h < 24; ++h) {
        for (int s = 0; s < 5; ++s) {
          QCOMPARE(strip.Counts[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)],
                   counted[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)]);
        }
      }
    }
    // The by-hour views group by Hour; clicking an hour selects its first row.
    w->SelectCartFilter(0);
    w->SetView(ReconcileView::rvAllDataByHour);
    QVERIFY(w->Table()->RowsModel()->Grouped());
    QVERIFY(w->CollapseAction()->isEnabled());
    emit w->Strip()->HourClicked(12);
    const int pos = w->Strip()->Strip().FirstShown[12];
    QVERIFY(pos >= 0);
    QCOMPARE(w->Table()->SelectedPositions(), std::vector<int>{pos});
    const int row = w->Table()->CurrentRowIndex();
    QCOMPARE(w->Recon().Rows[static_cast<std::size_t>(row)].HourField, 12);
    w->SetView(ReconcileView::rvDefault);
    QVERIFY(!w->CollapseAction()->isEnabled());
  }

  // The printout: landscape, the title, view and filter lines, the page.
  void printsTheViewWithItsHeader() {
    ReconcileWindow* w = Open(DemoStation(), kDemoDay);
    QVERIFY(w);
    w->SetView(ReconcileView::rvAllDiscrepsByHour);
    const ReportPrintJob job = w->PrintJob(true, false);
    QVERIFY(job.Landscape);
    QCOMPARE(job.Header.size(), size_t(3));
    QCOMPARE(job.Header[0].Centre,
             std::string("WTLV-FM Demo Reconcile Report for March 04,2026"));
    QCOMPARE(job.Header[1].Centre,
             std::string("[ All Discreps by Hour View - Sorted on Hour ]"));
    QCOMPARE(job.Header[2].Centre, std::string("Cart Filter: --- (All Carts) ---"));
    QCOMPARE(job.Footer[1].Centre, std::string("Tolvane"));
    QCOMPARE(job.Columns.size(), size_t(12));
    QVERIFY(job.Rows.front().Group);
    QCOMPARE(job.Strip.Total(), static_cast<int>(w->Order().Shown.size()));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home_->filePath("reconcile.pdf"));
    QVERIFY(w->PrintTo(printer, true, false) >= 1);
    QCOMPARE(main_->StatusPanel(0)->text(), QString("Report sent to printer."));
  }
};

int RunReconcileWindowTests(int argc, char** argv) {
  ReconcileWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "ReconcileWindowTest.moc"
