// Big texts in the text boxes, as the user meets them: through the real
// windows, until the box is painted.
// - ListingUntilPainted: the transition-curve listing of about 10^6 and 10^7
//   records ("全线计算": a refused click that empties Text8, then the listing
//   click) until the results box has painted, in turns with the bare
//   computation and formatting of the same records (the floor);
// - ListingPeakMemory: the most memory the 10^7-record click takes above
//   what the process held before it, against the listing's text in UTF-16;
// - DesignListUntilPainted: a design list of 10^6 lines put into the
//   tunnel-ring window's Text1 by the program, or pasted with Ctrl+A,
//   Ctrl+V, until painted, and the first "第一环计算" click after it, in turns
//   with splitting the list and reading its fields once with std::from_chars
//   (the floor).
// Each reports the fastest of each step over the iterations and the ratios,
// which the load of a shared computer changes least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>

#include "alignment/transition_elements.h"
#include "alignment/transition_listing.h"
#include "bench/bench_inputs.h"
#include "core/ui/multi_line_editor.h"
#include "core/ui/secondary_window.h"
#include "core/ui/services.h"
#include "core/ui/text_box.h"
#include "main_window/form1.h"
#include "rings/form5.h"

namespace {

using namespace tarnix;
using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Counts the paints of a widget, so that a step can wait until its box has
// painted.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Runs the event loop until the box's text area has painted once more.
void UntilPainted(PaintCounter& counter) {
  const int before = counter.paints;
  while (counter.paints == before) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// ---- The results box ------------------------------------------------------------

// The long curve at a spacing for about 10^6 records (scale 1) or 10^7
// (scale 10).
TransitionCurveInput LongCurve(std::int64_t scale) {
  return bench::LongTransitionCurve(scale == 1 ? "0.00403" : "0.000403");
}

std::size_t BareListing(const TransitionCurveInput& in) {
  const TransitionCurveElementTexts el =
      ComputeTransitionCurveElements(in, ElementsCaller::FullLineRight).texts;
  if (!TransitionListingSpacingAccepted(in, el)) return 0;
  TransitionListing listing;
  ListTransitionCurve(Turn::Right, in, el, listing);
  benchmark::DoNotOptimize(listing.records.data());
  return listing.records.size();
}

// The main window with the transition panel shown and the long curve typed
// in; Text8 is the results box.
struct ListingWindow {
  explicit ListingWindow(std::int64_t scale) : in(LongCurve(scale)) {
    SetMessageBoxHandler([](const MessageRequest&) { return MsgResult::Ok; });
    form.show();
    form.pqx_Click();
    bench::TypeTransitionCurve(form, in);
    text8 = form.findChild<TextBox*>(QStringLiteral("Text8"));
    painted = std::make_unique<PaintCounter>(
        static_cast<QAbstractScrollArea*>(text8->editor())->viewport());
    QApplication::processEvents();
  }
  ~ListingWindow() { SetMessageBoxHandler({}); }

  // The refused click that empties the box; not timed.
  void Empty() {
    form.Command8_Click();
    QApplication::processEvents();
  }
  // The listing click until the results box has painted.
  void ListUntilPainted() {
    form.Command8_Click();
    UntilPainted(*painted);
  }

  TransitionCurveInput in;
  Form1 form;
  TextBox* text8 = nullptr;
  std::unique_ptr<PaintCounter> painted;
};

void BM_ListingUntilPainted(benchmark::State& state) {
  ListingWindow window(state.range(0));
  double bare = 1e300, click = 1e300;
  for (auto _ : state) {
    window.Empty();
    const auto t0 = Clock::now();
    const std::size_t chars = BareListing(window.in);
    const auto t1 = Clock::now();
    window.ListUntilPainted();
    const auto t2 = Clock::now();
    if (chars == 0 || window.text8->text().size() != static_cast<qsizetype>(chars)) {
      state.SkipWithError("the listing in the box differs from the bare one");
    }
    bare = std::min(bare, Ms(t1 - t0));
    click = std::min(click, Ms(t2 - t1));
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  const auto* editor = static_cast<const MultiLineEditor*>(window.text8->editor());
  state.counters["records"] = static_cast<double>(editor->lineCount() - 1);
  state.counters["bare_ms"] = bare;
  state.counters["click_painted_ms"] = click;
  state.counters["click_over_bare"] = click / bare;
}

// A process's memory now (VmRSS) or at its peak since the last reset
// (VmHWM), in bytes.
double ProcessMemory(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::strlen(field))) * 1024.0;
  }
  return 0;
}

