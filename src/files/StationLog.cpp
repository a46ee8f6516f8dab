// The station log document class: load, repair, edit, find and save.
#include "files/StationLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

using namespace logfield;

const char* const kLogRecKindNames[8] = {"Info Record", "Blank Line", "Audio",
                                         "Open Avail",  "Directive",  "Log Note",
                                         "Program Title", "Unknown"};
const char* const kDirKindNames[7] = {"Execute Function", "Load Window", "Load Play",
                                      "Load Required",    "Load Optional", "Play Cart",
                                      "Unknown"};

const char* LogRecKindName(LogRecordKind kind) {
  return kind <= rkUnknown ? kLogRecKindNames[kind] : kLogRecKindNames[rkUnknown];
}

const char* DirKindName(DirKind kind) {
  return kind <= dkUnknown ? kDirKindNames[kind] : kDirKindNames[dkUnknown];
}

namespace {

// Records reserved up front at most (logs hold a few thousand); a larger file
// grows the array as its lines are accepted.
constexpr std::size_t kMaxReservedRecords = 65536;

bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int DigitsValue(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

bool IsSpot(const LogRecord& r) {
  const LogRecordKind k = StationLog::GetRecKind(r);
  return k == rkAudio || k == rkOpenAvail;
}

int RecTimeSecs(const LogRecord& r) {
  return StationLog::LogTimeToSecs(std::string_view(r.LogTime, 4), "hhmm");
}

// The part of a time picture letter: 0 hours ('h'), 1 minutes ('m'),
// 2 seconds ('s'), -1 any other character.
int PicturePart(char c) {
  switch (LowerChar(c)) {
    case 'h':
      return 0;
    case 'm':
      return 1;
    case 's':
      return 2;
    default:
      return -1;
  }
}

std::string IndexError(int index) {
  return "Error: List index out of bounds (" + std::to_string(index) + ")";
}

// Trims the spot's length field and writes it back zero-padded to five
// characters when it is not five characters long. A blank field gives "00000",
// the open avail's blank length included: the automation system reads logs
// written that way, and the old-style save then writes "0000 " for it.
void NormaliseSpotLength(LogRecord& r) {
  const std::string len = Trim(DataField(r, kSpotLength));
  if (len.size() != 5) SetDataField(r, kSpotLength, PadLeftTo(len, 5, false, '0'));
}

// Writes `hhmm` and the sequence number `n` into a spot (D1 is left as is).
void SetSpotTime(LogRecord& r, const std::string& hhmm, int n) {
  SetLogRecTime(r, hhmm);
  const char digits[2] = {static_cast<char>('0' + (n / 10) % 10), static_cast<char>('0' + n % 10)};
  SetDataField(r, kSpotSeqSeconds, std::string_view(digits, 2));
}

// One step of spot numbering shared by RetimeSpotBlock and ResequenceSpots:
// n counts up, and at 60 the minute moves on (never past 23:59).
void NextSpotNumber(std::string& hhmm, int& n) {
  ++n;
  if (n >= 60) {
    n = 0;
    const int t = StationLog::LogTimeToSecs(hhmm, "hhmm");
    if (t >= 0 && t + 60 <= 86399) hhmm = StationLog::SecsToLogTime(t + 60, "hhmm");
  }
}

int SpotSecs(const std::string& hhmm, int n) {
  const int t = StationLog::LogTimeToSecs(hhmm, "hhmm");
  return t < 0 ? -1 : t + n;
}

// Calls `onLine(shown)` for every line of the file open as `fd`, with the 69
// characters as the loader sees them: cut at 68, padded with blanks, zero
// bytes as blanks. Lines end at CR, LF or CR LF; a Ctrl-Z is kept as an
// ordinary character.
template <class OnLine>
void ForEachLogLine(int fd, const std::string& FileName, OnLine&& onLine) {
  char line[kLogLineSize];
  std::size_t lineLen = 0;  // characters kept (at most 68)
  auto finishLine = [&]() {
    char shown[kLogLineSize];
    std::memcpy(shown, line, lineLen);
    std::memset(shown + lineLen, ' ', kLogLineSize - lineLen);
    for (char& c : shown) {
      if (c == '\0') c = ' ';
    }
    onLine(static_cast<const char*>(shown));
    lineLen = 0;
  };
  char buf[65536];
  bool pendingCR = false;  // the last byte seen was a CR: a following LF belongs to it
  bool inLine = false;     // characters of an unfinished line have been read
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(FileName, errno);
    }
    if (n == 0) break;
    const char* p = buf;
    const char* const end = buf + n;
    // The next CR and LF at or after p (end when none): each is searched for
    // once per stretch of the buffer, so a file with only one kind of line end
    // is not scanned again for the other at every line.
    const char* nextCR = nullptr;  // not searched yet
    const char* nextLF = nullptr;
    while (p < end) {
      if (pendingCR) {
        pendingCR = false;
        if (*p == '\n') {
          ++p;
          continue;
        }
      }
      if (!nextCR || nextCR < p) {
        nextCR = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (!nextCR) nextCR = end;
      }
      if (!nextLF || nextLF < p) {
        nextLF = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!nextLF) nextLF = end;
      }
      // The run of line characters up to the next CR or LF.
      const char* q = std::min(nextCR, nextLF);
      if (q > p) {
        inLine = true;
        const std::size_t room = kLogLineSize - 1 - lineLen;
        const std::size_t take = std::min<std::size_t>(room, static_cast<std::size_t>(q - p));
        std::memcpy(line + lineLen, p, take);
        lineLen += take;
      }
      if (q == end) break;
      finishLine();
      inLine = false;
      pendingCR = *q == '\r';
      p = q + 1;
    }
  }
  if (inLine) finishLine();
}

