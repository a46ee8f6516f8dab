// The station log: the automation system's schedule for one station and day,
// a fixed-column text file of 69-byte lines (67 characters + CR LF), and the
// document class that loads it into the caller's record array, repairs what
// the automation system would choke on, edits, finds and writes it back in
// place.
//
// The class holds no records: every operation works on the caller's array.
// It writes nothing to the diagnostic log and shows nothing itself; the save's
// questions and boxes go through ISaveDialogs supplied by the caller.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"
#include "platform/Progress.h"

namespace tolvane {

// A short text of the record's working fields: length byte + 40 characters.
struct __attribute__((packed)) LogShortText {
  uint8_t Len;
  char Text[40];
};

// One log line plus working fields. The first 69 bytes are exactly the file
// line: RecType, LogTime "hhmm", data columns D1..D62 (Data[0] is D1), CR LF.
// A value-initialised record (LogRecord{}) is all zero bytes.
struct __attribute__((packed)) LogRecord {
  char RecType;
  char LogTime[4];
  char Data[62];
  char LineEnd[2];
  uint8_t ResFlag;        // 0; not used
  LogShortText ResText1; // empty; not used
  LogShortText ResText2; // empty; not used
  int32_t LoadSeq;        // base + index at load time
  double ResTime;         // 0; not used
  double EstAirTime;      // estimated air time, kept by the log editor
};

static_assert(offsetof(LogRecord, RecType) == 0);
static_assert(offsetof(LogRecord, LogTime) == 1);
static_assert(offsetof(LogRecord, Data) == 5);
static_assert(offsetof(LogRecord, LineEnd) == 67);
static_assert(offsetof(LogRecord, ResFlag) == 69);
static_assert(offsetof(LogRecord, ResText1) == 70);
static_assert(offsetof(LogRecord, ResText2) == 111);
static_assert(offsetof(LogRecord, LoadSeq) == 152);
static_assert(offsetof(LogRecord, ResTime) == 156);
static_assert(offsetof(LogRecord, EstAirTime) == 164);
static_assert(sizeof(LogRecord) == 172);

using LogRecords = std::vector<LogRecord>;

inline constexpr std::size_t kLogLineSize = 69;

enum LogRecordKind : uint8_t {
  rkInfo = 0,
  rkBlank = 1,
  rkAudio = 2,
  rkOpenAvail = 3,
  rkDirective = 4,
  rkLogNote = 5,
  rkProgTitle = 6,
  rkUnknown = 7,
};

enum DirKind : uint8_t {
  dkExecFunction = 0,
  dkLoadWindow = 1,
  dkLoadPlay = 2,
  dkLoadRequired = 3,
  dkLoadOptional = 4,
  dkPlayCart = 5,
  dkUnknown = 6,
};

// "Info Record", "Blank Line", "Audio", "Open Avail", "Directive", "Log Note",
// "Program Title", "Unknown".
extern const char* const kLogRecKindNames[8];
// "Execute Function", "Load Window", "Load Play", "Load Required",
// "Load Optional", "Play Cart", "Unknown".
extern const char* const kDirKindNames[7];
const char* LogRecKindName(LogRecordKind kind);  // "Unknown" when out of range
const char* DirKindName(DirKind kind);        // "Unknown" when out of range

// A set of record kinds (for FindRecKindIn).
class LogRecordKinds {
 public:
  LogRecordKinds() = default;
  LogRecordKinds(std::initializer_list<LogRecordKind> kinds) {
    for (LogRecordKind k : kinds) Include(k);
  }
  void Include(LogRecordKind k) { bits_ |= static_cast<uint8_t>(1u << (k & 7)); }
  bool Contains(LogRecordKind k) const { return k <= 7 && (bits_ >> k) & 1u; }
  bool Empty() const { return bits_ == 0; }

