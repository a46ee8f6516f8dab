// Station log loader, load-time repair and spot renumbering on arbitrary bytes;
// the one-pass check gives what the load and the repair give.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "files/StationLog.h"
#include "platform/Files.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = tolvane::fuzz::InputPath("INPUT.LOG", data, size);

  tolvane::StationLog log;
  tolvane::LogRecords recs;
  std::vector<std::string> rejected;
  log.OnLogLoadError = [&](const void*, const std::vector<std::string>& l) { rejected = l; };
  const bool loaded = log.LoadFromFile(path, recs, 100000);

  std::vector<std::string> messages;
  bool fixed = true;
  bool stopped = false;
  try {
    fixed = log.FixLogTimes(recs, messages, path);
  } catch (const tolvane::ConvertError&) {
    // a malformed spot length: the repair stops, the records stay usable
    stopped = true;
  }
  tolvane::StationLog checker;
  std::vector<std::string> checkRejected;
  std::vector<std::string> checkMessages;
  const tolvane::LogCheckResult check = checker.CheckFile(path, checkRejected, checkMessages);
  if (check.Accepted != recs.size() || checkRejected != rejected || checkMessages != messages ||
      check.Stopped != stopped || (!stopped && check.Fixed != fixed))
    __builtin_trap();
  if (!loaded) return 0;
  log.ResequenceSpots(recs, messages);
  for (const tolvane::LogRecord& r : recs) {
    if (tolvane::LogRecLine(r).size() != tolvane::kLogLineSize) __builtin_trap();
  }
  return 0;
}
