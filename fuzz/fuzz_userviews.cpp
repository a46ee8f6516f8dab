// The user views file on arbitrary bytes: reading never crashes; what it
// accepts keeps every rule of the file (names, limits, known fields), so
// writing it and reading it again gives the same views without a warning.
#include <cstdint>
#include <string>
#include <vector>

#include "audit/UserViews.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvane;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  UserViewFile file;
  std::string msg;
  std::vector<std::string> warnings;
  if (!DecodeUserViews(bytes, file, msg, warnings)) {
    if (msg.empty() || !file.Single.Views.empty() || !file.MultiDay.Fields.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  const std::string xml = UserViewsXml(file);
  UserViewFile again;
  if (!DecodeUserViews(xml, again, msg, warnings) || !warnings.empty() ||
      UserViewsXml(again) != xml) {
    __builtin_trap();
  }
  for (const UserViewSet* set : {&file.Single, &file.MultiDay}) {
    if (set->Views.size() > kUserViewsMaxViews || set->Fields.size() > kUserViewsMaxFields) {
      __builtin_trap();
    }
    for (const UserView& v : set->Views) {
      if (v.Columns.empty() || v.Columns.size() > kUserViewMaxColumns) __builtin_trap();
    }
  }
  return 0;
}
