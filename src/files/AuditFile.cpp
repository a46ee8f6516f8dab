/*
 * Reads the automation system's variable-length audit records into fixed in-memory records, names
 * their codes, decodes switcher messages and writes the padded-column text export. LoadAudit and
 * LoadAuditWindows each open the file, take its size once and run LoadRecords. LoadRecords pulls
 * each record through BufferedReader, decodes the 17-byte little-endian fixed part and copies the
 * six 255-terminated texts into their fields by offset. LoadAudit collects everything in one array
 * and fires the load events, while the windowed form hands batches to a callback; both reset
 * lastDamagedRecord_ first and set it when a record is damaged. The export runs
 * AppendAuditTextHeading and then AppendExportLine per record; DecodeSwMsg builds its text from
 * the hex and bit helpers in the anonymous namespace.
 */
#include "files/AuditFile.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>

#include "platform/ByteIO.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

namespace {

const char* const kTxnNames[] = {
    "PlayCart", "LdRelayQ", "LdRqdBrk", "LdBreak",  "DelFromQ", "RcrdCart",
    "FillCart", "Silence",  "AutoOn",   "Auto Off", "RelayOn",  "RmtPlay",
    "RmtQ",     "RmtHalt",  "EOMBegin", "EOMEnd",   "PcToSw",   "SwToPc",
    "ZOZBegin", "ZOZEnd",   "DateErr",  "cfgChngd", "LogChngd*", "Unknown"};
// Keeps the table in step with the constants, so any code from 0 to kTxnUnknown indexes it
// directly in TxnTypeNameView.
static_assert(sizeof kTxnNames / sizeof kTxnNames[0] == kTxnUnknown + 1);

const char* const kStatusNames[] = {
    "TXN_STARTED",    "ok",             "NOT_COMPLETED",  "CANCELED",      "IGNORED",
    "TIMED_OUT",      "Date Conflict",  "Break Missed",   "ManuallyForced", "FailRecChInUse",
    "FailMallocErr",  "FailCartOnPLin", "FailCartInQue",  "FailCartExists", "Fail Disk Full",
    "RecAutoStarted", "RecStartedNow",  "Rec Aptx N/A",   "RecManualStop", "RecAutoStop",
    "RecRelayStop",   "FailBadCartNum", "Play Paused",    "RecPaused",     "RecResumed",
    "RecRemoteStop",  "Rec MPEG N/A",   "FailNoAccess",   "FailCartInRCW", "Cart Missing",
    "AddLogItem*",    "DelLogItem*",    "EditLogItem*",   "LogSplice*",    "Unknown"};
// Same check for the status table, which StatusNameView and StatusCode index by code.
static_assert(sizeof kStatusNames / sizeof kStatusNames[0] == kStatusUnknown + 1);

// Offsets and widths of the six texts in the in-memory record.
constexpr std::size_t kTextOffset[6] = {
    offsetof(AuditRecord, CartNo),     offsetof(AuditRecord, CustNo), offsetof(AuditRecord, Description),
    offsetof(AuditRecord, AgencyTape), offsetof(AuditRecord, SwMsg),  offsetof(AuditRecord, WindowName)};
// Indexed by text number minus one, in file order, together with kTextOffset when LoadRecords
// stores each text.
constexpr std::size_t kTextWidth[6] = {kAdtCartNoLen,     kAdtCustNoLen, kAdtDescriptionLen,
                                       kAdtAgencyTapeLen, kAdtSwMsgLen,  kAdtWindowNameLen};

// The byte that ends each text in the file; LoadRecords finds it with memchr.
constexpr unsigned char kTextEnd = 255;
// One buffer of this size serves the whole load, so the file is read in large chunks rather than
// per record.
constexpr std::size_t kReadBufSize = 64 * 1024;
// 17 + 98 = 115 bytes: the most one record can take, because all six texts and their end bytes
// must fit in the 98 bytes after the fixed part.
constexpr std::size_t kMaxRecordBytes = kAdtFixedSize + kAdtTextBufSize;
// The shortest file record: the fixed part and six empty texts.
constexpr long long kMinFileRecord = static_cast<long long>(kAdtFixedSize) + 6;
// Up-front array size is capped; a larger file grows the array as it loads.
constexpr long long kMaxReserve = 1000000;

// Sequential reader over the audit file through one large buffer.
class BufferedReader {
 public:
  // The buffer is 64 KB against at most 115 bytes asked for at a time, so a request never outgrows
  // it.
  explicit BufferedReader(ReadOnlyFile& file) : file_(file), buf_(kReadBufSize) {}