// The save's low-level calls with the system's defaults.
ssize_t DoPWrite(const LogFileIO& io, int fd, const void* buf, size_t count, off_t offset) {
  return io.PWrite ? io.PWrite(fd, buf, count, offset) : ::pwrite(fd, buf, count, offset);
}

// Writes all of `count` bytes; false with errno set on failure.
bool WriteAll(const LogFileIO& io, int fd, const char* buf, size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t n = DoPWrite(io, fd, buf, count, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    buf += n;
    count -= static_cast<size_t>(n);
    offset += n;
  }
  return true;
}

int DoFTruncate(const LogFileIO& io, int fd, off_t length) {
  return io.FTruncate ? io.FTruncate(fd, length) : ::ftruncate(fd, length);
}

int DoFSync(const LogFileIO& io, int fd) { return io.FSync ? io.FSync(fd) : ::fsync(fd); }

// Reads the whole file open as `fd` from its start; false with errno set.
bool ReadWhole(int fd, std::string& bytes) {
  bytes.clear();
  char buf[65536];
  off_t pos = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, pos);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    bytes.append(buf, static_cast<std::size_t>(n));
    pos += n;
  }
}

// What a log held before a save changed it: its bytes and its access and
// modification times.
struct OldLog {
  std::string Bytes;
  struct timespec Times[2] = {{0, UTIME_OMIT}, {0, UTIME_OMIT}};
};

// Makes the file open as `fd` hold exactly `old`'s bytes, written from its
// start and cut there, with `old`'s times (so that it looks as it did
// before), flushed to the disk; false with errno set.
bool PutBytes(const LogFileIO& io, int fd, const OldLog& old) {
  if (!WriteAll(io, fd, old.Bytes.data(), old.Bytes.size(), 0) ||
      DoFTruncate(io, fd, static_cast<off_t>(old.Bytes.size())) != 0) {
    return false;
  }
  ::futimens(fd, old.Times);
  return DoFSync(io, fd) == 0;
}

// Flushes the entries of the folder of `path` (a copy made or removed).
void FlushFolderOf(const std::string& path) {
  const std::string folder = ExtractFileDir(path);
  const int dfd =
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

void RemoveCopy(const std::string& copy) {
  if (::unlink(copy.c_str()) == 0) FlushFolderOf(copy);
}

// Reads what the file open as `fd` holds now, with its times.
bool ReadOldLog(int fd, OldLog& old) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !ReadWhole(fd, old.Bytes)) return false;
  old.Times[0] = st.st_atim;
  old.Times[1] = st.st_mtim;
  return true;
}

// Keeps what the log open as `fd` holds: `old` in memory, and `copy`
// created anew beside it with the same bytes, times and permissions, flushed
// with its folder entry before anything of the log changes. False with the
// message; no copy is left then.
bool KeepCopy(const LogFileIO& io, int fd, const std::string& file, const std::string& copy,
              OldLog& old, std::string& message) {
  if (!ReadOldLog(fd, old)) {
    message = "Unable to read " + file + " before saving it: " + SystemErrorText(errno);
    return false;
  }
  struct stat st {};
  const mode_t mode = ::fstat(fd, &st) == 0 ? (st.st_mode & 0666) : 0600;
  const int c = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (c < 0) {
    message = errno == EEXIST
                  ? "An earlier save of " + file + " did not finish: the log as it was before " +
                        "that save is kept in " + copy +
                        ".\r\nOpen the log again to put that copy back or to keep the log as it is."
                  : "Unable to keep a copy of " + file + " before saving it: " +
                        SystemErrorText(errno);
    return false;
  }
  ::fchmod(c, mode);
  bool ok = PutBytes(io, c, old);
  int err = errno;
  if (::close(c) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(copy.c_str());
    message = "Unable to keep a copy of " + file + " before saving it: " + SystemErrorText(err);
    return false;
  }
  FlushFolderOf(copy);
  return true;
}

}  // namespace

// --- Record field helpers -----------------------------------------------------

std::string DataField(const LogRecord& rec, int first, int width) {
  if (first < 1 || width <= 0 || first > 62) return std::string();
  const int w = std::min(width, 62 - first + 1);
  return std::string(rec.Data + first - 1, static_cast<std::size_t>(w));
}

void SetDataField(LogRecord& rec, int first, int width, std::string_view text) {
  if (first < 1 || width <= 0 || first > 62) return;
  const int w = std::min(width, 62 - first + 1);
  for (int i = 0; i < w; ++i) {
    rec.Data[first - 1 + i] = static_cast<std::size_t>(i) < text.size() ? text[i] : ' ';
  }
}

std::string LogRecDataText(const LogRecord& rec) { return FieldText(rec.Data, 62); }

std::string LogRecTime(const LogRecord& rec) { return std::string(rec.LogTime, 4); }

void SetLogRecTime(LogRecord& rec, std::string_view hhmm) {
  for (int i = 0; i < 4; ++i) {
    rec.LogTime[i] = static_cast<std::size_t>(i) < hhmm.size() ? hhmm[i] : ' ';
  }
}

