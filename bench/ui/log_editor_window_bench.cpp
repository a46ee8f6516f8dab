// The log editor window on the biggest log of the large demo station: opening
// it (load, repair, block and hour totals, the table model and its first
// paint), and scrolling the table from the first row to the last one page at
// a time, painting each page. Offscreen, without the main window (its
// progress display pauses after each load, which is not the window's work).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "BenchInputs.h"
#include "demo/DemoStation.h"
#include "files/StationFiles.h"
#include "logeditor/ui/LogEditorWindow.h"
#include "platform/Files.h"
#include "settings/IniFile.h"
#include "settings/Stations.h"
#include "shell/ui/MessageBox.h"

namespace tolvane::bench {
namespace {

struct BigLog {
  PickerStation Station;
  DateTime Date = 0;
  long long Bytes = 0;
};

// The biggest day's log of the cache's large demo (a week of large days is
// written once when the cache has no year).
const BigLog& Biggest() {
  static const BigLog big = [] {
    const std::string folder = LargeDemoFolder();
    const std::string ini = JoinPath(folder, "Tolvane.ini");
    SetSettingsFileName(ini);
    std::string message;
    Stations = std::make_unique<StationList>();
    LoadStationsInfo(ini, kStationsSection, false, message);
    BigLog b;
    b.Station = PickerStations(Stations.get()).at(0);
    const DateTime first = EncodeDate(kDemoStartYear, kDemoStartMonth, kDemoStartDay);
    for (DateTime day = first; day < first + 366; ++day) {
      const std::string file = LogFileName(b.Station.LogFolder, b.Station.Number, day);
      if (!FileExists(file)) break;
      const long long bytes = static_cast<long long>(std::filesystem::file_size(file));
      if (bytes > b.Bytes) {
        b.Bytes = bytes;
        b.Date = day;
      }
    }
    return b;
  }();
  return big;
}

std::unique_ptr<LogEditorWindow> OpenBiggest() {
  auto w = std::make_unique<LogEditorWindow>();
  w->resize(1280, 800);
  w->show();
  // Questions (a repair report) are answered No: the benchmark measures
  // the window, not a person reading.
  const MessageBoxHook previous =
      SetMessageBoxHook([](const MessageRequest&) { return int(mrNo); });
  const bool ok = w->OpenDay(Biggest().Station, Biggest().Date);
  SetMessageBoxHook(previous);
  if (!ok) {
    std::cerr << "tolvane_ui_bench: the biggest demo log did not open" << std::endl;
    std::exit(3);
  }
  return w;
}

void BM_LogEditorOpenBiggestLog(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    auto w = OpenBiggest();
    w->Table()->viewport()->repaint();
    QCoreApplication::processEvents();
    rows = w->Editor().Count() - 1;
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  state.counters["rows"] = rows;
  state.counters["bytes"] = static_cast<double>(Biggest().Bytes);
}
BENCHMARK(BM_LogEditorOpenBiggestLog)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LogEditorScrollEndToEnd(benchmark::State& state) {
  auto w = OpenBiggest();
  QScrollBar* bar = w->Table()->verticalScrollBar();
  long long pages = 0;
  for (auto _ : state) {
    bar->setValue(0);
    pages = 0;
    while (bar->value() < bar->maximum()) {
      bar->setValue(bar->value() + bar->pageStep());
      w->Table()->viewport()->repaint();
      ++pages;
    }
    QCoreApplication::processEvents();
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["rows"] = w->Editor().Count() - 1;
}
BENCHMARK(BM_LogEditorScrollEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tolvane::bench
