// The log editor window on the demo station, inside the main window: the
// table shows what the core builds for each record; opening through the
// main window's command; delete, undo and redo through the window's
// actions; the saved file equal to what the core alone writes for the same
// operations; the unsaved-changes question on close and before a new log,
// and a missing day's log offered as a new one.
#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogTableModel.h"
#include "platform/Files.h"
#include "settings/LogColors.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 8);

// Saves answer every overwrite question with Yes and fail the test on a box.
struct YesDialogs : ISaveDialogs {
  bool AskOverwrite(const std::string&, bool) override { return true; }
  void ShowError(const std::string& text) override { QFAIL(text.c_str()); }
  void ShowWarning(const std::string& text) override { QFAIL(text.c_str()); }
};

}  // namespace

class LogEditorWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> home_;
  std::string ini_;
  std::unique_ptr<MainWindow> main_;

  PickerStation DemoStation() const { return PickerStations(Stations.get()).at(0); }
  std::string DayLog(DateTime day) const {
    const PickerStation s = DemoStation();
    return LogFileName(s.LogFolder, s.Number, day);
  }

  LogEditorWindow* Open(DateTime day = kDemoDay) {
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

 private slots:
  void initTestCase() {
    home_ = std::make_unique<QTemporaryDir>();
    const std::string folder = JoinPath(home_->path().toStdString(), "demo");
    DemoOptions o;
    o.Folder = folder;
    std::string message;
    QVERIFY2(WriteDemoStation(o, message), message.c_str());
    ini_ = JoinPath(folder, "Tolvane.ini");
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
    main_->RunDeferredStart();
    QVERIFY(Stations && Stations->Count() == 1);
  }
  void cleanupTestCase() {
    CloseAll();
    main_.reset();
    RegisterChildWindowKind(ChildKind::ckLogEditor, {});
    SetMessageBoxHook({});
    SetSettingsFileName("");
  }
  void cleanup() { CloseAll(); }

  // Every cell, colour and font of the table is the core's row.
  void tableShowsTheCoreRows() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const LogEditor& ed = w->Editor();
    QVERIFY(ed.Count() > 10);
    LogTableModel* m = w->Model();
    QCOMPARE(m->rowCount(), ed.Count() - 1);
    QCOMPARE(m->columnCount(), kLogColumnCount);
    QCOMPARE(m->headerData(lcCart, Qt::Horizontal).toString(), QString("Cart Number"));
    bool sawColoured = false;
    for (int rec = 1; rec < ed.Count(); ++rec) {
      const LogTableRow row = ed.Row(rec, m->Colors());
      for (int c = 0; c < kLogColumnCount; ++c) {
        const QModelIndex i = m->index(LogTableModel::RowOfRecord(rec), c);
        QCOMPARE(FromQ(i.data().toString()), row.Cells[static_cast<std::size_t>(c)]);
      }
      const QVariant bg = m->index(LogTableModel::RowOfRecord(rec), 0).data(Qt::BackgroundRole);
      if (row.Background != clWindow) {
        sawColoured = true;
        QCOMPARE(bg.value<QColor>(), QColorOf(row.Background));
      } else {
        QVERIFY(!bg.isValid());
      }
    }
    QVERIFY(sawColoured);  // the demo log has directives, notes or titles
    QVERIFY(w->windowTitle().startsWith("Log: "));
    QVERIFY(w->windowTitle().contains("Mar 08, 2026"));
    QVERIFY(!w->InfoLabel()->text().isEmpty());
    QVERIFY(!w->UndoAction()->isEnabled());
    QVERIFY(!w->SaveAction()->isEnabled());
    QCOMPARE(main_->ActiveChild(), static_cast<ChildWindow*>(w));
  }

  // The main window's "Open Log" makes an editor window; its picker is
  // answered with the demo station's last day.
  void openLogFromMainWindow() {
    QAction* open = main_->Action("ActionOpenLog");
    QVERIFY(open && open->isVisible());
    uitest::OnNextModal([](QWidget* dlg) {
      auto* picker = qobject_cast<StationDatePicker*>(dlg);
      QVERIFY(picker);
      picker->SetDate(kDemoDay);
      picker->btnOkClick();
    });
    MessageScript ok;
    open->trigger();
    auto* w = qobject_cast<LogEditorWindow*>(main_->ActiveChild());
    QVERIFY(w);
    QCOMPARE(w->Editor().Session.LogFile, DayLog(kDemoDay));
    QVERIFY(w->Editor().HasItems());
  }

  // Delete, undo, redo through the window's actions, then save: the file
  // holds the bytes the core writes for the same delete.
  void deleteUndoRedoSaveMatchesCore() {
    const std::string file = DayLog(kDemoDay - 1);
    const std::string original = test::ReadBytes(file);
    QVERIFY(!original.empty());
    LogEditorWindow* w = Open(kDemoDay - 1);
    QVERIFY(w);
    const LogRecords before = w->Editor().Records();
    constexpr int kRow = 3;
    w->SetCurrentRecord(kRow);
    QVERIFY(w->DeleteAction()->isEnabled());
    {
      MessageScript yes({mrYes});
      w->DeleteAction()->trigger();
      QCOMPARE(yes.Texts().at(0), std::string(kDeleteQuestion));
    }
    QCOMPARE(w->Editor().Count(), static_cast<int>(before.size()) - 1);
    QVERIFY(w->Editor().IsModified());
    QVERIFY(w->UndoAction()->isEnabled());
    QVERIFY(w->UndoAction()->text().startsWith("Undo "));
    QVERIFY(w->SaveAction()->isEnabled());
    QCOMPARE(w->Model()->rowCount(), w->Editor().Count() - 1);

    w->UndoAction()->trigger();
    QVERIFY(w->Editor().Records() == before);
    QVERIFY(!w->Editor().IsModified());
    QCOMPARE(w->Model()->rowCount(), static_cast<int>(before.size()) - 1);
    QVERIFY(w->RedoAction()->isEnabled());
    w->RedoAction()->trigger();
    QCOMPARE(w->Editor().Count(), static_cast<int>(before.size()) - 1);

    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->SaveLog());
    }
    QVERIFY(!w->Editor().IsModified());
    const std::string saved = test::ReadBytes(file);

    // The core alone: the same day from the original bytes, the same delete,
    // the same save.
    const std::string copy = JoinPath(home_->path().toStdString(), "core.log");
    std::string error;
    QVERIFY(WriteFileAtomic(copy, original, error));
    QVERIFY(WriteFileAtomic(file, original, error));
    LogEditor core;
    QVERIFY(OpenStationLog(core, DemoStation(), kDemoDay - 1).Ok);
    QVERIFY(DeleteItem(core, kRow).Changed);
    YesDialogs dialogs;
    IRecUpdate(core, core.Session.StnCalls);
    QVERIFY(SaveLogFile(core, copy, lkLog, &dialogs, ReadLogSaveOptions()).Ok);
    QCOMPARE(saved, test::ReadBytes(copy));
    QVERIFY(saved != original);
  }

  // Unsaved changes: Cancel keeps the window open, No closes it without a
  // save; a new log asks before it replaces the changes.
  void unsavedChangesQuestion() {
    const std::string file = DayLog(kDemoDay - 2);
    const std::string original = test::ReadBytes(file);
    LogEditorWindow* w = Open(kDemoDay - 2);
    QVERIFY(w);
    w->SetCurrentRecord(2);
    {
      MessageScript yes({mrYes});
      w->DeleteCurrentItem();
    }
    QVERIFY(w->Editor().IsModified());
    {
      MessageScript cancel({mrCancel});
      QVERIFY(!w->CloseQuery());
      QCOMPARE(cancel.Requests().size(), size_t(1));
      QVERIFY(cancel.Texts()[0].find("Current log is modified.") != std::string::npos);
      QCOMPARE(cancel.Requests()[0].Buttons.Bits(), mbYesNoCancel.Bits());
    }
    {
      MessageScript cancel({mrYes, mrCancel});
      QVERIFY(!w->NewDay(DemoStation(), kDemoDay - 2));
      QCOMPARE(cancel.Texts().at(0), NewLogExistsQuestion(kDemoDay - 2));
      QVERIFY(w->Editor().IsModified());
    }
    {
      MessageScript no({mrNo});
      QVERIFY(w->CloseQuery());
    }
    QCOMPARE(test::ReadBytes(file), original);
  }

  // A day without a log is offered as a new log; No leaves the window empty.
  void missingDayOffersNewLog() {
    const DateTime day = kDemoDay + 30;
    QVERIFY(!FileExists(DayLog(day)));
    auto* w = new LogEditorWindow;
    main_->AddChild(w, "Log: ");
    {
      MessageScript no({mrNo});
      QVERIFY(!w->OpenDay(DemoStation(), day));
      QCOMPARE(no.Texts().at(0), MissingLogQuestion(day));
    }
    QCOMPARE(w->Editor().Count(), 0);
    {
      MessageScript yes({mrYes});
      QVERIFY(w->OpenDay(DemoStation(), day));
    }
    QCOMPARE(w->Editor().Count(), 1);
    QCOMPARE(w->Model()->rowCount(), 0);
    QCOMPARE(w->Editor().Session.LogFile, DayLog(day));
    QVERIFY(!FileExists(DayLog(day)));
  }
};

int RunLogEditorWindowTests(int argc, char** argv) {
  LogEditorWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogEditorWindowTest.moc"