  // Makes up to `n` bytes from the current position contiguous; returns how
  // many are there (fewer only at the end of the file), or -1 with `error`.
  long long Ensure(std::size_t n, std::string& error) {
    // Already enough bytes buffered, or nothing more to read: answers without touching the file.
    if (len_ - pos_ >= n || eof_) return static_cast<long long>(std::min(n, len_ - pos_));
    // Moves the unread tail to the front so the next reads append after it. Example: pos_ 65500
    // and len_ 65536 leave 36 bytes, which become bytes 0..35.
    if (pos_ > 0) {
      std::memmove(buf_.data(), buf_.data() + pos_, len_ - pos_);
      len_ -= pos_;
      pos_ = 0;
    }
    // Reads until `n` bytes are buffered; a zero-byte read marks the end, after which later calls
    // answer from the buffer alone.
    while (len_ < n && !eof_) {
      long long got = file_.Read(buf_.data() + len_, buf_.size() - len_, error);
      if (got < 0) return -1;
      if (got == 0) eof_ = true;
      len_ += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(std::min(n, len_ - pos_));
  }
  const unsigned char* Data() const { return buf_.data() + pos_; }
  void Skip(std::size_t n) { pos_ += n; }

 private:
  ReadOnlyFile& file_;
  std::vector<unsigned char> buf_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool eof_ = false;
};

// `kept` is the number of records already stored in the caller's array, which also counts the
// records before the failing one.
std::string LoadErrorMessage(const std::string& errorText, std::size_t kept) {
  return "Audit File Load Error: \"" + errorText + "\" Failure on record: " + std::to_string(kept);
}

// --- switcher messages ------------------------------------------------------

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of the hex pair at 1-based characters pos and pos+1.
bool HexByte(const std::string& msg, std::size_t pos, int& value) {
  // Characters pos and pos+1 are 1-based, that is msg[pos-1] and msg[pos], so the string needs at
  // least pos+1 characters. Example: pos 5 reads msg[4] and msg[5].
  if (msg.size() < pos + 1) return false;
  int hi = HexDigit(msg[pos - 1]);
  int lo = HexDigit(msg[pos]);
  if (hi < 0 || lo < 0) return false;
  value = hi * 16 + lo;
  return true;
}

// Bit n (1-based, most significant first) of a `count`-bit value.
bool BitAt(unsigned value, int count, int n) { return ((value >> (count - n)) & 1u) != 0; }

// Makes a 12-character row from the low nibble of the byte at characters 5-6 and the byte at 7-8.
// The two top bits together give "HL", and bits 3..12 give digits '9' down to '0' or blanks.
// Example: bits 0x0C01 give "HL" followed by nine blanks and '0'.
bool RowText(const std::string& msg, std::string& text) {
  int b1 = 0, b2 = 0;
  if (!HexByte(msg, 5, b1) || !HexByte(msg, 7, b2)) return false;
  unsigned bits = (static_cast<unsigned>(b1 & 0x0F) << 8) | static_cast<unsigned>(b2);
  // Twelve characters set one by one (GCC 12 at -O3 misjudges a literal
  // assigned to the string and then appended to).
  char row[12];
  const bool hl = BitAt(bits, 12, 1) && BitAt(bits, 12, 2);
  row[0] = hl ? 'H' : ' ';
  row[1] = hl ? 'L' : ' ';
  for (int n = 3; n <= 12; ++n) row[n - 1] = BitAt(bits, 12, n) ? static_cast<char>('9' - (n - 3)) : ' ';
  text.assign(row, sizeof row);
  return true;
}

// Channel digits of one (characters 5-6) or two bytes (5-8).
bool ChannelDigits(const std::string& msg, bool twoBytes, std::string& text) {
  int b1 = 0, b2 = 0;
  if (!HexByte(msg, 5, b1)) return false;
  if (twoBytes && !HexByte(msg, 7, b2)) return false;
  int count = twoBytes ? 16 : 8;
  unsigned bits = twoBytes ? (static_cast<unsigned>(b1) << 8) | static_cast<unsigned>(b2)
                           : static_cast<unsigned>(b1);
  text.clear();
  for (int n = 1; n <= count; ++n) text += BitAt(bits, count, n) ? std::to_string(n) : " ";
  return true;
}

// Only the low nibble of the byte at characters 3-4 is used; its bits, most significant first,
// show as X, x, Y, y or blanks.
bool XYText(const std::string& msg, std::string& text) {
  int b = 0;
  if (!HexByte(msg, 3, b)) return false;
  static const char* const kXY[4] = {"X", "x", "Y", "y"};
  text.clear();
  for (int n = 1; n <= 4; ++n) text += BitAt(static_cast<unsigned>(b & 0x0F), 4, n) ? kXY[n - 1] : " ";
  return true;
}

// List holds "nn " for each set bit, Letters holds J..A then 9..0 or a blank for each bit, and
// Levels holds H or L for each bit, all in bit order.
struct InputBits {
  std::string List, Letters, Levels;
  int FirstPos = 0;  // 1..20, 0 when no bit is set
};

// Forms 20 bits from the low nibble at characters 3-4 and the bytes at 5-6 and 7-8. Position p,
// most significant first, is input number 20-p. Example: only the lowest bit set gives List "00 ",
// letter '0' in the last place and FirstPos 20.
bool ReadInputBits(const std::string& msg, InputBits& in) {
  int b1 = 0, b2 = 0, b3 = 0;
  if (!HexByte(msg, 3, b1) || !HexByte(msg, 5, b2) || !HexByte(msg, 7, b3)) return false;
  unsigned bits = (static_cast<unsigned>(b1 & 0x0F) << 16) | (static_cast<unsigned>(b2) << 8) |
                  static_cast<unsigned>(b3);
  for (int p = 1; p <= 20; ++p) {
    bool set = BitAt(bits, 20, p);
    if (set) {
      const int v = 20 - p;  // 0..19, two digits
      in.List += static_cast<char>('0' + v / 10);
      in.List += static_cast<char>('0' + v % 10);
      in.List += ' ';
      if (in.FirstPos == 0) in.FirstPos = p;
    }
    // Positions 1..10 map to 'J' down to 'A', and positions 11..20 map to '9' down to '0'.
    char letter = p <= 10 ? static_cast<char>('J' - (p - 1)) : static_cast<char>('9' - (p - 11));
    in.Letters += set ? letter : ' ';
    in.Levels += set ? 'H' : 'L';
  }
  return true;
}

std::string DecodeFail(const std::string& msg) { return "Decode Fail: " + msg; }

// The pieces joined in one allocation (switcher texts are made per record).
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::size_t n = 0;
  for (std::string_view p : parts) n += p.size();
  std::string out;
  out.reserve(n);
  for (std::string_view p : parts) out.append(p.data(), p.size());
  return out;
}

}  // namespace