LogRecord MakeLogRec(std::string_view line, int32_t loadSeq) {
  char buf[kLogLineSize];
  const std::size_t n = std::min<std::size_t>(line.size(), kLogLineSize - 1);
  std::memset(buf, ' ', sizeof buf);
  std::memcpy(buf, line.data(), n);
  for (char& c : buf) {
    if (c == '\0') c = ' ';
  }
  LogRecord r{};
  r.RecType = buf[0];
  std::memcpy(r.LogTime, buf + 1, 4);
  std::memcpy(r.Data, buf + 5, 61);
  r.Data[61] = '\0';
  r.LineEnd[0] = '\r';
  r.LineEnd[1] = '\n';
  r.LoadSeq = loadSeq;
  return r;
}

std::string LogRecLine(const LogRecord& rec) {
  std::string line(reinterpret_cast<const char*>(&rec), kLogLineSize);
  line[66] = ' ';
  line[67] = '\r';
  line[68] = '\n';
  return line;
}

std::string LogRecSaveLine(const LogRecord& rec, bool oldStyleLengths) {
  std::string line = LogRecLine(rec);
  if (oldStyleLengths && line[0] == 'C') {
    // The length field in the file line: data column Dn is file column n+5.
    constexpr std::size_t at = kSpotLength.First + 4;
    const std::string len = line.substr(at, kSpotLength.Width);
    if (Trim(len).size() == 5) line.replace(at, kSpotLength.Width, len.substr(1, 4) + " ");
  }
  return line;
}

std::string LogFileBytes(const LogRecords& recs, bool oldStyleLengths) {
  std::string bytes;
  bytes.reserve(recs.size() * kLogLineSize);
  for (const LogRecord& r : recs) bytes += LogRecSaveLine(r, oldStyleLengths);
  return bytes;
}

// --- Kinds ---------------------------------------------------------------------

LogRecordKind StationLog::GetRecKind(const LogRecord& Rec) {
  switch (UpperChar(Rec.RecType)) {
    case 'B':
      return rkBlank;
    case 'C':
      return std::memcmp(Rec.Data + kSpotCartNo.First - 1, "****", 4) == 0 ? rkOpenAvail : rkAudio;
    case 'D':
      return rkDirective;
    case 'I':
      return rkInfo;
    case 'L':
      return rkLogNote;
    case 'P':
      return rkProgTitle;
    default:
      return rkUnknown;
  }
}

DirKind StationLog::GetDirKind(const LogRecord& Rec) {
  if (UpperChar(Rec.RecType) != 'D') return dkUnknown;
  const std::string code = UpperCase(std::string_view(Rec.Data, 2));
  if (code == "PC") return dkPlayCart;
  if (code == "LW") return dkLoadWindow;
  if (code == "LR") return dkLoadRequired;
  if (code == "LS") return dkLoadOptional;
  if (code == "LP") return dkLoadPlay;
  if (code == "CR" || code == "XF") return dkExecFunction;
  return dkUnknown;
}

// --- Times and lengths -----------------------------------------------------------

int StationLog::LogTimeToSecs(std::string_view Text, std::string_view Picture) {
  // The common case first: "hhmm" or "hhmmss" over digits only (every load
  // and repair reads each record's time this way).
  if ((Picture == "hhmm" || Picture == "hhmmss") && Text.size() >= Picture.size()) {
    bool digits = true;
    for (std::size_t i = 0; i < Picture.size(); ++i) digits = digits && Text[i] >= '0' && Text[i] <= '9';
    if (digits) {
      const auto two = [&Text](std::size_t at) { return (Text[at] - '0') * 10 + (Text[at + 1] - '0'); };
      const int h = two(0);
      const int m = two(2);
      const int sec = Picture.size() == 6 ? two(4) : 0;
      if (h > 23 || m > 59 || sec > 59) return -1;
      return h * 3600 + m * 60 + sec;
    }
  }
  std::string parts[3];  // hours, minutes, seconds
  bool present[3] = {false, false, false};
  for (std::size_t i = 0; i < Picture.size(); ++i) {
    const int p = PicturePart(Picture[i]);
    if (p < 0) continue;
    present[p] = true;
    const char c = i < Text.size() ? Text[i] : ' ';
    if (c != ' ') parts[p].push_back(c);
  }
  int v[3] = {0, 0, 0};
  for (int p = 0; p < 3; ++p) {
    if (!present[p]) continue;
    if (!IsDigits(parts[p]) || parts[p].size() > 6) return -1;
    v[p] = DigitsValue(parts[p]);
  }
  if (v[0] > 23 || v[1] > 59 || v[2] > 59) return -1;
  return v[0] * 3600 + v[1] * 60 + v[2];
}

std::string StationLog::SecsToLogTime(int Secs, std::string_view Picture) {
  int width[3] = {0, 0, 0};
  for (char c : Picture) {
    const int p = PicturePart(c);
    if (p >= 0) ++width[p];
  }
  std::string digits[3];
  if (Secs >= 0) {
    const int v[3] = {Secs / 3600, Secs % 3600 / 60, Secs % 60};
    for (int p = 0; p < 3; ++p) {
      digits[p] = PadLeftTo(std::to_string(v[p]), static_cast<std::size_t>(width[p]), true, '0');
    }
  } else {
    for (int p = 0; p < 3; ++p) digits[p] = std::string(static_cast<std::size_t>(width[p]), ' ');
  }
  std::string out;
  std::size_t next[3] = {0, 0, 0};
  for (char c : Picture) {
    const int p = PicturePart(c);
    if (p < 0) {
      out.push_back(c);
    } else {
      out.push_back(next[p] < digits[p].size() ? digits[p][next[p]] : '0');
      ++next[p];
    }
  }
  return out;
}

