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

// Loading needs at least one whole record, and a tail shorter than kInvRecSize is dropped: a file
// of 2 * kInvRecSize + 5 bytes must give exactly 2 records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = tolvane::fuzz::InputPath("CMINV01.DAT", data, size);

  using tolvane::CartInventory;
  CartInventory inv;
  tolvane::InventoryRecords recs;
  const bool ok = inv.LoadInventory(recs, path);
  if (ok != (size >= tolvane::kInvRecSize)) __builtin_trap();
  if (!ok) return 0;
  if (recs.size() != size / tolvane::kInvRecSize) __builtin_trap();

  for (const tolvane::InventoryRecord& r : recs) {
    (void)CartInventory::InvDayText(r.BegDate);
    (void)CartInventory::InvDayText(r.EndDate);
    (void)CartInventory::InvLengthText(r.Length, true);
    (void)CartInventory::InvLengthMMSS(r.AuxMark, false);
    (void)CartInventory::InvLengthSecs(r.AuxMark, true);
  }

  const tolvane::InventorySort orders[] = {tolvane::InventorySort::isDesc, tolvane::InventorySort::isBegDate,
                                      tolvane::InventorySort::isEndDate, tolvane::InventorySort::isCart};
  // data[0] exists because a successful load needs at least one record's bytes; the modulo picks
  // the tracked record, e.g. data[0] = 7 with 3 records tracks index 1.
  int track = static_cast<int>(data[0]) % static_cast<int>(recs.size());
  for (tolvane::InventorySort order : orders) {
    const std::string cart = tolvane::InvCart(recs[static_cast<std::size_t>(track)]);
    const std::string desc = tolvane::InvDescription(recs[static_cast<std::size_t>(track)]);
    // With keep-track set, SortInventory returns the tracked record's new index, where the cart
    // and description read before the sort must reappear; each order starts from the last result,
    // so the track runs through all four sorts.
    int moved = inv.SortInventory(recs, order, track, true);
    if (moved < 0 || tolvane::InvCart(recs[static_cast<std::size_t>(moved)]) != cart ||
        tolvane::InvDescription(recs[static_cast<std::size_t>(moved)]) != desc)
      __builtin_trap();
    track = moved;
  }
  // After the final sort by cart, FindCart must return an index whose cart matches under SameText
  // (letter case may differ, and duplicates may give another index), while the "****" cart is
  // never found.
  for (const tolvane::InventoryRecord& r : recs) {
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