// Zeroes every byte, so a text shorter than its field is followed by zero bytes, as AdtField and
// the field readers expect.
AuditRecord EmptyAdtRec() {
  AuditRecord rec;
  std::memset(&rec, 0, sizeof rec);
  return rec;
}

// Passing the field's full width bounds the text even when it fills the field and has no zero
// byte.
std::string AdtCartNo(const AuditRecord& r) { return FieldText(r.CartNo, sizeof r.CartNo); }
std::string AdtCustNo(const AuditRecord& r) { return FieldText(r.CustNo, sizeof r.CustNo); }
std::string AdtDescription(const AuditRecord& r) {
  return FieldText(r.Description, sizeof r.Description);
}
std::string AdtAgencyTape(const AuditRecord& r) { return FieldText(r.AgencyTape, sizeof r.AgencyTape); }
std::string AdtSwMsg(const AuditRecord& r) { return FieldText(r.SwMsg, sizeof r.SwMsg); }
std::string AdtWindowName(const AuditRecord& r) { return FieldText(r.WindowName, sizeof r.WindowName); }

// Byte i holds status bits 8i..8i+7. Example: status 9 sets bit 1 of byte 1, which gives 0x02.
void StatusSet::ToBytes(unsigned char bytes[5]) const {
  for (int i = 0; i < 5; ++i) bytes[i] = static_cast<unsigned char>((Bits >> (8 * i)) & 0xFF);
}

StatusSet StatusSet::FromBytes(const unsigned char bytes[5]) {
  StatusSet s;
  // The widening to 64 bits comes before the shift, so byte 4 lands in bits 32..39 without
  // overflow.
  for (int i = 0; i < 5; ++i) s.Bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  return s;
}

std::string AuditFile::Version() const { return "6.00 (04/09/2019)"; }

