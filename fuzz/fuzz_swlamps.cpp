// The switcher lamp decoding of a clicked audit row on arbitrary text: the
// first byte picks the row's action, the rest is its message. It never
// crashes, and what it shows is a row the window has and eight lamp digits.
#include <cstdint>
#include <string>

#include "audit/SwitcherLamps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvane;
  if (size == 0) return 0;
  static const char* const actions[] = {"PcToSw", "SwToPc", "pctosw", "PlayCart"};
  const std::string action = actions[data[0] % 4];
  const std::string agency(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto lamps = SwLampsFromRow(action, agency);
  if (!lamps) return 0;
  if (lamps->Row < 0 || lamps->Row > 3 || lamps->Bits.size() != 8) __builtin_trap();
  for (char c : lamps->Bits)
    if (c != '0' && c != '1') __builtin_trap();
  SwitcherLamps state;
  if (!state.SwStsShowRow(lamps->Row, lamps->Bits)) __builtin_trap();
  return 0;
}
