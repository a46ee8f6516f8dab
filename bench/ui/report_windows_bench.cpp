// Google Benchmark of the report windows (Qt, offscreen): opening a reconcile
// of the biggest day of the large demo station in the reconcile window
// (loading both files, the comparison, the row model, the day strip and the
// first paint), and switching the window through all eleven data views (each
// switch: the view's rows, groups and strip, and a paint of the table).
//
// The demo is the large 366-day station of the benchmark cache when it has
// been written (bench/run-all writes it), else a large demo of a week is
// written once beside it. This file's main runs every window benchmark of
// bench/ui. The window runs without the main window: the main
// window's progress display adds a fixed pause of 200 ms after each load and
// comparison, which is not the window's work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "BenchInputs.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "platform/Files.h"
#include "reconcile/ui/ReconcileWindow.h"
#include "settings/IniFile.h"
#include "shell/ui/MessageBox.h"
#include "shell/ui/ReportTreeView.h"

namespace tolvane::bench {
namespace {

struct BigDay {
  ReconcileStation Station;
  DateTime Date = 0;
  long long AuditBytes = 0;
};

const BigDay& Biggest() {
  static const BigDay day = [] {
    BigDay d;
    const std::string folder = LargeDemoFolder();
    SetSettingsFileName(JoinPath(folder, "Tolvane.ini"));
    d.Station.Name = kDemoStationName;
    d.Station.LogFolder = folder;
    d.Station.Number = kDemoStationNumber;
    d.Station.ZoneKey = kDemoZoneKey;
    d.Station.ObserveDST = true;
    for (const ScanItem& item : ScanStationFolder(folder, kDemoStationNumber, omLogAudit)) {
      if (item.Date <= 0 || !item.Companion) continue;
      const long long size = FileSizeOf(AdtFileName(folder, kDemoStationNumber, item.Date));
      if (size > d.AuditBytes) {
        d.AuditBytes = size;
        d.Date = item.Date;
      }
    }
    return d;
  }();
  return day;
}

void BM_OpenReconcileOfTheBiggestDay(benchmark::State& state) {
  const BigDay& day = Biggest();
  std::size_t rows = 0;
  for (auto _ : state) {
    auto* w = new ReconcileWindow;
    w->resize(1280, 800);
    w->show();
    if (!w->ReconcileDay(day.Station, day.Date)) state.SkipWithError("the day did not load");
    const QPixmap first = w->grab();  // the first paint
    benchmark::DoNotOptimize(first.cacheKey());
    rows = w->Recon().Rows.size();
    delete w;
    QCoreApplication::processEvents();
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["audit_MB"] = static_cast<double>(day.AuditBytes) / 1e6;
}
BENCHMARK(BM_OpenReconcileOfTheBiggestDay)->Unit(benchmark::kMillisecond);

void BM_SwitchThroughTheElevenViews(benchmark::State& state) {
  const BigDay& day = Biggest();
  ReconcileWindow w;
  w.resize(1280, 800);
  w.show();
  if (!w.ReconcileDay(day.Station, day.Date)) state.SkipWithError("the day did not load");
  for (auto _ : state) {
    for (int v = 0; v < kReconcileViewCount; ++v) {
      w.SetView(static_cast<ReconcileView>(v));
      w.Table()->viewport()->repaint();
    }
  }
  state.SetItemsProcessed(state.iterations() * kReconcileViewCount);
  state.counters["rows"] = static_cast<double>(w.Recon().Rows.size());
}
BENCHMARK(BM_SwitchThroughTheElevenViews)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvane::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The offscreen platform's notes about window-manager hints are noise here.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.startsWith("This plugin does not support")) return;
    std::cerr << text.toStdString() << std::endl;
  });
  QApplication app(argc, argv);
  // Nothing may wait for a user.
  tolvane::SetMessageBoxHook([](const tolvane::MessageRequest&) { return tolvane::mrOk; });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