// A record whose six texts do not all end within the bytes read after its
// fixed part, or a fixed part cut short at the end of the file (other than a
// single trailing byte), is damaged: typically the file was cut in the middle
// of a record or is being appended to. Nothing beyond the bytes read is
// scanned; the load stops at that record, keeps the records before it and
// fails with an "Audit File Load Error" message naming the record, so the
// caller can warn and go on with the records it has.
bool AuditFile::LoadAudit(AuditRecords& recs, const std::string& fileName, std::string& message) {
  // Every outcome below sets its own message and damaged-record number; they start clear so
  // nothing from an earlier load remains.
  message.clear();
  lastDamagedRecord_ = 0;
  ReadOnlyFile file;
  std::string error;
  if (!file.Open(fileName, error)) {
    message = "Unable to open the file: " + fileName;
    return false;
  }
  // The size is taken once: the automation system may be appending.
  long long size = file.Size(error);
  if (size < 0) {
    message = "Unable to open the file: " + fileName;
    return false;
  }

  recs.clear();
  // Releases the old array's memory before the new reserve, so two large arrays are not held at
  // once.
  recs.shrink_to_fit();
  if (OnLoadBegin) OnLoadBegin(this, 0, false, fileName);
  bool ok = true;
  try {
    // About one slot per 23 bytes, the shortest record, capped at a million. Example: a
    // 2,300,000-byte file reserves 100,001 slots.
    recs.reserve(static_cast<std::size_t>(std::min(size / kMinFileRecord + 1, kMaxReserve)));
    // The room beyond the records is left as it is: it was never touched,
    // so it costs address space, not memory, and fitting it would copy
    // every record once more.
    ok = LoadRecords(file, size, recs, message);
  } catch (const std::bad_alloc&) {
    // More records than the memory holds: nothing half-loaded is kept.
    const std::size_t kept = recs.size();
    // Swapping with an empty array frees the memory; clear alone would keep the capacity that just
    // ran out.
    AuditRecords().swap(recs);
    message = LoadErrorMessage("Not enough memory to load the file", kept);
    lastDamagedRecord_ = 0;
    ok = false;
  }
  // A "Bad record" note from LoadRecords is kept as the message on success; the success text is
  // used only when there is none.
  if (ok && message.empty()) message = "Load of " + fileName + " successful.";
  file.Close();
  // Called on every path past the open, with 100, whether or not the load succeeded.
  if (OnLoadEnd) OnLoadEnd(this, 100, ok);
  return ok;
}

bool AuditFile::LoadAuditWindows(const std::string& fileName, std::size_t window,
                                 const std::function<void(const AuditRecords& recs)>& onWindow,
                                 std::string& message, std::size_t& count) {
  message.clear();
  lastDamagedRecord_ = 0;
  count = 0;
  ReadOnlyFile file;
  std::string error;
  if (!file.Open(fileName, error)) {
    message = "Unable to open the file: " + fileName;
    return false;
  }
  const long long size = file.Size(error);
  if (size < 0) {
    message = "Unable to open the file: " + fileName;
    return false;
  }
  // A window of zero would hand over before every record with nothing in the array; one record at
  // a time is the smallest batch.
  if (window == 0) window = 1;
  AuditRecords recs;
  // The array only ever holds one window, so no more than that is reserved, and less for a small
  // file.
  recs.reserve(static_cast<std::size_t>(std::min<long long>(size / kMinFileRecord + 1,
                                                            static_cast<long long>(window))));
  std::size_t handed = 0;
  // `handed` is updated at each handover, so `count` also covers the batches passed before a
  // failure.
  const bool ok = LoadRecords(file, size, recs, message, window, &onWindow, &handed);
  count = handed;
  if (ok && message.empty()) message = "Load of " + fileName + " successful.";
  file.Close();
  return ok;
}