int StationLog::LengthToSecs(std::string_view Text) {
  const std::string s = Trim(StripChars(Text, ":."));
  std::string_view mins;
  const std::size_t n = s.size();
  if (n < 3 || n > 5) return 0;
  mins = std::string_view(s).substr(0, n - 2);
  const std::string_view secs = std::string_view(s).substr(n - 2);
  if (!IsDigits(mins)) return 0;
  if (!IsDigits(secs)) throw ConvertError("'" + std::string(secs) + "' is not a valid integer value");
  int m = DigitsValue(mins);
  int sec = DigitsValue(secs);
  int h = 0;
  if (n > 3) {
    h = m / 60;
    m = m % 60;
  }
  if (sec >= 60) {
    sec -= 60;
    m += 1;
  }
  if (h > 23 || m > 59) return -1;
  return h * 3600 + m * 60 + sec;
}

std::string StationLog::SecsToLength(int Secs) {
  if (Secs < 0 || Secs >= 60000) return "00000";
  return PadLeftTo(StrFormat("%d%02d", Secs / 60, Secs % 60), 5, false, '0');
}

// --- Load ------------------------------------------------------------------------

bool StationLog::LoadFromFile(const std::string& FileName, LogRecords& Recs,
                                int32_t LoadSeqBase, FileStamp* Stamp) {
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileName, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(FileName, errno);
  if (Stamp) *Stamp = FileStampOfDescriptor(fd);
  if (S_ISDIR(st.st_mode)) throw FileError(FileName, EISDIR);
  const std::size_t estimate =
      st.st_size > 0 ? static_cast<std::size_t>(st.st_size) / kLogLineSize : 0;
  // Room for the estimate is reserved, not filled: the records are appended
  // as their lines are accepted. The reservation is capped: a huge or sparse
  // file must not take the memory of its size before a line is read.
  Recs.clear();
  Recs.shrink_to_fit();
  try {
    Recs.reserve(std::min(estimate, kMaxReservedRecords));
    return LoadLines(fd, FileName, Recs, LoadSeqBase, estimate);
  } catch (const std::bad_alloc&) {
    // A file too big for the memory: no half-loaded array is left behind.
    LogRecords().swap(Recs);
    throw FileError(FileName, ENOMEM);
  }
}

bool StationLog::LoadLines(int fd, const std::string& FileName, LogRecords& Recs,
                             int32_t LoadSeqBase, std::size_t estimate) {
  if (OnLoadBegin) OnLoadBegin(this, 0, false, FileName);

  std::vector<std::string> rejected;
  std::size_t accepted = 0;
  std::size_t lines = 0;
  ForEachLogLine(fd, FileName, [&](const char* shown) {
    if (accepted % 30 == 0 && estimate > 0 && OnLoadProgress) {
      OnLoadProgress(this, static_cast<int>(std::min<std::size_t>(accepted * 100 / estimate, 100)));
    }
    ++lines;
    // Every byte is set once: the line, then zero for the working fields
    // (the same bytes as a value-initialised record filled in).
    LogRecord r;
    r.RecType = shown[0];
    std::memcpy(r.LogTime, shown + 1, 4);
    std::memcpy(r.Data, shown + 5, 61);
    r.Data[61] = '\0';
    r.LineEnd[0] = '\r';
    r.LineEnd[1] = '\n';
    std::memset(&r.ResFlag, 0, offsetof(LogRecord, LoadSeq) - offsetof(LogRecord, ResFlag));
    r.ResTime = 0;
    r.EstAirTime = 0;
    if (GetRecKind(r) == rkUnknown) {
      rejected.push_back("Line " + std::to_string(lines) + ": \"" +
                         std::string(shown, kLogLineSize) + "\"");
    } else {
      r.LoadSeq = LoadSeqBase + static_cast<int32_t>(accepted);
      Recs.push_back(r);
      ++accepted;
    }
  });

  const bool result = accepted > 0;
  Recs.resize(accepted);
  if (OnLoadEnd) OnLoadEnd(this, 100, result);
  if (!rejected.empty() && OnLogLoadError) OnLogLoadError(this, rejected);
  return result;
}

// --- Repair ----------------------------------------------------------------------

