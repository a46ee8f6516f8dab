// Inventory loader, sorts and lookups on arbitrary bytes: after a cart sort
// every cart is found again, and keep-track follows its record.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "files/CartInventory.h"
#include "platform/Files.h"
#include "FuzzInput.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = tolvane::fuzz::InputPath("CMINV01.DAT", data, size);

  using tolvane::TqdZUDInventory;
  TqdZUDInventory inv;
  tolvane::TInvRecs recs;
  const bool ok = inv.LoadInventory(recs, path);
  if (ok != (size >= tolvane::kInvRecSize)) __builtin_trap();
  if (!ok) return 0;
  if (recs.size() != size / tolvane::kInvRecSize) __builtin_trap();

  for (const tolvane::TInvRec& r : recs) {
    (void)TqdZUDInventory::InvDayText(r.BegDate);
    (void)TqdZUDInventory::InvDayText(r.EndDate);
    (void)TqdZUDInventory::InvLengthText(r.Length, true);
    (void)TqdZUDInventory::InvLengthMMSS(r.AuxMark, false);
    (void)TqdZUDInventory::InvLengthSecs(r.AuxMark, true);
  }

  const tolvane::TInvSort orders[] = {tolvane::TInvSort::isDesc, tolvane::TInvSort::isBegDate,
                                      tolvane::TInvSort::isEndDate, tolvane::TInvSort::isCart};
  int track = static_cast<int>(data[0]) % static_cast<int>(recs.size());
  for (tolvane::TInvSort order : orders) {
    const std::string cart = tolvane::InvCart(recs[static_cast<std::size_t>(track)]);
    const std::string desc = tolvane::InvDescription(recs[static_cast<std::size_t>(track)]);
    int moved = inv.SortInventory(recs, order, track, true);
    if (moved < 0 || tolvane::InvCart(recs[static_cast<std::size_t>(moved)]) != cart ||
        tolvane::InvDescription(recs[static_cast<std::size_t>(moved)]) != desc)
      __builtin_trap();
    track = moved;
  }
  for (const tolvane::TInvRec& r : recs) {
    const std::string cart = tolvane::InvCart(r);
    int i = inv.FindCart(recs, cart);
    if (cart == "****") {
      if (i != -1) __builtin_trap();
    } else if (i < 0 || !tolvane::SameText(tolvane::InvCart(recs[static_cast<std::size_t>(i)]), cart)) {
      __builtin_trap();
    }
  }
  return 0;
}