bool AuditFile::LoadRecords(ReadOnlyFile& file, long long size, AuditRecords& recs,
                              std::string& message, std::size_t window,
                              const std::function<void(const AuditRecords&)>* onWindow,
                              std::size_t* handed) {
  std::string error;
  BufferedReader reader(file);
  long long consumed = 0;
  bool ok = true;
  unsigned char text[kAdtTextBufSize];
  std::size_t before = 0;  // records handed over in earlier windows
  // Passes the filled array to the callback, then clears it for reuse; `before` carries the
  // running total so record numbers continue across windows.
  auto handOver = [&]() {
    if (onWindow == nullptr || recs.empty()) return;
    (*onWindow)(recs);
    before += recs.size();
    if (handed) *handed = before;
    recs.clear();
  };

  // A single byte left at the end is not a record and is ignored; an empty or one-byte file loads
  // no records and succeeds.
  while (consumed < size - 1) {
    // Hands over before reading the next record, so a full window is passed on only when another
    // record follows; the last batch goes out after the loop.
    if (onWindow != nullptr && recs.size() >= window) handOver();
    const int recNo = static_cast<int>(before + recs.size()) + 1;
    // Asks for the largest possible record. Fewer bytes come back only near the end of the file,
    // and the texts are then searched only within what came back.
    long long avail = reader.Ensure(kMaxRecordBytes, error);
    if (avail < 0) {
      message = LoadErrorMessage(error, before + recs.size());
      ok = false;
      break;
    }
    // Fewer bytes than the fixed part means the file ends inside a record.
    if (avail < static_cast<long long>(kAdtFixedSize)) {
      lastDamagedRecord_ = recNo;
      message = LoadErrorMessage(
          StrFormat("Record %d is cut short: %lld of %d bytes", recNo, avail,
                    static_cast<int>(kAdtFixedSize)),
          before + recs.size());
      ok = false;
      break;
    }

    const unsigned char* p = reader.Data();
    // The record is added before its texts are checked; a damaged record is removed again below.
    AuditRecord& rec = recs.emplace_back(EmptyAdtRec());
    rec.RealTime = ReadLE32(p + 0);
    rec.TxnType = ReadLE16(p + 4);
    rec.LogTime = ReadLE32(p + 6);
    rec.Length = ReadLE32(p + 10);
    rec.Status = ReadLE16(p + 14);
    rec.Seq = p[16];

    const unsigned char* buf = p + kAdtFixedSize;
    const std::size_t bufLen = static_cast<std::size_t>(avail) - kAdtFixedSize;
    // Texts are written by byte offset into the packed record, which lets a run-on first text
    // spread over the following fields.
    auto* raw = reinterpret_cast<unsigned char*>(&rec);
    std::size_t pos = 0;
    bool damaged = false;
    for (int j = 1; j <= 6 && !damaged; ++j) {
      // For a PlayCart record, the first byte of the fifth text also gives the channel; the text
      // itself is still stored as usual.
      if (j == 5 && rec.TxnType == kTxnPlayCart && pos < bufLen) rec.Ch = buf[pos];
      // The text runs to its end byte; only printable characters are kept.
      std::size_t len = 0;
      const unsigned char* start = buf + pos;
      // Searches only the bytes after this text's start that are in the buffer; any other record
      // data is never scanned.
      const auto* end = static_cast<const unsigned char*>(std::memchr(start, kTextEnd, bufLen - pos));
      const bool terminated = end != nullptr;
      if (!terminated) end = buf + bufLen;
      for (const unsigned char* q = start; q < end; ++q) {
        const unsigned char b = *q;
        // Every byte is written at the current slot, but the slot advances only for bytes 32..126,
        // so unprintable bytes are overwritten by the next one and dropped.
        text[len] = b;
        len += (b >= 32 && b <= 126) ? 1 : 0;
      }
      // The next text starts after the end byte. Without an end byte the record is damaged and the
      // loop stops here.
      pos = static_cast<std::size_t>(end - buf) + (terminated ? 1 : 0);
      if (!terminated) {
        lastDamagedRecord_ = recNo;
        message = LoadErrorMessage(
            StrFormat("Record %d is damaged or cut short: text %d has no terminator", recNo, j),
            before + recs.size() - 1);
        damaged = true;
        break;
      }
      const std::size_t width = kTextWidth[j - 1];
      std::size_t store = len;
      // For a ZOZBegin record the first text may run on to offset 114, just before Matched: 115 -
      // 18 = 97 bytes at most.
      if (j == 1 && rec.TxnType == kTxnZOZBegin) {
        // Stored whole, running on into the following fields; never into
        // Matched or past the record.
        store = std::min(len, offsetof(AuditRecord, Matched) - kTextOffset[0]);
      } else if (len > width) {
        // An over-long text keeps the record but is cut to its field width; each such record
        // replaces the message, so the last one is reported.
        message = StrFormat("Bad record %d at field %d", recNo, j);
        store = width;
      }
      // Only the text's own characters are written: later texts overwrite a
      // run-on first text of a "ZOZBegin" record with theirs.
      std::memcpy(raw + kTextOffset[j - 1], text, store);
    }
    if (damaged) {
      // Removes the half-filled record, so the array holds only whole records from before the
      // damaged one.
      recs.pop_back();
      ok = false;
      break;
    }

    rec.Matched = 0;
    // Counts exactly the bytes this record used, fixed part, texts and end bytes, and moves the
    // reader past them.
    consumed += static_cast<long long>(kAdtFixedSize + pos);
    reader.Skip(kAdtFixedSize + pos);
    const std::size_t i = before + recs.size() - 1;
    // Reports every 20th record as the percentage of the file read, capped at 100; the zero-size
    // check guards the division.
    if (i % 20 == 0 && OnLoadProgress && size > 0)
      OnLoadProgress(this, static_cast<int>(std::min<long long>(consumed * 100 / size, 100)));
  }

  // Passes the last partial batch, also after a failure, so the records before a damaged one still
  // reach the callback.
  if (onWindow != nullptr) handOver();
  return ok;
}

