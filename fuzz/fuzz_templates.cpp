// The template file decoder on arbitrary bytes: it never crashes, and what it
// loads is sorted, within the field widths, and survives a save and reload.
#include <cstdint>
#include <string>

#include "audit/ReportTemplates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvane;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReportTemplateList list;
  std::string msg;
  bool damaged = false;
  bool convertedV1 = false;
  if (!DecodeTemplateFile(bytes, "qdAudit.afb", list, msg, damaged, convertedV1)) {
    if (!list.empty() || msg.empty()) __builtin_trap();
    return 0;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].Name().size() > 30 || list[i].View().size() > 30 || list[i].Mask().size() > 20)
      __builtin_trap();
    if (i > 0 && TemplateLess(list[i], list[i - 1])) __builtin_trap();
  }
  const std::string saved = TemplateFileBytes(list);
  if (saved.size() != kTmpltHeaderSize + kTmpltRecSize * list.size()) __builtin_trap();
  ReportTemplateList again;
  if (!DecodeTemplateFile(saved, "qdAudit.afb", again, msg, damaged, convertedV1))
    __builtin_trap();
  if (damaged || convertedV1 || again.size() != list.size() || TemplateFileBytes(again) != saved)
    __builtin_trap();
  return 0;
}