void BM_ListingPeakMemory(benchmark::State& state) {
  ListingWindow window(state.range(0));
  double worst = 0, utf16 = 0;
  for (auto _ : state) {
    window.Empty();
    const double before = ProcessMemory("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from now
    window.ListUntilPainted();
    const double peak = ProcessMemory("VmHWM:");
    utf16 = 2.0 * static_cast<double>(window.text8->text().size());
    worst = std::max(worst, (peak - before) / utf16);
  }
  state.counters["text_utf16_mb"] = utf16 / 1e6;
  state.counters["peak_over_text"] = worst;
}

// ---- The tunnel-ring design list ------------------------------------------------

// The floor: the list split into lines and fields, each field read once
// with std::from_chars.
double SplitAndRead(std::string_view design) { return bench::SumOfFields(design, bench::FromChars); }

void SendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(to, &release);
}

// Arg 0: put by the program (SetBoxText); arg 1: pasted with Ctrl+A, Ctrl+V
// from the clipboard, where the user copied it before.
void BM_DesignListUntilPainted(benchmark::State& state) {
  const bool paste = state.range(0) == 1;
  const std::int64_t points = state.range(1);
  const std::string design = bench::DesignList(points);
  const QString measured = QString::fromStdString(bench::MeasuredList(points));
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  QWidget* editor = ui.Text1->editor();
  PaintCounter painted(static_cast<QAbstractScrollArea*>(editor)->viewport());
  ui.Text2->setText(measured);
  editor->setFocus();
  QApplication::processEvents();
  double floor = 1e300, put = 1e300, click = 1e300;
  for (auto _ : state) {
    ui.Text1->setText(QStringLiteral("1,23,43,54\r\n"));  // the list of the last round goes first
    if (paste) QApplication::clipboard()->setText(QString::fromStdString(design));
    QApplication::processEvents();
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(SplitAndRead(design));
    const auto t1 = Clock::now();
    if (paste) {
      SendKey(editor, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
      SendKey(editor, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    } else {
      SetBoxText(ui.Text1, design);
    }
    UntilPainted(painted);
    const auto t2 = Clock::now();
    ui.Command2->click();
    const auto t3 = Clock::now();
    if (ui.Text1->text().size() != static_cast<qsizetype>(design.size())) {
      state.SkipWithError("the list in Text1 differs from the one put in");
    }
    floor = std::min(floor, Ms(t1 - t0));
    put = std::min(put, Ms(t2 - t1));
    click = std::min(click, Ms(t3 - t2));
    state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
  }
  state.SetLabel(BoxText(ui.Text4) + " " + BoxText(ui.Text8));
  state.counters["floor_ms"] = floor;
  state.counters["put_painted_ms"] = put;
  state.counters["first_click_ms"] = click;
  state.counters["put_over_floor"] = put / floor;
  state.counters["click_over_floor"] = click / floor;
  window->Window()->close();
  QApplication::processEvents();
}

BENCHMARK(BM_ListingUntilPainted)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(4);
BENCHMARK(BM_DesignListUntilPainted)->ArgsProduct({{0, 1}, {1'000'000}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
// Run alone (see scripts/bench.sh), so that no earlier benchmark's memory
// clouds the peak.
BENCHMARK(BM_ListingPeakMemory)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

#include "bench/window_bench_main.h"