namespace {

// A text field up to its first zero byte.
std::string_view AdtField(const char* field, std::size_t width) {
  // Stops at the first zero byte or at the field width, whichever comes first, since a full field
  // has no terminator.
  std::size_t n = 0;
  while (n < width && field[n] != '\0') ++n;
  return std::string_view(field, n);
}

// Appends `text` padded with blanks to `width`; a longer text is written whole.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void AppendPadded(std::string& out, long long value, std::size_t width) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = end;
  const bool neg = value < 0;
  // Negates in unsigned arithmetic, so even the most negative value has no signed overflow; 24
  // characters hold any 64-bit value and its sign.
  unsigned long long v = neg ? 0ULL - static_cast<unsigned long long>(value)
                             : static_cast<unsigned long long>(value);
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (neg) *--p = '-';
  AppendPadded(out, std::string_view(p, static_cast<std::size_t>(end - p)), width);
}

}  // namespace

namespace {

// One line of the export: the record's fields padded to their columns, CR LF.
void AppendExportLine(const AuditRecord& r, std::string& out) {
  // The widths add up to 162, the dash line under the heading; a longer value pushes the rest of
  // its line to the right.
  static constexpr std::size_t kWidths[13] = {15, 15, 9, 15, 15, 4, 3, 9, 8, 25, 17, 12, 15};
  AppendPadded(out, r.RealTime, kWidths[0]);
  AppendPadded(out, r.LogTime, kWidths[1]);
  AppendPadded(out, AuditFile::TxnTypeName(r.TxnType), kWidths[2]);
  AppendPadded(out, r.Length, kWidths[3]);
  AppendPadded(out, AuditFile::StatusName(r.Status), kWidths[4]);
  AppendPadded(out, r.Seq, kWidths[5]);
  AppendPadded(out, r.Ch, kWidths[6]);
  AppendPadded(out, AdtField(r.CartNo, sizeof r.CartNo), kWidths[7]);
  AppendPadded(out, AdtField(r.CustNo, sizeof r.CustNo), kWidths[8]);
  AppendPadded(out, AdtField(r.Description, sizeof r.Description), kWidths[9]);
  AppendPadded(out, AdtField(r.AgencyTape, sizeof r.AgencyTape), kWidths[10]);
  AppendPadded(out, AdtField(r.SwMsg, sizeof r.SwMsg), kWidths[11]);
  AppendPadded(out, AdtField(r.WindowName, sizeof r.WindowName), kWidths[12]);
  out += "\r\n";
}

}  // namespace

void AuditFile::AppendAuditTextHeading(std::string& out) {
  static const std::size_t kWidths[13] = {15, 15, 9, 15, 15, 4, 3, 9, 8, 25, 17, 12, 15};
  static const char* const kTitles[13] = {"RealTime", "Log Time", "Txn Type",    "Length",
                                          "Status",   "Seq",      "Ch",          "CartNo",
                                          "CustNo",   "Description", "AgencyTape", "SwMsg",
                                          "WindowName"};
  // Uses the same widths as each record line, so the titles sit over their columns.
  for (int c = 0; c < 13; ++c) AppendPadded(out, kTitles[c], kWidths[c]);
  out += "\r\n";
  out.append(162, '-');
  out += "\r\n";
}

void AuditFile::AppendAuditTextLines(const AuditRecords& recs, std::string& out) {
  for (const AuditRecord& r : recs) AppendExportLine(r, out);
}

void AuditFile::StreamAuditText(const AuditRecords& recs,
                                   const std::function<void(std::string_view text)>& sink) {
  // Flushes once the text reaches 1 MiB; the extra 1024 bytes reserved hold the line that crosses
  // the threshold.
  constexpr std::size_t kPiece = 1 << 20;
  std::string out;
  out.reserve(kPiece + 1024);
  AppendAuditTextHeading(out);
  for (const AuditRecord& r : recs) {
    AppendExportLine(r, out);
    if (out.size() >= kPiece) {
      sink(out);
      out.clear();
    }
  }
  if (!out.empty()) sink(out);
}

bool AuditFile::ExportAuditText(const AuditRecords& recs, const std::string& outFileName) {
  std::string out;
  // About 200 bytes per record, with two more for the heading and the dash line; each record line
  // is at least 164 bytes.
  out.reserve(200 * (recs.size() + 2));
  StreamAuditText(recs, [&out](std::string_view text) { out += text; });
  std::string error;
  return WriteFileAtomic(outFileName, out, error);
}

