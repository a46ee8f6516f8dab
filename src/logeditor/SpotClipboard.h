// The spot clipboard: one slot for one spot record and a full flag, shared by
// every log editor of the process (a spot copied in one window is pasted in
// another). User-interface thread only.
#pragma once

#include "files/StationLog.h"

namespace tolvane {

class SpotClipboard {
 public:
  SpotClipboard() { Reset(); }
  // The cleared state (flag false, 'C', zero time and data, CR LF); writes
  // "Spot clipboard cleared".
  void Clear();
  bool Full() const { return full_; }
  // Copies RecType, LogTime and D1-D62 of the record and sets the flag.
  void Put(const LogRecord& rec);
  // The record image (RecType, LogTime, D1-D62, CR LF).
  const LogRecord& Record() const { return rec_; }

 private:
  void Reset();
  bool full_ = false;
  LogRecord rec_{};
};

// The process-wide clipboard.
SpotClipboard& SharedSpotClipboard();

}  // namespace tolvane
