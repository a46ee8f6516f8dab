// The automation system's audit file (the as-run record): variable-length
// binary records, loaded into the caller's array of fixed 116-byte records;
// the names of its transaction types and status codes, the filter sets built
// on them, the decoding of audio switcher messages and the plain-text export.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/AuditLocalTime.h"
#include "platform/DateTime.h"
#include "platform/Progress.h"

namespace tolvane {

class ReadOnlyFile;

inline constexpr std::size_t kAdtRecSize = 116;
// Fixed part of a file record, and the most bytes its six texts are read from.
inline constexpr std::size_t kAdtFixedSize = 17;
inline constexpr std::size_t kAdtTextBufSize = 98;

// Field widths of the six texts, in file order.
inline constexpr int kAdtCartNoLen = 8;
inline constexpr int kAdtCustNoLen = 7;
inline constexpr int kAdtDescriptionLen = 25;
inline constexpr int kAdtAgencyTapeLen = 16;
inline constexpr int kAdtSwMsgLen = 11;
inline constexpr int kAdtWindowNameLen = 30;

// One audit record in memory. Texts hold their characters and zero bytes
// after them (a text that fills its field has no terminating zero); integers
// hold host values (the file stores them little-endian).
#pragma pack(push, 1)
struct AuditRecord {
  int32_t RealTime;     // when it happened, seconds since 1970-01-01 UTC
  uint16_t TxnType;     // transaction type
  int32_t LogTime;      // scheduled log time, seconds since 1970-01-01 UTC; 0 if not from a log
  int32_t Length;       // hundredths of a second
  uint16_t Status;      // status code
  uint8_t Seq;          // sequence number
  uint8_t Ch;           // channel (PlayCart records), else 0
  char CartNo[kAdtCartNoLen];
  char CustNo[kAdtCustNoLen];
  char Description[kAdtDescriptionLen];
  char AgencyTape[kAdtAgencyTapeLen];
  char SwMsg[kAdtSwMsgLen];
  char WindowName[kAdtWindowNameLen];
  uint8_t Matched;      // set by the reconcile; 0 after loading
};
#pragma pack(pop)
static_assert(sizeof(AuditRecord) == kAdtRecSize, "audit record must be 116 bytes");
static_assert(offsetof(AuditRecord, TxnType) == 4 && offsetof(AuditRecord, LogTime) == 6 &&
                  offsetof(AuditRecord, Length) == 10 && offsetof(AuditRecord, Status) == 14 &&
                  offsetof(AuditRecord, Seq) == 16 && offsetof(AuditRecord, Ch) == 17 &&
                  offsetof(AuditRecord, CartNo) == 18 && offsetof(AuditRecord, CustNo) == 26 &&
                  offsetof(AuditRecord, Description) == 33 && offsetof(AuditRecord, AgencyTape) == 58 &&
                  offsetof(AuditRecord, SwMsg) == 74 && offsetof(AuditRecord, WindowName) == 85 &&
                  offsetof(AuditRecord, Matched) == 115,
              "audit record layout");

using AuditRecords = std::vector<AuditRecord>;

// An all-zero record.
AuditRecord EmptyAdtRec();
// Texts of a record's fields (up to the first zero byte).
std::string AdtCartNo(const AuditRecord& rec);
std::string AdtCustNo(const AuditRecord& rec);
std::string AdtDescription(const AuditRecord& rec);
std::string AdtAgencyTape(const AuditRecord& rec);
std::string AdtSwMsg(const AuditRecord& rec);
std::string AdtWindowName(const AuditRecord& rec);

// Transaction types (TxnType), named as the automation system names them.
inline constexpr int kTxnPlayCart = 0;
inline constexpr int kTxnLdRelayQ = 1;
inline constexpr int kTxnLdRqdBrk = 2;
inline constexpr int kTxnLdBreak = 3;
inline constexpr int kTxnDelFromQ = 4;
inline constexpr int kTxnRcrdCart = 5;
inline constexpr int kTxnFillCart = 6;
inline constexpr int kTxnSilence = 7;
inline constexpr int kTxnAutoOn = 8;
inline constexpr int kTxnAutoOff = 9;
inline constexpr int kTxnRelayOn = 10;
inline constexpr int kTxnRmtPlay = 11;
inline constexpr int kTxnRmtQ = 12;
inline constexpr int kTxnRmtHalt = 13;
inline constexpr int kTxnEOMBegin = 14;
inline constexpr int kTxnEOMEnd = 15;
inline constexpr int kTxnPcToSw = 16;
inline constexpr int kTxnSwToPc = 17;
inline constexpr int kTxnZOZBegin = 18;
inline constexpr int kTxnZOZEnd = 19;
inline constexpr int kTxnDateErr = 20;
inline constexpr int kTxnCfgChngd = 21;
inline constexpr int kTxnLogChngd = 22;
// Status codes with a name of their own and the ranges the filters offer.
inline constexpr int kTxnLastFiltered = 22;  // types 0..22 are offered by the filter
inline constexpr int kTxnUnknown = 23;
inline constexpr int kStatusLastFiltered = 33;  // statuses 0..33 are offered by the filter
inline constexpr int kStatusUnknown = 34;

// Transaction-type set: bit n = type n (0..22 used), 32 bits.
using TxnTypeSet = uint32_t;
// Channel set: bit n = channel n (1..8), 16 bits.
using ChannelNumberSet = uint16_t;
// Status set: bit n = status n; 40 bits (5 bytes) of which 0..33 are named.
struct StatusSet {
  uint64_t Bits = 0;  // only the low 40 bits are used

