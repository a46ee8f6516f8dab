/*
 * Keeps the report templates (a name, transaction, status and channel filter sets, a view name and
 * a mask name) in a list in memory and in a versioned binary file. Loading reads the whole file
 * and decodes version 1 or current records. It normalizes them, sorts them by name and then by
 * view, and flags trailing bytes that do not form a whole record as damage. Saving checks free
 * space and then replaces the file whole. Insert, edit and delete keep names unique under SameText
 * and re-sort after each change; every such operation also has an overload that acts on the shared
 * TemplateList.
 */
#include "audit/ReportTemplates.h"

#include <algorithm>
#include <cstring>

#include "diagnostics/DiagnosticLog.h"
#include "files/AuditFile.h"
#include "platform/ByteIO.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tolvane {

// The shared list that the overloads without a list argument read and change.
ReportTemplateList TemplateList;

namespace {

// Routine names under which the load and save diagnostic entries are written.
constexpr const char* kLoadRoutine = "pLoadTemplateArray";
constexpr const char* kSaveRoutine = "fSaveTemplateArray";

// Version 1 record, 93 bytes, as written by the older program:
//   offset  0  31  TmpltName   length byte + up to 30 characters
//   offset 31   4  TxnSet      bit n = type n
//   offset 35   4  StsSet      bit n = status n (32 bits; widened to 40)
//   offset 39   2  ChannelSet  bit n = channel n
//   offset 41  31  ViewName    length byte + up to 30 characters
//   offset 72  21  MaskName    length byte + up to 20 characters
constexpr std::size_t kV1TxnSet = 31;
constexpr std::size_t kV1StsSet = 35;
constexpr std::size_t kV1ChannelSet = 39;
constexpr std::size_t kV1ViewName = 41;
constexpr std::size_t kV1MaskName = 72;
// Ties the end of the last version 1 field to kTmpltRecSizeV1 (72 + 21 = 93), so a layout constant
// that disagrees stops the build.
static_assert(kV1MaskName + 21 == kTmpltRecSizeV1, "version 1 record layout");

// Reads a length-prefixed string: the first byte is the length, clipped to width - 1 so a bad
// length byte never reads past the field. For example, width 21 with a length byte of 200 gives
// the 20 stored characters.
std::string ShortStr(const unsigned char* field, std::size_t width) {
  std::size_t len = field[0];
  if (len > width - 1) len = width - 1;
  return std::string(reinterpret_cast<const char*>(field + 1), len);
}

// Zero-fills the whole field first, so bytes past the text are always zero and equal texts give
// equal bytes. Longer text is cut: 35 characters into a 31-byte field keep the first 30, with
// length byte 30.
void SetShortStr(unsigned char* field, std::size_t width, const std::string& text) {
  std::memset(field, 0, width);
  const std::size_t len = std::min(text.size(), width - 1);
  field[0] = static_cast<unsigned char>(len);
  std::memcpy(field + 1, text.data(), len);
}

// The callbacks are optional: an empty std::function is skipped. Begin reports 0 and end reports
// 100.
void NotifyBegin(const ProgressBeginEvent& ev, const AuditFile* sender, bool saving,
                 const std::string& path) {
  if (ev) ev(sender, 0, saving, path);
}
void NotifyEnd(const ProgressEndEvent& ev, const AuditFile* sender, bool ok) {
  if (ev) ev(sender, 100, ok);
}

// The needed size is the header plus one record per template. A free-space result of 0 is treated
// as unknown rather than full. On success `msg` gives the record count with thousands separators,
// and `systemText` carries the write's own error text on failure.
bool WriteTemplateBytes(const ReportTemplateList& list, const std::string& path, std::string& msg,
                        std::string& systemText) {
  const unsigned long long needed =
      kTmpltHeaderSize + kTmpltRecSize * static_cast<unsigned long long>(list.size());
  const unsigned long long free = DiskFreeBytes(path);
  const long long existing = FileSizeOf(path);
  // The old file's space comes back when it is replaced. A drive whose free
  // space cannot be told is not refused here; the write reports it.
  if (free != 0 && free + static_cast<unsigned long long>(existing > 0 ? existing : 0) < needed) {
    msg = "There's not enough disk space on the target drive to save the file: " + path;
    return false;
  }
  // The file is put in place whole, so a failed write does not leave a half-written template file.
  if (!WriteFileAtomic(path, TemplateFileBytes(list), systemText)) {
    msg = "Application was unable to create " + path + ".";
    return false;
  }
  msg = FormatThousands(static_cast<long long>(list.size())) + " records written.";
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// The record

std::string ReportTemplate::Name() const { return ShortStr(TmpltName, sizeof TmpltName); }
std::string ReportTemplate::View() const { return ShortStr(ViewName, sizeof ViewName); }
std::string ReportTemplate::Mask() const { return ShortStr(MaskName, sizeof MaskName); }

// Decodes the little-endian byte fields into filter sets; SetSets below is the reverse.
TransactionFilterSets ReportTemplate::Sets() const {
  TransactionFilterSets s;
  s.TxnSet = ReadLE32U(TxnSet);
  s.StsSet = StatusSet::FromBytes(StsSet);
  s.ChannelSet = ReadLE16(ChannelSet);
  return s;
}

void ReportTemplate::SetName(const std::string& name) {
  SetShortStr(TmpltName, sizeof TmpltName, name);
}
void ReportTemplate::SetView(const std::string& view) {
  SetShortStr(ViewName, sizeof ViewName, view);
}
void ReportTemplate::SetMask(const std::string& mask) {
  SetShortStr(MaskName, sizeof MaskName, mask);
}

void ReportTemplate::SetSets(const TransactionFilterSets& sets) {
  WriteLE32(TxnSet, static_cast<int32_t>(sets.TxnSet));
  sets.StsSet.ToBytes(StsSet);
  WriteLE16(ChannelSet, sets.ChannelSet);
}

// The memset clears the whole struct, padding included, before the fields are set. A record copied
// byte for byte into the file therefore holds no stray bytes.
ReportTemplate MakeTemplateRec(const std::string& name, const TransactionFilterSets& sets,
                             const std::string& viewName, const std::string& maskName) {
  ReportTemplate rec;
  std::memset(&rec, 0, sizeof rec);
  rec.SetName(name);
  rec.SetSets(sets);
  rec.SetView(viewName);
  rec.SetMask(maskName);
  return rec;
}

// Rebuilds the record from its decoded texts, which clears bytes after each string and clips bad
// length bytes. The three set fields are copied as raw bytes, not passed through Sets and SetSets.
// As a result, the same template always yields the same record bytes.
ReportTemplate NormalizedTemplateRec(const ReportTemplate& rec) {
  ReportTemplate out = MakeTemplateRec(rec.Name(), TransactionFilterSets{}, rec.View(), rec.Mask());
  std::memcpy(out.TxnSet, rec.TxnSet, sizeof out.TxnSet);
  std::memcpy(out.StsSet, rec.StsSet, sizeof out.StsSet);
  std::memcpy(out.ChannelSet, rec.ChannelSet, sizeof out.ChannelSet);
  return out;
}

std::string TemplateFilePath(const std::string& dataFolder) {
  return JoinPath(dataFolder, kTemplateFileName);
}

// Orders by name with CompareText, and by view only when the names compare equal.
bool TemplateLess(const ReportTemplate& a, const ReportTemplate& b) {
  const int byName = CompareText(a.Name(), b.Name());
  if (byName != 0) return byName < 0;
  return CompareText(a.View(), b.View()) < 0;
}

void SortTemplates(ReportTemplateList& list) {
  // A stable sort keeps records that are equal in both name and view in their earlier order.
  std::stable_sort(list.begin(), list.end(), TemplateLess);
}

// ---------------------------------------------------------------------------
// The file

std::string TemplateFileBytes(const ReportTemplateList& list) {
  // Layout: a 32-bit little-endian version at the start of a zero-filled header, then
  // kTmpltRecSize bytes of each normalized record in list order.
  std::string bytes(kTmpltHeaderSize + kTmpltRecSize * list.size(), '\0');
  WriteLE32(bytes.data(), kTmpltFileVersion);
  std::size_t pos = kTmpltHeaderSize;
  for (const ReportTemplate& rec : list) {
    const ReportTemplate clean = NormalizedTemplateRec(rec);
    std::memcpy(bytes.data() + pos, &clean, kTmpltRecSize);
    pos += kTmpltRecSize;
  }
  return bytes;
}

// Fails, leaving `list` untouched, on empty input, a short header or a version other than 1 and
// the current one. Otherwise only whole records are loaded, and a remainder marks the file damaged
// while the result stays true. For example, a version 1 body of 200 bytes gives 2 records (186
// bytes) and 14 leftover bytes.
bool DecodeTemplateFile(const std::string& bytes, const std::string& path, ReportTemplateList& list,
                         std::string& msg, bool& damaged, bool& convertedV1) {
  damaged = false;
  convertedV1 = false;
  if (bytes.empty()) {
    msg = "File length of " + path + " is zero.";
    return false;
  }
  if (bytes.size() < kTmpltHeaderSize) {
    msg = "Failed to read template file header. [ " + path + " ]";
    return false;
  }
  const int32_t version = ReadLE32(bytes.data());
  const std::size_t body = bytes.size() - kTmpltHeaderSize;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + kTmpltHeaderSize;
  ReportTemplateList loaded;
  std::size_t recSize = 0;
  // Version 1 records are rebuilt field by field at their old offsets; the 32 status bits go into
  // StsSet.Bits.
  if (version == 1) {
    recSize = kTmpltRecSizeV1;
    for (std::size_t i = 0; i + recSize <= body; i += recSize) {
      const unsigned char* r = data + i;
      TransactionFilterSets sets;
      sets.TxnSet = ReadLE32U(r + kV1TxnSet);
      sets.StsSet.Bits = ReadLE32U(r + kV1StsSet);
      sets.ChannelSet = ReadLE16(r + kV1ChannelSet);
      loaded.push_back(MakeTemplateRec(ShortStr(r, 31), sets, ShortStr(r + kV1ViewName, 31),
                                       ShortStr(r + kV1MaskName, 21)));
    }
    convertedV1 = true;
  } else if (version == kTmpltFileVersion) {
    recSize = kTmpltRecSize;
    for (std::size_t i = 0; i + recSize <= body; i += recSize) {
      ReportTemplate rec;
      std::memcpy(&rec, data + i, kTmpltRecSize);
      loaded.push_back(NormalizedTemplateRec(rec));
    }
  } else {
    msg = "Unkown template file version: " + std::to_string(version);
    return false;
  }
  // Sorting here makes the loaded order independent of the order in the file.
  SortTemplates(loaded);
  list = std::move(loaded);
  msg = "Load of template file " + path + " successful. Records: " + std::to_string(list.size());
  // recSize is nonzero here, because every other version has already returned.
  const std::size_t rest = body % recSize;
  if (rest != 0) {
    damaged = true;
    msg += " (damaged file: the last " + std::to_string(rest) +
           " bytes are not a whole record and were not loaded)";
  }
  return true;
}

// A missing file is logged and returns false before any event fires. Otherwise the begin event
// fires, and the progress-100 and end events follow on success and failure alike. `list` changes
// only when decoding succeeds, and `*damaged` is set only at the end.
bool LoadTemplateArray(ReportTemplateList& list, const std::string& dataFolder, std::string& msg,
                        bool* damaged, const AuditFile* events, bool rewriteV1) {
  const std::string path = TemplateFilePath(dataFolder);
  if (damaged) *damaged = false;
  if (!FileExists(path)) {
    msg = "Template file " + path + " does not exist. [ " + std::string(kLoadRoutine) + " ]";
    WriteLogEntry(kLoadRoutine, msg, 0);
    return false;
  }
  if (events) NotifyBegin(events->OnTmpltLoadBegin, events, false, path);
  std::string bytes;
  std::string readError;
  bool ok = false;
  bool isDamaged = false;
  bool convertedV1 = false;
  if (!ReadFileBytes(path, bytes, readError)) {
    msg = "Failed to read template file header. [ " + path + " ]";
    WriteLogEntry(kLoadRoutine, msg + " " + readError, 0);
  } else {
    ReportTemplateList loaded;
    ok = DecodeTemplateFile(bytes, path, loaded, msg, isDamaged, convertedV1);
    if (ok) {
      list = std::move(loaded);
      if (isDamaged)
        WriteLogEntry(kLoadRoutine, "Template file " + path + " is damaged: " + msg, 0);
      // A clean version 1 file is rewritten in the current format when `rewriteV1` asks for it; a
      // failed rewrite is only logged and does not change the result.
      if (convertedV1 && rewriteV1) {
        // A damaged older file is left as it is for inspection; the next save
        // writes the current version anyway.
        std::string saveMsg;
        std::string systemText;
        const std::string v = std::to_string(kTmpltFileVersion);
        if (!isDamaged && WriteTemplateBytes(list, path, saveMsg, systemText))
          WriteLogEntry(kLoadRoutine, "Converted template file v1 to v" + v + ". [ " + path + " ]",
                        0);
        else
          WriteLogEntry(kLoadRoutine,
                        " Unable convert template file v1 to v" + v + ". [ " + path + " ]", 0);
      }
    } else {
      WriteLogEntry(kLoadRoutine, msg, 0);
    }
  }
  // A final entry is written whether the load succeeded or failed.
  if (ok)
    WriteLogEntry(
        kLoadRoutine,
        "Template file loaded. [ " + path + " - " + std::to_string(list.size()) + " records ]", 0);
  else
    WriteLogEntry(kLoadRoutine, "Unable to load template file: " + path, 0);
  if (events) {
    if (events->OnTmpltLoadProgress) events->OnTmpltLoadProgress(events, 100);
    NotifyEnd(events->OnTmpltLoadEnd, events, ok);
  }
  if (damaged) *damaged = isDamaged;
  return ok;
}

// Loads into the shared list, with the defaults of the remaining parameters.
bool LoadTemplateArray(const std::string& dataFolder, std::string& msg) {
  return LoadTemplateArray(TemplateList, dataFolder, msg);
}

// A status entry is always logged. On failure a second entry follows, plus the system error text
// when there is one, and then the progress-100 and end events.
bool SaveTemplateArray(const ReportTemplateList& list, const std::string& dataFolder, std::string& msg,
                        const AuditFile* events) {
  const std::string path = TemplateFilePath(dataFolder);
  if (events) NotifyBegin(events->OnSaveTmpltBegin, events, true, path);
  std::string systemText;
  const bool ok = WriteTemplateBytes(list, path, msg, systemText);
  WriteLogEntry(kSaveRoutine, "Template array saved to file " + path + " Status: " + msg, 0);
  if (!ok) {
    WriteLogEntry(kSaveRoutine, "Template array save failed. File: " + path + " Error: " + msg, 0);
    if (!systemText.empty()) WriteLogEntry(kSaveRoutine, systemText, 0);
  }
  if (events) {
    if (events->OnSaveTmpltProgess) events->OnSaveTmpltProgess(events, 100);
    NotifyEnd(events->OnSaveTmpltEnd, events, ok);
  }
  return ok;
}

bool SaveTemplateArray(const std::string& dataFolder, std::string& msg) {
  return SaveTemplateArray(TemplateList, dataFolder, msg);
}

// ---------------------------------------------------------------------------
// The list

namespace {

// Rejects an empty name and any name longer than kTmpltNameLen characters.
bool NameLengthOk(const std::string& name, std::string& msg) {
  if (name.empty()) {
    msg = "Template name must be at least one character in length.";
    return false;
  }
  if (name.size() > static_cast<std::size_t>(kTmpltNameLen)) {
    msg = "Template name cannot exceed 30 characters.";
    return false;
  }
  return true;
}

// Index of `name` in `list` other than `except`; -1 when none.
int FindOther(const ReportTemplateList& list, const std::string& name, int except) {
  // A linear scan that returns the first SameText match; an `except` of -1 excludes no index.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (static_cast<int>(i) != except && SameText(list[i].Name(), name)) return static_cast<int>(i);
  return -1;
}

std::string ExistsMsg(const std::string& name) {
  return "A template with the name " + name + " already exists.";
}

// Index of the record equal to `rec` after sorting (names are unique).
int IndexOfName(const ReportTemplateList& list, const std::string& name) {
  // Sorting moves the record, so its index is looked up again by its unique name.
  return FindTemplate(list, name);
}

}  // namespace

// Clears `msg` on success, so a caller can show it without checking the result.
bool ValidTemplateName(const ReportTemplateList& list, const std::string& name, std::string& msg) {
  if (!NameLengthOk(name, msg)) return false;
  if (FindOther(list, name, -1) >= 0) {
    msg = ExistsMsg(name);
    return false;
  }
  msg.clear();
  return true;
}

bool ValidTemplateName(const std::string& name, std::string& msg) {
  return ValidTemplateName(TemplateList, name, msg);
}

int FindTemplate(const ReportTemplateList& list, const std::string& name) {
  return FindOther(list, name, -1);
}
int FindTemplate(const std::string& name) { return FindTemplate(TemplateList, name); }

// Normalizes first, so the name that is validated is the one stored. The message reports the
// record's index after the re-sort, not the end of the list.
bool InsertTemplate(ReportTemplateList& list, const ReportTemplate& rec, std::string& msg) {
  const ReportTemplate clean = NormalizedTemplateRec(rec);
  if (!ValidTemplateName(list, clean.Name(), msg)) return false;
  list.push_back(clean);
  SortTemplates(list);
  msg = "Insertion at index " + std::to_string(IndexOfName(list, clean.Name())) + " successful.";
  return true;
}

bool InsertTemplate(const ReportTemplate& rec, std::string& msg) {
  return InsertTemplate(TemplateList, rec, msg);
}

// Excludes the edited record from the duplicate check, so keeping its own name is allowed. The
// reported index is the record's position after the re-sort.
bool EditTemplate(ReportTemplateList& list, int index, const ReportTemplate& rec, std::string& msg) {
  if (index < 0 || index >= static_cast<int>(list.size())) {
    msg = "Invalid template index: " + std::to_string(index);
    return false;
  }
  const ReportTemplate clean = NormalizedTemplateRec(rec);
  const std::string name = clean.Name();
  if (!NameLengthOk(name, msg)) return false;
  if (FindOther(list, name, index) >= 0) {
    msg = ExistsMsg(name);
    return false;
  }
  list[static_cast<std::size_t>(index)] = clean;
  SortTemplates(list);
  msg = "Edit at index " + std::to_string(IndexOfName(list, name)) + " successful.";
  return true;
}

bool EditTemplate(int index, const ReportTemplate& rec, std::string& msg) {
  return EditTemplate(TemplateList, index, rec, msg);
}

bool DeleteTemplate(ReportTemplateList& list, int index, std::string& msg) {
  // Checked before the index, so a one-record list always gets kLastTemplateMsg, even for a bad
  // index.
  if (list.size() <= 1) {
    msg = kLastTemplateMsg;
    return false;
  }
  if (index < 0 || index >= static_cast<int>(list.size())) {
    msg = "Invalid template index: " + std::to_string(index);
    return false;
  }
  // Erasing keeps the sorted order, so no re-sort is needed; the message reports the requested
  // index.
  list.erase(list.begin() + index);
  msg = "Deletion at index " + std::to_string(index) + " successful.";
  return true;
}

bool DeleteTemplate(int index, std::string& msg) {
  return DeleteTemplate(TemplateList, index, msg);
}

// Decodes the record's sets and turns them into sorted name lists and channel text for display.
TemplateDetails TemplateDetailsOf(const ReportTemplate& rec) {
  const TransactionFilterSets sets = rec.Sets();
  TemplateDetails d;
  d.TxnTypes = SortedTxnNames(sets.TxnSet);
  d.StatusTypes = SortedStatusNames(sets.StsSet);
  d.Channels = sets.ChannelText();
  d.DataView = rec.View();
  d.CartMask = rec.Mask();
  return d;
}

}  // namespace tolvane
