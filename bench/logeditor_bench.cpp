// Google Benchmark of the log editor's core on a day of 5,040 items (24
// hours of 30 breaks of six spots): the hour totals with the estimated air
// times, a full renumbering of the spots, the work after every change (block
// totals and hour totals), and one undo and redo of an operation that put in
// 1,500 records. Each must stay far below a frame (16 ms) so that the window
// redraws at once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/CartInventory.h"
#include "files/StationLog.h"
#include "logeditor/LogEditor.h"
#include "logeditor/LogItemOperations.h"
#include "logeditor/LogTable.h"
#include "logeditor/TemplateInsertion.h"
#include "platform/Text.h"

namespace tolvane::bench {
namespace {

LogRecord Rec(char kind, int secs, const std::string& data) {
  std::string line(1, kind);
  line += secs < 0 ? std::string(4, ' ') : StationLog::SecsToLogTime(secs, "hhmm");
  line += FixedWidth(data, 62);
  return MakeLogRec(line);
}

std::string Cart(int n) { return StrFormat("C%03d", n % 1000); }

// A day: per hour 30 load directives two minutes apart, each followed by six
// spots (every third cart in the inventory).
LogRecords Day() {
  LogRecords recs;
  recs.push_back(Rec('I', -1, "       WBEN-AM                     tv0.1.0"));
  int n = 0;
  for (int h = 0; h < 24; ++h) {
    for (int b = 0; b < 30; ++b) {
      const int t = h * 3600 + b * 120;
      recs.push_back(Rec('D', t, "LR00300" + std::string(19, ' ') + "BREAK"));
      for (int s = 1; s <= 6; ++s) {
        recs.push_back(
            Rec('C', t, StrFormat(":%02d", s) + Cart(n++) + FixedWidth("SPOT", 24) + "  00030CM"));
      }
    }
  }
  return recs;
}

InventoryRecords Inventory() {
  InventoryRecords inv;
  for (int i = 0; i < 1000; i += 3) {
    InventoryRecord r = EmptyInvRec();
    SetFieldText(r.Cart, sizeof r.Cart, Cart(i));
    SetFieldText(r.Description, sizeof r.Description, "INVENTORY CART");
    r.AuxMark = 2950;
    r.EndDate = 0x7FFFFFFF;
    inv.push_back(r);
  }
  return inv;
}

// A template of 1,500 records: 250 breaks of five spots, a minute apart.
LogRecords Template1500() {
  LogRecords recs;
  recs.push_back(Rec('I', -1, "       TEMPLATE"));
  for (int b = 0; b < 250; ++b) {
    recs.push_back(Rec('L', b * 60, "TEMPLATE NOTE"));
    for (int s = 1; s <= 5; ++s) {
      recs.push_back(
          Rec('C', b * 60,
              StrFormat(":%02d", s) + Cart(s) + FixedWidth("TEMPLATE SPOT", 24) + "  00015CM"));
    }
  }
  return recs;
}

void BM_LogEditorHourTotals(benchmark::State& state) {
  LogRecords recs = Day();
  const InventoryRecords inv = Inventory();
  const CartLookup lookup(inv);
  LogTableContext ctx;
  if (state.range(0) == 1) {
    ctx.UseInv = true;
    ctx.Inventory = &inv;
    ctx.Lookup = &lookup;
  }
  for (auto _ : state) benchmark::DoNotOptimize(GetHourTotals(recs, ctx));
  state.counters["items"] = static_cast<double>(recs.size() - 1);
}
BENCHMARK(BM_LogEditorHourTotals)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LogEditorRenumberAllSpots(benchmark::State& state) {
  LogRecords recs = Day();
  StationLog log;
  std::vector<std::string> changes;
  for (auto _ : state) {
    // Every spot one second late, so that each is renumbered and listed.
    for (LogRecord& r : recs) {
      if (r.RecType == 'C') r.Data[2] = r.Data[2] == '9' ? '0' : static_cast<char>(r.Data[2] + 1);
    }
    benchmark::DoNotOptimize(log.ResequenceSpots(recs, changes));
  }
}
BENCHMARK(BM_LogEditorRenumberAllSpots)->Unit(benchmark::kMicrosecond);

void BM_LogEditorAfterChange(benchmark::State& state) {
  LogEditor ed;
  ed.Replace(Day(), true);
  ed.SetInventory(Inventory());
  ed.Session.UseInv = true;
  for (auto _ : state) ed.Refresh();
}
BENCHMARK(BM_LogEditorAfterChange)->Unit(benchmark::kMicrosecond);

// One edit end to end: insert a spot mid-day (snapshot, renumbering, totals,
// the history's record) and take it back.
void BM_LogEditorInsertSpotAndUndo(benchmark::State& state) {
  LogEditor ed;
  ed.Replace(Day(), true);
  const int row = ed.Count() / 2;
  for (auto _ : state) {
    const ItemStart s = BeginItem(ed, itCart, emInsert, row);
    LogItemValues v = s.Draft.Initial;
    v.Cart = "NEW1";
    v.Description = "NEW";
    ApplyItem(ed, s.Draft, v);
    ed.Undo();
  }
}
BENCHMARK(BM_LogEditorInsertSpotAndUndo)->Unit(benchmark::kMicrosecond);

// One undo and one redo of a template insertion of 1,500 records, each with
// the work after a change.
void BM_LogEditorUndoRedo1500(benchmark::State& state) {
  LogEditor ed;
  ed.Replace(Day(), true);
  const LogRecords tmpl = Template1500();
  InsertLogTemplate(ed, ed.Count() / 3, emInsert, tmpl, [](const std::string&) { return false; });
  for (auto _ : state) {
    ed.Undo();
    ed.Redo();
  }
  state.counters["records"] = static_cast<double>(tmpl.size() - 1);
}
BENCHMARK(BM_LogEditorUndoRedo1500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolvane::bench
