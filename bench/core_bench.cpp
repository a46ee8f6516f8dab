// Google Benchmark of the core: loading, repairing, sorting, looking up,
// validating, reconciling, building audit rows and writing every report, on
// the first day of the large demo station and on the generated worst cases
// (see BenchInputs.h). Inputs are written into the cache folder on first use.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "BenchInputs.h"
#include "audit/ReportFiles.h"
#include "audit/AuditReportRows.h"
#include "audit/MultiDayReport.h"
#include "audit/TransactionFilters.h"
#include "demo/DemoStation.h"
#include "files/AuditLocalTime.h"
#include "files/AuditFile.h"
#include "files/StationLog.h"
#include "files/CartInventory.h"
#include "platform/DateTime.h"
#include "platform/Files.h"
#include "reconcile/Reconcile.h"
#include "settings/TimeZones.h"
#include "validation/LogValidation.h"

namespace tolvane::bench {
namespace {

// Resolves the cache paths and writes the missing inputs once, at the first call from any
// benchmark; a failure ends the process with status 3 before any timing.
const BenchPaths& Paths() {
  static const BenchPaths paths = [] {
    BenchPaths p = BenchPathsIn(DefaultCacheFolder());
    std::string message;
    if (!EnsureInputs(p, true, message)) {
      std::cerr << "tolvane_bench: " << message << std::endl;
      std::exit(3);
    }
    return p;
  }();
  return paths;
}

// The loaders below drop their messages, so a failed load shows up only as few or no records in
// the counters.
LogRecords LoadLog(const std::string& path) {
  StationLog log;
  LogRecords recs;
  log.LoadFromFile(path, recs, 100000);
  return recs;
}

AuditRecords LoadAdt(const std::string& path) {
  AuditFile audit;
  AuditRecords recs;
  std::string message;
  audit.LoadAudit(recs, path, message);
  return recs;
}

InventoryRecords LoadInv(const std::string& path) {
  CartInventory inv;
  InventoryRecords recs;
  inv.LoadInventory(recs, path);
  return recs;
}

// Inputs kept for the whole run, loaded on first use.
const LogRecords& DemoLog() {
  // Each accessor loads its file at its first call, which the benchmarks make before their timed
  // loop, so loading never falls into the timing.
  static const LogRecords r = LoadLog(Paths().DemoLog);
  return r;
}
const AuditRecords& DemoAudit() {
  static const AuditRecords r = LoadAdt(Paths().DemoAudit);
  return r;
}
const InventoryRecords& DemoInventory() {
  static const InventoryRecords r = LoadInv(Paths().DemoInventory);
  return r;
}
const LogRecords& BigLog() {
  static const LogRecords r = LoadLog(Paths().BigLog);
  return r;
}
const AuditRecords& BigAudit() {
  static const AuditRecords r = LoadAdt(Paths().BigAudit);
  return r;
}
const LogRecords& DayLog() {
  static const LogRecords r = LoadLog(Paths().DayLog);
  return r;
}
const AuditRecords& DayAudit() {
  static const AuditRecords r = LoadAdt(Paths().DayAudit);
  return r;
}

DateTime DemoDate() { return EncodeDate(kDemoStartYear, kDemoStartMonth, kDemoStartDay); }
// The date MakeBigAudit and MakeDayPair stamp their records with.
DateTime WorstDayDate() { return EncodeDate(kDayYear, kDayMonth, kDayDay); }

// Looks up kZoneKey's rules for the year of date, exits with status 3 when absent, and forces
// ObserveDaylight on.
DayZoneRule ZoneRule(DateTime date) {
  TIME_ZONE_INFORMATION zone{};
  if (!GetTimeZoneInfo(kZoneKey, zone, DecodeDateTime(date).Year)) {
    std::cerr << "tolvane_bench: no zone " << kZoneKey << std::endl;
    std::exit(3);
  }
  DayZoneRule rule = BuildDayZoneRule(zone, date);
  rule.ObserveDaylight = 1;
  return rule;
}

// Audit rows of the demo day, built once with default fill options and shared by the view and
// writer benchmarks.
const AuditReportRows& DemoRows() {
  static const AuditReportRows rows = [] {
    AuditReportRows r;
    AddAuditRows(DemoAudit(), ZoneRule(DemoDate()), AuditFillOptions{}, r);
    return r;
  }();
  return rows;
}

// 0..n-1, so every row is shown.
std::vector<int> AllIndexes(std::size_t n) {
  std::vector<int> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
  return v;
}

// Input 0: the large demo's first day; 1: the generated worst case.
const std::string& LogPathOf(int which) {
  return which == 0 ? Paths().DemoLog : Paths().BigLog;
}
const std::string& AuditPathOf(int which) {
  return which == 0 ? Paths().DemoAudit : Paths().BigAudit;
}

// --- Station log -------------------------------------------------------------

void BM_LogLoad(benchmark::State& state) {
  // range(0) picks the input: 0 the demo day, 1 the 1.5-million-line log.
  const std::string& path = LogPathOf(static_cast<int>(state.range(0)));
  StationLog log;
  std::size_t n = 0;
  for (auto _ : state) {
    // Declared inside the loop, so each iteration times a fresh vector and the previous one's
    // destruction.
    LogRecords recs;
    log.LoadFromFile(path, recs, 100000);
    n = recs.size();
    benchmark::DoNotOptimize(recs.data());
  }
  // n is the record count of the last iteration; bytes use the file's size on disk.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FileSizeOf(path));
  state.SetLabel(state.range(0) == 0 ? "demo day" : "1.5M lines");
}
BENCHMARK(BM_LogLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LogFixTimes(benchmark::State& state) {
  const LogRecords& source = state.range(0) == 0 ? DemoLog() : BigLog();
  StationLog log;
  std::vector<std::string> messages;
  for (auto _ : state) {
    // The copy is made with timing paused, so only FixLogTimes is measured and each iteration
    // repairs the unrepaired source again.
    state.PauseTiming();
    LogRecords recs = source;
    state.ResumeTiming();
    log.FixLogTimes(recs, messages, "bench");
    benchmark::DoNotOptimize(messages.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  // messages is shared across iterations; the counter is its size after the last one.
  state.counters["messages"] = static_cast<double>(messages.size());
  state.SetLabel(state.range(0) == 0 ? "demo day" : "1.5M lines");
}
BENCHMARK(BM_LogFixTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- Inventory -----------------------------------------------------------------

void BM_InventoryLoad(benchmark::State& state) {
  CartInventory inv;
  std::size_t n = 0;
  for (auto _ : state) {
    InventoryRecords recs;
    inv.LoadInventory(recs, Paths().DemoInventory);
    n = recs.size();
    benchmark::DoNotOptimize(recs.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
}
BENCHMARK(BM_InventoryLoad)->Unit(benchmark::kMicrosecond);

void BM_InventorySort(benchmark::State& state) {
  // range(0) is cast straight to InventorySort; kNames labels values 0 to 3.
  const auto order = static_cast<InventorySort>(state.range(0));
  CartInventory inv;
  // From description order, so every sort has work to do.
  InventoryRecords source = DemoInventory();
  // Pre-sorts once by description, or by end date when description is the order measured, so no
  // run starts from its own order.
  inv.SortInventory(source, order == InventorySort::isDesc ? InventorySort::isEndDate : InventorySort::isDesc, 0,
                    false);
  for (auto _ : state) {
    state.PauseTiming();
    // Copied with timing paused, so every sort starts from the same order.
    InventoryRecords recs = source;
    state.ResumeTiming();
    benchmark::DoNotOptimize(inv.SortInventory(recs, order, static_cast<int>(recs.size() / 2), true));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * source.size()));
  static const char* const kNames[] = {"cart", "desc", "begdate", "enddate"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_InventorySort)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_InventoryFindCart(benchmark::State& state) {
  CartInventory inv;
  InventoryRecords recs = DemoInventory();
  // Sorted by cart once, outside the timing.
  inv.SortInventory(recs, InventorySort::isCart, 0, false);
  std::vector<std::string> carts;
  // Cart numbers of every audio line of the demo log, duplicates kept, so lookups follow the log's
  // own mix.
  for (const LogRecord& r : DemoLog()) {
    if (StationLog::GetRecKind(r) == rkAudio) carts.push_back(DataField(r, logfield::kSpotCartNo));
  }
  for (auto _ : state) {
    int found = 0;
    // Counting the hits keeps the lookups from being dropped.
    for (const std::string& c : carts) found += inv.FindCart(recs, c) >= 0 ? 1 : 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * carts.size()));
}
BENCHMARK(BM_InventoryFindCart)->Unit(benchmark::kMicrosecond);

// --- Audit ---------------------------------------------------------------------

void BM_AuditLoad(benchmark::State& state) {
  // 0 the demo day's audit, 1 the million-record audit.
  const std::string& path = AuditPathOf(static_cast<int>(state.range(0)));
  AuditFile audit;
  std::size_t n = 0;
  for (auto _ : state) {
    AuditRecords recs;
    std::string message;
    audit.LoadAudit(recs, path, message);
    n = recs.size();
    benchmark::DoNotOptimize(recs.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * n));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * FileSizeOf(path));
  state.SetLabel(state.range(0) == 0 ? "demo day" : "1M records");
}
BENCHMARK(BM_AuditLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AuditExportText(benchmark::State& state) {
  const AuditRecords& recs = state.range(0) == 0 ? DemoAudit() : BigAudit();
  // Each iteration writes the export into the cache folder, so the timing includes the disk
  // writes; the file is removed after the run.
  const std::string out = JoinPath(Paths().Cache, "export-bench.txt");
  AuditFile audit;
  for (auto _ : state) benchmark::DoNotOptimize(audit.ExportAuditText(recs, out));
  std::filesystem::remove(out);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * recs.size()));
  state.SetLabel(state.range(0) == 0 ? "demo day" : "1M records");
}
BENCHMARK(BM_AuditExportText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// --- Validation ------------------------------------------------------------------

void BM_Validate(benchmark::State& state) {
  // Copies of the cached inputs, taken once before the loop.
  LogRecords log = DemoLog();
  InventoryRecords inv = DemoInventory();
  LogValidation v;
  v.LogDate = DemoDate();
  v.StationName = kDemoStationName;
  v.Tolerance = 10;
  // Clock returns a fixed date instead of the current one.
  v.Clock = [] { return EncodeDate(2026, 1, 1); };
  for (auto _ : state) {
    // The same log is validated on each iteration; the rows of the last one feed the counter.
    v.ValidateLog(log, inv, true);
    benchmark::DoNotOptimize(v.Rows.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.counters["rows"] = static_cast<double>(v.Rows.size());
}
BENCHMARK(BM_Validate)->Unit(benchmark::kMillisecond);

void BM_ValidationReport(benchmark::State& state) {
  LogRecords log = DemoLog();
  InventoryRecords inv = DemoInventory();
  LogValidation v;
  v.LogDate = DemoDate();
  v.StationName = kDemoStationName;
  v.Tolerance = 10;
  v.Clock = [] { return EncodeDate(2026, 1, 1); };
  // Validation runs once outside the loop; only ReportText is timed.
  v.ValidateLog(log, inv, true);
  for (auto _ : state) benchmark::DoNotOptimize(v.ReportText(rvDefault));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * v.Rows.size()));
}
BENCHMARK(BM_ValidationReport)->Unit(benchmark::kMicrosecond);

// --- Reconcile -------------------------------------------------------------------

// Args: input (0 demo day, 1 the 5,000 x 50,000 day), proximity mode, lookup
// index (1) or the plain scans (0).
void BM_Reconcile(benchmark::State& state) {
  // Input 1 is the generated 5,000 x 50,000 day; its zone rule comes from that day's date.
  const bool worst = state.range(0) == 1;
  Reconciler rec;
  rec.LogDate = worst ? WorstDayDate() : DemoDate();
  rec.ZoneRule = ZoneRule(rec.LogDate);
  rec.LogRecs = worst ? DayLog() : DemoLog();
  rec.AdtRecords = worst ? DayAudit() : DemoAudit();
  rec.ProximityMode = static_cast<ProximityKind>(state.range(1));
  // Offset 5 for position proximity, 10 for the other modes.
  rec.ProximityOffset = rec.ProximityMode == pmPosition ? 5 : 10;
  rec.UseLookupIndex = state.range(2) != 0;
  std::string message;
  for (auto _ : state) {
    // A failing compare marks the run as errored instead of ending the process.
    if (!rec.DoReconcileCompare(message)) state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(rec.Rows.data());
  }
  // Items are log records, so both inputs report the same unit.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rec.LogRecs->size()));
  state.counters["rows"] = static_cast<double>(rec.Rows.size());
  state.counters["lookups"] = static_cast<double>(rec.ProximityLookupCount);
  state.SetLabel(std::string(worst ? "5000x50000 " : "demo day ") +
                 ProximityModeName(rec.ProximityMode) + (rec.UseLookupIndex ? "" : " scan"));
}
// Six indexed runs, two inputs times three modes, plus two scan runs on the worst day only, in
// none and time modes.
BENCHMARK(BM_Reconcile)
    ->ArgsProduct({{0, 1}, {pmNone, pmTime, pmPosition}, {1}})
    ->Args({1, pmNone, 0})
    ->Args({1, pmTime, 0})
    ->Unit(benchmark::kMillisecond);

// Loading the two files of the worst day: the yardstick of its reconcile.
void BM_ReconcileLoadBoth(benchmark::State& state) {
  for (auto _ : state) {
    // A new Reconciler each iteration, so both loads start empty; their messages are ignored.
    Reconciler rec;
    std::string message;
    rec.LoadLog(Paths().DayLog, message);
    rec.LoadAudit(Paths().DayAudit, message);
    benchmark::DoNotOptimize(rec.AdtRecords->data());
  }
}
BENCHMARK(BM_ReconcileLoadBoth)->Unit(benchmark::kMillisecond);

void BM_ReconcileReport(benchmark::State& state) {
  Reconciler rec;
  rec.LogDate = WorstDayDate();
  rec.ZoneRule = ZoneRule(rec.LogDate);
  rec.LogRecs = DayLog();
  rec.AdtRecords = DayAudit();
  std::string message;
  // The compare runs once outside the timing; only the text of the default view's rows is
  // measured.
  rec.DoReconcileCompare(message);
  const std::vector<int> shown = ReconcileViewRows(rec.Rows, ReconcileView::rvDefault);
  for (auto _ : state) benchmark::DoNotOptimize(ReconcileReportText(rec.Rows, shown));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * shown.size()));
}
BENCHMARK(BM_ReconcileReport)->Unit(benchmark::kMillisecond);

// --- Audit report rows and writers ---------------------------------------------

void BM_AuditRows(benchmark::State& state) {
  const bool big = state.range(0) == 1;
  const AuditRecords& recs = big ? BigAudit() : DemoAudit();
  // The million-record audit uses the worst day's zone rule, since MakeBigAudit stamps its records
  // on that day.
  const DayZoneRule rule = ZoneRule(big ? WorstDayDate() : DemoDate());
  const AuditFillOptions options;
  std::size_t n = 0;
  for (auto _ : state) {
    AuditReportRows rows;
    n = AddAuditRows(recs, rule, options, rows);
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * recs.size()));
  state.counters["rows"] = static_cast<double>(n);
  state.SetLabel(big ? "1M records" : "demo day");
}
BENCHMARK(BM_AuditRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_AuditViewRows(benchmark::State& state) {
  const AuditReportRows& rows = DemoRows();
  // Two cart patterns with the flag set; the same mask in both runs, only range(0) differs.
  const AuditCartMask mask{{"1???", "2???"}, true};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        AuditViewRows(rows, static_cast<int>(state.range(0)), AuditGrouping::ByHour, mask));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows.size()));
}
BENCHMARK(BM_AuditViewRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each single-day report file format over the demo day's rows.
void BM_AuditReportWriter(benchmark::State& state) {
  // Writer codes kAdtWriterPadded to kAdtWriterMusic; the labels assume they run consecutively in
  // kNames' order.
  const int code = static_cast<int>(state.range(0));
  const AuditReportRows& rows = DemoRows();
  const std::vector<int> shown = AllIndexes(rows.size());
  AuditReportInfo info;
  info.ReportDate = DemoDate();
  info.CallLetters = kDemoCallLetters;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = AuditReportText(rows, shown, code, true, info);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows.size()));
  // The size of the last report times the iterations.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  static const char* const kNames[] = {"padded", "csv", "tabbed", "traffic", "music"};
  state.SetLabel(kNames[code - kAdtWriterPadded]);
}
BENCHMARK(BM_AuditReportWriter)
    ->DenseRange(kAdtWriterPadded, kAdtWriterMusic)
    ->Unit(benchmark::kMillisecond);

