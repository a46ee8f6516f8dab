// Saving from the log editor window on the demo station: Yes to the
// unsaved-changes question saves the file as it is, "New Log" asks before
// its picker, a save that fails while it writes leaves the log as it was and
// the window modified, the copy an unfinished save left is offered back when
// the log is opened, and a Save As that does not complete changes nothing.
#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "DemoEditorHome.h"
#include "UiTestSupport.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "files/StationLog.h"
#include "files/ui/StationDatePicker.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "shell/ui/MainWindow.h"
#include "support/TestSupport.h"

using namespace tolvane;
using tolvane::uitest::MessageScript;

namespace {

const DateTime kDemoDay = EncodeDate(2026, 3, 8);

// Rejects every modal dialog shown while it lives and counts them.
class DialogRejecter {
 public:
  DialogRejecter() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dlg || !dlg->isVisible()) return;
      ++shown_;
      dlg->reject();
    });
    timer_.start();
  }
  int Shown() const { return shown_; }

 private:
  QTimer timer_;
  int shown_ = 0;
};

// The header line of a log file with other call letters in it.
std::string WithCallLetters(std::string bytes, const std::string& calls) {
  bytes.replace(12, 28, FixedWidth(calls, 28));
  return bytes;
}

}  // namespace

class LogEditorSaveTest : public QObject {
  Q_OBJECT

 private:
  uitest::DemoEditorHome demo_;

  PickerStation DemoStation() const { return demo_.DemoStation(); }
  std::string DayLog(DateTime day) const { return demo_.DayLog(day); }

  // The demo log of `day` open in a window with its item 2 deleted.
  LogEditorWindow* OpenAndDelete(DateTime day) {
    LogEditorWindow* w = demo_.Open(day);
    if (!w) return nullptr;
    w->SetCurrentRecord(2);
    MessageScript yes({mrYes});
    w->DeleteCurrentItem();
    return w->Editor().IsModified() ? w : nullptr;
  }

 private slots:
  void initTestCase() {
    std::string message;
    QVERIFY2(demo_.Start(message), message.c_str());
  }
  void cleanupTestCase() { demo_.Stop(); }
  void cleanup() { demo_.CloseAll(); }