  static constexpr int kBitCount = 40;
  bool Contains(int status) const {
    return status >= 0 && status < kBitCount && ((Bits >> status) & 1u) != 0;
  }
  void Include(int status) {
    if (status >= 0 && status < kBitCount) Bits |= (uint64_t{1} << status);
  }
  void Exclude(int status) {
    if (status >= 0 && status < kBitCount) Bits &= ~(uint64_t{1} << status);
  }
  bool Empty() const { return (Bits & kMask) == 0; }
  // The set as its 5 stored bytes (bit n in byte n div 8, bit n mod 8), and back.
  void ToBytes(unsigned char bytes[5]) const;
  static StatusSet FromBytes(const unsigned char bytes[5]);
  friend bool operator==(const StatusSet& a, const StatusSet& b) {
    return (a.Bits & kMask) == (b.Bits & kMask);
  }
  static constexpr uint64_t kMask = (uint64_t{1} << kBitCount) - 1;
};

inline bool TxnSetContains(TxnTypeSet set, int type) {
  return type >= 0 && type < 32 && ((set >> type) & 1u) != 0;
}
inline bool ChannelSetContains(ChannelNumberSet set, int channel) {
  return channel >= 0 && channel < 16 && ((set >> channel) & 1u) != 0;
}

class AuditFile {
 public:
  AuditFile() = default;

  // "6.00 (04/09/2019)"; assigning has no effect.
  std::string Version() const;
  void SetVersion(const std::string&) {}

  // Audit file load.
  ProgressBeginEvent OnLoadBegin;
  ProgressEvent OnLoadProgress;
  ProgressEndEvent OnLoadEnd;
  // Template file load and save.
  ProgressBeginEvent OnTmpltLoadBegin;
  ProgressEvent OnTmpltLoadProgress;
  ProgressEndEvent OnTmpltLoadEnd;
  ProgressBeginEvent OnSaveTmpltBegin;
  ProgressEvent OnSaveTmpltProgess;
  ProgressEndEvent OnSaveTmpltEnd;

