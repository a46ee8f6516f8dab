// Searching and jumping in log editor windows over small hand-built logs:
// "Find" and "Find Again" through the one search dialog shared by every
// window, the dialog's limits and checks, the jump to a time, the
// directive and open avail keys, the hour jump's scrolling, and the
// "LogSearchDlg" settings.
#include <QAction>
#include <cstdio>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogSearch.h"
#include "logeditor/ui/JumpToTimeDialog.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogSearchCommands.h"
#include "logeditor/ui/LogSearchDialog.h"
#include "logeditor/ui/LogTableModel.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "shell/ShellState.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;
namespace fx = tolvane::test;

namespace {

// Two logs with "acme" in their descriptions at different places.
std::vector<std::string> FirstLog() {
  return {fx::Hdr(), fx::Dir("LR", "0600", "MORNING BREAK"),
          fx::Spot("0600", ":01", "C100", "ACME AUTO"), fx::Spot("0600", ":02", "C200", "BAKERY"),
          fx::Spot("0610", ":01", "C300", "ACME FOODS")};
}
std::vector<std::string> SecondLog() {
  return {fx::Hdr(), fx::Note("0700"), fx::Spot("0700", ":01", "C400", "ACME ONE"),
          fx::Note("0701"), fx::Note("0702"), fx::Spot("0705", ":01", "C500", "ACME TWO")};
}

// Directives at 2, 5 (an execute function) and 8; open avails at 3 and 6.
std::vector<std::string> KindsLog() {
  return {fx::Hdr(),           fx::Note("0600"),          fx::Dir("LR", "0600"),
          fx::Avail("0600", ":01"), fx::Spot("0600", ":02", "C100"), fx::Xf("0610"),
          fx::Avail("0610", ":01"), fx::Note("0620"),          fx::Dir("LS", "0630"),
          fx::Note("0640")};
}

// Ten notes in every hour but 7, and one directive late in the day.
std::vector<std::string> DayLog() {
  std::vector<std::string> lines{fx::Hdr()};
  for (int h = 0; h < 24; ++h) {
    if (h == 7) continue;
    char hh[3];
    std::snprintf(hh, sizeof hh, "%02d", h);
    for (int m = 0; m < 10; ++m) {
      lines.push_back(fx::Note(std::string(hh) + "0" + std::to_string(m), "NOTE"));
    }
    if (h == 22) lines.push_back(fx::Dir("LR", "2209"));
  }
  return lines;
}

// A double click on line `line` of `list`, as the user makes it.
void DoubleClick(QListWidget* list, int line) {
  list->scrollToItem(list->item(line));
  const QPoint at = list->visualItemRect(list->item(line)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QPushButton* Button(QWidget* dlg, const char* name) {
  return dlg->findChild<QPushButton*>(name);
}

}  // namespace

class LogSearchWindowTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;

  // An editor window holding `lines` as a valid, unchanged log, on its first item.
  LogEditorWindow* Open(const std::vector<std::string>& lines) {
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
    w->Editor().Session.LogIsValid = true;
    w->Editor().Replace(fx::Recs(lines), true);
    w->SetCurrentRecord(1);
    w->Search()->UpdateActions();
    return w;
  }

  void CloseAll() { demo_.CloseAll(); }

  QString FirstPanel() const { return demo_.Main().StatusPanel(0)->text(); }

  // "Find" with the description `text` typed into the dialog and Enter.
  void FindDescription(LogEditorWindow* w, const QString& text) {
    uitest::OnNextModal([text](QWidget* dlg) {
      auto* search = qobject_cast<LogSearchDialog*>(dlg);
      QVERIFY(search);
      QCOMPARE(search->windowTitle(), QString("Search Log"));
      search->DescriptionButton()->click();
      search->TextField()->clear();
      QTest::keyClicks(search->TextField(), text);
      QTest::keyClick(search->TextField(), Qt::Key_Return);
    });
    QVERIFY(w->Search()->FindAction()->isEnabled());
    w->Search()->FindAction()->trigger();
  }

  // F2 in the table, answered with `secs` and OK (or Cancel).
  void JumpTo(LogEditorWindow* w, int secs, bool ok = true) {
    uitest::OnNextModal([secs, ok](QWidget* dlg) {
      auto* jump = qobject_cast<JumpToTimeDialog*>(dlg);
      QVERIFY(jump);
      QCOMPARE(jump->windowTitle(), QString("Jump to Time"));
      jump->SetSeconds(secs);
      QPushButton* b = Button(jump, ok ? "btnOK" : "btnCancel");
      QVERIFY(b);
      b->click();
    });
    QTest::keyClick(w->Table(), Qt::Key_F2);
  }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message), message.c_str());
  }

  void cleanupTestCase() {
    demo_.Stop();
    SharedLogSearch() = LogSearchState{};
  }

  void init() { SharedLogSearch() = LogSearchState{}; }
  void cleanup() { CloseAll(); }

  // "Find" in one window, "Find Again" in another continues after that
  // hit's index; a miss only reports in the status panel and leaves the
  // current row and the last hit where they were.
  void findThenFindAgainAcrossWindows() {
    LogEditorWindow* a = Open(FirstLog());
    LogEditorWindow* b = Open(SecondLog());
    QVERIFY(!b->Search()->FindAgainAction()->isEnabled());  // nothing confirmed yet

    demo_.Main().StatusPanel(0)->setText("before");
    FindDescription(a, "acme");
    QCOMPARE(a->CurrentRecord(), 2);
    QCOMPARE(SharedLogSearch().LastFound, 2);
    QCOMPARE(SharedLogSearch().Confirmed, std::string("acme"));
    QCOMPARE(FirstPanel(), QString());

    // The other window learnt of the confirmed text; it skips its own first
    // hit (record 2), which is not after record 2.
    QVERIFY(b->Search()->FindAgainAction()->isEnabled());
    b->Search()->FindAgainAction()->trigger();
    QCOMPARE(b->CurrentRecord(), 5);
    QCOMPARE(SharedLogSearch().LastFound, 5);

    a->Search()->FindAgainAction()->trigger();  // nothing after record 5 in the first log
    QCOMPARE(a->CurrentRecord(), 2);
    QCOMPARE(SharedLogSearch().LastFound, 5);
    QCOMPARE(FirstPanel(), QString("\"acme\" not found."));

    // "Find" starts over at the top, whatever the last hit.
    FindDescription(a, "ACME FOODS");
    QCOMPARE(a->CurrentRecord(), 4);
    QCOMPARE(SharedLogSearch().LastFound, 4);
    QCOMPARE(FirstPanel(), QString());

    // A cancelled "Find" changes nothing.
    uitest::OnNextModal([](QWidget* dlg) {
      auto* search = qobject_cast<LogSearchDialog*>(dlg);
      QVERIFY(search);
      search->reject();
    });
    a->SetCurrentRecord(1);
    a->Search()->FindAction()->trigger();
    QCOMPARE(a->CurrentRecord(), 1);
    QCOMPARE(SharedLogSearch().LastFound, 4);
  }

  // Every window uses the same dialog.
  void oneDialogForAllWindows() {
    LogEditorWindow* a = Open(FirstLog());
    LogEditorWindow* b = Open(SecondLog());
    QList<QWidget*> seen;
    for (LogEditorWindow* w : {a, b}) {
      uitest::OnNextModal([&seen](QWidget* dlg) {
        seen.push_back(dlg);
        qobject_cast<QDialog*>(dlg)->reject();
      });
      w->Search()->FindAction()->trigger();
    }
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0], seen[1]);
    QCOMPARE(seen[0], static_cast<QWidget*>(&SharedLogSearchDialog()));
  }

  // The text's length limit follows the type; Enter closes only with text;
  // OK takes the text, then its checks hold the dialog open.
  void dialogLimitsAndChecks() {
    LogSearchState s;
    s.Type = kSearchCart;
    LogSearchDialog dlg(s);
    dlg.show();
    QLineEdit* field = dlg.TextField();
    struct Case {
      QRadioButton* type;
      QString typed;
      QString kept;
    };
    const QString longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
    for (const Case& c : {Case{dlg.CartButton(), "ABCDEFG", "ABCD"},
                          Case{dlg.DescriptionButton(), longText, longText.left(25)}}) {
      c.type->click();
      field->clear();
      QTest::keyClicks(field, c.typed);
      QCOMPARE(field->text(), c.kept);
      QCOMPARE(s.FieldText, FromQ(c.kept));
    }
    // Going back to cart numbers cuts the text to their limit.
    dlg.CartButton()->click();
    QCOMPARE(s.Type, kSearchCart);
    QCOMPARE(s.FieldText, std::string("ABCD"));

    MessageScript boxes;
    field->clear();
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(dlg.isVisible());
    QVERIFY(boxes.Texts().empty());

    s.Confirmed = "OLD";
    Button(&dlg, "btnOK")->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(boxes.Texts(), std::vector<std::string>{"You must enter search text."});
    QCOMPARE(s.Confirmed, std::string());  // taken before the checks

    s.Type = kSearchNone;
    dlg.ShowState();
    QVERIFY(!dlg.CartButton()->isChecked() && !dlg.DescriptionButton()->isChecked());
    QTest::keyClicks(field, "C1");
    Button(&dlg, "btnOK")->click();
    QVERIFY(dlg.isVisible());
    QCOMPARE(boxes.Texts().back(), std::string("You must select a search type."));
    QCOMPARE(s.Confirmed, std::string("C1"));

    dlg.CartButton()->click();
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(boxes.Texts().size(), std::size_t(2));
  }

  // "Find Again" with an empty text field does nothing, even with a
  // confirmed text.
  void findAgainWithEmptyFieldDoesNothing() {
    LogEditorWindow* a = Open(FirstLog());
    LogSearchState& s = SharedLogSearch();
    s.Type = kSearchDescription;
    s.Confirmed = "ACME";
    s.FieldText.clear();
    s.LastFound = 1;
    a->Search()->UpdateActions();
    QVERIFY(a->Search()->FindAgainAction()->isEnabled());
    demo_.Main().StatusPanel(0)->setText("before");
    a->Search()->FindAgainAction()->trigger();
    QCOMPARE(a->CurrentRecord(), 1);
    QCOMPARE(s.LastFound, 1);
    QCOMPARE(FirstPanel(), QString("before"));
    s.FieldText = "X";  // any text in the field: the confirmed text is searched
    a->Search()->FindAgainAction()->trigger();
    QCOMPARE(a->CurrentRecord(), 2);
  }

  // F2: the first item at or after the entered time; past the last item
  // or cancelled, nothing moves.
  void jumpToTime() {
    LogEditorWindow* w = Open({fx::Hdr(), fx::Note("0900"), fx::Spot("1015", ":01", "C100"),
                               fx::Spot("1045", ":01", "C200"), fx::Note("1100")});
    struct Case {
      int from;
      int secs;
      bool ok;
      int expected;
    };
    const Case cases[] = {
        {1, 10 * 3600 + 30 * 60, true, 3},  // between 10:15 and 10:45
        {4, 9 * 3600, true, 1},             // exactly on an item
        {2, 11 * 3600 + 60, true, 2},       // past the last item
        {1, 10 * 3600 + 30 * 60, false, 1}, // cancelled
    };
    for (const Case& c : cases) {
      w->SetCurrentRecord(c.from);
      JumpTo(w, c.secs, c.ok);
      QCOMPARE(w->CurrentRecord(), c.expected);
    }
  }

  // F4 / Shift+F4 and F8 / Shift+F8 step to the next or previous directive
  // or open avail, without wrapping; other modifiers do nothing. The first
  // column becomes current.
  void directiveAndAvailKeys() {
    LogEditorWindow* w = Open(KindsLog());
    struct Case {
      int from;
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      int expected;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Case cases[] = {
        {1, Qt::Key_F4, none, 2},
        {2, Qt::Key_F4, none, 5},   // an execute function is a directive too
        {8, Qt::Key_F4, none, 8},   // the last directive
        {9, Qt::Key_F4, none, 9},
        {2, Qt::Key_F4, shift, 2},  // the first directive
        {9, Qt::Key_F4, shift, 8},
        {1, Qt::Key_F8, none, 3},
        {6, Qt::Key_F8, none, 6},   // the last open avail
        {3, Qt::Key_F8, shift, 3},  // the first open avail
        {9, Qt::Key_F8, shift, 6},
        {1, Qt::Key_F8, Qt::ControlModifier, 1},
        {9, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier, 9},
        {1, Qt::Key_F8, Qt::AltModifier, 1},
    };
    for (const Case& c : cases) {
      w->SetCurrentRecord(c.from);
      const QModelIndex start = w->Table()->currentIndex();
      w->Table()->setCurrentIndex(start.sibling(start.row(), 3));
      QTest::keyClick(w->Table(), c.key, c.mods);
      QCOMPARE(w->CurrentRecord(), c.expected);
      QCOMPARE(w->Table()->currentIndex().column(), c.expected == c.from ? 3 : 0);
    }
  }

  // Without items or without a valid log nothing searches or jumps.
  void nothingWithoutAValidLog() {
    LogEditorWindow* empty = Open({fx::Hdr()});
    SharedLogSearch().Confirmed = "ACME";
    empty->Search()->UpdateActions();
    QVERIFY(!empty->Search()->FindAction()->isEnabled());
    QVERIFY(!empty->Search()->FindAgainAction()->isEnabled());

    LogEditorWindow* w = Open(KindsLog());
    w->Search()->UpdateActions();
    QVERIFY(w->Search()->FindAction()->isEnabled());
    QVERIFY(w->Search()->FindAgainAction()->isEnabled());
    w->Editor().Session.LogIsValid = false;
    w->Search()->UpdateActions();
    QVERIFY(!w->Search()->FindAction()->isEnabled());
    for (Qt::Key key : {Qt::Key_F4, Qt::Key_F8}) {
      QTest::keyClick(w->Table(), key);
      QCOMPARE(w->CurrentRecord(), 1);
    }
  }

  // The hour list: Enter or a double click makes the hour's first item
  // current at the top of the table; an hour without items changes
  // nothing. Other jumps only make their item current.
  void hourJumpScrollsToTop() {
    LogEditorWindow* w = Open(DayLog());
    QListWidget* hours = w->HourList();
    QTableView* table = w->Table();
    const int first15 = GotoHour(w->Editor().Records(), 15, "test");
    QVERIFY(first15 > 0);
    QVERIFY(table->rowAt(0) != LogTableModel::RowOfRecord(first15));

    hours->setCurrentRow(15);
    QTest::keyClick(hours, Qt::Key_Return);
    QCOMPARE(w->CurrentRecord(), first15);
    QCOMPARE(table->rowAt(0), LogTableModel::RowOfRecord(first15));

    const int first3 = GotoHour(w->Editor().Records(), 3, "test");
    DoubleClick(hours, 3);
    QCOMPARE(w->CurrentRecord(), first3);
    QCOMPARE(table->rowAt(0), LogTableModel::RowOfRecord(first3));

    DoubleClick(hours, 7);
    QCOMPARE(w->CurrentRecord(), first3);
    QCOMPARE(table->rowAt(0), LogTableModel::RowOfRecord(first3));

    // F4 to the directive far below: current, but not scrolled to the top.
    QTest::keyClick(table, Qt::Key_F4);
    const int directive = w->CurrentRecord();
    QVERIFY(directive > first15);
    QVERIFY(table->rowAt(0) < LogTableModel::RowOfRecord(directive));
    QVERIFY(table->rowAt(table->viewport()->height() - 1) >=
            LogTableModel::RowOfRecord(directive));
  }

  // "LogSearchDlg": read into the dialog when a window is first shown (the
  // confirmed text stays), written from the confirmed text when it closes,
  // also while display settings are not saved.
  void searchSettings() {
    const bool saveDisplay = SaveDisplaySettings;
    SaveDisplaySettings = false;
    {
      IniFile ini(demo_.Ini());
      QVERIFY(WriteInt(ini, keys::SearchType, kSearchDescription));
      QVERIFY(WriteStr(ini, keys::SearchString, "MORNING"));
    }
    LogSearchState& s = SharedLogSearch();
    s.Confirmed = "KEEP";
    LogEditorWindow* w = Open(FirstLog());
    QCOMPARE(s.Type, kSearchDescription);
    QCOMPARE(s.FieldText, std::string("MORNING"));
    QCOMPARE(s.Confirmed, std::string("KEEP"));
    // The dialog shows them when it opens.
    QString shown;
    bool description = false;
    uitest::OnNextModal([&shown, &description](QWidget* dlg) {
      auto* search = qobject_cast<LogSearchDialog*>(dlg);
      QVERIFY(search);
      shown = search->TextField()->text();
      description = search->DescriptionButton()->isChecked();
      search->reject();
    });
    w->Search()->FindAction()->trigger();
    QCOMPARE(shown, QString("MORNING"));
    QVERIFY(description);

    s.Type = kSearchNone;
    s.Confirmed = "ACME";
    QVERIFY(w->close());
    SaveDisplaySettings = saveDisplay;
    IniFile ini(demo_.Ini());
    QCOMPARE(ReadInt(ini, keys::SearchType), kSearchNone);
    QCOMPARE(ReadStr(ini, keys::SearchString), std::string("ACME"));
  }
};

int RunLogSearchWindowTests(int argc, char** argv) {
  LogSearchWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogSearchWindowTest.moc"
