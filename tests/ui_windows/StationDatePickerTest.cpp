// The station/date picker: the calendar's marks from the folder scan, the OK
// checks with their messages, Enter and double-click in the calendar, the
// search information and help while the picker is open.
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "UiTestSupport.h"
#include "files/ui/StationDatePicker.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "shell/ui/HelpWindow.h"
#include "shell/ui/ListWindow.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::OnNextModal;
using tolvane::uitest::MessageScript;

namespace {

// Walks every top-level widget and returns the first HelpWindow that is visible, or nullptr; a
// help window that exists but is hidden also gives nullptr, which is how the help test tells
// "closed" from "open".
HelpWindow* OpenHelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible()) return help;
  }
  return nullptr;
}

// Searches all descendant push buttons for one whose text equals `text` exactly and returns the
// first match, or nullptr when none matches.
QPushButton* ButtonOf(QWidget* window, const QString& text) {
  for (QPushButton* b : window->findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots in declaration order, with init before and cleanup after each
// one, so every slot starts with a fresh temporary folder, settings file and two-station list.
class StationDatePickerTest : public QObject {
  Q_OBJECT

 private:
  // Owned by the test: created in init and deleted in cleanup.
  test::TempDir* dir_ = nullptr;
  // The list handed to each picker by pointer; some slots clear it and add their own station.
  StationList stations_;

  void AddStation(const std::string& guid, const std::string& name, const std::string& number,
                  const std::string& folder, bool useInv = false, const std::string& inv = "") {
    // The third field is "W" + name, which the combo shows in brackets, e.g. "Alpha ( WAlpha )".
    stations_.Add({guid, name, "W" + name, number, folder, useInv, inv, "", "", false});
  }

  // A picker on the stations, shown and scanned.
  void Open(StationDatePicker& dlg, OpenMode mode, bool require, const std::string& guid = "") {
    // Every setting is made before show; QTRY_VERIFY then spins the event loop until the first
    // folder scan is done, so callers read marks and Scan() only after it.
    dlg.SetStations(&stations_);
    dlg.SetMode(mode);
    dlg.SetRequireFile(require);
    dlg.SetPreselectGUID(guid);
    dlg.show();
    QTRY_VERIFY(dlg.FirstScanDone());
  }

 private slots:
  void init() {
    dir_ = new test::TempDir;
    // Points the settings file into the temp folder; cleanup clears it before the folder is
    // deleted.
    SetSettingsFileName(dir_->File("Tolvane.ini"));
    // Alpha's folder gets three dated logs plus 999999S1.LOG, one .MOD companion for day 2, one
    // .ADT for day 4, and a .fmt that no mode counts; in omLog the scan holds the four .LOG files.
    for (const char* name : {"010224S1.LOG", "010224S1.MOD", "010324S1.LOG", "010424S1.LOG",
                             "010424S1.ADT", "Template.fmt", "999999S1.LOG"})
      test::WriteBytes(dir_->File(name), "x");
    stations_.Clear();
    AddStation("{00000000-0000-0000-0000-0000000000A1}", "Alpha", "1", dir_->Path());
    // Bravo's folder "missing" is never created, so every scan of Bravo comes back empty.
    AddStation("{00000000-0000-0000-0000-0000000000B2}", "Bravo", "7", dir_->File("missing"));
  }
  void cleanup() {
    SetSettingsFileName("");
    delete dir_;
  }

  // Each case reads one January day's marks in one mode: in omLog day 2 carries "LOG" with
  // companion "MOD"; in omLogAudit day 3 has a log but no audit, so Check is false, while day 4
  // has both.
  void calendarMarksByMode() {
    struct Case {
      OpenMode Mode;
      int Day;
      const char* Label;
      const char* Companion;
      bool Check;
    } cases[] = {
        {omLog, 2, "LOG", "MOD", true},       {omLog, 3, "LOG", "", true},
        {omAudit, 4, "ADT", "", true},        {omLogInventory, 2, "LOG", "", true},
        {omLogAudit, 3, "LOG", "", false},    {omLogAudit, 4, "LOG", "ADT", true},
    };
    for (const Case& c : cases) {
      StationDatePicker dlg;
      // Jan 10 opens the calendar on January 2024, the page the marks are read from.
      dlg.SetDate(EncodeDate(2024, 1, 10));
      Open(dlg, c.Mode, false);
      const DayMarks m = dlg.Calendar()->MarksOf(QDate(2024, 1, c.Day));
      QCOMPARE(QString::fromStdString(m.Label), QString(c.Label));
      QCOMPARE(QString::fromStdString(m.CompanionLabel), QString(c.Companion));
      QCOMPARE(m.Check, c.Check);
      // Unscanned days, and days of other months shown greyed, carry nothing.
      QVERIFY(!dlg.Calendar()->HasMarks(QDate(2024, 1, 5)));
      // On the February page the January days are greyed days of another month, and HasMarks
      // reports nothing for them.
      dlg.Calendar()->setCurrentPage(2024, 2);
      QVERIFY(!dlg.Calendar()->HasMarks(QDate(2024, 1, c.Day)));
    }
  }

  // Preselecting Bravo's GUID picks index 1 and scans its empty folder without a warning;
  // switching to Alpha and back rescans each time.
  void preselectsAndRescansOnStationChange() {
    MessageScript script;
    StationDatePicker dlg;
    Open(dlg, omLog, false, "{00000000-0000-0000-0000-0000000000B2}");
    QCOMPARE(dlg.StationIndex(), 1);
    QCOMPARE(dlg.StationCombo()->itemText(0), QString("Alpha ( WAlpha )"));
    QVERIFY(dlg.Scan().empty());
    QVERIFY(script.Requests().empty());  // the first scan warns of nothing
    dlg.StationCombo()->setCurrentIndex(0);
    QCOMPARE(dlg.Scan().size(), size_t(4));  // 999999S1.LOG counts, with date 0
    dlg.StationCombo()->setCurrentIndex(1);
    // Only the rescan of Bravo warns, once, with the station's display name in the text.
    QCOMPARE(script.Requests().size(), size_t(1));
    QCOMPARE(script.Requests()[0].Kind, mtWarning);
    QCOMPARE(script.Requests()[0].Text,
             std::string("No log files were found for Bravo ( WBravo ).\r\nIf log files are on a "
                         "network drive, make sure you are logged in."));
  }

  // With Require off, day 9 (no file) is accepted. The refusal texts differ by mode: omLog and
  // omAudit print four-digit years, omLogAudit two-digit ones, and omLogInventory stops because
  // Alpha has no inventory.
  void okChecksKeepTheWindowOpen() {
    struct Case {
      OpenMode Mode;
      bool Require;
      int Day;
      const char* Message;  // "" = accepted
    } cases[] = {
        {omLog, false, 9, ""},
        {omLog, true, 9, "There is no log for 01/09/2024.\r\nSelect another date."},
        {omAudit, true, 2, "There is no audit for 01/02/2024.\r\nSelect another date."},
        {omLogAudit, true, 3, "No audit file exists for 01/03/24"},
        {omLogAudit, true, 9, "There is no log for 01/09/24"},
        {omLogAudit, true, 4, ""},
        {omLogInventory, true, 2, "There is no inventory defined for station Alpha"},
    };
    for (const Case& c : cases) {
      MessageScript script;
      StationDatePicker dlg;
      dlg.SetDate(EncodeDate(2024, 1, c.Day));
      Open(dlg, c.Mode, c.Require);
      dlg.btnOkClick();
      if (*c.Message == 0) {
        QVERIFY(script.Requests().empty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.SelectedDate(), EncodeDate(2024, 1, c.Day));
      } else {
        QCOMPARE(script.Requests().size(), size_t(1));
        QCOMPARE(script.Requests()[0].Text, std::string(c.Message));
        // A refused OK shows its message and leaves the picker open rather than rejecting it.
        QVERIFY(dlg.isVisible());
      }
    }
  }

  void noStationAndMissingInventory() {
    // One script spans both parts; Clear drops the first part's requests while its hook stays
    // installed.
    MessageScript script;
    {
      StationList none;
      StationDatePicker dlg;
      dlg.SetStations(&none);
      dlg.show();
      QTRY_VERIFY(dlg.FirstScanDone());
      dlg.btnOkClick();
      QCOMPARE(script.Texts(), std::vector<std::string>{"You must select a station."});
      QCOMPARE(script.Requests()[0].Kind, mtInformation);
      // With no station the search information gives the same information message as OK.
      dlg.ShowSearchInfo();
      QCOMPARE(script.Texts().back(), std::string("You must select a station."));
    }
    script.Clear();
    stations_.Clear();
    AddStation("{00000000-0000-0000-0000-0000000000C3}", "Inv", "1", dir_->Path(), true,
               dir_->File("CMINV01.DAT"));
    StationDatePicker dlg;
    dlg.SetDate(EncodeDate(2024, 1, 2));
    Open(dlg, omLogInventory, true);
    dlg.btnOkClick();
    QCOMPARE(script.Texts(),
             std::vector<std::string>{"The inventory file " + dir_->File("CMINV01.DAT") +
                                      " does not exist."});
    QCOMPARE(script.Requests()[0].Kind, mtWarning);
    // Writing the inventory between two clicks shows that OK looks for the file on each click, not
    // only at the scan.
    test::WriteBytes(dir_->File("CMINV01.DAT"), "x");
    dlg.btnOkClick();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
  }

  // The open commands refuse a day whose file is plainly of another kind; the
  // new-log and save-as pickers, which write the file, do not look at it.
  void okRefusesAFileOfAnotherKindWhenItOpensTheDay() {
    // Bytes that the picker's check reads as an audit file, per the expected message.
    const std::string audit = std::string(17, '\0') + std::string(6, '\xFF');
    const std::string log = "I" + std::string(66, ' ') + "\r\nL0600NOTE" + std::string(58, ' ') + "\r\n";
    struct Case {
      const char* what;
      OpenLogCall call;
      std::string logBytes;
      std::string message;  // "" = accepted
    };
    const std::vector<Case> cases = {
        {"open log, an audit named as the log", kPickEditLog, audit,
         "The file " + dir_->File("010224S1.LOG") + " is not a station log: it reads as an audit file."},
        {"open log, a damaged log", kPickEditLog, log + "garbage\r\n", ""},
        {"new log over whatever is there", kPickNewLog, audit, ""},
        {"validate, an audit named as the log", kPickValidateLog, audit, "is not a station log"},
    };
    for (const Case& c : cases) {
      test::WriteBytes(dir_->File("010224S1.LOG"), c.logBytes);
      // Alpha uses an inventory file that exists, so a call that needs an inventory gets past that
      // check to the log test.
      test::WriteBytes(dir_->File("CMINV01.DAT"), std::string(55, '\0'));
      stations_.Clear();
      AddStation("{00000000-0000-0000-0000-0000000000A1}", "Alpha", "1", dir_->Path(), true,
                 dir_->File("CMINV01.DAT"));
      MessageScript script;
      StationDatePicker dlg;
      // Setup takes the call's caption and settings; Open then sets the same mode and RequireFile
      // again from the call.
      dlg.Setup(c.call);
      dlg.SetDate(EncodeDate(2024, 1, 2));
      Open(dlg, c.call.Mode, c.call.RequireFile);
      dlg.btnOkClick();
      if (c.message.empty()) {
        QVERIFY2(script.Requests().empty(), c.what);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
      } else {
        QCOMPARE(script.Requests().size(), size_t(1));
        // A substring match, so the validate case need not spell out the path.
        QVERIFY2(script.Requests()[0].Text.find(c.message) != std::string::npos, c.what);
        QCOMPARE(script.Requests()[0].Kind, mtWarning);
        QVERIFY(dlg.isVisible());
      }
    }
  }

  void doubleClickAcceptsOnlyWhenEnabled() {
    for (bool enabled : {false, true}) {
      MessageScript script;
      StationDatePicker dlg;
      dlg.SetDate(EncodeDate(2024, 1, 2));
      dlg.SetDoubleClick(enabled);
      Open(dlg, omLog, true);
      // The activated signal is emitted by hand instead of a mouse double-click; with the flag off
      // the picker stays open and its result is not Accepted.
      emit dlg.Calendar()->activated(QDate(2024, 1, 2));
      QCOMPARE(dlg.result() == QDialog::Accepted, enabled);
      QCOMPARE(dlg.isVisible(), !enabled);
    }
  }

  // Enter in the calendar is the default button OK, whatever the double-click
  // flag says: it runs OK's checks. A double-click on a day follows the flag.
  void enterInTheCalendarIsOk() {
    const struct {
      bool DoubleClick;
      int Day;
      const char* Message;  // "" = accepted
    } cases[] = {
        {false, 2, ""},
        {true, 3, ""},
        {false, 9, "There is no log for 01/09/2024.\r\nSelect another date."},
    };
    for (const auto& c : cases) {
      MessageScript script;
      StationDatePicker dlg;
      dlg.SetDate(EncodeDate(2024, 1, c.Day));
      dlg.SetDoubleClick(c.DoubleClick);
      Open(dlg, omLog, true);
      // The calendar's inner table view takes the key, so it is found and focused first.
      auto* view = dlg.Calendar()->findChild<QTableView*>();
      QVERIFY(view != nullptr);
      view->setFocus();
      QTest::keyClick(view, Qt::Key_Return);
      if (*c.Message == 0) {
        QVERIFY(script.Requests().empty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
      } else {
        QCOMPARE(script.Texts(), std::vector<std::string>{c.Message});
        QVERIFY(dlg.isVisible());
      }
    }
    for (bool enabled : {false, true}) {
      StationDatePicker dlg;
      dlg.SetDate(EncodeDate(2024, 1, 10));
      dlg.SetDoubleClick(enabled);
      Open(dlg, omLog, false);
      auto* view = dlg.Calendar()->findChild<QTableView*>();
      // The viewport's centre lands on a day cell of January 2024; with Require off any day passes
      // OK's checks.
      const QPoint day = view->viewport()->rect().center();
      // The first click selects the day, the second press is the double-click.
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, day);
      QVERIFY(dlg.isVisible());
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, day);
      QCOMPARE(dlg.result() == QDialog::Accepted, enabled);
      QCOMPARE(dlg.isVisible(), !enabled);
    }
  }

  // The search information is the list window, captioned "Information".
  void searchInformationList() {
    StationDatePicker dlg;
    dlg.Setup(kPickReconcile);
    Open(dlg, omLogAudit, true);
    QStringList lines;
    QString caption;
    // The callback runs inside ShowSearchInfo's modal loop, so caption and lines are filled before
    // it returns; passing &dlg skips the picker itself should it be the active modal widget.
    OnNextModal([&](QWidget* w) {
      caption = w->windowTitle();
      if (auto* list = w->findChild<QListWidget*>()) {
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
      }
      w->close();
    }, &dlg);
    dlg.ShowSearchInfo();
    QCOMPARE(caption, QString("Information"));
    QVERIFY(lines.size() > 4);
    QCOMPARE(lines[0], QString("4 log files for Alpha ( WAlpha )"));
    QCOMPARE(lines[2], QString("Date\tAdt File"));
  }

  // With the help window open, the Help button of the modal picker shows it
  // where it takes clicks; it stays open after the picker closes.
  void helpIsUsableOverThePicker() {
    QWidget main;
    main.show();
    // The help window is parented to main, not to the picker that opens later.
    ShowHelpTopic(&main, 0);
    QPointer<HelpWindow> help = OpenHelpWindow();
    QVERIFY(help);
    QCOMPARE(help->parentWidget(), &main);

    StationList none;
    StationDatePicker dlg(&main);
    dlg.SetStations(&none);
    dlg.Setup(kPickEditLog);
    bool shownOverPicker = false;
    bool closedByClick = false;
    // No widget is excluded, so the callback runs on the picker's own exec.
    OnNextModal([&](QWidget*) {
      dlg.HelpButton()->click();
      help = OpenHelpWindow();
      shownOverPicker = help && help->isVisible();
      if (help) {
        // A click through the window system, as the user's: a window that a
        // modal dialog blocks does not receive it.
        QPushButton* close = ButtonOf(help, "Close");
        // Clicking the QWindow handle goes through the window system, where modality blocking
        // applies; the Close button's centre is mapped into help-window coordinates.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                          close->mapTo(help, close->rect().center()));
        closedByClick = !help || !help->isVisible();
      }
      // A second Help click shows the window again, so it is still open after the picker is
      // rejected.
      dlg.HelpButton()->click();
      dlg.reject();
    });
    // exec blocks until the callback's reject ends the modal loop.
    dlg.exec();
    QVERIFY(shownOverPicker);
    QVERIFY(closedByClick);
    help = OpenHelpWindow();
    QVERIFY(help);
    QCOMPARE(help->parentWidget(), &main);
    delete help;
  }

  void captionAndHelpFromTheCaller() {
    StationDatePicker dlg;
    QCOMPARE(dlg.windowTitle(), QString("Select Station and Log Date"));
    QVERIFY(!dlg.HelpButton()->isEnabled());
    // Setup sets the caption and Help's enabled state; kPickValidateLog disables Help again after
    // kPickReconcile enabled it.
    dlg.Setup(kPickReconcile);
    QCOMPARE(dlg.windowTitle(), QString("Log Reconcile - Select Station and Date"));
    QVERIFY(dlg.HelpButton()->isEnabled());
    dlg.Setup(kPickValidateLog);
    QVERIFY(!dlg.HelpButton()->isEnabled());
  }
};

// Entry point for this test object; returns QTest::qExec's status, zero when every slot passed.
int RunOpenLogTests(int argc, char** argv) {
  StationDatePickerTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "StationDatePickerTest.moc"