  // Loads the audit file into `recs` (replaced), in file order. False with
  // "Unable to open the file: <name>" (no callbacks, `recs` untouched) when it
  // cannot be opened; false with an "Audit File Load Error: ..." message when
  // a read fails or a record is damaged or cut short, keeping the records
  // before it; false with an "Audit File Load Error: ..." message and an empty
  // array when the records do not fit in memory. True otherwise, with "Load
  // of <name> successful." or the last "Bad record %d at field %d" message
  // (over-long texts are cut to their fields). An empty file is a day with
  // no plays yet: true with no records.
  bool LoadAudit(AuditRecords& recs, const std::string& fileName, std::string& message);
  // LoadAudit without holding the whole file: the records are handed to
  // `onWindow` in file order, at most `window` at a time, through an array
  // that is reused (cleared) after each call. The result, `message` and
  // LastDamagedRecord are LoadAudit's; `count` gets the number of records
  // handed over. No event is called.
  bool LoadAuditWindows(const std::string& fileName, std::size_t window,
                        const std::function<void(const AuditRecords& recs)>& onWindow,
                        std::string& message, std::size_t& count);
  // After a LoadAudit that stopped at a damaged or cut-short record: its
  // 1-based number (the records before it were kept); 0 otherwise.
  int LastDamagedRecord() const { return lastDamagedRecord_; }

  // Writes the plain-text export (heading, 162 dashes, one line per record,
  // CR LF). False when the file cannot be created or written.
  bool ExportAuditText(const AuditRecords& recs, const std::string& outFileName);
  // The text of the export handed to `sink` in pieces of about 1 MB, in
  // order, so a large audit's export is never held whole in memory.
  static void StreamAuditText(const AuditRecords& recs,
                               const std::function<void(std::string_view text)>& sink);
  // The export in parts: its heading, and the lines of `recs` (appended).
  static void AppendAuditTextHeading(std::string& out);
  static void AppendAuditTextLines(const AuditRecords& recs, std::string& out);

  static std::string TxnTypeName(int type);
  static std::string StatusName(int status);
  // The same names without a copy, for writers that make millions of lines.
  static std::string_view TxnTypeNameView(int type);
  static std::string_view StatusNameView(int status);
  // Exact (case-sensitive) name to code 0..33; 34 for any other name.
  static int StatusCode(const std::string& name);

  // Number of members; `text` = their names in ascending order joined by ", ".
  static int TxnSetNames(TxnTypeSet set, std::string& text);
  static int StatusSetNames(const StatusSet& set, std::string& text);
  // `list` is cleared, then filled with the members' names in ascending order.
  static void TxnSetToList(TxnTypeSet set, std::vector<std::string>& list);
  static void StatusSetToList(const StatusSet& set, std::vector<std::string>& list);
  // Member channel numbers joined by ',' ("1,3,8").
  static std::string ChannelSetText(ChannelNumberSet set);
  static TxnTypeSet AllTxnTypes();       // types 0..22
  static StatusSet AllStatuses();    // statuses 0..33
  static ChannelNumberSet AllChannels();   // channels 1..8

  // Readable text of an audio switcher message ("PcToSw"/"SwToPc" records).
  // Never fails: undecodable messages give "Decode Fail: ..." texts.
  static std::string DecodeSwMsg(const std::string& msg);
  // mm:ss.ss of a length in hundredths of a second; empty for 0.
  static std::string FmtAdtLength(int32_t hundredths);
  // Sets every Matched mark to 0.
  static void ClearMatched(AuditRecords& recs);

  // --- Local time of audit time stamps -------------------------------------
  // The same routines as the free functions of AuditLocalTime.h.
  static DayZoneRule BuildDayZoneRule(const TIME_ZONE_INFORMATION& zone, DateTime logDate);
  static int32_t ZoneBias(int64_t u, const DayZoneRule& rule);
  static DateTime AdtLocalTime(int64_t u, const DayZoneRule& rule);
  static int64_t UnixSeconds(DateTime t);
  static double TimeKey(DateTime t);
  // The time-window lookups (FindAdtByLogTime, FindAdtInRange) are the
  // reconcile's.

  // --- Audit template file operations --------------------------------------
  // are declared here and defined in their own source file.

 private:
  // The record loop of LoadAudit over the open file of `size` bytes.
  // With `onWindow`, the array is handed over and cleared each time it holds
  // `window` records; record numbers and counts then run on across windows.
  bool LoadRecords(ReadOnlyFile& file, long long size, AuditRecords& recs, std::string& message,
                   std::size_t window = 0,
                   const std::function<void(const AuditRecords&)>* onWindow = nullptr,
                   std::size_t* handed = nullptr);

  int lastDamagedRecord_ = 0;
};

}  // namespace tolvane
