// The process-wide spot clipboard.
#include "logeditor/SpotClipboard.h"

#include <cstring>

#include "diagnostics/DiagnosticLog.h"

namespace tolvane {

void SpotClipboard::Reset() {
  full_ = false;
  // Wiping the record and then setting 'C' and CR LF keeps the image a complete spot line even
  // when the clipboard is empty.
  rec_ = LogRecord{};
  rec_.RecType = 'C';
  rec_.LineEnd[0] = '\r';
  rec_.LineEnd[1] = '\n';
}

void SpotClipboard::Clear() {
  Reset();
  WriteLogEntry("pInitClpR", "Spot clipboard cleared", 3);
}

void SpotClipboard::Put(const LogRecord& rec) {
  Reset();
  rec_.RecType = rec.RecType;
  // Only RecType, LogTime and Data are copied; LineEnd keeps the CR LF set by Reset.
  std::memcpy(rec_.LogTime, rec.LogTime, sizeof rec_.LogTime);
  std::memcpy(rec_.Data, rec.Data, sizeof rec_.Data);
  full_ = true;
}

SpotClipboard& SharedSpotClipboard() {
  // A function-local static is created on the first call and shared by every caller.
  static SpotClipboard clipboard;
  return clipboard;
}

}  // namespace tolvane