std::string_view AuditFile::TxnTypeNameView(int type) {
  // Codes outside the table, including those from the 32-bit and 40-bit set loops, get this text
  // rather than an out-of-range read.
  if (type < 0 || type > kTxnUnknown) return "Unknown:Failed";
  return kTxnNames[type];
}

std::string_view AuditFile::StatusNameView(int status) {
  if (status < 0 || status > kStatusUnknown) return "Unknown:Failed";
  return kStatusNames[status];
}

std::string AuditFile::TxnTypeName(int type) { return std::string(TxnTypeNameView(type)); }

std::string AuditFile::StatusName(int status) { return std::string(StatusNameView(status)); }

int AuditFile::StatusCode(const std::string& name) {
  // Only names 0..33 are searched; any other name, "Unknown" included, gives kStatusUnknown.
  for (int i = 0; i <= kStatusLastFiltered; ++i)
    if (name == kStatusNames[i]) return i;
  return kStatusUnknown;
}

int AuditFile::TxnSetNames(TxnTypeSet set, std::string& text) {
  std::vector<std::string> names;
  TxnSetToList(set, names);
  text.clear();
  for (const std::string& n : names) text += n + ", ";
  // Cuts the final ", " separator; an empty set leaves an empty text.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return static_cast<int>(names.size());
}

int AuditFile::StatusSetNames(const StatusSet& set, std::string& text) {
  std::vector<std::string> names;
  StatusSetToList(set, names);
  text.clear();
  for (const std::string& n : names) text += n + ", ";
  if (text.size() >= 2) text.resize(text.size() - 2);
  return static_cast<int>(names.size());
}

void AuditFile::TxnSetToList(TxnTypeSet set, std::vector<std::string>& list) {
  list.clear();
  // Checks every one of the 32 bits; members above 23 appear as "Unknown:Failed".
  for (int t = 0; t < 32; ++t)
    if (TxnSetContains(set, t)) list.push_back(TxnTypeName(t));
}

void AuditFile::StatusSetToList(const StatusSet& set, std::vector<std::string>& list) {
  list.clear();
  // Checks all 40 bits; members above 34 appear as "Unknown:Failed".
  for (int s = 0; s < StatusSet::kBitCount; ++s)
    if (set.Contains(s)) list.push_back(StatusName(s));
}

std::string AuditFile::ChannelSetText(ChannelNumberSet set) {
  std::string text;
  // Only channels 1..8 are listed; bits 0 and 9..15 are ignored.
  for (int c = 1; c <= 8; ++c)
    if (ChannelSetContains(set, c)) text += std::to_string(c) + ",";
  if (!text.empty()) text.pop_back();
  return text;
}

// (1 << 23) - 1 sets bits 0..22, the types the filter offers.
TxnTypeSet AuditFile::AllTxnTypes() { return (TxnTypeSet{1} << (kTxnLastFiltered + 1)) - 1; }

StatusSet AuditFile::AllStatuses() {
  StatusSet s;
  // (1 << 34) - 1 sets bits 0..33, the statuses the filter offers.
  s.Bits = (uint64_t{1} << (kStatusLastFiltered + 1)) - 1;
  return s;
}

// 0x01FE sets bits 1..8, channels 1 to 8.
ChannelNumberSet AuditFile::AllChannels() { return static_cast<ChannelNumberSet>(0x01FE); }