bool StationLog::FixLogTimes(LogRecords& Recs, std::vector<std::string>& Messages,
                               const std::string& LogName) {
  Messages.clear();
  if (Recs.size() <= 2) return true;
  if (OnLogTimeFixBegin) OnLogTimeFixBegin(this, 0, false, LogName);
  bool result = true;
  const int count = static_cast<int>(Recs.size());
  int prev = RecTimeSecs(Recs[1]);
  for (int i = 2; i < count; ++i) {
    LogRecord r = Recs[static_cast<std::size_t>(i)];
    const int b = RecTimeSecs(r);
    if (UpperChar(r.RecType) == 'C') {
      const std::string len = DataField(r, kSpotLength);
      if (len.find(':') != std::string::npos) {
        SetDataField(r, kSpotLength, SecsToLength(LengthToSecs(len)));
        Recs[static_cast<std::size_t>(i)] = r;
        Messages.push_back(StrFormat("Record %5d ", i) + std::string(r.LogTime, 2) + ":" +
                           std::string(r.LogTime + 2, 2) + DataField(r, kSpotSeq) +
                           " had malformed cart length field. Corrected.");
      }
    } else {
      int c = 0;
      if (prev >= b) {
        const int newTime = prev + 60;
        std::string msg;
        std::string hhmm;
        if (newTime > 86399) {
          const std::string oldText = b >= 0 ? SecsToLogTime(b, "hh:mm")
                                             : std::string(r.LogTime, 2) + ":" +
                                                   std::string(r.LogTime + 2, 2);
          msg = "Old time: " + oldText + " New time would be invalid! Set to 23:59 Type: " +
                std::string(1, r.RecType) + " Info: " + LogRecDataText(r);
          hhmm = "2359";
          result = false;
        } else {
          msg = "Old time: " + SecsToLogTime(b, "hh:mm") +
                " New time: " + SecsToLogTime(newTime, "hh:mm") +
                " Type: " + std::string(1, r.RecType) + " Info: " + LogRecDataText(r);
          hhmm = SecsToLogTime(newTime, "hhmm");
        }
        Messages.push_back(std::move(msg));
        SetLogRecTime(r, hhmm);
        Recs[static_cast<std::size_t>(i)] = r;
        c = RetimeSpotBlock(Recs, i);
      }
      if (UpperChar(r.RecType) == 'D' && UpperCase(DataField(r, kDirCode)) == "XF") {
        SetDataField(r, kDirCode, "CR");
        Recs[static_cast<std::size_t>(i)] = r;
        Messages.push_back("Fixed malformed Execute Function at " + SecsToLogTime(b, "hh:mm") +
                           " Index: " + std::to_string(i));
      }
      prev = RecTimeSecs(r);
      if (prev < c) prev = c;
    }
    if (i % 30 == 0 && OnLogTimeFixProgress) OnLogTimeFixProgress(this, i * 100 / count);
  }
  if (OnLogTimeFixEnd) OnLogTimeFixEnd(this, 100, result);
  return result;
}

LogCheckResult StationLog::CheckFile(const std::string& FileName,
                                     std::vector<std::string>& Rejected,
                                     std::vector<std::string>& Messages) {
  Rejected.clear();
  Messages.clear();
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileName, errno);
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw FileError(FileName, errno);
  if (S_ISDIR(st.st_mode)) throw FileError(FileName, EISDIR);

  LogCheckResult result;
  std::size_t lines = 0;
  // FixLogTimes' state, carried from item to item. Its spot block renumbering
  // is done here as each spot of the block arrives.
  LogRecord r{};
  int prev = 0;                // the time the next non-spot item must pass
  int itemSecs = 0;            // the last non-spot item's time (after repair)
  int blockSecs = 0;           // RetimeSpotBlock's result for that item so far (0: not retimed)
  bool retiming = false;       // the spots that follow are being renumbered
  std::string hhmm;            // the renumbering's minute
  int n = 0;                   // and its sequence number
  std::vector<std::string> pending;  // messages of records 2 and on, kept until the count is known
  auto repair = [&](int i) {
    const int b = RecTimeSecs(r);
    if (UpperChar(r.RecType) == 'C') {
      if (retiming) {
        NextSpotNumber(hhmm, n);
        SetSpotTime(r, hhmm, n);
        NormaliseSpotLength(r);
        blockSecs = SpotSecs(hhmm, n);
      }
      const std::string len = DataField(r, kSpotLength);
      if (len.find(':') != std::string::npos) {
        SetDataField(r, kSpotLength, SecsToLength(LengthToSecs(len)));
        pending.push_back(StrFormat("Record %5d ", i) + std::string(r.LogTime, 2) + ":" +
                          std::string(r.LogTime + 2, 2) + DataField(r, kSpotSeq) +
                          " had malformed cart length field. Corrected.");
      }
      return;
    }
    // The block of the item before ends here: its result moves `prev` on.
    prev = itemSecs;
    if (prev < blockSecs) prev = blockSecs;
    retiming = false;
    blockSecs = 0;
    if (prev >= b) {
      const int newTime = prev + 60;
      std::string msg;
      std::string time;
      if (newTime > 86399) {
        const std::string oldText = b >= 0 ? SecsToLogTime(b, "hh:mm")
                                           : std::string(r.LogTime, 2) + ":" +
                                                 std::string(r.LogTime + 2, 2);
        msg = "Old time: " + oldText + " New time would be invalid! Set to 23:59 Type: " +
              std::string(1, r.RecType) + " Info: " + LogRecDataText(r);
        time = "2359";
        result.Fixed = false;
      } else {
        msg = "Old time: " + SecsToLogTime(b, "hh:mm") + " New time: " +
              SecsToLogTime(newTime, "hh:mm") + " Type: " + std::string(1, r.RecType) +
              " Info: " + LogRecDataText(r);
        time = SecsToLogTime(newTime, "hhmm");
      }
      pending.push_back(std::move(msg));
      SetLogRecTime(r, time);
      retiming = true;
      hhmm = LogRecTime(r);
      n = 0;
      blockSecs = LogTimeToSecs(hhmm, "hhmm");
    }
    if (UpperChar(r.RecType) == 'D' && UpperCase(DataField(r, kDirCode)) == "XF") {
      SetDataField(r, kDirCode, "CR");
      pending.push_back("Fixed malformed Execute Function at " + SecsToLogTime(b, "hh:mm") +
                        " Index: " + std::to_string(i));
    }
    itemSecs = RecTimeSecs(r);
  };

  try {
  ForEachLogLine(fd, FileName, [&](const char* shown) {
    ++lines;
    r.RecType = shown[0];
    std::memcpy(r.LogTime, shown + 1, 4);
    std::memcpy(r.Data, shown + 5, 61);
    r.Data[61] = '\0';
    if (GetRecKind(r) == rkUnknown) {
      Rejected.push_back("Line " + std::to_string(lines) + ": \"" +
                         std::string(shown, kLogLineSize) + "\"");
      return;
    }
    const std::size_t i = result.Accepted++;
    if (i == 1) {
      itemSecs = RecTimeSecs(r);  // taken as it is: no block result to pass
      blockSecs = std::numeric_limits<int>::min();
    } else if (i >= 2 && !result.Stopped) {
      try {
        repair(static_cast<int>(i));
      } catch (const ConvertError& e) {
        result.Stopped = true;
        result.StopText = e.what();
      }
    }
  });
  } catch (const std::bad_alloc&) {
    // More texts than the memory holds: said as the loader says it.
    std::vector<std::string>().swap(Rejected);
    std::vector<std::string>().swap(pending);
    throw FileError(FileName, ENOMEM);
  }
  // FixLogTimes runs only on more than 2 records.
  if (result.Accepted > 2) Messages = std::move(pending);
  return result;
}

