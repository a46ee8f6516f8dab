// The text file viewer: text size steps, search, settings kept between
// viewings, the missing-file warning and the copy of "Save Log File As".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QtTest>

#include "UiTestSupport.h"
#include "diagnostics/ui/FileViewer.h"
#include "settings/IniFile.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::OnNextModal;
using tolvane::uitest::MessageScript;

// Each slot gets a fresh temporary folder from init() holding the settings file and the text file,
// so no test sees viewer settings saved by another.
class FileViewerTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir* dir_ = nullptr;
  std::string file_;

 private slots:
  void init() {
    dir_ = new test::TempDir;
    SetSettingsFileName(dir_->File("Tolvane.ini"));
    file_ = dir_->File("view.txt");
    test::WriteBytes(file_, "alpha line\r\nbeta Beta\r\ngamma beta\r\nlast line\r\n");
  }
  void cleanup() {
    // The settings file name is dropped before the folder that holds it is deleted.
    SetSettingsFileName("");
    delete dir_;
  }

  void textSizeStepsStopAtTheLimits() {
    FileViewer v;
    QVERIFY(v.OpenFile(file_));
    // Sizes run 8, 10, 12: each keypad press moves one step and a press at either limit leaves the
    // size unchanged, hence the repeated 12 and 8.
    QCOMPARE(v.TextSize(), 8);
    const int up[] = {10, 12, 12};
    for (int expected : up) {
      QTest::keyClick(v.Viewer(), Qt::Key_Plus, Qt::KeypadModifier);
      QCOMPARE(v.TextSize(), expected);
    }
    const int down[] = {10, 8, 8};
    for (int expected : down) {
      QTest::keyClick(v.Viewer(), Qt::Key_Minus, Qt::KeypadModifier);
      QCOMPARE(v.TextSize(), expected);
    }
    // The main keyboard's plus is no size step.
    QTest::keyClick(v.Viewer(), Qt::Key_Plus);
    QCOMPARE(v.TextSize(), 8);
    // Opening the "Text Size" submenu checks the current size.
    v.SetTextSize(10);
    // Emitting aboutToShow runs the submenu's refresh without popping it up, so the check marks
    // can be read directly.
    emit v.TextSizeMenu()->aboutToShow();
    QStringList checked;
    for (QAction* a : v.TextSizeMenu()->actions())
      if (a->isChecked()) checked << a->text();
    QCOMPARE(checked, QStringList{"10"});
    // The third item is size 12, so triggering it moves the size from 10 to 12.
    v.TextSizeMenu()->actions().at(2)->trigger();
    QCOMPARE(v.TextSize(), 12);
  }

  void searchForwardBackwardCaseAndGlobal() {
    // The script records every message box request, so the test can assert none came until the
    // empty search.
    MessageScript script;
    FileViewer v;
    QVERIFY(v.OpenFile(file_));
    v.SearchEdit()->setText("beta");
    v.btnFindClick();
    QCOMPARE(v.StatusLabel()->text(), QString("Found at Line: 2 Col: 1"));
    QVERIFY(v.StatusLabel()->styleSheet().contains("green"));
    QCOMPARE(v.Viewer()->textCursor().selectedText(), QString("beta"));
    // The caret sits after the first match, and without case sensitivity "Beta" at col 6 matches
    // next.
    v.btnFindClick();  // from the caret: the next one
    QCOMPARE(v.StatusLabel()->text(), QString("Found at Line: 2 Col: 6"));
    v.CaseBox()->setChecked(true);
    v.btnFindClick();  // "Beta" is skipped
    QCOMPARE(v.StatusLabel()->text(), QString("Found at Line: 3 Col: 7"));
    v.btnFindClick();
    QCOMPARE(v.StatusLabel()->text(), QString("Text not found!"));
    QVERIFY(v.StatusLabel()->styleSheet().contains("red"));
    // Backward from the caret, then global backward from the end.
    v.CaseBox()->setChecked(false);
    v.BackwardBox()->setChecked(true);
    v.btnFindClick();
    QCOMPARE(v.StatusLabel()->text(), QString("Found at Line: 2 Col: 6"));
    v.GlobalBox()->setChecked(true);
    v.btnFindClick();
    QCOMPARE(v.StatusLabel()->text(), QString("Found at Line: 3 Col: 7"));
    QVERIFY(script.Requests().empty());
    // An empty search text is refused.
    v.SearchEdit()->clear();
    v.btnFindClick();
    QCOMPARE(script.Requests().size(), size_t(1));
    QCOMPARE(script.Requests()[0].Text, std::string("Enter text to search for"));
    QCOMPARE(script.Requests()[0].Kind, mtInformation);
  }

  void settingsPersistAndOpenAtEndTicksBackward() {
    MessageScript script;
    {
      IniEditor ini;
      // Saving SearchBackwards as false first shows that the ticked box in the first viewing comes
      // from opening at the end, not from a stored setting.
      ini.WriteBool("FileViewDlg", "SearchBackwards", false);
    }
    bool checked = false;
    // ViewLogFile blocks while the viewer is modal, so the checks run in this callback and
    // `checked` proves it ran.
    OnNextModal([&](QWidget* w) {
      auto* v = qobject_cast<FileViewer*>(w);
      QVERIFY(v != nullptr);
      QCOMPARE(v->windowTitle(), QString::fromStdString("View Log: " + file_));
      QVERIFY(v->BackwardBox()->isChecked());
      QCOMPARE(v->Viewer()->textCursor().block().text(), QString("last line"));
      QVERIFY(!v->SearchVisible());
      v->SetSearchVisible(true);
      v->SearchEdit()->setText("gamma");
      v->GlobalBox()->setChecked(true);
      v->CaseBox()->setChecked(true);
      checked = true;
      v->CloseButton()->click();
    });
    // An empty title gives "View Log: " plus the path; true opens with the caret on the last line.
    ViewLogFile(file_, "", true);
    QVERIFY(checked);
    {
      IniEditor ini;
      QCOMPARE(ini.ReadStr("FileViewDlg", "SearchStr", ""), std::string("gamma"));
      QVERIFY(ini.ReadBool("FileViewDlg", "ShowSearch", false));
      QVERIFY(ini.ReadBool("FileViewDlg", "GlobalSearch", false));
      QVERIFY(ini.ReadBool("FileViewDlg", "CaseSensitive", false));
      QVERIFY(ini.ReadBool("FileViewDlg", "SearchBackwards", false));
    }
    // The next viewing starts with them; not at the end: forward search.
    checked = false;
    OnNextModal([&](QWidget* w) {
      auto* v = qobject_cast<FileViewer*>(w);
      QVERIFY(v != nullptr);
      QCOMPARE(v->windowTitle(), QString::fromStdString("Source Log Problems " + file_));
      QVERIFY(v->SearchVisible());
      QCOMPARE(v->SearchEdit()->text(), QString("gamma"));
      QVERIFY(v->GlobalBox()->isChecked());
      QVERIFY(v->CaseBox()->isChecked());
      // Though SearchBackwards was saved as true, opening with false starts a forward search.
      QVERIFY(!v->BackwardBox()->isChecked());
      checked = true;
      v->CloseButton()->click();
    });
    ViewLogFile(file_, "Source Log Problems", false);
    QVERIFY(checked);
    QVERIFY(script.Requests().empty());
  }

  void missingFileWarnsAndShowsNoWindow() {
    MessageScript script;
    bool shown = false;
    // Polling every 5 ms closes any modal widget that appears, so a wrongly shown viewer cannot
    // hang the test and is recorded in `shown`.
    QTimer guard;
    guard.setInterval(5);
    connect(&guard, &QTimer::timeout, [&] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        shown = true;
        w->close();
      }
    });
    guard.start();
    const std::string missing = dir_->File("nothing.txt");
    ViewLogFile(missing, "", true);
    guard.stop();
    QVERIFY(!shown);
    QCOMPARE(script.Requests().size(), size_t(1));
    QCOMPARE(script.Requests()[0].Text, "Unable to load file " + missing);
    QCOMPARE(script.Requests()[0].Kind, mtWarning);
  }

  void saveCopyReplacesTargetAndReportsMissingSource() {
    MessageScript script;
    FileViewer v;
    QVERIFY(v.OpenFile(file_));
    QVERIFY(v.RefreshAction()->isEnabled());
    QVERIFY(v.SaveAsAction()->isEnabled());
    const std::string target = dir_->File("copy.txt");
    test::WriteBytes(target, "old");
    // The existing "old" target is replaced by a full copy of the source.
    QVERIFY(v.SaveCopyTo(target));
    QCOMPARE(test::ReadBytes(target), test::ReadBytes(file_));
    // The diagnostic writer may append meanwhile: refresh shows the newest lines.
    test::WriteBytes(file_, "one\r\ntwo\r\nthree\r\n");
    v.RefreshFromDisk();
    // Three CRLF-ended lines make four blocks, the last empty, so block 2 is "three".
    QCOMPARE(v.Viewer()->blockCount(), 4);
    QCOMPARE(v.Viewer()->document()->findBlockByNumber(2).text(), QString("three"));
    // A target folder that does not exist: the copy fails with its error code.
    QVERIFY(!v.SaveCopyTo(dir_->File("no/such/dir.txt")));
    QCOMPARE(script.Requests().size(), size_t(1));
    // rfind at position 0 checks that the message starts with this prefix.
    QVERIFY(script.Requests()[0].Text.rfind("Copy of " + file_ + " to \r\n", 0) == 0);
    QVERIFY(script.Requests()[0].Text.find(" failed.\r\n[Error Code: ") != std::string::npos);
    std::remove(file_.c_str());
    // With the source removed, the copy fails with a message naming the missing source.
    QVERIFY(!v.SaveCopyTo(target));
    QCOMPARE(script.Requests().back().Text, "Source file " + file_ + " does not exist.");
  }
};

// Runs every private slot of the test object; qExec returns nonzero when any test fails.
int RunLogViewTests(int argc, char** argv) {
  FileViewerTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "FileViewerTest.moc"
