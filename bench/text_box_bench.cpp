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
// - FirstKeyUntilPainted: a keystroke at the end of that list just after it
//   was pasted, brought back by undo, or put again by redo, until painted,
//   at a quick typist's pace, against the keystrokes typed after it (the
//   floor); and, after that list was pasted and a few keys typed at its
//   end, Ctrl+Home and the keystrokes at its start, the first one against
//   the ones after it;
// - StallAfterPaste: the longest the event loop stalls in the 2 s after
//   Ctrl+V of that list has returned, as the largest gap between the ticks
//   of a 1 ms timer;
// - KeyInBigTextUntilPainted: in a design list of 10^6 lines put by the
//   program, a digit, Enter and Backspace, each until painted, at the
//   start, in the middle, at the end of the list and on its longest line,
//   in turns, so that each place comes after another far from it; the
//   slowest key at each place;
// - LongLineUntilPainted: on a line of 10^6 characters among short lines, a
//   keystroke, Left, Down onto the line, a click on it and a wheel step,
//   each until painted, in turns with the same steps on a QPlainTextEdit set
//   up alike (no wrap, both scroll bars on, the same font, size and text),
//   the floor;
// - IdleCaretOnLongLine: the share of a core that the process takes while
//   the caret blinks on that line and nothing else happens, against the
//   same in QPlainTextEdit, the caret on a short line, and no caret.
// Each reports the fastest of each step over the iterations and the ratios,
// which the load of a shared computer changes least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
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

// ---- The first keystroke after a big change ------------------------------------

