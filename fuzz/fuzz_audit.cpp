// Audit file loader on arbitrary bytes: records stay inside their fields,
// texts hold only printable characters, and every switcher text decodes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/qdZUDAudit.h"
#include "platform/Files.h"

namespace {

// The input lives in an in-memory file made once and rewritten for every run;
// the loader opens it by its /proc name like any other file.
const std::string& InputPath(const uint8_t* data, size_t size) {
  static const int fd = ::memfd_create("INPUT.ADT", MFD_CLOEXEC);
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

  tolvane::TqdZUDAudit adt;
  tolvane::TAdtRecs recs;
  std::string message;
  const bool ok = adt.LoadAudit(recs, path, message);
  if (message.empty()) __builtin_trap();
  if (!ok && adt.LastDamagedRecord() != 0 &&
      static_cast<std::size_t>(adt.LastDamagedRecord()) != recs.size() + 1)
    __builtin_trap();
  // Each file record takes at least 23 bytes.
  if (recs.size() * 23 > size) __builtin_trap();
  for (const tolvane::TAdtRec& r : recs) {
    if (r.Matched != 0) __builtin_trap();
    if (r.TxnType != 0 && r.Ch != 0) __builtin_trap();
    const auto* raw = reinterpret_cast<const unsigned char*>(&r);
    for (std::size_t i = offsetof(tolvane::TAdtRec, CartNo); i < offsetof(tolvane::TAdtRec, Matched);
         ++i) {
      if (raw[i] != 0 && (raw[i] < 32 || raw[i] > 126)) __builtin_trap();
    }
    (void)tolvane::TqdZUDAudit::DecodeSwMsg(tolvane::AdtSwMsg(r));
    (void)tolvane::TqdZUDAudit::fFmtAdtLength(r.Length);
    (void)tolvane::TqdZUDAudit::TxnTypeName(r.TxnType);
    (void)tolvane::TqdZUDAudit::StatusName(r.Status);
  }
  return 0;
}
