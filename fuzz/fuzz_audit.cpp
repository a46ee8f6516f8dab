// Audit file loader on arbitrary bytes: records stay inside their fields,
// texts hold only printable characters, and every switcher text decodes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/AuditFile.h"
#include "platform/Files.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = tolvane::fuzz::InputPath("INPUT.ADT", data, size);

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