int StationLog::RetimeSpotBlock(LogRecords& Recs, int Index) {
  if (Index < 0 || static_cast<std::size_t>(Index) >= Recs.size()) return -1;
  std::string hhmm = LogRecTime(Recs[static_cast<std::size_t>(Index)]);
  int r = LogTimeToSecs(hhmm, "hhmm");
  int n = 0;
  for (std::size_t i = static_cast<std::size_t>(Index) + 1; i < Recs.size() && IsSpot(Recs[i]);
       ++i) {
    NextSpotNumber(hhmm, n);
    LogRecord& spot = Recs[i];
    SetSpotTime(spot, hhmm, n);
    NormaliseSpotLength(spot);
    r = SpotSecs(hhmm, n);
  }
  return r;
}

bool StationLog::ResequenceSpots(LogRecords& Recs, std::vector<std::string>& Changes) {
  Changes.clear();
  bool result = false;
  std::string hhmm = "0000";
  int n = 0;
  for (std::size_t i = 1; i < Recs.size(); ++i) {
    LogRecord& r = Recs[i];
    if (!IsSpot(r)) {
      hhmm = LogRecTime(r);
      n = 0;
      continue;
    }
    const std::string before = LogRecTime(r) + DataField(r, kSpotSeq);
    NextSpotNumber(hhmm, n);
    SetSpotTime(r, hhmm, n);
    NormaliseSpotLength(r);
    const std::string after = LogRecTime(r) + DataField(r, kSpotSeq);
    if (after != before) {
      Changes.push_back("Old time: " + before + " New time: " + after +
                        " Info: " + LogRecDataText(r));
      result = true;
    }
  }
  return result;
}

// --- Save ------------------------------------------------------------------------

