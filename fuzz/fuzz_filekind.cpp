// The file-kind check on arbitrary bytes (seeded with the demo station's
// files cut and mangled). Whatever the bytes, a refusal says what the file is
// not, the file form judges as the bytes do, and damage that leaves the start
// of a file of the right kind whole never makes it refused: a log whose first
// line is a log line, and an audit whose first record is whole, fit their
// kinds however they go on or wherever they are cut after that.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "files/FileKind.h"

namespace {

using tolvane::FileKind;

bool Fits(std::string_view bytes, long long size, FileKind kind) {
  std::string reason;
  const bool fits = tolvane::FileKindFits(bytes.substr(0, tolvane::kFileKindSample), size, kind, reason);
  if (fits != reason.empty()) __builtin_trap();
  if (!fits && reason.rfind("is not ", 0) != 0) __builtin_trap();
  return fits;
}

// The end of the first line when it is shaped like a log line (a kind
// letter, four digits or blanks) and ended by CR or LF; 0 otherwise.
std::size_t FirstLogLineEnd(std::string_view b) {
  const std::size_t end = b.find_first_of("\r\n");
  if (end == std::string_view::npos || end < 5) return 0;
  if (std::string_view("BCDILPbcdilp").find(b[0]) == std::string_view::npos) return 0;
  for (std::size_t i = 1; i < 5; ++i) {
    if (b[i] != ' ' && (b[i] < '0' || b[i] > '9')) return 0;
  }
  return end + 1;
}

// The size of a whole first audit record: 17 bytes, then six texts each
// ended by 255 within the next 98 bytes; 0 otherwise.
std::size_t FirstAuditRecordSize(std::string_view b) {
  if (b.size() < 17) return 0;
  std::size_t pos = 17;
  const std::size_t limit = std::min<std::size_t>(b.size(), 17 + 98);
  for (int text = 0; text < 6; ++text) {
    while (pos < limit && static_cast<unsigned char>(b[pos]) != 255) ++pos;
    if (pos >= limit) return 0;
    ++pos;
  }
  return pos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const long long whole = static_cast<long long>(size);
  const FileKind kinds[] = {FileKind::fkLog, FileKind::fkInventory, FileKind::fkAudit};
  bool fits[3];
  for (int k = 0; k < 3; ++k) fits[k] = Fits(bytes, whole, kinds[k]);

  // The file form reads the same bytes.
  const std::string& path = tolvane::fuzz::InputPath("KIND.DAT", data, size);
  for (int k = 0; k < 3; ++k) {
    std::string reason;
    if (tolvane::FileKindFitsFile(path, kinds[k], reason) != fits[k]) __builtin_trap();
  }

  // Where to cut the file: somewhere after its start, chosen by the bytes.
  const std::size_t pick = size > 0 ? data[size - 1] : 0;
  if (const std::size_t start = FirstLogLineEnd(bytes)) {
    if (!fits[0]) __builtin_trap();
    const std::size_t cut = start + (size - start) * pick / 256;
    if (!Fits(bytes.substr(0, cut), static_cast<long long>(cut), FileKind::fkLog)) __builtin_trap();
  }
  if (const std::size_t start = FirstAuditRecordSize(bytes)) {
    if (!fits[2]) __builtin_trap();
    const std::size_t cut = start + (size - start) * pick / 256;
    if (!Fits(bytes.substr(0, cut), static_cast<long long>(cut), FileKind::fkAudit)) __builtin_trap();
  }
  if (size == 0 && !fits[2]) __builtin_trap();  // an empty audit is a day with no plays yet
  return 0;
}
