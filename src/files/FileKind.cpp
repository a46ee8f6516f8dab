#include "files/FileKind.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ByteIO.h"

namespace tolvane {

namespace {

// The record sizes of the formats (see the loaders).
constexpr std::size_t kInvRecord = 55;
constexpr std::size_t kAdtFixed = 17;
constexpr std::size_t kAdtTexts = 98;
constexpr unsigned char kAdtTextEnd = 255;
// The longest recorded length an inventory record is taken to hold: 100 hours
// in hundredths of a second.
constexpr int32_t kInvMaxLength = 100 * 3600 * 100;

bool IsKindLetter(unsigned char c) {
  switch (c) {
    case 'B': case 'C': case 'D': case 'I': case 'L': case 'P':
    case 'b': case 'c': case 'd': case 'i': case 'l': case 'p':
      return true;
    default:
      return false;
  }
}

// Control bytes a text never holds. Zero bytes are left out: a log damaged by
// a crash may hold runs of them, and its loader reads them as blanks.
bool IsBinaryByte(unsigned char c) {
  if (c == 0x7F) return true;
  if (c >= 0x20 || c == 0) return false;
  return c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A;
}

// What the bytes look like as text lines.
struct TextLook {
  std::size_t LogLines = 0;     // lines shaped like log lines
  std::size_t BinaryBytes = 0;  // bytes a text never holds
  std::size_t ZeroBytes = 0;
};

// A line of a log: a kind letter, then the four characters of the time,
// digits or blanks. (Longer and shorter lines are a loader's business.)
bool IsLogLine(std::string_view line) {
  if (line.size() < 5 || !IsKindLetter(static_cast<unsigned char>(line[0]))) return false;
  for (std::size_t i = 1; i < 5; ++i) {
    const char c = line[i];
    if (c != ' ' && (c < '0' || c > '9')) return false;
  }
  return true;
}

// Lines end at CR, LF or CR LF. When `cut` is set the bytes stop inside the
// file and their last unended line is not judged.
TextLook LookAsText(std::string_view bytes, bool cut) {
  TextLook look;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (IsBinaryByte(c)) ++look.BinaryBytes;
    if (c == 0) ++look.ZeroBytes;
    if (c == '\r' || c == '\n') {
      if (IsLogLine(bytes.substr(start, i - start))) ++look.LogLines;
      start = i + 1;
    }
  }
  if (!cut && start < bytes.size() && IsLogLine(bytes.substr(start))) ++look.LogLines;
  return look;
}

// The size of the whole audit record at the start of `bytes`: its fixed part
// and six texts each ended by 255 within the 98 bytes after it, as the audit
// loader reads them; 0 when it is not whole.
std::size_t AuditRecordSize(std::string_view bytes) {
  if (bytes.size() < kAdtFixed) return 0;
  const std::size_t room = std::min(bytes.size() - kAdtFixed, kAdtTexts);
  std::size_t pos = 0;
  for (int text = 0; text < 6; ++text) {
    while (pos < room && static_cast<unsigned char>(bytes[kAdtFixed + pos]) != kAdtTextEnd) ++pos;
    if (pos >= room) return 0;
    ++pos;  // the terminator
  }
  return kAdtFixed + pos;
}

// Bytes of a text field up to its first zero byte are text characters.
bool IsTextField(const unsigned char* p, std::size_t width) {
  for (std::size_t i = 0; i < width && p[i] != 0; ++i) {
    if (p[i] < 0x20 || p[i] == 0x7F) return false;
  }
  return true;
}

// The log length field (MMMSS) up to its first zero byte: digits, blanks and
// the separators the log lengths tolerate.
bool IsLengthField(const unsigned char* p, std::size_t width) {
  for (std::size_t i = 0; i < width && p[i] != 0; ++i) {
    const unsigned char c = p[i];
    if (!(c >= '0' && c <= '9') && c != ' ' && c != ':' && c != '.') return false;
  }
  return true;
}

enum class InventoryLook { Empty, Fits, Misfit };

InventoryLook LookAsInventoryRecord(const unsigned char* p) {
  if (std::all_of(p, p + kInvRecord, [](unsigned char c) { return c == 0; })) return InventoryLook::Empty;
  const int32_t length = ReadLE32(p + 39);
  const bool fits = IsTextField(p, 9) && IsTextField(p + 9, 25) && IsLengthField(p + 34, 5) &&
                    length >= 0 && length <= kInvMaxLength;
  return fits ? InventoryLook::Fits : InventoryLook::Misfit;
}

bool Refuse(std::string& reason, FileKind kind, const char* why) {
  reason = std::string("is not ") + (kind == FileKind::fkLog ? "a " : "an ") + FileKindName(kind) +
           ": " + why;
  return false;
}

}  // namespace

const char* FileKindName(FileKind kind) {
  switch (kind) {
    case FileKind::fkLog: return "station log";
    case FileKind::fkInventory: return "inventory";
    case FileKind::fkAudit: return "audit file";
  }
  return "file";
}

bool FileKindFits(std::string_view head, long long fileSize, FileKind kind,
                   std::string& reason) {
  reason.clear();
  const bool cut = fileSize > static_cast<long long>(head.size());
  switch (kind) {
    case FileKind::fkLog: {
      const TextLook look = LookAsText(head, cut);
      if (look.LogLines > 0) return true;
      if (AuditRecordSize(head) > 0) return Refuse(reason, kind, "it reads as an audit file");
      if (look.BinaryBytes > 0) return Refuse(reason, kind, "it holds binary data");
      return true;
    }
    case FileKind::fkInventory: {
      const std::size_t records = head.size() / kInvRecord;
      if (records == 0) return Refuse(reason, kind, "shorter than one 55-byte record");
      std::size_t fitting = 0;
      std::size_t judged = 0;
      for (std::size_t i = 0; i < records; ++i) {
        const InventoryLook look =
            LookAsInventoryRecord(reinterpret_cast<const unsigned char*>(head.data()) + i * kInvRecord);
        if (look == InventoryLook::Empty) continue;
        ++judged;
        if (look == InventoryLook::Fits) ++fitting;
      }
      if (fitting * 4 >= judged) return true;
      if (LookAsText(head, cut).LogLines > 0) return Refuse(reason, kind, "it reads as station log lines");
      if (AuditRecordSize(head) > 0) return Refuse(reason, kind, "it reads as an audit file");
      return Refuse(reason, kind, "its records do not read as inventory records");
    }
    case FileKind::fkAudit: {
      if (fileSize == 0) return true;  // a day with no plays yet
      if (AuditRecordSize(head) > 0) return true;
      if (head.size() < kAdtFixed) return Refuse(reason, kind, "it holds no whole record");
      const TextLook look = LookAsText(head, cut);
      if (look.LogLines > 0) return Refuse(reason, kind, "it reads as station log lines");
      if (look.BinaryBytes == 0 && look.ZeroBytes == 0) return Refuse(reason, kind, "it reads as text");
      return Refuse(reason, kind, "its first record is damaged or cut short");
    }
  }
  return true;
}

bool FileKindFitsFile(const std::string& path, FileKind kind, std::string& reason) {
  reason.clear();
  ReadOnlyFile file;
  std::string error;
  if (!file.Open(path, error)) return true;
  const long long size = file.Size(error);
  if (size < 0) return true;
  std::string head(static_cast<std::size_t>(std::min<long long>(size, kFileKindSample)), '\0');
  const long long got = file.Read(head.data(), head.size(), error);
  if (got < 0) return true;
  head.resize(static_cast<std::size_t>(got));
  return FileKindFits(head, std::max(size, got), kind, reason);
}

}  // namespace tolvane