bool StationLog::SaveToFile(const std::string& FileName, const LogRecords& Recs, bool Beep,
                              bool OldStyleLengths, bool ForceTimeStamp, std::string& Message,
                              ISaveDialogs* Dialogs) {
  Message.clear();
  auto showError = [&](const std::string& text) {
    if (Dialogs) Dialogs->ShowError(text);
  };

  // 1. Space: the whole log must fit beside the old file; nothing is written
  // otherwise.
  const unsigned long long required =
      static_cast<unsigned long long>(Recs.size()) * kLogLineSize;
  const unsigned long long freeBytes = io_.DiskFree ? io_.DiskFree(FileName) : DiskFreeBytes(FileName);
  const long long oldSize = FileSizeOf(FileName);
  const unsigned long long oldBytes = oldSize > 0 ? static_cast<unsigned long long>(oldSize) : 0;
  const unsigned long long available = freeBytes > oldBytes ? freeBytes - oldBytes : 0;
  if (available < required) {
    Message = "There's not enough disk space on the target drive to save the finished log.";
    showError(Message);
    return false;
  }

  // 2./3. Open an existing file (after the user agreed) or create a new one,
  // holding an exclusive lock so that no other writer works on it meanwhile.
  //
  // The log is written in place on purpose, never to a temporary name that is
  // then renamed over it: the automation system reads the file where it is
  // (it may hold it open), and the station has set up its links (symbolic or
  // hard), owner, group and permissions so that the automation system and
  // other programs can reach it. A rename would put a new file in its place
  // with this user's owner and default permissions and cut a hard link off.
  // The free-space check above keeps a full disk from stopping it half-way,
  // and the copy kept below puts the old log back when it stops all the same.
  int fd = -1;
  const bool existed = FileExists(FileName);
  if (existed) {
    // The file as it is called: an upper-cased name would be another file here.
    const std::string& name = FileName;
    const bool yes =
        Dialogs && Dialogs->AskOverwrite("The log " + name + " already exists.\r\nOverwrite it?", Beep);
    if (!yes) {
      Message = "User canceled overwrite of log " + name + ".";
      return false;
    }
    fd = ::open(FileName.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) {
      Message = "Unable to open " + FileName + ".\r\nAccess to the file was denied.";
      showError(Message);
      return false;
    }
  } else {
    fd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) {
      Message = "Unable to create the file: \r\n" + FileName + ".";
      showError(Message);
      return false;
    }
  }

  // What the log holds now, in memory and in the copy beside it, before a
  // byte of it changes.
  const std::string copy = InterruptedSaveCopyName(FileName);
  OldLog oldLog;
  if (existed && !KeepCopy(io_, fd, FileName, copy, oldLog, Message)) {
    ::close(fd);
    showError(Message);
    return false;
  }

  // 4. Write every record from the start of the file.
  bool result = true;
  if (OnSaveBegin) OnSaveBegin(this, 0, true, FileName);
  const int count = static_cast<int>(Recs.size());
  off_t pos = 0;
  auto fail = [&](const std::string& prefix) {
    const std::string text = SystemErrorText(errno);
    showError(text);
    Message = prefix + text;
    result = false;
  };
  for (int i = 0; i < count; ++i) {
    if (i % 30 == 0 && OnSaveProgress) OnSaveProgress(this, i * 100 / count);
    const std::string line = LogRecSaveLine(Recs[static_cast<std::size_t>(i)], OldStyleLengths);
    if (!WriteAll(io_, fd, line.data(), line.size(), pos)) {
      fail("Unable to write output log record: ");
      break;
    }
    pos += static_cast<off_t>(line.size());
  }

  // 5. Cut the file at the end of the last record so nothing of an older,
  // longer file remains.
  if (result && DoFTruncate(io_, fd, pos) != 0) {
    fail("Unable to write output log end-of-file marker: ");
  }
  // The log goes to air: make sure it is on the disk before reporting success.
  if (result && DoFSync(io_, fd) != 0) fail("Unable to write output log record: ");

  // A failure puts the log back as it was: the old bytes of an existing log,
  // no file where there was none.
  bool putBack = true;
  int putBackError = 0;
  if (!result && existed) {
    putBack = PutBytes(io_, fd, oldLog);
    putBackError = errno;
  }

  // 6. Close, then set the time stamp when asked.
  if (::close(fd) != 0 && result) {
    fail("Unable to write output log record: ");
    if (existed) {
      // What the failed close left is not known: the old bytes go back in.
      const int again = ::open(FileName.c_str(), O_RDWR | O_CLOEXEC);
      putBack = again >= 0 && PutBytes(io_, again, oldLog);
      putBackError = errno;
      if (again >= 0) ::close(again);
    }
  }
  if (!result && !existed) ::unlink(FileName.c_str());
  if (existed && putBack) {
    RemoveCopy(copy);
  } else if (existed) {
    const std::string kept = "The log " + FileName +
                             " could not be put back as it was before the save: " +
                             SystemErrorText(putBackError) + "\r\nIts earlier contents are kept in " +
                             copy + ".";
    showError(kept);
    Message += "\r\n" + kept;
  }
  if (result && ForceTimeStamp && !SetFileTimeNow(FileName)) {
    Message = "Unable to update log file date/time stamp";
    if (Dialogs) Dialogs->ShowWarning(Message);
  }

  // 7.
  if (OnSaveEnd) OnSaveEnd(this, 100, result);
  return result;
}

// --- Edits -----------------------------------------------------------------------