 private:
  uint8_t bits_ = 0;
};

// Raised out of LengthToSecs (and so out of FixLogTimes) when the seconds part
// of a length text is not a number.
class ConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// --- The data columns of each record kind -------------------------------------

// A field of the data columns: Dfirst..Dfirst+Width-1 (1-based, as the
// automation system numbers them; column Dn is file column n+5).
struct LogField {
  int First;
  int Width;
};

// Every field of the log line, named once by record kind. Text fields are
// left-aligned and padded with blanks; columns a kind does not use are blank.
namespace logfield {
// Header 'I': the station's call letters, the product tag "tv", the version.
inline constexpr LogField kHeaderStationTag{8, 28};
inline constexpr LogField kHeaderProductTag{36, 2};
inline constexpr int kHeaderVersionFirst = 38;
// Spot and open avail 'C' (an open avail has "****" as its cart).
inline constexpr LogField kSpotSeq{1, 3};  // ':' and the sequence seconds
inline constexpr LogField kSpotSeqSeconds{2, 2};
inline constexpr LogField kSpotCartNo{4, 4};
inline constexpr LogField kSpotDescription{8, 24};
inline constexpr LogField kSpotDescriptionArea{8, 26};  // with the two blanks after it
inline constexpr LogField kSpotLength{34, 5};  // MMMSS
inline constexpr LogField kSpotCommType{39, 4};
inline constexpr LogField kSpotCustNo{43, 6};
inline constexpr LogField kSpotPosFlag{49, 2};
inline constexpr LogField kSpotPosFlagLetter{49, 1};
inline constexpr LogField kSpotProdCode{51, 4};
inline constexpr LogField kSpotModId{55, 7};
// Every data column, as one field.
inline constexpr LogField kAllData{1, 62};
// Directive 'D': the code of every directive.
inline constexpr LogField kDirCode{1, 2};
// Execute function ("CR") and load window ("LW").
inline constexpr LogField kDirRelayNo{3, 4};
inline constexpr LogField kDirRelayArea{3, 24};   // with the blanks up to the description
inline constexpr LogField kDirDescription{27, 29};
inline constexpr LogField kExecFunctionText{27, 30};  // what the table shows and a search reads
// Load required, optional and play ("LR", "LS", "LP").
inline constexpr LogField kLoadLength{3, 5};
inline constexpr LogField kLoadGap{8, 19};  // blanks
inline constexpr LogField kLoadBlockLength{56, 5};  // total length of the spots that follow
// Play cart ("PC").
inline constexpr LogField kPlayCartLength{3, 5};
inline constexpr LogField kPlayCartCartNo{8, 4};
inline constexpr LogField kPlayCartCommType{12, 4};
inline constexpr LogField kPlayCartGap{16, 7};  // blanks
inline constexpr LogField kPlayCartProdCode{23, 4};
inline constexpr LogField kPlayCartDescription{27, 29};
inline constexpr LogField kPlayCartShownDescription{27, 28};  // what the table shows
inline constexpr LogField kPlayCartCustNo{56, 6};
// Log note 'L' and program title 'P'.
inline constexpr LogField kNoteText{1, 24};
inline constexpr LogField kNoteShownText{1, 31};  // the table shows its first 24 characters
inline constexpr LogField kTitle{1, 31};
inline constexpr LogField kTitleLength{32, 5};
inline constexpr LogField kTitleGap{37, 2};  // blanks
inline constexpr LogField kTitleProgType{39, 4};
}  // namespace logfield

// --- Record field helpers -----------------------------------------------------

// Data columns Dfirst..Dfirst+width-1 as raw bytes (1-based column numbers).
std::string DataField(const LogRecord& rec, int first, int width);
inline std::string DataField(const LogRecord& rec, LogField field) {
  return DataField(rec, field.First, field.Width);
}
// Writes `text` into Dfirst..Dfirst+width-1, padded with blanks or cut to width.
void SetDataField(LogRecord& rec, int first, int width, std::string_view text);
inline void SetDataField(LogRecord& rec, LogField field, std::string_view text) {
  SetDataField(rec, field.First, field.Width, text);
}
// The data text: D1 up to the first zero byte (D1..D61 for a loaded record).
std::string LogRecDataText(const LogRecord& rec);
// The four LogTime characters.
std::string LogRecTime(const LogRecord& rec);
void SetLogRecTime(LogRecord& rec, std::string_view hhmm);
// A record built from one file line as the loader builds it (first 68
// characters, padded with blanks, zero bytes as blanks, D62 zero, CR LF).
LogRecord MakeLogRec(std::string_view line, int32_t loadSeq = 0);
// The 69 bytes the save writes for a record (D62 blank, CR LF), without the
// old-style length form.
std::string LogRecLine(const LogRecord& rec);
// The 69 bytes the save writes for a record, with `oldStyleLengths` a
// spot's five-character length in the old four-character form (00130
// becomes "0130 ").
std::string LogRecSaveLine(const LogRecord& rec, bool oldStyleLengths);
// The whole file the save writes for the records.
std::string LogFileBytes(const LogRecords& recs, bool oldStyleLengths);

// --- Save presentation and file-access seams ----------------------------------

// The save's question and boxes, presented by the caller (window or tool).
struct ISaveDialogs {
  // Warning box with Yes and No; `beep` asks for the system's question beep
  // first. True for Yes.
  virtual bool AskOverwrite(const std::string& text, bool beep) = 0;
  virtual void ShowError(const std::string& text) = 0;
  virtual void ShowWarning(const std::string& text) = 0;
  virtual ~ISaveDialogs() = default;
};

// Low-level calls of the save. An unset member uses the system's call; a
// replacement reports failures as the system does (-1 with errno set).
// Tests use it to simulate a full disk or a failing truncation.
struct LogFileIO {
  std::function<unsigned long long(const std::string& path)> DiskFree;  // DiskFreeBytes
  std::function<ssize_t(int fd, const void* buf, size_t count, off_t offset)> PWrite;
  std::function<int(int fd, off_t length)> FTruncate;
  std::function<int(int fd)> FSync;
};

// What the one-pass check of a log file found (see StationLog::CheckFile).
struct LogCheckResult {
  std::size_t Accepted = 0;  // lines accepted as records
  bool Fixed = true;         // FixLogTimes' result: false when an item was pinned at 23:59
  bool Stopped = false;      // the repair stopped at a malformed spot length
  std::string StopText;      // the ConvertError's text then
};

// --- The document class -------------------------------------------------------

class StationLog {
 public:
  StationLog() = default;
  StationLog(const StationLog&) = delete;
  StationLog& operator=(const StationLog&) = delete;