  // Yes to the question on close saves the file without the header update
  // of "&Save Log": the header keeps the call letters the file has.
  void closeYesSavesTheFileAsItIs() {
    const std::string file = DayLog(kDemoDay - 4);
    const std::string theirs = WithCallLetters(test::ReadBytes(file), "WOLD-FM");
    test::WriteBytes(file, theirs);
    LogEditorWindow* w = OpenAndDelete(kDemoDay - 4);
    QVERIFY(w);
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->CloseQuery());
      QCOMPARE(yes.Texts().at(0), SaveModifiedQuestion(w->Editor().Session));
    }
    QVERIFY(!w->Editor().IsModified());
    const std::string saved = test::ReadBytes(file);
    QVERIFY(saved != theirs);
    QCOMPARE(saved.substr(0, 69), theirs.substr(0, 69));
  }

  // "New Log" asks the unsaved-changes question before its picker: Cancel
  // shows no picker; No shows it.
  void newLogAsksBeforeThePicker() {
    LogEditorWindow* w = OpenAndDelete(kDemoDay);
    QVERIFY(w);
    DialogRejecter pickers;
    {
      MessageScript cancel({mrCancel});
      w->NewLogCommand();
      QCOMPARE(cancel.Texts().size(), size_t(1));
      QCOMPARE(cancel.Texts()[0], SaveModifiedQuestion(w->Editor().Session));
    }
    QCOMPARE(pickers.Shown(), 0);
    {
      MessageScript no({mrNo});
      w->NewLogCommand();
      QCOMPARE(no.Texts().size(), size_t(1));
    }
    QCOMPARE(pickers.Shown(), 1);
    QVERIFY(w->Editor().IsModified());  // the picker was cancelled: the log stays
  }

  // The disk fills up while the log is written: the log on disk is byte for
  // byte what it was, the failure is shown, and the window stays modified,
  // also after undo.
  void failedSaveLeavesTheLogAndStaysModified() {
    const std::string file = DayLog(kDemoDay - 5);
    const std::string before = test::ReadBytes(file);
    LogEditorWindow* w = OpenAndDelete(kDemoDay - 5);
    QVERIFY(w);
    const unsigned long long inode = FileStampOf(file).Inode;
    bool failed = false;
    LogFileIO io;
    io.PWrite = [&](int fd, const void* buf, size_t n, off_t off) -> ssize_t {
      if (!failed && off >= 1000 && FileStampOfDescriptor(fd).Inode == inode) {
        failed = true;
        errno = ENOSPC;
        return -1;
      }
      return ::pwrite(fd, buf, n, off);
    };
    w->Editor().Document().SetFileIO(io);
    {
      MessageScript yes({}, mrYes);
      QVERIFY(!w->SaveLog());
      QVERIFY(failed);
      const std::vector<MessageRequest>& boxes = yes.Requests();
      QVERIFY(std::any_of(boxes.begin(), boxes.end(), [](const MessageRequest& r) {
        return r.Kind == mtError && r.Text == SystemErrorText(ENOSPC);
      }));
    }
    QCOMPARE(test::ReadBytes(file), before);
    QVERIFY(FindInterruptedSave(file).empty());
    QVERIFY(w->Editor().IsModified());
    QVERIFY(w->SaveAction()->isEnabled());
    w->Undo();
    QVERIFY(w->Editor().IsModified());
    QVERIFY(w->SaveAction()->isEnabled());
    w->Editor().Document().SetFileIO(LogFileIO{});
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->SaveLog());
    }
    QVERIFY(!w->Editor().IsModified());
  }

  // A save cut short left the log half new, half old, and the copy of the
  // old log beside it: opening the day offers the copy back. Cancel opens
  // nothing and leaves both; Yes puts the copy back and opens the old log.
  void unfinishedSaveIsOfferedBackAtOpen() {
    const DateTime day = kDemoDay - 6;
    const std::string file = DayLog(day);
    const std::string old = test::ReadBytes(file);
    const std::string mixed = old.substr(0, 69) + old.substr(138, 69) + old.substr(138);
    const std::string copy = InterruptedSaveCopyName(file);
    test::WriteBytes(copy, old);
    test::WriteBytes(file, mixed);
    auto* w = new LogEditorWindow;
    demo_.Main().AddChild(w, "Log: ");
    {
      MessageScript cancel({mrCancel});
      QVERIFY(!w->OpenDay(DemoStation(), day));
      QCOMPARE(cancel.Texts().at(0), InterruptedSaveQuestion(file));
      QCOMPARE(cancel.Requests().at(0).Buttons.Bits(), mbYesNoCancel.Bits());
    }
    QCOMPARE(w->Editor().Count(), 0);
    QCOMPARE(test::ReadBytes(file), mixed);
    QCOMPARE(test::ReadBytes(copy), old);
    {
      MessageScript yes({mrYes}, mrNo);
      QVERIFY(w->OpenDay(DemoStation(), day));
    }
    QCOMPARE(test::ReadBytes(file), old);
    QVERIFY(!FileExists(copy));
    LogEditor core;
    QVERIFY(OpenStationLog(core, DemoStation(), day).Ok);
    QCOMPARE(w->Editor().Count(), core.Count());
  }

  // Save As onto another station's existing day, answered No to the
  // overwrite question: the session and the header stay the log's own, so
  // the next save writes the log's own file with its own header.
  void refusedSaveAsChangesNothing() {
    test::TempDir other;
    PickerStation station = DemoStation();
    station.GUID = "{99999999-0000-0000-0000-000000000001}";
    station.Name = "Other AM";
    station.CallLetters = "WOTH-AM";
    station.Number = "2";
    station.LogFolder = other.Path();
    station.UseInventory = false;
    const std::string theirs = LogFileName(station.LogFolder, station.Number, kDemoDay);
    const std::string theirBytes = WithCallLetters(test::ReadBytes(DayLog(kDemoDay)), "WOTH-AM");
    test::WriteBytes(theirs, theirBytes);

    LogEditorWindow* w = OpenAndDelete(kDemoDay);
    QVERIFY(w);
    const LogEditSession before = w->Editor().Session;
    const QString caption = w->windowTitle();
    {
      MessageScript no({}, mrNo);
      QVERIFY(!w->SaveAsDay(station, kDemoDay));
    }
    const LogEditSession& s = w->Editor().Session;
    QCOMPARE(s.StnName, before.StnName);
    QCOMPARE(s.StnCalls, std::string(kDemoCallLetters));
    QCOMPARE(s.StnGUID, before.StnGUID);
    QCOMPARE(s.StnNumber, before.StnNumber);
    QCOMPARE(s.LogFolder, before.LogFolder);
    QCOMPARE(s.LogFile, DayLog(kDemoDay));
    QCOMPARE(s.InvFile, before.InvFile);
    QCOMPARE(s.UseInv, before.UseInv);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(test::ReadBytes(theirs), theirBytes);
    {
      MessageScript yes({}, mrYes);
      QVERIFY(w->SaveLog());
    }
    const std::string saved = test::ReadBytes(DayLog(kDemoDay));
    QCOMPARE(Trim(saved.substr(12, 28)), std::string(kDemoCallLetters));
    QCOMPARE(test::ReadBytes(theirs), theirBytes);
  }
};

int RunLogEditorSaveTests(int argc, char** argv) {
  LogEditorSaveTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "LogEditorSaveTest.moc"
