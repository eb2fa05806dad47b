// One ring click against a design line of 10^4, 10^5 and 10^6 points, with
// the ring centre in the middle of the line (second argument 0) and beyond
// its last point (1), where every line read comes nearer than all before it
// and is measured in full:
// - Floor: the design list split into its lines and each line's four fields
//   read once with std::from_chars, nothing else;
// - Computation: the ring's three steps on the list text, no window;
// - Click: the real "第一环计算" button of the tunnel-ring window, the list
//   read out of Text1 and the results written into the ring's boxes;
// - ClickOverFloor: the floor and the click in turns, with the fastest of
//   each and their ratio, which the load of a shared computer changes least.
// A click is to stay close to the floor and linear in the number of points.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "bench/bench_inputs.h"
#include "core/numbers.h"
#include "core/ui/secondary_window.h"
#include "core/ui/text_box.h"
#include "rings/form5.h"
#include "rings/ring_deviation.h"

namespace {

using namespace tarnix;
using bench::DesignList;
using bench::MeasuredList;

// Splits the list into lines and fields and reads every field once with
// std::from_chars.
double ParseOnce(std::string_view rest) {
  return bench::SumOfFields(rest, bench::FromChars);
}

void BM_Floor(benchmark::State& state) {
  const std::string design = DesignList(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ParseOnce(design));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Computation(benchmark::State& state) {
  const std::string design = DesignList(state.range(0));
  const std::string measured = MeasuredList(state.range(0), state.range(1));
  RingBoxes boxes;
  for (auto _ : state) {
    RunRingClick(design, measured, 1, boxes);
    benchmark::DoNotOptimize(boxes.foot_point.data());
  }
  state.SetLabel(boxes.offset_pair + " " + boxes.foot_point);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Click(benchmark::State& state) {
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  SetBoxText(ui.Text1, DesignList(state.range(0)));
  SetBoxText(ui.Text2, MeasuredList(state.range(0), state.range(1)));
  QApplication::processEvents();
  for (auto _ : state) ui.Command2->click();
  state.SetLabel(BoxText(ui.Text4) + " " + BoxText(ui.Text8));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  window->Window()->close();
  QApplication::processEvents();
}

// The click and the floor in turns, so that both meet the same load of the
// computer: the fastest of each over the iterations, and their ratio.
void BM_ClickOverFloor(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string design = DesignList(state.range(0));
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  SetBoxText(ui.Text1, design);
  SetBoxText(ui.Text2, MeasuredList(state.range(0), state.range(1)));
  QApplication::processEvents();
  double floor = 1e300, click = 1e300;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(ParseOnce(design));
    const auto t1 = Clock::now();
    ui.Command2->click();
    const auto t2 = Clock::now();
    floor = std::min(floor, std::chrono::duration<double, std::milli>(t1 - t0).count());
    click = std::min(click, std::chrono::duration<double, std::milli>(t2 - t1).count());
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  state.counters["floor_ms"] = floor;
  state.counters["click_ms"] = click;
  state.counters["click_over_floor"] = click / floor;
  window->Window()->close();
  QApplication::processEvents();
}
BENCHMARK(BM_ClickOverFloor)->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// The fastest of the repetitions is the cost with the least disturbance from
// other work on the computer: compare sizes and steps by it.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Floor)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Computation)->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Click)->ArgsProduct({{10'000, 100'000, 1'000'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("min", Fastest);

}  // namespace

#include "bench/window_bench_main.h"
