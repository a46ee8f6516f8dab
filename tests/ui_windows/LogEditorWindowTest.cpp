// The log editor window on the demo station, inside the main window: the
// table shows what the core builds for each record; opening through the
// main window's command; delete, undo and redo through the window's
// actions; the saved file equal to what the core alone writes for the same
// operations; the unsaved-changes question on close and before a new log,
// and a missing day's log offered as a new one.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogEditorMenus.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/LogSearch.h"
#include "logeditor/TemplateInsertion.h"
#include "logeditor/ui/InsertItemDialog.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "logeditor/ui/LogItemDialog.h"
#include "logeditor/ui/LogNoteDialog.h"
#include "logeditor/ui/LogTableModel.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "settings/IniFile.h"
#include "settings/LogColors.h"
#include "settings/Stations.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/QtText.h"
#include "support/TestSupport.h"
#include "validation/ui/ValidationWindow.h"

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

// The records as the file holds them (type, time, data, line end).
std::string Image(const LogRecords& recs) {
  std::string out;
  for (const LogRecord& r : recs) out.append(&r.RecType, offsetof(LogRecord, ResFlag));
  return out;
}

// The first row (from 2) before which an item of `type` may be inserted.
int RoomyRow(const LogEditor& ed, LogItemType type) {
  for (int r = 2; r < ed.Count(); ++r) {
    if (BeginItem(ed, type, emInsert, r).Ok) return r;
  }
  return -1;
}

// "&Add Log Item" through the type dialog and the log note dialog: `pick`
// looks at the type dialog before "Log Note" is chosen there, `note` fills
// the note dialog. True when both dialogs were shown.
bool AddLogNote(LogEditorWindow* w, const std::function<void(InsertItemDialog*)>& pick,
                const std::function<void(LogNoteDialog*)>& note) {
  bool typeSeen = false;
  bool noteSeen = false;
  uitest::OnNextModal([&](QWidget* d) {
    auto* types = qobject_cast<InsertItemDialog*>(d);
    QVERIFY(types);
    typeSeen = true;
    pick(types);
    types->SelectType(itLogNote);
    QCOMPARE(types->ItemType(), int(itLogNote));
    QVERIFY(types->ConfirmButton()->isEnabled());
    uitest::OnNextModal(
        [&](QWidget* d2) {
          auto* dlg = qobject_cast<LogNoteDialog*>(d2);
          QVERIFY(dlg);
          noteSeen = true;
          note(dlg);
        },
        types);
    types->accept();
  });
  w->AddAction()->trigger();
  return typeSeen && noteSeen;
}

}  // namespace

class LogEditorWindowTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;

  PickerStation DemoStation() const { return demo_.DemoStation(); }
  std::string DayLog(DateTime day) const {
    const PickerStation s = DemoStation();
    return LogFileName(s.LogFolder, s.Number, day);
  }

  LogEditorWindow* Open(DateTime day = kDemoDay) { return demo_.Open(day); }

  void CloseAll() { demo_.CloseAll(); }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message), message.c_str());
    QVERIFY(Stations && Stations->Count() == 1);
  }

  void cleanupTestCase() {
    demo_.Stop();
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
    QCOMPARE(demo_.Main().ActiveChild(), static_cast<ChildWindow*>(w));
  }

  // The main window's "Open Log" makes an editor window; its picker is
  // answered with the demo station's last day.
  void openLogFromMainWindow() {
    QAction* open = demo_.Main().Action("ActionOpenLog");
    QVERIFY(open && open->isVisible());
    uitest::OnNextModal([](QWidget* dlg) {
      auto* picker = qobject_cast<StationDatePicker*>(dlg);
      QVERIFY(picker);
      picker->SetDate(kDemoDay);
      picker->btnOkClick();
    });
    MessageScript ok;
    open->trigger();
    auto* w = qobject_cast<LogEditorWindow*>(demo_.Main().ActiveChild());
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
    QVERIFY(Image(w->Editor().Records()) == Image(before));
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
    const std::string copy = JoinPath(demo_.Home().path().toStdString(), "core.log");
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
      // The unsaved changes come first; Cancel asks nothing more.
      MessageScript cancel({mrCancel});
      QVERIFY(!w->NewDay(DemoStation(), kDemoDay - 2));
      QCOMPARE(cancel.Texts().size(), size_t(1));
      QVERIFY(cancel.Texts()[0].find("Current log is modified.") != std::string::npos);
      QVERIFY(w->Editor().IsModified());
    }
    {
      // No to saving them: then the question about the day's existing log.
      MessageScript no({mrNo, mrNo});
      QVERIFY(!w->NewDay(DemoStation(), kDemoDay - 2));
      QCOMPARE(no.Texts().at(1), NewLogExistsQuestion(kDemoDay - 2));
    }
    {
      MessageScript no({mrNo});
      QVERIFY(w->CloseQuery());
    }
    QCOMPARE(test::ReadBytes(file), original);
  }

  // The hour totals: 24 lines of the core's totals, the over-full ones in
  // bold red; activating a line goes to that hour's first item; the hour
  // label follows the top row; the font steps stay between 8 and 16.
  void hourTotals() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const HourTotals& h = w->Editor().Hours();
    QListWidget* list = w->HourList();
    QCOMPARE(list->count(), 24);
    int jumped = 0;
    for (int i = 0; i < 24; ++i) {
      QListWidgetItem* item = list->item(i);
      QCOMPARE(FromQ(item->text()), h.Line(i));
      QCOMPARE(item->font().bold(), h.Over(i));
      const int first = GotoHour(w->Editor().Records(), i, "test");
      if (first < 0) continue;
      emit list->itemActivated(item);
      QCOMPARE(w->CurrentRecord(), first);
      ++jumped;
    }
    QVERIFY(jumped > 1);
    w->Table()->scrollToTop();
    QCOMPARE(FromQ(w->HourLabel()->text()),
             HourLabel(RecordHour(w->Editor().Records().at(1))));
    w->SetHourFontSize(20);
    QCOMPARE(w->HourFontSize(), kHourFontMax);
    w->SetHourFontSize(2);
    QCOMPARE(w->HourFontSize(), kHourFontMin);
  }

  // The View menu's choices redraw the table with the core's cells.
  void viewChoices() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    w->AmPmAction()->trigger();
    QVERIFY(w->Editor().Session.AmPmTimes);
    w->SpotTimesAction(stEstAirTimes)->trigger();
    QCOMPARE(w->Editor().SpotTimes, stEstAirTimes);
    bool sawAmPm = false;
    for (int rec = 1; rec < w->Editor().Count(); ++rec) {
      const std::string cell =
          FromQ(w->Model()->index(LogTableModel::RowOfRecord(rec), lcTime).data().toString());
      QCOMPARE(cell, w->Editor().Row(rec, w->Model()->Colors()).Cells[lcTime]);
      if (cell.ends_with(" AM") || cell.ends_with(" PM")) sawAmPm = true;
    }
    QVERIFY(sawAmPm);
    w->AmPmAction()->trigger();
    QVERIFY(!w->Editor().Session.AmPmTimes);
  }

  // A spot copied in one editor window is pasted in another.
  void copyPasteBetweenWindows() {
    LogEditorWindow* a = Open();
    LogEditorWindow* b = Open(kDemoDay - 3);
    QVERIFY(a && b);
    int spot = -1;
    for (int rec = 1; rec < a->Editor().Count() && spot < 0; ++rec) {
      if (CanDragRow(a->Editor(), rec)) spot = rec;
    }
    QVERIFY(spot > 0);
    a->SetCurrentRecord(spot);
    a->CopySpotAction()->trigger();
    const std::string cart = a->Editor().Row(spot, a->Model()->Colors()).Cells[lcCart];
    int target = -1;
    for (int rec = 2; rec < b->Editor().Count() && target < 0; ++rec) {
      if (CanDragRow(b->Editor(), rec)) target = rec;
    }
    QVERIFY(target > 0);
    b->SetCurrentRecord(target);
    const int count = b->Editor().Count();
    QVERIFY(b->PasteSpotAction()->isEnabled());
    {
      MessageScript ok;
      b->PasteSpotAction()->trigger();
    }
    QCOMPARE(b->Editor().Count(), count + 1);
    QCOMPARE(b->Editor().Row(target, b->Model()->Colors()).Cells[lcCart], cart);
    QVERIFY(b->Editor().IsModified());
    QVERIFY(!a->Editor().IsModified());
  }

  // A log note inserted through the type dialog and the note dialog: a time
  // outside the neighbours' range is refused with its message and the
  // dialog stays open; the stored records are those the core stores for
  // the same values. Editing it through the same dialog changes its text.
  void insertAndEditLogNote() {
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const int kRow = RoomyRow(w->Editor(), itLogNote);
    QVERIFY(kRow > 0);
    w->SetCurrentRecord(kRow);
    const ItemStart start = BeginItem(w->Editor(), itLogNote, emInsert, kRow);
    QVERIFY(start.Ok);
    LogItemValues values = start.Draft.Initial;
    values.Description = "Traffic note";
    LogEditor core;
    QVERIFY(OpenStationLog(core, DemoStation(), kDemoDay).Ok);
    QVERIFY(ApplyItem(core, BeginItem(core, itLogNote, emInsert, kRow).Draft, values).Changed);

    MessageScript boxes;
    QVERIFY(AddLogNote(
        w,
        [](InsertItemDialog* pick) {
          QCOMPARE(pick->windowTitle(), QString("Insert Log Item"));
          QVERIFY(!pick->ConfirmButton()->isEnabled());
        },
        [&](LogNoteDialog* note) {
          note->TextField()->setText("Traffic note");
          note->TimeField()->setTime(QTime(23, 59));
          note->accept();
          QVERIFY(note->isVisible());  // refused: the dialog stays
          QCOMPARE(boxes.Requests().size(), size_t(1));
          note->TimeField()->setTime(QTime(0, 0).addSecs(values.Time));
          note->accept();
        }));
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
    QVERIFY(w->Editor().UndoText().starts_with("Undo "));

    // Edit the note: F3's command with the dialog's text changed.
    int noteRec = -1;
    for (int rec = 1; rec < w->Editor().Count(); ++rec) {
      if (w->Editor().Row(rec, w->Model()->Colors()).Cells[lcDescription].find("Traffic note") !=
          std::string::npos) {
        noteRec = rec;
      }
    }
    QVERIFY(noteRec > 0);
    w->SetCurrentRecord(noteRec);
    uitest::OnNextModal([](QWidget* d) {
      auto* note = qobject_cast<LogNoteDialog*>(d);
      QVERIFY(note);
      QCOMPARE(note->TextField()->text().trimmed(), QString("Traffic note"));
      note->TextField()->setText("Changed note");
      note->accept();
    });
    w->EditAction()->trigger();
    QVERIFY(w->Editor().Row(noteRec, w->Model()->Colors()).Cells[lcDescription].find(
                "Changed note") != std::string::npos);
    w->UndoAction()->trigger();
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
  }

  // Each kind of item that has its dialog here is inserted through the type
  // dialog and its own dialog; the records equal the core's for the values
  // the dialog returned.
  void insertEachItemKind_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("blank line") << int(itBlankLine) << "tolvane::BlankLineDialog";
    QTest::newRow("program title") << int(itProgramTitle) << "tolvane::ProgramTitleDialog";
    QTest::newRow("execute function") << int(itExecuteFunction)
                                      << "tolvane::ExecuteFunctionDialog";
    QTest::newRow("load window") << int(itLoadWindow) << "tolvane::ExecuteFunctionDialog";
    QTest::newRow("load directive") << int(itLoadDirective) << "tolvane::DirectiveDialog";
    QTest::newRow("open avail") << int(itOpenAvail) << "";
    QTest::newRow("spot") << int(itCart) << "tolvane::SpotDialog";
    QTest::newRow("play cart") << int(itPlayCart) << "tolvane::SpotDialog";
  }
  void insertEachItemKind() {
    QFETCH(int, type);
    QFETCH(QString, dialog);
    LogEditorWindow* w = Open();
    QVERIFY(w);
    const int kRow = RoomyRow(w->Editor(), static_cast<LogItemType>(type));
    QVERIFY(kRow > 0);
    w->SetCurrentRecord(kRow);
    LogItemValues returned;
    bool shown = false;
    uitest::OnNextModal([&](QWidget* d) {
      auto* pick = qobject_cast<InsertItemDialog*>(d);
      QVERIFY(pick);
      pick->SelectType(type);
      QCOMPARE(pick->ItemType(), type);
      if (!dialog.isEmpty()) {
        uitest::OnNextModal(
            [&](QWidget* d2) {
              auto* item = qobject_cast<LogItemDialog*>(d2);
              QVERIFY(item);
              QCOMPARE(QString(item->metaObject()->className()), dialog);
              shown = true;
              LogItemValues v = item->Values();
              v.Description = "Item " + std::to_string(type);
              if (type == itLoadDirective) v.DirType = 1;
              if (type == itCart || type == itPlayCart) v.Cart = "A##1";
              item->SetValues(v);
              returned = item->Values();
              item->accept();
            },
            pick);
      }
      pick->accept();
    });
    const int count = w->Editor().Count();
    {
      MessageScript ok;
      w->AddAction()->trigger();
      QVERIFY2(ok.Requests().empty(), ok.Texts().empty() ? "" : ok.Texts()[0].c_str());
    }
    QCOMPARE(shown, !dialog.isEmpty());
    QCOMPARE(w->Editor().Count(), count + 1);
    LogEditor core;
    QVERIFY(OpenStationLog(core, DemoStation(), kDemoDay).Ok);
    const ItemStart start = BeginItem(core, static_cast<LogItemType>(type), emInsert, kRow);
    QVERIFY(start.Ok);
    QVERIFY(ApplyItem(core, start.Draft, dialog.isEmpty() ? start.Draft.Initial : returned)
                .Changed);
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
  }

  // A day without a log is offered as a new log; No leaves the window empty.
  void missingDayOffersNewLog() {
    const DateTime day = kDemoDay + 30;
    QVERIFY(!FileExists(DayLog(day)));
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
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

  // A new log takes its first item through the item dialogs: Insert on the
  // empty log offers every type to append, the log note goes after the
  // header, and the saved log opens again with it.
  void firstItemOfANewLog() {
    const DateTime day = kDemoDay + 60;
    const std::string file = DayLog(day);
    QVERIFY(!FileExists(file));
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
    {
      MessageScript yes({mrYes});
      QVERIFY(w->OpenDay(DemoStation(), day));
    }
    QCOMPARE(w->Editor().Count(), 1);
    QCOMPARE(w->CurrentRecord(), -1);
    QVERIFY(w->AddAction()->isEnabled());
    {
      MessageScript none;
      QVERIFY(AddLogNote(
          w,
          [](InsertItemDialog* pick) {
            QCOMPARE(pick->windowTitle(), QString("Append Log Item"));
            QCOMPARE(pick->ConfirmButton()->text(), QString("&Append"));
          },
          [](LogNoteDialog* note) {
            QCOMPARE(note->windowTitle(), QString("Append Log Note"));
            QCOMPARE(note->TimeField()->time(), QTime(0, 0));
            note->TextField()->setText("First of the day");
            note->accept();
          }));
      QVERIFY2(none.Requests().empty(), none.Texts().empty() ? "" : none.Texts()[0].c_str());
    }
    QCOMPARE(w->Editor().Count(), 2);
    QCOMPARE(w->Model()->rowCount(), 1);
    QCOMPARE(w->CurrentRecord(), 1);
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->SaveLog());
    }
    QVERIFY(FileExists(file));
    LogEditorWindow* again = Open(day);
    QVERIFY(again && again != w);
    QCOMPARE(again->Editor().Count(), 2);
    const LogRecord& note = again->Editor().Records().at(1);
    QCOMPARE(note.RecType, 'L');
    QCOMPARE(LogRecTime(note), std::string("0000"));
    QCOMPARE(Trim(DataField(note, 1, 24)), std::string("First of the day"));
    QVERIFY(QFile::remove(Q(file)));
  }

  // At its default width the hour totals list shows its lines whole: no
  // horizontal scroll bar.
  void hourTotalsFitTheirDefaultWidth() {
    {
      IniFile ini(demo_.Ini());
      ini.DeleteKey("MainUI", "HoursSplit");
      ini.DeleteKey("MainUI", "HoursSplitClosed");
    }
    LogEditorWindow* w = Open();
    QVERIFY(w);
    QCoreApplication::processEvents();
    QListWidget* list = w->HourList();
    QVERIFY(list->isVisible());
    QVERIFY(list->width() > 0);
    QVERIFY2(!list->horizontalScrollBar()->isVisible(),
             qPrintable(QString("width %1").arg(list->width())));
  }

  // A template saved from the window goes into another day's log exactly as
  // the core alone inserts it; the insertion is one undo step.
  void saveTemplateThenInsertIt() {
    test::TempDir dir;
    const std::string tmpl = dir.File("Morning.fmt");
    {
      LogEditor source;
      QVERIFY(OpenStationLog(source, DemoStation(), kDemoDay).Ok);
      QVERIFY(source.Change("Keep four items", [](LogRecords& r) { r.resize(5); }));
      YesDialogs dialogs;
      QVERIFY(SaveLogTemplate(source, tmpl, &dialogs, ReadLogSaveOptions()).Ok);
    }
    LogEditorWindow* w = Open(kDemoDay);
    QVERIFY(w);
    const std::string before = Image(w->Editor().Records());
    constexpr int kRow = 6;
    w->SetCurrentRecord(kRow);
    QVERIFY(w->InsertTemplateAction()->isEnabled());
    {
      MessageScript answers({}, mrYes);
      QVERIFY(w->InsertTemplateFile(tmpl, emInsert));
    }
    LogEditor core;
    QVERIFY(OpenStationLog(core, DemoStation(), kDemoDay).Ok);
    TemplateLoad load = LoadTemplate(core, kRow, emInsert, tmpl);
    QVERIFY(load.Ok);
    QVERIFY(InsertLogTemplate(core, kRow, emInsert, load.Records, [](const std::string&) {
              return true;
            }).Changed);
    QVERIFY(Image(w->Editor().Records()) == Image(core.Records()));
    QCOMPARE(w->Model()->rowCount(), core.Count() - 1);
    w->Undo();
    QVERIFY(Image(w->Editor().Records()) == before);

    // The template itself opens as a template: its caption, no date.
    QVERIFY(w->OpenSpecialFile(lkTemplate, tmpl));
    QCOMPARE(w->Editor().Session.Kind, lkTemplate);
    QCOMPARE(w->Editor().Session.LogDate, DateTime(0));
    QCOMPARE(w->InfoLabel()->text(), QString("Log Template: Morning"));
  }

  // A file opened by hand, from the file dialog and from the command line:
  // "Unknown Station", the day and station number from its name, then the
  // inventory question.
  void manualOpenAndCommandLine() {
    test::TempDir dir;
    const std::string copy = dir.File("030826S3.LOG");
    test::WriteBytes(copy, test::ReadBytes(DayLog(kDemoDay)));
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
    {
      MessageScript answers({}, mrNo);
      uitest::OnNextModal([&](QWidget* d) {
        auto* dlg = qobject_cast<QFileDialog*>(d);
        QVERIFY(dlg);
        QCOMPARE(dlg->windowTitle(), QString("Open Log File"));
        QVERIFY(dlg->nameFilters().front().contains("??????S?.LOG"));
        uitest::ChooseFile(dlg, Q(copy));
        static_cast<QDialog*>(dlg)->accept();
      });
      w->ManualOpen();
      QVERIFY(std::find(answers.Texts().begin(), answers.Texts().end(),
                        std::string(kLoadInventoryQuestion)) != answers.Texts().end());
    }
    const LogEditSession& s = w->Editor().Session;
    QCOMPARE(s.LogFile, copy);
    QCOMPARE(s.StnName, std::string("Unknown Station"));
    QCOMPARE(s.StnNumber, std::string("S3"));
    QCOMPARE(s.LogDate, kDemoDay);
    QVERIFY(!s.UseInv);
    QVERIFY(w->Model()->rowCount() > 0);

    const std::size_t windows = demo_.Main().Children().size();
    {
      MessageScript answers({}, mrNo);
      QVERIFY(OpenLogFromCommandLine(copy));
    }
    QCOMPARE(demo_.Main().Children().size(), windows + 1);
    auto* opened = qobject_cast<LogEditorWindow*>(demo_.Main().ActiveChild());
    QVERIFY(opened && opened != w);
    QCOMPARE(opened->Editor().Session.LogFile, copy);
    {
      MessageScript answers({}, mrOk);
      QVERIFY(!OpenLogFromCommandLine(dir.File("nothing here.LOG")));
    }
    QCOMPARE(demo_.Main().Children().size(), windows + 1);  // the failed window went again
  }

  // Save As writes the chosen day; a file changed by someone else since is
  // only overwritten after the question.
  void saveAsAndChangedOnDisk() {
    const DateTime target = kDemoDay + 40;
    const std::string file = DayLog(target);
    QVERIFY(!FileExists(file));
    LogEditorWindow* w = Open(kDemoDay);
    QVERIFY(w);
    {
      MessageScript answers({}, mrYes);
      QVERIFY(w->SaveAsDay(DemoStation(), target));
    }
    QCOMPARE(w->Editor().Session.LogFile, file);
    QCOMPARE(w->Editor().Session.LogDate, target);
    QVERIFY(!w->Editor().IsModified());
    const std::string written = test::ReadBytes(file);
    QVERIFY(!written.empty());

    test::WriteBytes(file, written + written.substr(0, written.find('\n') + 1));
    const std::string theirs = test::ReadBytes(file);
    w->SetCurrentRecord(2);
    {
      MessageScript yes({mrYes});
      w->DeleteCurrentItem();
    }
    {
      MessageScript no({mrNo});
      QVERIFY(!w->SaveLog());
      QVERIFY(no.Texts().at(0).starts_with("The log file has been changed by someone else."));
    }
    QVERIFY(w->Editor().IsModified());
    QCOMPARE(test::ReadBytes(file), theirs);
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->SaveLog());
    }
    QVERIFY(test::ReadBytes(file) != theirs);
    {
      // After our own save only the overwrite question comes, not the
      // changed-by-someone-else one.
      w->SetCurrentRecord(2);
      MessageScript yes({}, mrYes);
      w->DeleteCurrentItem();
      QVERIFY(w->SaveLog());
      for (const std::string& text : yes.Texts()) {
        QVERIFY(text.find("changed by someone else") == std::string::npos);
      }
    }
    QVERIFY(QFile::remove(Q(file)));
  }

  // The emergency log saved for the station is offered when one is opened.
  void emergencyLogOffer() {
    LogEditorWindow* w = Open(kDemoDay);
    QVERIFY(w);
    // The suggested name carries the station part of the day files ("S1").
    const std::string suffix = w->Editor().Session.StnNumber;
    const std::string eml = JoinPath(DemoStation().LogFolder, SuggestedEmergencyLogName(w->Editor()));
    QCOMPARE(ExtractFileName(eml), "eml_" + suffix + ".log");
    {
      MessageScript answers({}, mrYes);
      QVERIFY(w->SaveSpecialFile(lkEmergency, eml));
    }
    QCOMPARE(w->Editor().Session.Kind, lkEmergency);
    QVERIFY(FileExists(eml));
    // The station's emergency log is now offered by name.
    const std::optional<EmergencyLogOffer> offer = FindEmergencyLog(w->Editor());
    QVERIFY2(offer, (w->Editor().Session.LogFolder + " | " + w->Editor().Session.StnNumber + " | " +
                     eml).c_str());
    QCOMPARE(offer->Question, "An emergency log for " + std::string(kDemoStationName) +
                                  " exists.\r\nOpen eml_" + suffix + ".log?");
    QVERIFY(Open(kDemoDay - 1));
    auto* other = qobject_cast<LogEditorWindow*>(demo_.Main().ActiveChild());
    QVERIFY(other && other != w);
    QVERIFY(other->OpenSpecialFile(lkEmergency, offer->File));
    QCOMPARE(other->Editor().Session.Kind, lkEmergency);
    QCOMPARE(other->Editor().Session.LogFile, offer->File);
    QVERIFY(QFile::remove(Q(eml)));
  }

  // "Validate Log" hands the records as edited to a new validation window;
  // the session report goes through a temporary file that is gone after.
  void validateAndSessionReport() {
    LogEditorWindow* w = Open(kDemoDay);
    QVERIFY(w);
    QVERIFY(w->ValidateAction()->isEnabled());
    const std::size_t windows = demo_.Main().Children().size();
    w->ValidateAction()->trigger();
    QCOMPARE(demo_.Main().Children().size(), windows + 1);
    auto* v = qobject_cast<ValidationWindow*>(demo_.Main().ActiveChild());
    QVERIFY(v && v->HasReport());

    std::string viewed;
    std::string title;
    std::string shown;
    AppShellHooks().ViewFile = [&](QWidget*, const std::string& file, const std::string& t, bool) {
      viewed = file;
      title = t;
      shown = test::ReadBytes(file);
    };
    w->ViewSessionProperties();
    AppShellHooks().ViewFile = {};
    QCOMPARE(title, std::string("View Properties:"));
    QVERIFY(shown.find("Current Station Name: " + std::string(kDemoStationName) + "\r\n") !=
            std::string::npos);
    QVERIFY(shown.find("Log is valid.") != std::string::npos);
    QVERIFY(!viewed.empty() && !FileExists(viewed));
  }

  // Column order and widths kept in the settings come back in a new window;
  // a stored count other than 9 is ignored.
  void columnSettings() {
    LogEditorWindow* w = Open(kDemoDay);
    QVERIFY(w);
    QHeaderView* header = w->Table()->horizontalHeader();
    header->moveSection(header->visualIndex(lcDescription), 1);
    header->resizeSection(lcLength, 123);
    w->SaveColumns();
    auto* again = new LogEditorWindow;
    demo_.Main().AddChild(again, "Log: ");
    QHeaderView* h2 = again->Table()->horizontalHeader();
    QCOMPARE(h2->logicalIndex(1), int(lcDescription));
    QCOMPARE(h2->sectionSize(lcLength), 123);
    again->RestoreDefaultColumns();
    auto* third = new LogEditorWindow;
    demo_.Main().AddChild(third, "Log: ");
    QCOMPARE(third->Table()->horizontalHeader()->logicalIndex(1), 1);
    QCOMPARE(third->Table()->horizontalHeader()->sectionSize(lcLength),
             again->Table()->horizontalHeader()->sectionSize(lcLength));
    QVERIFY(third->Table()->horizontalHeader()->sectionSize(lcLength) >=
            LogColumnDefaultWidth(lcLength));
    QVERIFY(third->Table()->horizontalHeader()->sectionSize(lcLength) != 123);
  }
};

int RunLogEditorWindowTests(int argc, char** argv) {
  LogEditorWindowTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogEditorWindowTest.moc"