  // "3.12 (02/24/2016)". Assigning has no effect.
  std::string Version() const { return "3.12 (02/24/2016)"; }
  void SetVersion(const std::string&) {}

  // Notifications; each optional. Sender is this object.
  ProgressBeginEvent OnLoadBegin;
  ProgressEvent OnLoadProgress;
  ProgressEndEvent OnLoadEnd;
  LoadSaveErrorEvent OnLogLoadError;
  ProgressBeginEvent OnLogTimeFixBegin;
  ProgressEvent OnLogTimeFixProgress;
  ProgressEndEvent OnLogTimeFixEnd;
  ProgressBeginEvent OnSaveBegin;
  ProgressEvent OnSaveProgress;
  ProgressEndEvent OnSaveEnd;

  // Replaces the save's low-level calls (see LogFileIO).
  void SetFileIO(const LogFileIO& io) { io_ = io; }

  // Loads the file into `Recs` (replaced). Lines are split at CR, LF or CR LF;
  // a Ctrl-Z byte is an ordinary character of a line, not an end of file.
  // Lines whose kind letter is unknown (blank, empty or any other character)
  // are rejected and listed through OnLogLoadError as
  // `Line n: "<69 chars>"` with the physical line number; they never stop the
  // load. True when at least one line was accepted; otherwise false and
  // `Recs` is left empty. Raises FileError when the file cannot be opened or
  // read, or does not fit in memory (ENOMEM; `Recs` is then left empty).
  // `Stamp`, when given, gets what the file looked like when it was opened
  // for this load, before its first line was read: a change made while or
  // after it is read (say while a callback asks the user something) is a
  // change to that stamp.
  bool LoadFromFile(const std::string& FileName, LogRecords& Recs, int32_t LoadSeqBase,
                    FileStamp* Stamp = nullptr);