// Runs the event loop until the widget has painted once more; false when it
// did not within 20 s (a step that paints nothing).
bool PaintedWithin(PaintCounter& counter) {
  const int before = counter.paints;
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (counter.paints == before) {
    if (Clock::now() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The event loop left to run for `ms`, as between a user's keystrokes.
void IdleFor(int ms) {
  QEventLoop idle;
  QTimer::singleShot(ms, &idle, &QEventLoop::quit);
  idle.exec();
}

// A quick typist's pause before each keystroke: ten keys a second.
constexpr int kTypistPauseMs = 100;

// Arg 0: the list pasted with Ctrl+A, Ctrl+V; arg 1: pasted, then Ctrl+A,
// Delete and Ctrl+Z; arg 2: pasted, then Ctrl+Z and Ctrl+Y. Then Ctrl+End,
// and the keystrokes timed at a typist's pace: the first one, and the five
// after it (the floor is the fastest of those). Arg 3: pasted, Ctrl+End,
// three keys typed at the end, then Ctrl+Home and the keystrokes timed at
// the start.
void BM_FirstKeyUntilPainted(benchmark::State& state) {
  const int how = static_cast<int>(state.range(0));
  const QString design = QString::fromStdString(bench::DesignList(state.range(1)));
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  QWidget* editor = ui.Text1->editor();
  PaintCounter painted(static_cast<QAbstractScrollArea*>(editor)->viewport());
  editor->setFocus();
  QApplication::processEvents();
  double first = 1e300, later = 1e300;
  for (auto _ : state) {
    ui.Text1->setText(QStringLiteral("1,23,43,54\r\n"));
    QApplication::clipboard()->setText(design);
    QApplication::processEvents();
    SendKey(editor, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    SendKey(editor, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    if (how == 1) {
      SendKey(editor, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
      SendKey(editor, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
      SendKey(editor, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
    } else if (how == 2) {
      SendKey(editor, Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
      SendKey(editor, Qt::Key_Y, Qt::ControlModifier, QString(QChar(25)));
    }
    SendKey(editor, Qt::Key_End, Qt::ControlModifier, QString());
    UntilPainted(painted);
    if (ui.Text1->text() != design) state.SkipWithError("the list in Text1 differs from the one pasted");
    if (how == 3) {
      for (const char c : {'7', '8', '9'}) {
        IdleFor(kTypistPauseMs);
        SendKey(editor, Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)));
        UntilPainted(painted);
      }
      IdleFor(kTypistPauseMs);
      SendKey(editor, Qt::Key_Home, Qt::ControlModifier, QString());
      UntilPainted(painted);
    }
    const char* typed = "123456";
    for (int i = 0; i < 6; ++i) {
      IdleFor(kTypistPauseMs);
      const auto t0 = Clock::now();
      SendKey(editor, Qt::Key_0 + (typed[i] - '0'), Qt::NoModifier, QString(QChar(typed[i])));
      if (!PaintedWithin(painted)) state.SkipWithError("a keystroke painted nothing");
      const double ms = Ms(Clock::now() - t0);
      if (i == 0) {
        first = std::min(first, ms);
      } else {
        later = std::min(later, ms);
      }
    }
    const QString expected =
        how == 3 ? QStringLiteral("123456") + design + QStringLiteral("789") : design + QStringLiteral("123456");
    if (ui.Text1->text() != expected) state.SkipWithError("the typed text is wrong");
    state.SetIterationTime(1e-3 * first);
  }
  state.counters["later_key_ms"] = later;
  state.counters["first_key_ms"] = first;
  state.counters["first_over_later"] = first / later;
  window->Window()->close();
  QApplication::processEvents();
}

// The longest stall of the event loop in the 2 s after Ctrl+V of the
// design list has returned: the largest gap between the ticks of a 1 ms
// timer, and between the return and the first tick (when the pasted list
// is painted). The paste itself (Ctrl+A, Ctrl+V) is reported apart.
void BM_StallAfterPaste(benchmark::State& state) {
  const QString design = QString::fromStdString(bench::DesignList(state.range(0)));
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  QWidget* editor = ui.Text1->editor();
  PaintCounter painted(static_cast<QAbstractScrollArea*>(editor)->viewport());
  editor->setFocus();
  QApplication::processEvents();
  double worst = 0, paste = 1e300;
  for (auto _ : state) {
    ui.Text1->setText(QStringLiteral("1,23,43,54\r\n"));
    QApplication::clipboard()->setText(design);
    IdleFor(300);
    const int paints = painted.paints;
    const auto t0 = Clock::now();
    SendKey(editor, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
    SendKey(editor, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    auto last = Clock::now();
    const double pasted = Ms(last - t0);
    double longest = 0;
    QEventLoop loop;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const auto now = Clock::now();
      longest = std::max(longest, Ms(now - last));
      last = now;
      if (now - t0 > std::chrono::seconds(2)) loop.quit();
    });
    tick.start(1);
    loop.exec();
    if (painted.paints == paints) state.SkipWithError("the pasted list was not painted");
    if (ui.Text1->text().size() != design.size()) state.SkipWithError("the list in Text1 differs from the one pasted");
    worst = std::max(worst, longest);
    paste = std::min(paste, pasted);
    state.SetIterationTime(1e-3 * longest);
  }
  state.counters["paste_ms"] = paste;
  state.counters["longest_stall_ms"] = worst;
  window->Window()->close();
  QApplication::processEvents();
}

// In a design list of 10^6 lines put by the program: rounds of a digit,
// Enter, Backspace and Backspace at the start, in the middle, at the end
// and in the middle of the longest line (whose split sends the box looking
// for the longest line left), each key until painted. Each key at each place reports its fastest
// over the rounds, as the other steps here do; a place reports its slowest
// key, and the slowest of all keys over all rounds is reported beside.
void BM_KeyInBigTextUntilPainted(benchmark::State& state) {
  const QString design = QString::fromStdString(bench::DesignList(state.range(0)));
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  auto* editor = static_cast<MultiLineEditor*>(ui.Text1->editor());
  PaintCounter painted(editor->viewport());
  editor->setFocus();
  ui.Text1->setText(design);
  QApplication::processEvents();
  const char* const kPlaces[] = {"start", "middle", "end", "longest_line"};
  constexpr int kKeys = 4;
  double fastest[4][kKeys];
  for (auto& place : fastest) std::fill(std::begin(place), std::end(place), 1e300);
  double slowest = 0;
  qsizetype longest_middle = 0;
  for (qsizetype start = 0, longest = 0; start < design.size();) {
    const qsizetype end = design.indexOf(QStringLiteral("\r\n"), start);
    if (end < 0) break;
    if (end - start > longest) {
      longest = end - start;
      longest_middle = start + longest / 2;
    }
    start = end + 2;
  }
  for (auto _ : state) {
    double round = 0;
    for (int place = 0; place < 4; ++place) {
      const qsizetype size = design.size();  // the list is as put at each place
      const qsizetype at[] = {0, design.indexOf(u'\n', size / 2) + 1, size, longest_middle};
      editor->setCursorPosition(at[place]);
      IdleFor(20);
      int step = 0;
      const auto key = [&](int code, const QString& text) {
        const auto t0 = Clock::now();
        SendKey(editor, code, Qt::NoModifier, text);
        if (!PaintedWithin(painted)) state.SkipWithError("a keystroke painted nothing");
        const double ms = Ms(Clock::now() - t0);
        fastest[place][step] = std::min(fastest[place][step], ms);
        ++step;
        slowest = std::max(slowest, ms);
        round += ms;
        IdleFor(20);
      };
      key(Qt::Key_5, QStringLiteral("5"));
      key(Qt::Key_Return, QStringLiteral("\r"));
      key(Qt::Key_Backspace, QString(QChar(8)));
      key(Qt::Key_Backspace, QString(QChar(8)));
    }
    if (ui.Text1->text() != design) state.SkipWithError("the list in Text1 changed");
    state.SetIterationTime(1e-3 * round);
  }
  for (int place = 0; place < 4; ++place) {
    state.counters[std::string(kPlaces[place]) + "_key_ms"] =
        *std::max_element(std::begin(fastest[place]), std::end(fastest[place]));
  }
  state.counters["slowest_key_ms"] = slowest;
  window->Window()->close();
  QApplication::processEvents();
}

// ---- One very long line ----------------------------------------------------------

// Three short design lines, a line of 10^6 characters (design points joined
// by commas) and 200 short lines, with `line_break` between lines.
QString LongLineText(const QString& line_break) {
  const QString list = QString::fromStdString(bench::DesignList(40'000));
  QStringList lines = list.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QString text;
  for (int i = 0; i < 3; ++i) text += lines[i] + line_break;
  QString longest = lines.join(u',').left(1'000'000);
  text += longest + line_break;
  for (int i = 0; i < 200; ++i) text += lines[i] + line_break;
  return text;
}

// QPlainTextEdit set up as the box is (no wrap, both scroll bars on, Tab
// moving the focus, the same font and size) with the long-line text, shown.
void ShowLikeTheBox(QPlainTextEdit& plain, const QWidget* box) {
  plain.setLineWrapMode(QPlainTextEdit::NoWrap);
  plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  plain.setTabChangesFocus(true);
  plain.setFont(box->font());
  plain.resize(box->size());
  plain.setPlainText(LongLineText(QStringLiteral("\n")));
  plain.show();
}

// One editor under test: its widget, its text area and its paints.
struct LongLineBox {
  QAbstractScrollArea* box;
  PaintCounter painted;
  LongLineBox(QAbstractScrollArea* box) : box(box), painted(box->viewport()) {}

  // The caret's rectangle in the text area.
  QRect caret() const {
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().translated(-box->viewport()->pos());
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    SendKey(box, key, modifiers, text);
  }
  void Click(QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, box->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, box->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->viewport(), &release);
  }
  void Wheel(int delta) {
    const QPoint at = box->viewport()->rect().center();
    QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &wheel);
  }
};

// The steps, each timed until painted: Down onto the long line, a click in
// the middle of the text area on it, a typed digit, Left, a wheel step down.
// Then, not timed, back to the start: wheel up, Ctrl+Z, Ctrl+Home, Down,
// Down.
constexpr int kLongLineSteps = 5;
const char* const kLongLineStepNames[kLongLineSteps] = {"down", "click", "key", "left", "wheel"};

bool LongLineRound(LongLineBox& b, int round, double (&ms)[kLongLineSteps]) {
  b.Key(Qt::Key_Home, Qt::ControlModifier);
  b.Key(Qt::Key_Down);
  b.Key(Qt::Key_Down);
  QApplication::processEvents();
  bool painted = true;
  auto timed = [&](int step, auto&& send) {
    const auto t0 = Clock::now();
    send();
    painted = PaintedWithin(b.painted) && painted;
    ms[step] = std::min(ms[step], Ms(Clock::now() - t0));
    QApplication::processEvents();
  };
  timed(0, [&] { b.Key(Qt::Key_Down); });
  const QPoint at(b.box->viewport()->width() / 2, b.caret().center().y());
  timed(1, [&] { b.Click(at); });
  // The click landed on the long line.
  painted = b.box->inputMethodQuery(Qt::ImSurroundingText).toString().size() >= 1'000'000 && painted;
  // A digit not typed there before, so that no layout of an earlier round fits.
  const int digit = round % 10;
  timed(2, [&] { b.Key(Qt::Key_0 + digit, Qt::NoModifier, QString(QChar(u'0' + digit))); });
  timed(3, [&] { b.Key(Qt::Key_Left); });
  timed(4, [&] { b.Wheel(-120); });
  b.Wheel(120);
  b.Key(Qt::Key_Z, Qt::ControlModifier, QString(QChar(26)));
  QApplication::processEvents();
  return painted;
}

void BM_LongLineUntilPainted(benchmark::State& state) {
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  auto* ours = static_cast<QAbstractScrollArea*>(ui.Text1->editor());
  const QString text = LongLineText(QStringLiteral("\r\n"));
  ui.Text1->setText(text);
  QPlainTextEdit plain;
  ShowLikeTheBox(plain, ours);
  LongLineBox a(ours), b(&plain);
  QApplication::processEvents();
  double mine[kLongLineSteps], theirs[kLongLineSteps];
  std::fill(std::begin(mine), std::end(mine), 1e300);
  std::fill(std::begin(theirs), std::end(theirs), 1e300);
  int round = 0;
  for (auto _ : state) {
    ++round;
    ours->activateWindow();
    ours->setFocus();
    const auto t0 = Clock::now();
    if (!LongLineRound(a, round, mine)) state.SkipWithError("a step in the box painted nothing or missed the line");
    const auto t1 = Clock::now();
    plain.activateWindow();
    plain.setFocus();
    if (!LongLineRound(b, round, theirs)) state.SkipWithError("a step in QPlainTextEdit painted nothing or missed the line");
    if (ui.Text1->text() != text) state.SkipWithError("the box's text changed");
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  for (int i = 0; i < kLongLineSteps; ++i) {
    const std::string name = kLongLineStepNames[i];
    state.counters[name + "_ms"] = mine[i];
    state.counters[name + "_plain_ms"] = theirs[i];
    state.counters[name + "_over_plain"] = mine[i] / theirs[i];
  }
  window->Window()->close();
  QApplication::processEvents();
}

// The processor time the process takes over `seconds` of an idle event
// loop, as a share of one core, and the paints of `counter` meanwhile.
double IdleCoreShare(double seconds, PaintCounter& counter, int& paints) {
  timespec t0{}, t1{};
  const int before = counter.paints;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
  QEventLoop idle;
  QTimer::singleShot(static_cast<int>(seconds * 1000), &idle, &QEventLoop::quit);
  idle.exec();
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
  paints = counter.paints - before;
  return ((t1.tv_sec - t0.tv_sec) + 1e-9 * (t1.tv_nsec - t0.tv_nsec)) / seconds;
}

// The caret blinking on the long line, clicked in the middle of the text
// area, while nothing else happens: the share of a core that the process
// takes, against the same in QPlainTextEdit, the caret blinking on a short
// line of the box, and the process with no caret blinking.
void BM_IdleCaretOnLongLine(benchmark::State& state) {
  std::unique_ptr<Form5> window;
  ShowSecondaryWindow(window);
  Ui::Form5& ui = *window->ui();
  auto* ours = static_cast<QAbstractScrollArea*>(ui.Text1->editor());
  ui.Text1->setText(LongLineText(QStringLiteral("\r\n")));
  QPlainTextEdit plain;
  ShowLikeTheBox(plain, ours);
  LongLineBox a(ours), b(&plain);
  double mine = 1e300, theirs = 1e300, short_line = 1e300, no_caret = 1e300;
  int my_blinks = 0, their_blinks = 0;
  for (auto _ : state) {
    for (LongLineBox* box : {&a, &b}) {
      box->box->window()->activateWindow();
      box->box->setFocus();
      box->Key(Qt::Key_Home, Qt::ControlModifier);
      for (int i = 0; i < 3; ++i) box->Key(Qt::Key_Down);
      box->Click(QPoint(box->box->viewport()->width() / 2, box->caret().center().y()));
      IdleFor(300);  // the repaints after the focus changed are done
      int paints = 0;
      const double share = IdleCoreShare(2.0, box->painted, paints);
      if (box == &a) {
        mine = std::min(mine, share);
        my_blinks = paints;
      } else {
        theirs = std::min(theirs, share);
        their_blinks = paints;
      }
    }
    // The caret blinking on a short line of the same box.
    a.box->activateWindow();
    a.box->setFocus();
    a.Key(Qt::Key_Home, Qt::ControlModifier);
    IdleFor(300);
    int short_blinks = 0;
    short_line = std::min(short_line, IdleCoreShare(2.0, a.painted, short_blinks));
    // The floor of an idle process: no widget with the focus, no caret
    // blinking anywhere.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    IdleFor(300);
    int paints = 0;
    no_caret = std::min(no_caret, IdleCoreShare(2.0, a.painted, paints));
    if (my_blinks == 0 || their_blinks == 0) state.SkipWithError("the caret did not blink");
    state.SetIterationTime(6.0);
  }
  state.counters["core_share"] = mine;
  state.counters["plain_core_share"] = theirs;
  state.counters["short_line_core_share"] = short_line;
  state.counters["no_caret_core_share"] = no_caret;
  state.counters["blinks"] = my_blinks;
  state.counters["plain_blinks"] = their_blinks;
  window->Window()->close();
  QApplication::processEvents();
}

BENCHMARK(BM_ListingUntilPainted)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(4);
BENCHMARK(BM_DesignListUntilPainted)->ArgsProduct({{0, 1}, {1'000'000}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(BM_FirstKeyUntilPainted)->ArgsProduct({{0, 1, 2, 3}, {1'000'000}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_StallAfterPaste)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_KeyInBigTextUntilPainted)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_LongLineUntilPainted)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_IdleCaretOnLongLine)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
// Run alone (see scripts/bench.sh), so that no earlier benchmark's memory
// clouds the peak.
BENCHMARK(BM_ListingPeakMemory)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

#include "bench/window_bench_main.h"