std::string AuditFile::DecodeSwMsg(const std::string& msg) {
  if (msg.empty()) return "Decode Fail: No Data";
  if (msg.size() < 2) return DecodeFail(msg);
  // The second character gives the message type; the first is never read.
  const char type = msg[1];
  if (type == '0') return "Switcher ID";
  static const std::string kKnownTypes = "123456789CcDdEeFf";
  if (kKnownTypes.find(type) == std::string::npos) return "Unknown switcher message type";
  if (msg.size() < 3) return DecodeFail(msg);

  // Bus characters '0'..'3' name buses A..D. Any other character goes to the unknown-bus texts
  // with a letter: '4'..'9' give E..J, 'A'..'F' give K..P, and anything else gives Z.
  const char busChar = msg[2];
  const bool known = busChar >= '0' && busChar <= '3';
  const std::string bus(1, known ? static_cast<char>('A' + (busChar - '0')) : 'Z');
  std::string letter = "Z";
  if (busChar >= '4' && busChar <= '9')
    letter = std::string(1, static_cast<char>('E' + (busChar - '4')));
  else if (busChar >= 'A' && busChar <= 'F')
    letter = std::string(1, static_cast<char>('K' + (busChar - 'A')));
  auto unknownBus = [&](const std::string& text) {
    return Concat({"Unknown Bus ", letter, " ", text});
  };

  switch (type) {
    case '1':
    case '2': {
      std::string row;
      if (!RowText(msg, row)) return DecodeFail(msg);
      if (!known) return unknownBus(row);
      return Concat({type == '1' ? "SetRow" : "PulseRow", bus, " Dout", row});
    }
    case '3': {
      int b = 0;
      if (!HexByte(msg, 5, b)) return DecodeFail(msg);
      if (!known) return unknownBus("Set Pulse Timing " + std::to_string(b));
      return Concat({"Set Bus ", bus, " Pulse Timing ", FormatThousands(b), " ms"});
    }
    case '4':
    case '9': {
      std::string ch, xy;
      if (!ChannelDigits(msg, type == '9', ch) || !XYText(msg, xy)) return DecodeFail(msg);
      if (!known) return unknownBus(ch + xy);
      return Concat({"SetBus", bus, " Ch ", ch, " ", xy});
    }
    case '5':
      return known ? Concat({"Query Bus ", bus, " Status"}) : unknownBus("Query Bus Status");
    case '8':
      return known ? Concat({"Query Bus ", bus, " Input Status"}) : unknownBus("Query Input");
    case '6':
    case '7': {
      InputBits in;
      if (!ReadInputBits(msg, in)) return DecodeFail(msg);
      if (!known) return unknownBus(in.Letters);
      return Concat({"Set", bus, type == '6' ? "inHi " : "inLo ", in.Letters});
    }
    case 'C':
    case 'c': {
      InputBits in;
      if (!ReadInputBits(msg, in)) return DecodeFail(msg);
      if (!known) return unknownBus("Din " + in.List);
      // Input number is 20 - FirstPos plus 20 for each bus after A; with no bit set it is -1.
      // Example: bus '1' and FirstPos 15 give 5 + 20 = 25, shown as "Internal 25" because 15 > 8.
      int number = in.FirstPos == 0 ? -1 : 20 - in.FirstPos + 20 * (busChar - '0');
      if (in.FirstPos > 8)
        return Concat({"Internal ", std::to_string(number), " [ Bus", bus, " Din ", in.List, "]"});
      return Concat({"Bus", bus, " Din ", in.List, " [ ", std::to_string(number), " ]"});
    }
    case 'D':
    case 'd': {
      InputBits in;
      if (!ReadInputBits(msg, in)) return DecodeFail(msg);
      if (!known) return unknownBus("Din " + in.List);
      return Concat({"Bus", bus, " Din Hi ", in.List});
    }
    case 'E':
    case 'e': {
      InputBits in;
      if (!ReadInputBits(msg, in)) return DecodeFail(msg);
      if (!known) return unknownBus(in.Levels);
      return Concat({"Input State Bus", bus, " ", in.Levels});
    }
    default: {  // 'F' or 'f'
      std::string ch, xy;
      // Characters 7-8 missing count as not "00": the two-byte form then fails.
      bool two = known && !(msg.size() >= 8 && msg[6] == '0' && msg[7] == '0');
      if (!ChannelDigits(msg, two, ch) || !XYText(msg, xy)) return DecodeFail(msg);
      if (!known) return unknownBus(ch + xy);
      return Concat({"StsBus", bus, " Ch ", ch, " ", xy});
    }
  }
}

std::string AuditFile::FmtAdtLength(int32_t hundredths) {
  if (hundredths == 0) return "";
  long long v = hundredths;
  // Whole minutes from hundredths (6000 a minute); the remainder gives seconds and hundredths.
  // Example: 12345 gives minutes 2 and remainder 345, so "02:03.45".
  long long m = v / 6000;
  long long rest = v - m * 6000;
  bool neg = rest < 0;
  long long a = neg ? -rest : rest;
  // Built by appending (GCC 12 at -O3 warns falsely on literal + string).
  std::string out;
  if (m < 0) out.push_back('-');
  out.append(PadLeftTo(std::to_string(m < 0 ? -m : m), 2, false, '0'));
  out.push_back(':');
  if (neg) out.push_back('-');
  out.append(PadLeftTo(std::to_string(a / 100), 2, false, '0'));
  out.push_back('.');
  out.append(PadLeftTo(std::to_string(a % 100), 2, false, '0'));
  return out;
}

void AuditFile::ClearMatched(AuditRecords& recs) {
  for (AuditRecord& r : recs) r.Matched = 0;
}

}  // namespace tolvane