  // Load-time repair of item times and execute-function codes; fills
  // `Messages` (cleared first) with one text per repair. Runs only when there
  // are more than 2 records. False when some item had to be pinned at 23:59.
  // Raises ConvertError when a spot length containing ':' has a seconds part
  // that is not a number: the repair stops there, the records repaired so far
  // stay repaired, and OnLogTimeFixEnd is not called.
  bool FixLogTimes(LogRecords& Recs, std::vector<std::string>& Messages,
                   const std::string& LogName);

  // LoadFromFile and FixLogTimes in one pass over the file, keeping only the
  // item before the current spot block: `Rejected` (cleared first) gets the
  // texts OnLogLoadError would list, `Messages` (cleared first) the repair's
  // texts, in the same order and byte for byte. A repair that stops at a
  // malformed spot length (Stopped) still reads the rest of the file for its
  // rejected lines. No event is called. Raises FileError as LoadFromFile.
  LogCheckResult CheckFile(const std::string& FileName, std::vector<std::string>& Rejected,
                           std::vector<std::string>& Messages);

  // Renumbers the spots that follow the non-audio item at `Index` from its
  // time (:01, :02, ... rolling to the next minute at 60) and normalises their
  // lengths to five characters (a blank length, an open avail's too, becomes
  // "00000"). Spots never move past 23:59: past that minute
  // the sequence starts over at :00 in 23:59. Returns the seconds since
  // midnight of the last record touched (-1 when its time is invalid).
  int RetimeSpotBlock(LogRecords& Recs, int Index);

  // Renumbers every spot from the non-audio item before it ("0000" before the
  // first); `Changes` (cleared first) lists each spot whose time changed.
  // True when any spot time changed.
  bool ResequenceSpots(LogRecords& Recs, std::vector<std::string>& Changes);

  // Writes the records in place. Every failure leaves `Message` set and
  // returns false; the free-space check and the open checks come before any
  // byte of an existing file is changed. `Dialogs` may be null: then no boxes
  // are shown and an existing file is not overwritten. With `ForceTimeStamp`
  // a failure to set the file times only gives a warning (result unchanged,
  // `Message` set).
  //
  // A save never leaves a mix of the old and the new log behind. Before the
  // first byte of an existing log changes, what it holds is kept in memory
  // and in its interrupted-save copy (InterruptedSaveCopyName), flushed to
  // the disk; a failure to write, cut, flush or close the log puts those
  // bytes back and reports the failure, and the copy is removed once the
  // log is whole again. A new file that cannot be written whole is removed.
  // Should the process die while it writes, the copy stays for the next
  // open (FindInterruptedSave). A log whose copy is already there is not
  // saved: that earlier save is settled first.
  bool SaveToFile(const std::string& FileName, const LogRecords& Recs, bool Beep,
                  bool OldStyleLengths, bool ForceTimeStamp, std::string& Message,
                  ISaveDialogs* Dialogs = nullptr);

  // Replaces the array by one all-zero record (to be filled with the header).
  bool ClearLog(LogRecords& Recs);

  // Inserts at `Index` (at or beyond the count: appended). A negative index
  // is refused and leaves the array unchanged.
  bool InsertAt(LogRecords& Recs, const LogRecord& Rec, std::string& Message, int Index);
  // Deletes the record at `Index`, which must exist (else refused, unchanged).
  bool DeleteAt(LogRecords& Recs, int Index, std::string& Message);
  // Moves the item from `Source` to `Target`: neighbours exchange places (Rec
  // unused); otherwise `Rec` is inserted at Target and the source deleted.
  // Indexes are checked before anything is changed.
  bool MoveItem(LogRecords& Recs, const LogRecord& Rec, std::string& Message, int Target,
                int Source);

