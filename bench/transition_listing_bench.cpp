// The full-line listing of a long transition curve (R 5000, deflection 45,
// lo 100: about 4027 m of curve) at a small spacing, N and 10 N records:
// - Bare: the elements, the spacing check and the listing computed and
//   formatted into one string, no window;
// - Click: the real "全线计算" handler of the main window (a refused click
//   that empties Text8, then the listing click that appends to it);
// - ClickAndView: the same with the panel shown and the results box's editor
//   brought up to date, as the user sees it after the click.
// Each reports records per second; the listing must stay linear in the
// number of records and the click close to the bare cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QRadioButton>

#include "alignment/transition_elements.h"
#include "bench/bench_inputs.h"
#include "alignment/transition_listing.h"
#include "core/ui/services.h"
#include "core/ui/text_box.h"
#include "main_window/form1.h"

namespace {

using namespace tarnix;

// Spacing for about 200,000 records (range 1) and 2,000,000 (range 10).
const char* Spacing(std::int64_t scale) { return scale == 1 ? "0.02" : "0.002"; }

TransitionCurveInput LongCurve(std::int64_t scale) { return bench::LongTransitionCurve(Spacing(scale)); }

void BM_Bare(benchmark::State& state) {
  const TransitionCurveInput in = LongCurve(state.range(0));
  long records = 0;
  for (auto _ : state) {
    const TransitionCurveElementTexts el =
        ComputeTransitionCurveElements(in, ElementsCaller::FullLineRight).texts;
    if (!TransitionListingSpacingAccepted(in, el)) state.SkipWithError("spacing refused");
    TransitionListing listing;
    ListTransitionCurve(Turn::Right, in, el, listing);
    benchmark::DoNotOptimize(listing.records.data());
    records = listing.first_count + listing.circle_count + listing.second_count;
  }
  state.counters["records"] = static_cast<double>(records);
  state.SetItemsProcessed(state.iterations() * records);
}

void RunClicks(benchmark::State& state, bool view) {
  SetMessageBoxHandler([](const MessageRequest&) { return MsgResult::Ok; });
  Form1 form;
  auto box = [&form](const char* name) { return form.findChild<TextBox*>(QString::fromLatin1(name)); };
  if (view) {
    form.show();
    form.pqx_Click();  // shows the panel and the results box
  }
  bench::TypeTransitionCurve(form, LongCurve(state.range(0)));
  TextBox* const text8 = box("Text8");
  qsizetype length = 0;
  for (auto _ : state) {
    form.Command8_Click();  // refused: empties Text8
    form.Command8_Click();  // lists
    if (view) QApplication::processEvents();
    length = text8->text().size();
  }
  state.counters["records"] = static_cast<double>(text8->text().count(QStringLiteral("\r\n")));
  state.counters["chars"] = static_cast<double>(length);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(state.counters["records"]));
  SetMessageBoxHandler({});
}

void BM_Click(benchmark::State& state) { RunClicks(state, false); }
void BM_ClickAndView(benchmark::State& state) { RunClicks(state, true); }

// The fastest of the repetitions is the cost with the least disturbance from
// other work on the computer: compare N and 10 N by it.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_Bare)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_Click)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(5)
    ->ComputeStatistics("min", Fastest);
BENCHMARK(BM_ClickAndView)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)
    ->ComputeStatistics("min", Fastest);

}  // namespace

#include "bench/window_bench_main.h"
