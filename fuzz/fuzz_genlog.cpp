// Station log loader, load-time repair and spot renumbering on arbitrary bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "files/qdZUDGenLog.h"
#include "platform/Files.h"

namespace {

// The input lives in an in-memory file made once and rewritten for every run;
// the loader opens it by its /proc name like any other file.
const std::string& InputPath(const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create("INPUT.LOG", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) std::abort();
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = InputPath(data, size);

  tolvane::TqdZUDGenLog log;
  tolvane::TLogRecs recs;
  std::vector<std::string> rejected;
  log.OnLogLoadError = [&](const void*, const std::vector<std::string>& l) { rejected = l; };
  if (!log.LoadFromFile(path, recs, 100000)) return 0;

  std::vector<std::string> messages;
  try {
    log.FixLogTimes(recs, messages, path);
  } catch (const tolvane::EConvertError&) {
    // a malformed spot length: the repair stops, the records stay usable
  }
  log.ResequenceSpots(recs, messages);
  for (const tolvane::TLogRec& r : recs) {
    if (tolvane::LogRecLine(r).size() != tolvane::kLogLineSize) __builtin_trap();
  }
  return 0;
}
