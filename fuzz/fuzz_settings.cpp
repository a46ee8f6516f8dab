// Settings file parser on arbitrary bytes: a parsed file writes back stably,
// every readable key reads back after a rewrite, and a key written into it is
// found again after the file is parsed anew.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Text.h"
#include "settings/IniFile.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tolvane::IniDocument doc;
  doc.Parse(bytes);

  // Writing back is stable: a second parse of the written file writes the
  // same bytes and reads the same values.
  const std::string once = doc.Serialize();
  tolvane::IniDocument again;
  again.Parse(once);
  Check(again.Serialize() == once);
  Check(again.DamagedLines() == doc.DamagedLines());
  for (const std::string& section : doc.Sections()) {
    for (const auto& [key, value] : doc.Values(section)) {
      std::string read;
      Check(again.Find(section, key, read));
      Check(read == value);
    }
  }

  // A value taken from the input, written into the document, reads back
  // exactly after a rewrite, and nothing else readable changes.
  const std::string value = bytes.substr(0, bytes.size() / 2);
  std::string error;
  if (tolvane::IniDocument::CheckValue("FuzzKey", value, error)) {
    tolvane::IniDocument changed;
    changed.Parse(once);
    changed.Set("Fuzz Section", "FuzzKey", value);
    tolvane::IniDocument reread;
    reread.Parse(changed.Serialize());
    std::string read;
    Check(reread.Find("fuzz section", "fuzzkey", read));
    Check(read == value);
    Check(reread.DamagedLines() == doc.DamagedLines());
    for (const std::string& section : doc.Sections()) {
      for (const auto& [key, v] : doc.Values(section)) {
        if (tolvane::SameText(section, "Fuzz Section") && tolvane::SameText(key, "FuzzKey"))
          continue;
        Check(reread.Find(section, key, read) && read == v);
      }
    }
  }
  return 0;
}