  static LogRecordKind GetRecKind(const LogRecord& Rec);
  static DirKind GetDirKind(const LogRecord& Rec);

  // Length text (MMMSS, MMSS, MSS; ':' and '.' tolerated) to seconds; -1 when
  // it is not a valid length, 0 for other widths or non-numeric minutes.
  // Raises ConvertError when the seconds part is not a number.
  static int LengthToSecs(std::string_view Text);
  // Seconds to MMMSS; "00000" for 60000 or more and for negative values.
  static std::string SecsToLength(int Secs);

  // Time text read against a picture of 'h', 'm' and 's' positions ("hhmm",
  // "hhmmss", "hh:mm"); other picture characters and blanks are ignored.
  // Seconds since midnight, or -1 when invalid.
  static int LogTimeToSecs(std::string_view Text, std::string_view Picture);
  // Seconds since midnight into a picture, each part zero-padded to the width
  // of its letters; -1 gives blanks in place of the digits.
  static std::string SecsToLogTime(int Secs, std::string_view Picture);

  // Direction 0 forward (Start+1 ..), 1 backward (Start-1 .. 1). Index 0 is
  // never a result; Found is -1 when nothing is found.
  bool FindRecKind(const LogRecords& Recs, LogRecordKind Kind, int& Found, int Start,
                   int Direction) const;
  bool FindRecKindIn(const LogRecords& Recs, LogRecordKinds Kinds, int& Found, int Start,
                     int Direction) const;
  // First item whose valid time is at least `Secs`.
  bool FindTime(const LogRecords& Recs, int Secs, int& Found) const;
  // Mode 0 cart number, 1 text; from Start (included); case ignored. An empty
  // search text finds nothing.
  bool FindText(const LogRecords& Recs, int Mode, int& Found, int Start,
                const std::string& Text) const;

 private:
  // The reading part of LoadFromFile, from `fd` open on `FileName`;
  // `estimate` is the record count the file size suggests.
  bool LoadLines(int fd, const std::string& FileName, LogRecords& Recs, int32_t LoadSeqBase,
                 std::size_t estimate);

  LogFileIO io_;
};

// --- Changes by another program ---------------------------------------------------

// The check before a log is saved over the file it came from: true when
// `FileName` is `LoadedFile` (case ignored where the name resolves to the
// loaded file's entry, see ResolveFileCase), a stamp was taken when the log
// was loaded or last saved (`Loaded` exists), the file can still be read, and
// it is no longer the file seen then (written since, or replaced). A file
// that is gone counts as unchanged: the save creates it anew.
bool LogChangedOnDisk(const std::string& FileName, const std::string& LoadedFile,
                       const FileStamp& Loaded);

// The question asked when it changed (confirmation, Yes/No; No stops the save).
std::string LogChangedQuestion(const std::string& FileName);

// --- Saves that did not finish ---------------------------------------------------

// The copy a save keeps of the log's bytes while it writes the log in place:
// hidden, beside the log, ".<name>.tolvane-save", a name that no automation
// file pattern (*.LOG, *.ADT, *.DAT, *.FMT, *.MOD, the day files) matches.
std::string InterruptedSaveCopyName(const std::string& FileName);
// The copy of a save of `FileName` that did not finish (the program was
// stopped while it wrote): its path, or "" when there is none.
std::string FindInterruptedSave(const std::string& FileName);
// The question that offers it back (confirmation, Yes/No/Cancel): Yes puts
// the copy back in place of the log, No keeps the log as it is and deletes
// the copy, Cancel leaves both.
std::string InterruptedSaveQuestion(const std::string& FileName);
// Yes: writes the copy's bytes over the log in place (links, owner and
// permissions stay), flushes it and removes the copy. False with `Message`;
// the copy then stays.
bool RestoreInterruptedSave(const std::string& FileName, std::string& Message);
// No: removes the copy; the log stays as it is. False with `Message`.
bool DiscardInterruptedSave(const std::string& FileName, std::string& Message);

}  // namespace tolvane
