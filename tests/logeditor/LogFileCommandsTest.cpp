// Opening, creating and saving logs, emergency logs and templates.
#include <gtest/gtest.h>

#include "logeditor/LogEditorFixtures.h"
#include "logeditor/LogFileCommands.h"
#include "logeditor/LogItemOperations.h"
#include "platform/Files.h"
#include "platform/System.h"
#include "support/TestSupport.h"

namespace tolvane::test {
namespace {

// Joins the lines with "\r\n", the line ending the log files use.
std::string Bytes(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Answers the save's questions; counts them.
struct Answers : ISaveDialogs {
  // This is the answer given to every overwrite question, and asked counts how many were put.
  bool overwrite = true;
  int asked = 0;
  std::vector<std::string> shown;
  bool AskOverwrite(const std::string&, bool) override {
    ++asked;
    return overwrite;
  }
  // Errors and warnings are both kept in shown, in the order the save raises them.
  void ShowError(const std::string& t) override { shown.push_back(t); }
  void ShowWarning(const std::string& t) override { shown.push_back(t); }
};

PickerStation Station(const std::string& folder, bool useInv = false, const std::string& inv = "") {
  PickerStation s;
  s.GUID = "{11111111-2222-3333-4444-555555555555}";
  s.Name = "Test FM";
  s.CallLetters = "WTST-FM";
  s.Number = "1";
  s.LogFolder = folder;
  s.UseInventory = useInv;
  s.InventoryFile = inv;
  return s;
}

// Log file names start with this day written as mmddyy: 010224.
const DateTime kDay = EncodeDate(2024, 1, 2);

TEST(OpenLog, RepairMakesTheLogModifiedAndOffersItsReport) {
  TempDir dir;
  // The LP block has the same 0600 time as the LR block before it, and the repair on open changes
  // this.
  WriteBytes(dir.File("010224S1.LOG"), Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100"),
                                              Dir("LP", "0600"), Spot("0600", ":05", "C200")}));
  LogEditor ed;
  const OpenOutcome o = OpenStationLog(ed, Station(dir.Path()), kDay);
  ASSERT_TRUE(o.Ok);
  EXPECT_TRUE(ed.Session.LogIsValid);
  EXPECT_EQ(ed.Session.LogFile, dir.File("010224S1.LOG"));
  EXPECT_EQ(ed.Session.StnNumber, "S1");
  EXPECT_EQ(ed.Session.LogDate, kDay);
  EXPECT_EQ(o.InfoLabel, "Current Log: Test FM Tuesday Jan 02, 2024");
  EXPECT_EQ(o.StatusText, "Time totals estimated from the log times.");
  EXPECT_TRUE(ed.IsModified());
  ASSERT_TRUE(o.FixUp.has_value());
  // 29 characters is the length of "Some log times were adjusted.", the start of the question. The
  // rest of the question is not checked.
  EXPECT_EQ(o.FixUp->Question.substr(0, 29), "Some log times were adjusted.");
  // The repair moves the second block to 0601 and its spot's sequence from :05 to :01. The times
  // therefore read 0600, 0600:01, 0601, 0601:01.
  EXPECT_EQ(Times(ed.Records()), (std::vector<std::string>{"0600", "0600:01", "0601", "0601:01"}));
  // The repair is its own step in the undo history.
  EXPECT_EQ(ed.UndoText(), "Undo Log Time Repair");
  ed.Undo();  // back to the file as it is on disk
  EXPECT_FALSE(ed.IsModified());
}

TEST(OpenLog, ItemPinnedAt2359AsksTheOtherQuestion) {
  TempDir dir;
  // Items already at 2359 cannot be moved later, so the fix-up asks a different question.
  WriteBytes(dir.File("010224S1.LOG"), Bytes({Hdr(), Title("2359"), Note("2359")}));
  LogEditor ed;
  const OpenOutcome o = OpenStationLog(ed, Station(dir.Path()), kDay);
  ASSERT_TRUE(o.FixUp.has_value());
  EXPECT_EQ(o.FixUp->Question,
            "Some log times could not be adjusted!\r\nThese items are a 23:59 on the "
            "log.\r\nReview the problems?");
}

TEST(OpenLog, CleanLogWithBlankLengthsIsNotModified) {
  TempDir dir;
  // The avail's length columns are blank in the file.
  WriteBytes(dir.File("010224S1.LOG"), Bytes({Hdr(), Dir("LR", "0600"), Avail("0600", ":01")}));
  LogEditor ed;
  const OpenOutcome o = OpenStationLog(ed, Station(dir.Path()), kDay);
  EXPECT_TRUE(o.Ok);
  EXPECT_FALSE(o.FixUp.has_value());
  EXPECT_FALSE(ed.IsModified());
  // The blank length reads as 00000, and that alone does not make the log modified.
  EXPECT_EQ(DataField(ed.Records()[2], 34, 5), "00000");
}

TEST(OpenLog, VoiceTrackFileIsWarnedAboutAndTheLogStillOpens) {
  TempDir dir;
  WriteBytes(dir.File("010224S1.LOG"), Bytes({Hdr(), Note("0600")}));
  // A .MOD file with the log's name sits next to it.
  WriteBytes(dir.File("010224S1.MOD"), "x");
  // The editor's name appears in its log entries, as the captured text shows.
  LogEditor ed("frmLE");
  std::string log = CaptureLog(0, [&] {
    const OpenOutcome o = OpenStationLog(ed, Station(dir.Path()), kDay);
    EXPECT_TRUE(o.Ok);
    ASSERT_FALSE(o.Messages.empty());
    EXPECT_EQ(o.Messages[0],
              WarningMessage("There is a Zaduvav voice track modification file for this "
                             "log.\r\nEditing this log may invalidate the voice track "
                             "modifications."));
  });
  EXPECT_NE(log.find("[pChkForModFile] frmLE Zaduvav .MOD file detected for log " +
                     dir.File("010224S1.LOG") + "."),
            std::string::npos);
}

TEST(OpenLog, StationInventoryIsLoadedOrItsAbsenceSaid) {
  TempDir dir;
  WriteBytes(dir.File("010224S1.LOG"),
             Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100", "", "00010")}));
  LogEditor ed;
  // The station asks for an inventory file that does not exist yet.
  OpenOutcome o = OpenStationLog(ed, Station(dir.Path(), true, dir.File("CMINV01.DAT")), kDay);
  EXPECT_TRUE(o.Ok);
  ASSERT_EQ(o.Messages.size(), 1u);
  EXPECT_EQ(o.Messages[0],
            InfoMessage("Inventory file: " + dir.File("CMINV01.DAT") + " does not exist."));
  // The missing inventory turns inventory use off, but the log still opens.
  EXPECT_FALSE(ed.Session.UseInv);

  InventoryRecord rec = InvRec("C100", "ACME", 4550);
  SetFieldText(rec.LogLength, sizeof rec.LogLength, "00046");
  // The inventory file is the raw bytes of one record.
  std::string bytes(sizeof rec, '\0');
  InvRecToBytes(rec, reinterpret_cast<unsigned char*>(bytes.data()));
  WriteBytes(dir.File("CMINV01.DAT"), bytes);
  o = OpenStationLog(ed, Station(dir.Path(), true, dir.File("CMINV01.DAT")), kDay);
  EXPECT_TRUE(ed.Session.UseInv);
  EXPECT_EQ(o.StatusText, "Time totals based on inventory.");
  // Secs[6] is the 06 hour. It takes the inventory's 4550 hundredths, not the spot's own 00010.
  EXPECT_EQ(ed.Hours().Secs[6], 46);  // 45.50 s rounds to even
  EXPECT_FALSE(InventoryFileChanged(ed));
  // The file now holds two records, so it no longer matches the stamp taken at load.
  WriteBytes(dir.File("CMINV01.DAT"), bytes + bytes);
  EXPECT_TRUE(InventoryFileChanged(ed));
  // The reload reads both records and takes a fresh stamp, so the file counts as unchanged again.
  EXPECT_TRUE(ReloadChangedInventory(ed).Ok);
  EXPECT_EQ(ed.Inventory().size(), 2u);
  EXPECT_FALSE(InventoryFileChanged(ed));
}

TEST(OpenLog, FileOfAnotherKindIsRefused) {
  TempDir dir;
  // The length 14 is passed because the bytes hold a NUL; the const char* constructor alone would
  // stop there.
  WriteBytes(dir.File("010224S1.LOG"), std::string("\x01\x02\x03\x00\xff\xfe binary", 14));
  LogEditor ed;
  const OpenOutcome o = OpenStationLog(ed, Station(dir.Path()), kDay);
  EXPECT_FALSE(o.Ok);
  EXPECT_FALSE(ed.Session.LogIsValid);
  ASSERT_FALSE(o.Messages.empty());
  // 20 is the length of the prefix; the rest of the message is not checked.
  EXPECT_EQ(o.Messages[0].Text.substr(0, 20), "Unable to load log: ");
}

TEST(OpenLog, ManualOpenTakesDateAndNumberFromTheName) {
  TempDir dir;
  WriteBytes(dir.File("010224S3.LOG"), Bytes({Hdr(), Note("0600")}));
  LogEditor ed;
  // Values from an earlier station must not survive a manual open.
  ed.Session.StnGUID = "{OLD}";
  ed.Session.StnCalls = "WOLD";
  // The name 010224S3.LOG supplies the date 01/02/24 and the number S3, while no station is known.
  const OpenOutcome o = OpenLogManually(ed, dir.File("010224S3.LOG"));
  ASSERT_TRUE(o.Ok);
  EXPECT_EQ(ed.Session.LogDate, kDay);
  EXPECT_EQ(ed.Session.StnNumber, "S3");
  EXPECT_EQ(ed.Session.StnName, "Unknown Station");
  EXPECT_EQ(ed.Session.StnCalls, "WTST-AM");  // from the header: a save keeps it
  EXPECT_EQ(ed.Session.StnGUID, "");
  EXPECT_EQ(o.InfoLabel, "Current Log: Tuesday Jan 02, 2024 for Unknown Station (Manual)");
  // An empty inventory path fails and leaves inventory use off.
  EXPECT_FALSE(ChooseManualInventory(ed, "").Ok);
  EXPECT_FALSE(ed.Session.UseInv);
}

TEST(NewLog, OnlyTheHeaderWithTheStationsCallLetters) {
  TempDir dir;
  LogEditor ed;
  // An existing log for the day is what the question warns about.
  WriteBytes(dir.File("010224S1.LOG"), "exists");
  EXPECT_EQ(
      NewLogExistsQuestion(kDay),
      "A log file already exists for 01/02/2024.\r\nAre you sure you want to create a new log?");
  // NewLog writes nothing, so the existing file is untouched afterwards.
  const OpenOutcome o = NewLog(ed, Station(dir.Path()), kDay);
  ASSERT_TRUE(o.Ok);
  ASSERT_EQ(ed.Count(), 1);
  // The new header holds the station's call letters padded to 28 and this program's version.
  EXPECT_EQ(
      LogRecLine(ed.Records()[0]),
      Line('I', "    ", "       " + FixedWidth("WTST-FM", 28) + "tv" + ProgramVersion()) + "\r\n");
  EXPECT_FALSE(ed.IsModified());
  EXPECT_FALSE(CanSaveCurrentLog(ed));  // nothing to save until it has an item
  EXPECT_EQ(ReadBytes(dir.File("010224S1.LOG")), "exists");
  EXPECT_EQ(o.InfoLabel, "Current Log: Tuesday Jan 02, 2024 for Test FM");
  EXPECT_EQ(MissingLogQuestion(kDay), "Log for 01/02/2024 does not exist. Create a new log?");
}

TEST(SaveLog, ChangedOnDiskIsAskedOnceAndTheSaveRules) {
  TempDir dir;
  const std::string file = dir.File("010224S1.LOG");
  WriteBytes(file, Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100", "", "00130")}));
  LogEditor ed;
  ASSERT_TRUE(OpenStationLog(ed, Station(dir.Path()), kDay).Ok);
  DeleteItem(ed, 2);
  EXPECT_TRUE(CanSaveCurrentLog(ed));
  // Another program writes the file meanwhile.
  WriteBytes(file, Bytes({Hdr(), Note("0900")}) + "more");
  Answers answers;
  // The first save stops at the changed-on-disk question. Nothing is written, no overwrite
  // question is asked, and the log stays modified.
  SaveOutcome s = SaveCurrentLog(ed, &answers, LogSaveOptions{});
  ASSERT_TRUE(s.Question.has_value());
  EXPECT_EQ(*s.Question, LogChangedQuestion(file));
  EXPECT_EQ(answers.asked, 0);
  EXPECT_TRUE(ed.IsModified());
  // Passing true as the fourth argument saves past that question. The save then asks its own
  // overwrite question once.
  s = SaveCurrentLog(ed, &answers, LogSaveOptions{}, true);
  ASSERT_TRUE(s.Ok) << s.Message;
  EXPECT_EQ(answers.asked, 1);  // the save's own overwrite question
  EXPECT_FALSE(ed.IsModified());
  // The header carries the station's call letters; the directive its block total.
  EXPECT_EQ(
      ReadBytes(file),
      Bytes({Line('I', "    ", "       " + FixedWidth("WTST-FM", 28) + "tv" + ProgramVersion()),
             Line('D', "0600",
                  "LR00000" + std::string(19, ' ') + FixedWidth("BREAK", 29) + "00000")}));
  // After a successful save the next one does not ask.
  IRecUpdate(ed, "WTST-FM");
  EXPECT_FALSE(SaveCurrentLog(ed, &answers, LogSaveOptions{}).Question.has_value());
}

TEST(SaveLog, OldStyleLengthsAndARefusedOverwriteStaysModified) {
  TempDir dir;
  const std::string file = dir.File("010224S1.LOG");
  WriteBytes(file, Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100", "", "00130"),
                          Spot("0600", ":02", "C200", "", "00100")}));
  LogEditor ed;
  ASSERT_TRUE(OpenStationLog(ed, Station(dir.Path()), kDay).Ok);
  // Deleting the second spot leaves the first spot with its 00130 length.
  DeleteItem(ed, 3);
  Answers no;
  no.overwrite = false;
  // No to the overwrite question fails the save and keeps the log modified.
  EXPECT_FALSE(SaveCurrentLog(ed, &no, LogSaveOptions{}).Ok);
  EXPECT_TRUE(ed.IsModified());
  Answers yes;
  LogSaveOptions old;
  old.OldStyleLengths = true;
  ASSERT_TRUE(SaveCurrentLog(ed, &yes, old).Ok);
  // Old-style lengths write the spot's 00130 as 0130, followed by a space before CM.
  EXPECT_NE(ReadBytes(file).find("0130 CM"), std::string::npos);
}

TEST(SaveLog, OptionsComeFromTheSettingsFile) {
  TempDir dir;
  // The option is read from the General section, and a key that is absent stays off.
  WriteBytes(dir.File("Tolvane.ini"), "[General]\r\nOldStyleLogLength=True\r\n");
  const LogSaveOptions o = ReadLogSaveOptions(dir.File("Tolvane.ini"));
  EXPECT_TRUE(o.OldStyleLengths);
  EXPECT_FALSE(o.ForceTimeStamp);
}

TEST(SaveLog, UnsavedChangesQuestionByKind) {
  LogEditSession s;
  s.StnName = "Test FM";
  s.LogDate = kDay;
  s.LogFile = "/l/010224S1.LOG";
  EXPECT_EQ(
      SaveModifiedQuestion(s),
      "Station: Test FM - Jan-02-2024\r\nCurrent log is modified. [/l/010224S1.LOG]\r\nSave it?");
  // Each log kind has its own wording, and only the unknown kind does not ask to save.
  s.Kind = lkTemplate;
  EXPECT_EQ(SaveModifiedQuestion(s),
            "Log Template /l/010224S1.LOG\r\nCurrent log template is modified.\r\nSave it?");
  s.Kind = lkEmergency;
  EXPECT_EQ(SaveModifiedQuestion(s),
            "Emergency Log /l/010224S1.LOG\r\nCurrent emergency log is modified.\r\nSave it?");
  s.Kind = lkUnknown;
  EXPECT_EQ(SaveModifiedQuestion(s),
            "Unknown Log /l/010224S1.LOG\r\nAn unknown log type is modified.");
}

// The stamps the changed-on-disk checks compare with are the files' as the
// loads read them: a change made while a load's question is open, or while
// the inventory is read, is seen.
TEST(OpenLog, ChangesMadeWhileTheFilesAreReadAreSeen) {
  TempDir dir;
  const std::string file = dir.File("010224S1.LOG");
  // The last line is not a log line, so the load reports an error and the hook below runs in the
  // middle of the load.
  WriteBytes(file, Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100"), "x rejected"}));
  InventoryRecord rec = InvRec("C100", "ACME", 4550);
  std::string inv(sizeof rec, '\0');
  InvRecToBytes(rec, reinterpret_cast<unsigned char*>(inv.data()));
  WriteBytes(dir.File("CMINV01.DAT"), inv);
  LogEditor ed;
  // Another program writes both files while their loads run.
  ed.Document().OnLogLoadError = [&](const void*, const std::vector<std::string>&) {
    WriteBytes(file, Bytes({Hdr(), Note("0900", "THEIRS")}));
  };
  // This hook rewrites the inventory after its load has read it but before the open ends.
  ed.InventoryDocument().OnLoadEnd = [&](const void*, int, bool) {
    WriteBytes(dir.File("CMINV01.DAT"), inv + inv);
  };
  ASSERT_TRUE(OpenStationLog(ed, Station(dir.Path(), true, dir.File("CMINV01.DAT")), kDay).Ok);
  // The load keeps the one record it read and still sees the file's later change.
  EXPECT_EQ(ed.Inventory().size(), 1u);
  EXPECT_TRUE(InventoryFileChanged(ed));
  // The hook is cleared so that the reload does not rewrite the file again.
  ed.InventoryDocument().OnLoadEnd = {};
  EXPECT_TRUE(ReloadChangedInventory(ed).Ok);
  EXPECT_EQ(ed.Inventory().size(), 2u);
  EXPECT_FALSE(InventoryFileChanged(ed));

  DeleteItem(ed, 2);
  Answers answers;
  const SaveOutcome s = SaveCurrentLog(ed, &answers, LogSaveOptions{});
  ASSERT_TRUE(s.Question.has_value());
  // The save sees the other program's write and asks before writing, so the file keeps THEIRS.
  EXPECT_EQ(*s.Question, LogChangedQuestion(file));
  EXPECT_EQ(ReadBytes(file), Bytes({Hdr(), Note("0900", "THEIRS")}));
}

// A save that fails while it writes leaves the file as it was and the log
// modified, whatever undo does afterwards.
TEST(SaveLog, AFailedSaveStaysModifiedThroughUndo) {
  TempDir dir;
  const std::string file = dir.File("010224S1.LOG");
  WriteBytes(file, Bytes({Hdr(), Dir("LR", "0600"), Spot("0600", ":01", "C100", "", "00130"),
                          Spot("0600", ":02", "C200", "", "00100"), Note("0700")}));
  LogEditor ed;
  ASSERT_TRUE(OpenStationLog(ed, Station(dir.Path()), kDay).Ok);
  // These are the file's bytes before the failing save, for comparison afterwards.
  const std::string before = ReadBytes(file);
  LogFileIO io;
  // This is the name of the copy an unfinished save leaves. A failed save must not leave it
  // behind.
  const std::string copy = InterruptedSaveCopyName(file);
  bool failed = false;
  // Every write of the document goes through this hook, and writes it does not fail go to pwrite
  // unchanged.
  io.PWrite = [&](int fd, const void* buf, size_t n, off_t off) -> ssize_t {
    // The log's bytes from the third line on cannot be written, once.
    if (!failed && off >= 138 && FileStampOfDescriptor(fd).Inode == FileStampOf(file).Inode) {
      failed = true;
      errno = ENOSPC;
      return -1;
    }
    return ::pwrite(fd, buf, n, off);
  };
  ed.Document().SetFileIO(io);
  DeleteItem(ed, 3);
  Answers answers;
  const SaveOutcome s = SaveCurrentLog(ed, &answers, LogSaveOptions{});
  EXPECT_FALSE(s.Ok);
  // The message carries the system's text for ENOSPC, which is also shown once through the
  // dialogs.
  EXPECT_EQ(s.Message, "Unable to write output log record: " + SystemErrorText(ENOSPC));
  EXPECT_EQ(answers.shown, (std::vector<std::string>{SystemErrorText(ENOSPC)}));
  EXPECT_TRUE(failed);
  // The file is back to its bytes from before the save, and the copy is gone.
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(FileExists(copy));
  EXPECT_TRUE(ed.IsModified());
  // Undo brings back the deleted spot, yet the log stays modified and savable, because the failed
  // save set no saved state.
  ASSERT_TRUE(ed.Undo());
  EXPECT_TRUE(ed.IsModified());
  EXPECT_TRUE(CanSaveCurrentLog(ed));
  // The next save goes through and is the saved state again.
  ASSERT_TRUE(SaveCurrentLog(ed, &answers, LogSaveOptions{}).Ok);
  EXPECT_FALSE(ed.IsModified());
}

// Yes to the unsaved-changes question saves the file as it is: the header
// keeps the call letters the file has.
TEST(SaveLog, YesToTheUnsavedChangesQuestionLeavesTheHeaderAlone) {
  TempDir dir;
  const std::string file = dir.File("010224S1.LOG");
  // The header carries call letters and a version different from the station's.
  const std::string header = Line('I', "    ", "       WOLD-AM                     tv0.0.9");
  WriteBytes(file, Bytes({header, Note("0600"), Note("0700")}));
  LogEditor ed;
  ASSERT_TRUE(OpenStationLog(ed, Station(dir.Path()), kDay).Ok);
  DeleteItem(ed, 2);
  Answers answers;
  // SaveModifiedLog writes the header as loaded, unlike SaveCurrentLog, which writes the station's
  // call letters.
  ASSERT_TRUE(SaveModifiedLog(ed, &answers, LogSaveOptions{}).Ok);
  EXPECT_EQ(ReadBytes(file), Bytes({header, Note("0600")}));
  EXPECT_FALSE(ed.IsModified());
}

// "Save Log &As..." that does not complete (No to the overwrite question, a
// failure) leaves the session and the header as they were: the next save
// writes the log's own file with its own header.
TEST(SaveLog, ASaveAsThatDoesNotCompleteChangesNothing) {
  TempDir mine;
  TempDir theirs;
  const std::string file = mine.File("010224S1.LOG");
  WriteBytes(file, Bytes({Hdr(), Note("0600"), Note("0700")}));
  const std::string inv = mine.File("CMINV01.DAT");
  std::string invBytes(sizeof(InventoryRecord), '\0');
  InvRecToBytes(InvRec("C100", "ACME", 4550), reinterpret_cast<unsigned char*>(invBytes.data()));
  WriteBytes(inv, invBytes);
  PickerStation other = Station(theirs.Path());
  other.GUID = "{99999999-2222-3333-4444-555555555555}";
  other.Name = "Other AM";
  other.CallLetters = "WOTH-AM";
  other.Number = "2";
  const std::string otherLog = theirs.File("010224S2.LOG");
  WriteBytes(otherLog, Bytes({Hdr(), Note("1000", "OTHER")}));

  LogEditor ed;
  ASSERT_TRUE(OpenStationLog(ed, Station(mine.Path(), true, inv), kDay).Ok);
  DeleteItem(ed, 2);
  // The header is brought up to date first, so the snapshot below is the state that a failed
  // save-as must leave.
  IRecUpdate(ed, ed.Session.StnCalls);
  const LogEditSession session = ed.Session;
  const LogRecord header = ed.Records()[0];
  Answers no;
  no.overwrite = false;
  // The other station's log exists, and No to overwriting it fails the save-as.
  const SaveOutcome refused = SaveLogAs(ed, other, kDay, &no, LogSaveOptions{});
  EXPECT_FALSE(refused.Ok);
  EXPECT_EQ(no.asked, 1);
  const LogEditSession& s = ed.Session;
  EXPECT_EQ(s.StnGUID, session.StnGUID);
  EXPECT_EQ(s.StnCalls, "WTST-FM");
  EXPECT_EQ(s.StnName, "Test FM");
  EXPECT_EQ(s.StnNumber, "S1");
  EXPECT_EQ(s.LogFolder, session.LogFolder);
  EXPECT_EQ(s.LogFile, file);
  EXPECT_EQ(s.InvFile, inv);
  EXPECT_TRUE(s.UseInv);
  EXPECT_EQ(ed.Inventory().size(), 1u);
  // The header's 62 data columns are unchanged.
  EXPECT_EQ(std::string(ed.Records()[0].Data, 62), std::string(header.Data, 62));
  // The other station's file keeps its bytes.
  EXPECT_EQ(ReadBytes(otherLog), Bytes({Hdr(), Note("1000", "OTHER")}));

  // The emergency log and template saves likewise.
  const SaveOutcome template_ = SaveLogTemplate(ed, otherLog, &no, LogSaveOptions{});
  EXPECT_FALSE(template_.Ok);
  EXPECT_EQ(s.Kind, lkLog);
  EXPECT_EQ(s.LogFolder, session.LogFolder);
  EXPECT_EQ(s.StnNumber, "S1");

  Answers yes;
  ASSERT_TRUE(SaveCurrentLog(ed, &yes, LogSaveOptions{}).Ok);
  const std::string saved = ReadBytes(file);
  // The header is the first 69-byte line, so the save used the log's own header.
  EXPECT_EQ(saved.substr(0, 69), LogRecLine(header));
  EXPECT_EQ(saved.find("OTHER"), std::string::npos);
}

// The copy an unfinished save left is put back (Yes) or deleted (No).
TEST(SaveLog, AnUnfinishedSavesCopyIsPutBackOrDeleted) {
  for (const bool restore : {true, false}) {
    TempDir dir;
    const std::string file = dir.File("010224S1.LOG");
    const std::string old = Bytes({Hdr(), Note("0600"), Note("0700")});
    // old.substr(138) skips the first two 69-byte lines. mixed is therefore the header, a NEW note
    // at 0600 and the old 0700 note.
    const std::string mixed = Bytes({Hdr(), Note("0600", "NEW")}) + old.substr(138);
    WriteBytes(file, mixed);
    // A copy beside the file is what an unfinished save leaves.
    WriteBytes(InterruptedSaveCopyName(file), old);
    LogEditor ed("frmTest");
    const std::string entries = CaptureLog(0, [&] {
      // Success returns no message and writes log entries naming the editor and the file.
      EXPECT_FALSE(ResolveInterruptedSave(ed, file, restore).has_value());
    });
    EXPECT_EQ(ReadBytes(file), restore ? old : mixed);
    // Either way, the copy is gone afterwards.
    EXPECT_EQ(FindInterruptedSave(file), "");
    EXPECT_NE(entries.find("frmTest"), std::string::npos) << entries;
    EXPECT_NE(entries.find(file), std::string::npos) << entries;
  }
  // Without a copy to put back the failure is said.
  TempDir dir;
  // A temporary editor is enough, since only a message comes back.
  const std::optional<EditorMessage> failed =
      ResolveInterruptedSave(LogEditor(), dir.File("010224S1.LOG"), true);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->Kind, MessageKind::Error);
}

TEST(SpecialLogs, EmergencyLogIsSuggestedAndOfferedAgainTemplateHasNoDate) {
  TempDir dir;
  WriteBytes(dir.File("010224S2.LOG"), Bytes({Hdr(), Note("0600")}));
  LogEditor ed;
  PickerStation st = Station(dir.Path());
  st.Number = "2";
  ASSERT_TRUE(OpenStationLog(ed, st, kDay).Ok);
  // The suggested name is eml_ plus the session number, here S2.
  EXPECT_EQ(SuggestedEmergencyLogName(ed), "eml_S2.log");
  // Before the save, no emergency log exists to offer.
  EXPECT_FALSE(FindEmergencyLog(ed).has_value());
  Answers answers;
  const SaveOutcome s = SaveEmergencyLog(ed, dir.File("eml_S2.log"), &answers, LogSaveOptions{});
  ASSERT_TRUE(s.Ok);
  EXPECT_EQ(s.InfoLabel, "Emergency Log: eml_S2.log");
  // The save makes the session an emergency log.
  EXPECT_EQ(ed.Session.Kind, lkEmergency);
  const auto offer = FindEmergencyLog(ed);
  ASSERT_TRUE(offer.has_value());
  EXPECT_EQ(offer->Question, "An emergency log for Test FM exists.\r\nOpen eml_S2.log?");

  ASSERT_TRUE(SaveLogTemplate(ed, dir.File("Template.fmt"), &answers, LogSaveOptions{}).Ok);
  LogEditor other;
  // A second editor opens the template saved just above.
  const OpenOutcome t = OpenSpecialLog(other, lkTemplate, dir.File("Template.fmt"));
  ASSERT_TRUE(t.Ok);
  // A template has no date, and its label shows the file name without the extension.
  EXPECT_EQ(other.Session.LogDate, 0);
  EXPECT_EQ(other.Session.Kind, lkTemplate);
  EXPECT_EQ(t.InfoLabel, "Log Template: Template");
}

TEST(SessionReport, PropertyLinesInOrder) {
  LogEditSession s;
  s.StnName = "Test FM";
  s.LogDate = kDay;
  s.UseInv = true;
  s.InvFile = "/inv/CMINV01.DAT";
  s.LogIsValid = true;
  const std::vector<std::string> l = SessionPropertyLines(s, true, "frmLE");
  // The 16 lines include the start and end markers, with the date written as Mon-dd-yyyy and
  // yes/no answers spelled out.
  ASSERT_EQ(l.size(), 16u);
  EXPECT_EQ(l.front(), " --- frmLE Property Report Start (TLogEditSessionObject) ---");
  EXPECT_EQ(l[5], "Log Date: Jan-02-2024");
  EXPECT_EQ(l[9], "Log Type: Log");
  EXPECT_EQ(l[10], "Use Inventory File: Yes");
  EXPECT_EQ(l[13], "Log is valid.");
  EXPECT_EQ(l[14], "Log has been edited.");
  EXPECT_EQ(l.back(), " --- frmLE Property Report End (TLogEditSessionObject) ---");
}

}  // namespace
}  // namespace tolvane::test