// The multi-day report of a month of the large demo: generation (load, zone
// rule and rows of every day), then each multi-day file format.
constexpr int kMonthDays = 31;

// Demo folder, station and zone over kMonthDays days: EndDate adds kMonthDays - 1 to the begin
// date, an inclusive range.
MultiDayRequest MonthRequest() {
  MultiDayRequest request;
  request.WindowName = "bench";
  request.StationName = kDemoStationName;
  request.LogFolder = Paths().Demo;
  request.StationNumber = kDemoStationNumber;
  request.ZoneKey = kZoneKey;
  request.BeginDate = DemoDate();
  request.EndDate = DemoDate() + (kMonthDays - 1);
  return request;
}

void BM_MultiDayGenerate(benchmark::State& state) {
  const MultiDayRequest request = MonthRequest();
  std::size_t records = 0;
  for (auto _ : state) {
    AuditReportRows rows;
    MultiDayResult result;
    std::string msg;
    // Each iteration reloads every day's files and rebuilds the rows; result.AuditRecords of the
    // last one sets the item count.
    GenerateMultiDayReport(request, rows, result, msg);
    records = result.AuditRecords;
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * records));
  state.SetLabel(std::to_string(kMonthDays) + " days");
}
// Two fixed iterations, since one iteration loads a month of files.
BENCHMARK(BM_MultiDayGenerate)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_MultiDayWriter(benchmark::State& state) {
  // Month rows built once, outside the timing, and kept for every writer code.
  static const AuditReportRows rows = [] {
    AuditReportRows r;
    MultiDayResult result;
    std::string msg;
    GenerateMultiDayReport(MonthRequest(), r, result, msg);
    return r;
  }();
  // Only the codes from padded to tabbed are measured here.
  const int code = static_cast<int>(state.range(0));
  const std::vector<int> shown = AllIndexes(rows.size());
  std::size_t taken = 0;
  for (auto _ : state) {
    const std::string text =
        MultiDayReportText(rows, shown, code, DemoDate(), false, false, true, taken);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows.size()));
  static const char* const kNames[] = {"padded", "csv", "tabbed"};
  state.SetLabel(std::string(kNames[code - kAdtWriterPadded]) + ", " + std::to_string(kMonthDays) +
                 " days");
}
BENCHMARK(BM_MultiDayWriter)
    ->DenseRange(kAdtWriterPadded, kAdtWriterTabbed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
}  // namespace tolvane::bench
