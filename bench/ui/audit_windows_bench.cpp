// The audit report windows on the biggest day of a large demo station (about
// 22,000 audit records): opening it (load, rows, model, first paint),
// changing the data view, filtering by transaction type and by cart mask,
// sorting; and a 31-day multi-day report with its progress window. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audit/ReportTemplates.h"
#include "audit/UserViews.h"
#include "audit/ui/AuditReportWindow.h"
#include "audit/ui/AuditRowsModel.h"
#include "audit/ui/MultiDayReportWindow.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "platform/Files.h"
#include "settings/CartCategories.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "shell/ui/MessageBox.h"

namespace tolvane::bench {
namespace {

// The number of demo days that are written and scanned for the biggest day, and also the span of
// the multi-day report.
constexpr int kMonthDays = 31;

// A non-empty TOLVANE_BENCH_CACHE environment variable overrides the compiled-in cache folder; a
// set but empty variable falls back to it.
std::string CacheFolder() {
  if (const char* env = std::getenv("TOLVANE_BENCH_CACHE"); env && *env) return env;
  return TOLVANE_BENCH_CACHE;
}

// A month of the large demo in the benchmark cache (written once), loaded as
// the program's station list, categories and templates.
struct Demo {
  // The demo month's folder inside the cache.
  std::string Folder;
  // The day with the most audit records; it stays 0 until the scan finds a day with at least one
  // record.
  DateTime BiggestDay = 0;
  // The record count of BiggestDay.
  long long BiggestRecords = 0;
};

// Built once, on first use, by the static initializer. As a side effect it points the settings
// file at the demo and replaces the global Stations and CategoryList. It also loads the templates,
// and every benchmark here depends on this.
const Demo& TheDemo() {
  static const Demo demo = [] {
    Demo d;
    d.Folder = JoinPath(CacheFolder(), "demo-large-31");
    // The ".complete" marker is written only after the whole demo has been written. A run that was
    // cut short leaves no marker, so the next run removes the partial folder and writes it again.
    if (!FileExists(d.Folder + ".complete")) {
      std::fprintf(stderr, "writing the large demo month into %s ...\n", d.Folder.c_str());
      DemoOptions o;
      o.Folder = d.Folder;
      o.Days = kMonthDays;
      o.Scale = DemoScale::Large;
      std::string msg;
      std::error_code ec;
      if (DirectoryExists(d.Folder)) std::filesystem::remove_all(d.Folder, ec);
      if (!WriteDemoStation(o, msg)) {
        std::fprintf(stderr, "%s\n", msg.c_str());
        // Without the demo none of the benchmarks can run, so the process exits.
        std::exit(1);
      }
      std::string error;
      // A failure to write the marker is ignored; the only cost is that the demo is rewritten on
      // the next run.
      WriteFileAtomic(d.Folder + ".complete", "", error);
    }
    const std::string ini = JoinPath(d.Folder, "Tolvane.ini");
    SetSettingsFileName(ini);
    std::string msg;
    Stations = std::make_unique<StationList>();
    CategoryList = std::make_unique<CartCategoryList>();
    LoadStationsInfo(ini, kStationsSection, false, msg);
    LoadCategoryInfo(ini, kCartMasksSection, false, msg);
    LoadTemplateArray(d.Folder, msg);
    // Every day of the month is loaded for the first station. Only a strictly larger count
    // replaces the best, so a tie keeps the earlier day. A day that fails to load gives no records
    // and is passed over.
    for (int day = 0; day < kMonthDays; ++day) {
      const DateTime date = EncodeDate(kDemoStartYear, kDemoStartMonth, kDemoStartDay) + day;
      AuditFile audit;
      AuditRecords recs;
      audit.LoadAudit(recs, AdtFileName(Stations->At(0), date), msg);
      if (static_cast<long long>(recs.size()) > d.BiggestRecords) {
        d.BiggestRecords = static_cast<long long>(recs.size());
        d.BiggestDay = date;
      }
    }
    return d;
  }();
  return demo;
}

// A window shown on the biggest day.
std::unique_ptr<AuditReportWindow> OpenBiggestDay() {
  // The fixed size and showing the window before the load keep the paint cost the same from run to
  // run.
  auto w = std::make_unique<AuditReportWindow>();
  w->resize(1280, 800);
  w->show();
  w->OpenAudit(0, TheDemo().BiggestDay);
  return w;
}

// repaint paints at once; processEvents then handles whatever the paint or the load queued.
void Paint(QWidget* w) {
  w->repaint();
  QCoreApplication::processEvents();
}

void BM_AuditWindowOpen(benchmark::State& state) {
  const Demo& demo = TheDemo();
  for (auto _ : state) {
    auto w = OpenBiggestDay();
    Paint(w->Table()->viewport());
    benchmark::DoNotOptimize(w->DisplayedCount());
    // Destroying the window is kept out of the measured time.
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["records"] = static_cast<double>(demo.BiggestRecords);
}
BENCHMARK(BM_AuditWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AuditWindowChangeView(benchmark::State& state) {
  auto w = OpenBiggestDay();
  const char* const views[] = {"rvHourGroup", "rvLoggedOnly", "rvLoggedByHour", "rvDefault"};
  const char* view = views[state.range(0)];
  for (auto _ : state) {
    w->ChooseView(view);
    Paint(w->Table()->viewport());
    state.PauseTiming();
    // The reset view always differs from the timed one, so each timed ChooseView is a real switch.
    // That is why view 3, rvDefault, resets to rvHourGroup.
    w->ChooseView(state.range(0) == 3 ? "rvHourGroup" : "rvDefault");
    state.ResumeTiming();
  }
  state.SetLabel(view);
}
BENCHMARK(BM_AuditWindowChangeView)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AuditWindowFilterTypes(benchmark::State& state) {
  auto w = OpenBiggestDay();
  TransactionFilterSets plays;
  // Only the play-cart and remote-play transaction types are shown.
  plays.TxnSet = (1u << kTxnPlayCart) | (1u << kTxnRmtPlay);
  int shown = 0;
  for (auto _ : state) {
    w->ApplyFilterSets(plays);
    Paint(w->Table()->viewport());
    state.PauseTiming();
    // The shown count is read, and every type restored, outside the timing.
    shown = w->DisplayedCount();
    w->ApplyFilterSets(TransactionFilterSets::All());
    state.ResumeTiming();
  }
  state.counters["shown"] = shown;
}
BENCHMARK(BM_AuditWindowFilterTypes)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AuditWindowCartFilter(benchmark::State& state) {
  auto w = OpenBiggestDay();
  for (auto _ : state) {
    w->ChooseCartFilter("Commercials");
    Paint(w->Table()->viewport());
    state.PauseTiming();
    // Going back to all carts means each timed filter starts from the unfiltered table.
    w->ChooseCartFilter(kAllCartsChoice);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AuditWindowCartFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AuditWindowSort(benchmark::State& state) {
  auto w = OpenBiggestDay();
  const int column = static_cast<int>(state.range(0));
  for (auto _ : state) {
    w->SortBy(column, true);
    Paint(w->Table()->viewport());
    state.PauseTiming();
    // The sort is undone with column -1 outside the timing before the next timed sort.
    w->SortBy(-1, false);
    state.ResumeTiming();
  }
  // The column also indexes the caption list, so each argument must be a valid caption index.
  state.SetLabel(AuditFieldCaptions()[static_cast<std::size_t>(column)]);
}
BENCHMARK(BM_AuditWindowSort)
    ->Arg(acRealTime)
    ->Arg(acDesc)
    ->Arg(acStatus)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// A user view sorted by a calculated field (every row's value is computed).
void BM_AuditWindowSortCalculated(benchmark::State& state) {
  // The global user views are filled before the window opens, so that the window offers the "Late"
  // view; they are reset again at the end so that later benchmarks do not see it.
  ResetAuditUserViews();
  AuditUserViews().Loaded = true;
  UserViewSet& set = AuditUserViews().Data.Single;
  // "Late" is computed per row from RealTime and LogTime. It is the third column of the view,
  // which is why the loop sorts column 2.
  set.Fields = {{"Late", "RealTime - LogTime"}};
  UserView v;
  v.Name = "Late";
  v.Columns = {{"RealTime", 0}, {"LogTime", 0}, {"Late", 0}, {"CartNo", 0}, {"Desc", 0}};
  set.Views = {v};
  auto w = OpenBiggestDay();
  w->ChooseView("Late");
  for (auto _ : state) {
    w->SortBy(2, true);
    Paint(w->Table()->viewport());
    state.PauseTiming();
    // Switching away and back rebuilds the view unsorted, so each timed sort does the full work.
    w->ChooseView("rvDefault");
    w->ChooseView("Late");
    state.ResumeTiming();
  }
  ResetAuditUserViews();
}
BENCHMARK(BM_AuditWindowSortCalculated)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MultiDayWindowMonth(benchmark::State& state) {
  // This call makes sure the demo, its stations and TemplateList are loaded before the first
  // template is used; (void) then silences the unused variable.
  const Demo& demo = TheDemo();
  std::size_t records = 0;
  for (auto _ : state) {
    auto w = std::make_unique<MultiDayReportWindow>();
    w->resize(1280, 800);
    w->show();
    const DateTime begin = EncodeDate(kDemoStartYear, kDemoStartMonth, kDemoStartDay);
    // The range runs from the first day to begin + 30, inclusive, which is 31 days.
    w->GenerateReport(0, begin, begin + (kMonthDays - 1), TemplateList.front().Name());
    Paint(w->Table()->viewport());
    // Only the last iteration's record count is kept for the counter.
    records = w->LastResult().AuditRecords;
    benchmark::DoNotOptimize(w->DisplayedCount());
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  (void)demo;
  state.counters["records"] = static_cast<double>(records);
  state.SetLabel(std::to_string(kMonthDays) + " days, template " + TemplateList.front().Name());
}
// Just two iterations are run, since each one generates the whole month.
BENCHMARK(BM_MultiDayWindowMonth)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tolvane::bench
