// Switcher message decoding on arbitrary text: it never fails and never
// returns an empty text.
#include <cstdint>
#include <string>

#include "files/AuditFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string msg(reinterpret_cast<const char*>(data), size);
  if (tolvane::AuditFile::DecodeSwMsg(msg).empty()) __builtin_trap();
  return 0;
}