bool StationLog::ClearLog(LogRecords& Recs) {
  try {
    LogRecords fresh(1);
    std::memset(static_cast<void*>(fresh.data()), 0, sizeof(LogRecord));
    Recs.swap(fresh);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool StationLog::InsertAt(LogRecords& Recs, const LogRecord& Rec, std::string& Message,
                            int Index) {
  Message.clear();
  if (Index < 0) {
    Message = IndexError(Index);
    return false;
  }
  try {
    const std::size_t at = std::min(static_cast<std::size_t>(Index), Recs.size());
    Recs.insert(Recs.begin() + static_cast<std::ptrdiff_t>(at), Rec);
  } catch (const std::exception& e) {
    Message = std::string("Error: ") + e.what();
    return false;
  }
  Message = "Insertion at index " + std::to_string(Index) + " successful.";
  return true;
}

bool StationLog::DeleteAt(LogRecords& Recs, int Index, std::string& Message) {
  Message.clear();
  if (Index < 0 || static_cast<std::size_t>(Index) >= Recs.size()) {
    Message = IndexError(Index);
    return false;
  }
  Recs.erase(Recs.begin() + Index);
  Message = "Deletion at index " + std::to_string(Index) + " successful.";
  return true;
}

bool StationLog::MoveItem(LogRecords& Recs, const LogRecord& Rec, std::string& Message,
                            int Target, int Source) {
  Message.clear();
  const int count = static_cast<int>(Recs.size());
  if (Source < 0 || Source >= count) {
    Message = IndexError(Source);
    return false;
  }
  if (Target < 0) {
    Message = IndexError(Target);
    return false;
  }
  if (Target - Source == 1 || Source - Target == 1) {
    if (Target >= count) {
      Message = IndexError(Target);
      return false;
    }
    std::swap(Recs[static_cast<std::size_t>(Target)], Recs[static_cast<std::size_t>(Source)]);
    return true;
  }
  if (!InsertAt(Recs, Rec, Message, Target)) return false;
  return DeleteAt(Recs, Source < Target ? Source : Source + 1, Message);
}

// --- Finds -----------------------------------------------------------------------

bool StationLog::FindRecKind(const LogRecords& Recs, LogRecordKind Kind, int& Found, int Start,
                               int Direction) const {
  return FindRecKindIn(Recs, LogRecordKinds{Kind}, Found, Start, Direction);
}

bool StationLog::FindRecKindIn(const LogRecords& Recs, LogRecordKinds Kinds, int& Found,
                                 int Start, int Direction) const {
  Found = -1;
  const int count = static_cast<int>(Recs.size());
  if (Start >= count || Kinds.Empty()) return false;
  if (Direction == 0) {
    for (int i = std::max(Start + 1, 1); i < count; ++i) {
      if (Kinds.Contains(GetRecKind(Recs[static_cast<std::size_t>(i)]))) {
        Found = i;
        return true;
      }
    }
  } else {
    for (int i = Start - 1; i >= 1; --i) {
      if (Kinds.Contains(GetRecKind(Recs[static_cast<std::size_t>(i)]))) {
        Found = i;
        return true;
      }
    }
  }
  return false;
}

bool StationLog::FindTime(const LogRecords& Recs, int Secs, int& Found) const {
  Found = -1;
  for (std::size_t i = 1; i < Recs.size(); ++i) {
    const int t = RecTimeSecs(Recs[i]);
    if (t >= 0 && t >= Secs) {
      Found = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool StationLog::FindText(const LogRecords& Recs, int Mode, int& Found, int Start,
                            const std::string& Text) const {
  Found = -1;
  if (Text.empty()) return false;
  const std::string needle = UpperCase(Text);
  for (std::size_t i = static_cast<std::size_t>(std::max(Start, 1)); i < Recs.size(); ++i) {
    const LogRecord& r = Recs[i];
    const LogRecordKind kind = GetRecKind(r);
    std::string field;
    if (Mode == 0) {
      if (kind == rkAudio || kind == rkOpenAvail) {
        field = DataField(r, kSpotCartNo);
      } else if (kind == rkDirective && GetDirKind(r) == dkPlayCart) {
        field = DataField(r, kPlayCartCartNo);
      }
    } else if (Mode == 1) {
      switch (kind) {
        case rkAudio:
        case rkOpenAvail:
          field = DataField(r, kSpotDescription);
          break;
        case rkDirective:
          switch (GetDirKind(r)) {
            case dkExecFunction:
              field = DataField(r, kExecFunctionText);
              break;
            case dkLoadWindow:
            case dkLoadPlay:
            case dkLoadRequired:
            case dkLoadOptional:
              field = DataField(r, kDirDescription);
              break;
            default:
              break;
          }
          break;
        case rkLogNote:
          field = DataField(r, kNoteText);
          break;
        case rkProgTitle:
          field = DataField(r, kTitle);
          break;
        default:
          break;
      }
    }
    if (!field.empty() && UpperCase(field).find(needle) != std::string::npos) {
      Found = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// --- Changes by another program -----------------------------------------------------

bool LogChangedOnDisk(const std::string& FileName, const std::string& LoadedFile,
                       const FileStamp& Loaded) {
  if (!Loaded.Exists() || !SameText(FileName, LoadedFile)) return false;
  // Names that differ only in letter case are one file to the automation
  // system; here they are one file when they resolve to the same entry.
  if (FileName != LoadedFile && ResolveFileCase(FileName) != ResolveFileCase(LoadedFile))
    return false;
  const FileStamp now = FileStampOf(LoadedFile);
  if (!now.Exists()) return false;
  return !(now == Loaded);
}

std::string LogChangedQuestion(const std::string& FileName) {
  return "The log file has been changed by someone else.\r\n[ File: " + FileName +
         " ]\r\nSaving will overwrite changes made by that person.\r\nContinue with Save?";
}

// --- Saves that did not finish -----------------------------------------------------

std::string InterruptedSaveCopyName(const std::string& FileName) {
  return JoinPath(ExtractFileDir(FileName), "." + ExtractFileName(FileName) + ".tolvane-save");
}

std::string FindInterruptedSave(const std::string& FileName) {
  const std::string copy = InterruptedSaveCopyName(FileName);
  return FileExists(copy) ? copy : std::string();
}

std::string InterruptedSaveQuestion(const std::string& FileName) {
  return "A save of the log " + FileName + " did not finish: the program stopped while it " +
         "wrote the log, which may now hold part of the new log and part of the old one.\r\n" +
         "A copy of the log as it was before that save is kept in " +
         InterruptedSaveCopyName(FileName) + ".\r\n\r\n" +
         "Yes: put that copy back in place of the log.\r\n" +
         "No: keep the log as it is now and delete the copy.\r\n" +
         "Cancel: leave both as they are.";
}

bool RestoreInterruptedSave(const std::string& FileName, std::string& Message) {
  Message.clear();
  const std::string copy = InterruptedSaveCopyName(FileName);
  OldLog old;
  const int c = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
  if (c < 0 || !ReadOldLog(c, old)) {
    Message = "Unable to read " + copy + ": " + SystemErrorText(errno);
    if (c >= 0) ::close(c);
    return false;
  }
  ::close(c);
  // In place, as a save writes: the log keeps its links, owner and
  // permissions, and gets the bytes and times it had before that save. A
  // log that is gone is made again.
  const int fd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  bool ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && PutBytes(LogFileIO{}, fd, old);
  int err = errno;
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    Message = "Unable to put " + copy + " back in place of " + FileName + ": " +
              SystemErrorText(err) + "\r\nThe copy is kept.";
    return false;
  }
  RemoveCopy(copy);
  return true;
}

bool DiscardInterruptedSave(const std::string& FileName, std::string& Message) {
  Message.clear();
  const std::string copy = InterruptedSaveCopyName(FileName);
  if (::unlink(copy.c_str()) != 0 && errno != ENOENT) {
    Message = "Unable to delete " + copy + ": " + SystemErrorText(errno);
    return false;
  }
  FlushFolderOf(copy);
  return true;
}

}  // namespace tolvane
