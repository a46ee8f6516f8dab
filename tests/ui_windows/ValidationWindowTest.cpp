// The validation window on the demo station, inside the main window: the
// status-bar counts of a view that shows part of the rows, the cart filter,
// the tolerance question only on a change, the saved report equal to the
// command-line tool's for the same day, view and filter (also after a
// descending sort), the day strip's counts, groups, column widths per view,
// printing, and a failed load that keeps the day on show.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "ReportWindowSupport.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "diagnostics/DiagnosticLog.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "settings/Stations.h"
#include "shell/ui/DayStripWidget.h"
#include "shell/ui/IniBinding.h"
#include "shell/ui/LinePrinter.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "shell/ui/ReportTreeView.h"
#include "support/TestSupport.h"
#include "validation/ui/ValidationWindow.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;

namespace {

// The demo's last day (2026-03-08) and the "current" time of the reports.
const DateTime kDemoDay = EncodeDate(2026, 3, 8);
const DateTime kFixedNow = EncodeDateTime(2026, 3, 9, 10, 0, 0);
constexpr const char* kFixedNowText = "2026-03-09 10:00:00";

// The rows of the validation view, read back from the table: (Time, Problem).
std::vector<std::pair<std::string, std::string>> TableRows(ValidationWindow& w) {
  std::vector<std::pair<std::string, std::string>> rows;
  GroupedRowsModel* m = w.Table()->RowsModel();
  for (int p = 0; p < m->RowCount(); ++p) {
    rows.emplace_back(FromQ(m->IndexOfPosition(p, vcLogTime).data().toString()),
                      FromQ(m->IndexOfPosition(p, vcProblem).data().toString()));
  }
  return rows;
}

}  // namespace

class ValidationWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> home_;
  std::string ini_;
  std::unique_ptr<MainWindow> main_;

  PickerStation DemoStation() const {
    const std::vector<PickerStation> stations = PickerStations(Stations.get());
    return stations.at(0);
  }

  // A validation window of the demo's day, added to the main window.
  ValidationWindow* Open(DateTime day = kDemoDay) {
    auto* w = new ValidationWindow;
    w->SetClock([] { return kFixedNow; });
    main_->AddChild(w, "Validate: ");
    if (!w->ValidateDay(DemoStation(), day)) return nullptr;
    return w;
  }

  void CloseAll() {
    for (ChildWindow* c : main_->Children()) {
      c->close();
      if (c->SubWindow()) c->SubWindow()->close();
    }
    QCoreApplication::processEvents();
  }

  std::string Cli(const std::vector<std::string>& extra, const std::string& out) {
    std::vector<std::string> args = {"--settings", ini_,   "validate",
                                     "--station",  kDemoStationName, "--date",
                                     "2026-03-08", "-o",   out};
    args.insert(args.end(), extra.begin(), extra.end());
    const test::CliResult r = test::RunCli(args);
    if (r.Status != 0 && r.Status != 1) qWarning("tolvane-cli: %s", r.Err.c_str());
    return test::ReadBytes(out);
  }

  std::string Saved(ValidationWindow& w, const std::string& name) {
    return uitest::SavedReport(w, *home_, name);
  }

 private slots:
  void initTestCase() {
    home_ = std::make_unique<QTemporaryDir>();
    std::string message;
    QVERIFY2(uitest::UseDemoStation(JoinPath(home_->path().toStdString(), "demo"), ini_, message),
             message.c_str());
    qputenv("TOLVANE_FIXED_NOW", kFixedNowText);
    RegisterChildWindowKind(ChildKind::ckValidation, [] { return new ValidationWindow; });
    main_ = uitest::StartReportMainWindow();
    QVERIFY(Stations && Stations->Count() == 1);
  }
  void cleanupTestCase() {
    CloseAll();
    main_.reset();
    RegisterChildWindowKind(ChildKind::ckValidation, {});
    SetMessageBoxHook({});
    qunsetenv("TOLVANE_FIXED_NOW");
    SetSettingsFileName("");
  }
  void cleanup() { CloseAll(); }

  // The main window offers the command and its toolbar button.
  void mainWindowOffersValidation() {
    main_->UpdateMainToolbar();
    QVERIFY(main_->Action("ActionValidateNew")->isVisible());
  }

  // "Validate Log" from the main window: the picker in its validation mode,
  // then the chosen day is loaded and checked.
  void newValidationFromThePicker() {
    QString caption;
    tolvane::uitest::OnNextModal([&caption](QWidget* modal) {
      auto* picker = qobject_cast<StationDatePicker*>(modal);
      if (!picker) return;
      caption = picker->windowTitle();
      if (!picker->FirstScanDone()) picker->RunScan(true);
      picker->SetDate(kDemoDay - 2);
      picker->btnOkClick();
    });
    main_->Action("ActionValidateNew")->trigger();
    QCOMPARE(caption, QString("VALIDATE LOG - Select Station and Log Date"));
    auto* w = qobject_cast<ValidationWindow*>(main_->ActiveChild());
    QVERIFY(w);
    QCOMPARE(w->Check().LogDate, kDemoDay - 2);
    QVERIFY(w->HasReport());
    QCOMPARE(w->windowTitle(), QString("Validate: WTLV-FM Demo Friday Mar 06, 2026"));
    // A cancelled picker leaves the window as it was.
    tolvane::uitest::OnNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    w->ActionOpen();
    QCOMPARE(w->Check().LogDate, kDemoDay - 2);
  }

  // "Errors:" counts every row, "Displayed:" the rows of the view; a cart
  // filter matching none of the carts empties the view, not the count.
  void statusBarCountsOfAViewShowingPart() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    const std::vector<ValidationRow>& rows = w->Check().Rows;
    int dates = 0;
    for (const ValidationRow& r : rows) dates += r.Problem() == kProblemDate ? 1 : 0;
    QVERIFY(dates > 0 && dates < static_cast<int>(rows.size()));
    w->SetView(rvDateOnly);
    QCOMPARE(main_->StatusPanel(2)->text(),
             QString("Errors: %1").arg(static_cast<int>(rows.size())));
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Displayed: %1").arg(dates));
    QCOMPARE(main_->StatusPanel(0)->text(), QString("Validation complete."));
    QCOMPARE(w->Table()->RowsModel()->RowCount(), dates);

    // "PSAs and Jingles" (S###, J###): the demo's problems are commercials.
    const int psa = w->CartFilterCombo()->findText("PSAs and Jingles");
    QVERIFY(psa > 0);
    w->SelectCartFilter(psa);
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Displayed: 0"));
    QCOMPARE(main_->StatusPanel(2)->text(),
             QString("Errors: %1").arg(static_cast<int>(rows.size())));
    QCOMPARE(w->View(), rvDateOnly);  // the view stays
    w->SelectCartFilter(0);
    QCOMPARE(main_->StatusPanel(3)->text(), QString("Displayed: %1").arg(dates));
  }

  // Choosing a tolerance asks only when the value changes; "No" keeps the
  // rows, "Yes" validates again with the new length check.
  void toleranceQuestionOnlyOnAChange() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    const int stored = w->Tolerance();
    QCOMPARE(stored, 5);  // the demo's "General"/"LengthCheck"
    QVERIFY(w->ToleranceAction(5)->isChecked());
    {
      MessageScript script({mrNo});
      w->SetTolerance(stored);
      QVERIFY(script.Requests().empty());
      w->ToleranceAction(30)->trigger();
      QCOMPARE(script.Texts(), std::vector<std::string>{"Do you want to re-validate?"});
      QCOMPARE(script.Requests()[0].Kind, mtConfirmation);
      QCOMPARE(w->Check().Stats.LengthCheck, std::string("5 seconds (+/-)"));  // not re-run
      QVERIFY(w->ToleranceAction(30)->isChecked());
      w->ToleranceAction(30)->trigger();  // the same value again: no question
      QCOMPARE(script.Requests().size(), size_t(1));
    }
    IniFile ini(ini_);
    QCOMPARE(ReadInt(ini, keys::LengthCheck), 30);
    {
      MessageScript script({mrYes});
      w->SetTolerance(0);
      QCOMPARE(script.Requests().size(), size_t(1));
      QCOMPARE(w->Check().Stats.LengthCheck, std::string("None"));
      for (const ValidationRow& r : w->Check().Rows) QVERIFY(r.Problem() != kProblemLength);
    }
    MessageScript quiet({mrNo});
    w->SetTolerance(stored);
  }

  // The saved report equals the command-line tool's bytes for the same day,
  // view and cart filter.
  void savedReportEqualsTheCommandLineTool() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    struct Case {
      ValidationView View;
      const char* Filter;  // "" = all carts
    } cases[] = {{rvDefault, ""}, {rvDateOnly, ""}, {rvGroupByEType, ""},
                 {rvGroupByCart, "Commercials"}, {rvLengthOnly, "Commercials"}};
    for (const Case& c : cases) {
      w->SetView(c.View);
      w->SelectCartFilter(*c.Filter ? w->CartFilterCombo()->findText(c.Filter) : 0);
      std::vector<std::string> extra = {"--view", ValidationViewName(c.View)};
      if (*c.Filter) {
        extra.push_back("--cart-filter");
        extra.push_back(c.Filter);
      }
      const std::string cli =
          Cli(extra, JoinPath(home_->path().toStdString(), "cli.txt"));
      const std::string mine = Saved(*w, "window.txt");
      QVERIFY(!cli.empty());
      QCOMPARE(mine, cli);
    }
  }

  // After a descending sort on Time the file lists the rows in the reverse
  // of the view's order, so ascending; the default sort gives the opposite.
  void savedFileFollowsADescendingSort() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    w->SetView(rvDefault);
    const std::string ascending = Saved(*w, "asc.txt");
    w->SortByColumn(vcLogTime, false);  // the view's own column: now descending
    QCOMPARE(w->Sort(), (SortKeys{{vcLogTime, true}}));
    const auto shown = TableRows(*w);
    QVERIFY(shown.size() > 2);
    QVERIFY(shown.front().first > shown.back().first);
    const std::string descending = Saved(*w, "desc.txt");
    // The Time column of the row lines, which follow the heading and a rule.
    const auto lines = [](const std::string& text) {
      std::vector<std::string> times;
      const std::size_t heading = text.find("\r\nProblem  Time");
      if (heading == std::string::npos) return times;
      const std::vector<std::string> all = SplitText(text.substr(heading + 2), '\n');
      for (std::size_t i = 2; i < all.size(); ++i) {
        if (all[i].size() > 14) times.push_back(all[i].substr(9, 5));
      }
      return times;
    };
    std::vector<std::string> expected;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) expected.push_back(it->first);
    QCOMPARE(lines(descending), expected);
    std::vector<std::string> reversed = lines(ascending);
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(lines(descending), reversed);
    // The heading shows the user's sort; a second click turns it back.
    QCOMPARE(w->Table()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    w->SortByColumn(vcLogTime, false);
    QCOMPARE(Saved(*w, "asc2.txt"), ascending);
  }

  // The strip counts exactly the rows the view shows, by the hour of their
  // log time and their problem; clicking an hour selects its first row.
  void stripCountsEqualTheRows() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    for (int v = 0; v < kValidationViewCount; ++v) {
      w->SetView(static_cast<ValidationView>(v));
      std::array<std::array<int, 3>, 24> counted{};
      for (const auto& [time, problem] : TableRows(*w)) {
        const int hour = std::stoi(time.substr(0, 2));
        const int series = problem == "Missing" ? 0 : problem == "Date" ? 1 : 2;
        ++counted[static_cast<std::size_t>(hour)][static_cast<std::size_t>(series)];
      }
      const DayStrip& strip = w->Strip()->Strip();
      for (int h = 0; h < 24; ++h) {
        for (int s = 0; s < 3; ++s) {
          QCOMPARE(strip.Counts[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)],
                   counted[static_cast<std::size_t>(h)][static_cast<std::size_t>(s)]);
        }
      }
    }
    w->SetView(rvDefault);
    const auto rows = TableRows(*w);
    const int hour = std::stoi(rows.back().first.substr(0, 2));
    emit w->Strip()->HourClicked(hour);
    const int pos = w->Strip()->Strip().FirstShown[static_cast<std::size_t>(hour)];
    QCOMPARE(w->Table()->SelectedPositions(), std::vector<int>{pos});
    QCOMPARE(FromQ(w->Table()->currentIndex().siblingAtColumn(vcLogTime).data().toString())
                 .substr(0, 2),
             rows.back().first.substr(0, 2));
  }

  // Grouped views: one group row per problem with its count, collapsible.
  void groupRowsShowTheirCounts() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    w->SetView(rvGroupByEType);
    GroupedRowsModel* m = w->Table()->RowsModel();
    QVERIFY(m->Grouped());
    int total = 0;
    for (int g = 0; g < m->rowCount(); ++g) {
      const QModelIndex group = m->index(g, 0);
      const int n = m->rowCount(group);
      total += n;
      QVERIFY(group.data().toString().endsWith(QString("(%1 row%2)").arg(n).arg(n == 1 ? "" : "s")));
      QVERIFY(w->Table()->isExpanded(group));
    }
    QCOMPARE(total, static_cast<int>(w->Check().Rows.size()));
    w->Table()->collapseAll();
    QVERIFY(!w->Table()->isExpanded(m->index(0, 0)));
    w->SetView(rvDefault);
    QVERIFY(!w->Table()->RowsModel()->Grouped());
  }

  // Each view keeps its own column widths, stored in its section on close;
  // "Reset Display Defaults" erases those sections.
  void columnWidthsPerView() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    w->SetView(rvDateOnly);
    w->Table()->header()->resizeSection(vcDesc, 333);
    w->SetView(rvMissingOnly);
    QVERIFY(w->Table()->header()->sectionSize(vcDesc) != 333);
    w->SetView(rvDateOnly);
    QCOMPARE(w->Table()->header()->sectionSize(vcDesc), 333);
    w->SubWindow()->close();
    QCoreApplication::processEvents();
    {
      IniFile ini(ini_);
      QCOMPARE(ini.ReadInteger("ValidateColumns.rvDateOnly", "3", 0), 333);
      QVERIFY(ini.ReadInteger("ValidateColumns.rvDefault", "8", 0) > 0);
    }
    ValidationWindow* again = Open();
    QVERIFY(again);
    QCOMPARE(again->ViewColumnWidths(rvDateOnly)[vcDesc], 333);
    MessageScript script;
    again->ResetDisplayDefaults();
    SaveDisplaySettings = true;  // the reset keeps layouts from being written until restart
    IniFile ini(ini_);
    QCOMPARE(ini.ReadInteger("ValidateColumns.rvDateOnly", "3", 0), 0);
  }

  // Printing the view: the header lines of the printout and the page texts.
  void printsTheViewWithItsHeader() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    w->SetView(rvGroupByEType);
    w->SortByColumn(vcCartNo, false);
    w->SortByColumn(vcCartNo, false);
    const ReportPrintJob job = w->PrintJob(true, false);
    QCOMPARE(job.Header.size(), size_t(4));
    QCOMPARE(job.Header[0].Centre,
             std::string("Log Validatation Report: Sunday Mar 08, 2026 for WTLV-FM Demo"));
    QVERIFY(job.Header[0].Bold);
    QCOMPARE(job.Header[1].Centre,
             std::string("[ Group by Error View - Sorted on Cart (Descending) ]"));
    QCOMPARE(job.Header[2].Centre, std::string("Cart Filter: --- (All Carts) ---"));
    QCOMPARE(job.Footer.size(), size_t(2));
    QCOMPARE(job.Footer[1].Left, w->Check().LogPath);
    QCOMPARE(job.Footer[1].Centre, std::string("Tolvane"));
    QCOMPARE(job.Footer[1].PagePrefix, std::string("Page: "));
    QCOMPARE(job.Strip.Total(), static_cast<int>(w->Check().Rows.size()));
    // Group rows lead their rows.
    QVERIFY(job.Rows.front().Group);
    QCOMPARE(static_cast<int>(job.Rows.size()),
             static_cast<int>(w->Check().Rows.size()) + w->Table()->RowsModel()->rowCount());

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(home_->filePath("validation.pdf"));
    QCOMPARE(w->PrintTo(printer, true, false), 1);
    QCOMPARE(main_->StatusPanel(0)->text(), QString("Report sent to printer."));
    QVERIFY(FileSizeOf(home_->filePath("validation.pdf").toStdString()) > 1000);
  }

  // A day whose inventory cannot be loaded is refused with the warning; the
  // day on show stays, and a tolerance change validates that day.
  void failedLoadKeepsTheDayOnShow() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    const std::vector<ValidationRow> before = w->Check().Rows;
    PickerStation broken = DemoStation();
    broken.InventoryFile = JoinPath(home_->path().toStdString(), "CMINV99.DAT");
    MessageScript script;
    QVERIFY(!w->ValidateDay(broken, kDemoDay - 1));
    QCOMPARE(script.Texts(),
             std::vector<std::string>{"Unable to load inventory: \r\n" + broken.InventoryFile});
    QCOMPARE(script.Requests()[0].Kind, mtWarning);
    QCOMPARE(w->Check().LogDate, kDemoDay);
    QCOMPARE(w->Check().Rows.size(), before.size());
    QCOMPARE(w->Table()->RowsModel()->RowCount(), static_cast<int>(before.size()));
  }

  // While the check runs, the window's commands that would start another
  // run are disabled and do nothing; closing waits for the end of the run.
  void aRunningCheckRefusesASecondRun() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    QPointer<ValidationWindow> alive(w);
    bool seen = false;
    bool printEnabled = true;
    bool toleranceEnabled = true;
    bool closed = true;
    QTimer::singleShot(0, w, [&] {
      seen = w->Running();
      printEnabled = w->PrintAction()->isEnabled();
      toleranceEnabled = w->ToleranceAction(10)->isEnabled();
      w->SetTolerance(10);  // ignored while running
      closed = w->close();
    });
    MessageScript script({mrYes});
    w->SetTolerance(20);  // asks, then runs; the timer fires inside the run
    QVERIFY(seen);
    QVERIFY(!printEnabled);
    QVERIFY(!toleranceEnabled);
    QVERIFY(!closed);
    QCOMPARE(script.Requests().size(), size_t(1));
    QCOMPARE(w->Tolerance(), 20);
    QCoreApplication::processEvents();
    QTRY_VERIFY(alive.isNull());  // it closed once the run was over
    MessageScript quiet({mrNo});
    ValidationWindow* again = Open();
    QVERIFY(again);
    again->SetTolerance(5);
  }

  // After the preferences were saved the cart filter lists the categories
  // anew and keeps the chosen one.
  void preferencesUpdateTheCartFilter() {
    ValidationWindow* w = Open();
    QVERIFY(w);
    w->SelectCartFilter(w->CartFilterCombo()->findText("Promos"));
    const std::string ini = ini_;
    AppShellHooks().RunPreferences = [ini](QWidget*) {
      CategoryList->Add({"Zulu Carts", clBlack, clWhite, "Z###"});
      std::string msg;
      return SaveCategoryInfo(ini, kCartMasksSection, msg);
    };
    main_->DoPrefs();
    AppShellHooks().RunPreferences = {};
    QVERIFY(w->CartFilterCombo()->findText("Zulu Carts") > 0);
    QCOMPARE(w->CartFilterCombo()->currentText(), QString("Promos"));
    QCOMPARE(w->Filter().Text(), std::string("Promos"));
    // Leave the demo's categories as they were.
    CategoryList->Delete(CategoryList->IndexOf("Zulu Carts"));
    std::string msg;
    QVERIFY(SaveCategoryInfo(ini_, kCartMasksSection, msg));
  }

  // Two windows for two days side by side keep their own rows.
  void windowsSideBySide() {
    ValidationWindow* a = Open(kDemoDay);
    ValidationWindow* b = Open(kDemoDay - 6);
    QVERIFY(a && b);
    QCOMPARE(a->Check().LogDate, kDemoDay);
    QCOMPARE(b->Check().LogDate, kDemoDay - 6);
    QCOMPARE(main_->Children().size(), size_t(2));
    QVERIFY(a->windowTitle().contains("Mar 08, 2026"));
    QVERIFY(b->windowTitle().contains("Mar 02, 2026"));
  }
};

int RunValidationWindowTests(int argc, char** argv) {
  ValidationWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "ValidationWindowTest.moc"
