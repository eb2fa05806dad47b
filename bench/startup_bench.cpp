// Start-up as the user meets it: from starting the process until its first
// window is painted, for
// - an empty QMainWindow, the least any Qt window program costs;
// - the program's own start (font configuration ahead, application set-up,
//   main window);
// both started the same way, as fresh processes of this executable on the
// same display, in turns so that both meet the same load of the computer.
// ProgramOverEmpty gives the fastest of each over the iterations and their
// ratio, and the median of the ratios of the pairs. Run it on a real display
// (scripts/bench.sh starts a virtual one): without DISPLAY it runs
// offscreen, where no window system is connected and an empty window costs
// almost nothing.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "main_window/form1.h"
#include "main_window/start_up.h"

extern char** environ;

namespace {

constexpr std::string_view kChildFlag = "--start-up-child=";

// Tells the starting process, through stdout, that `window` has been painted
// and flushed once, then ends at once: the widgets' teardown is no part of
// the start.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QWidget* window) : window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!seen_ && event->type() == QEvent::Paint && widget && widget->window() == window_) {
      seen_ = true;
      // Runs once the whole window has been painted and flushed.
      QTimer::singleShot(0, [] {
        const char line[] = "painted\n";
        if (write(STDOUT_FILENO, line, sizeof(line) - 1) < 0) _exit(2);
        _exit(0);
      });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};

int RunChild(int argc, char** argv, std::string_view which) {
  std::optional<tarnix::FontConfigurationAhead> fonts;
  if (which == "program") fonts.emplace();
  QApplication app(argc, argv);
  std::unique_ptr<QMainWindow> window;
  if (which == "program") {
    tarnix::SetUpApplication(app);
    window = std::make_unique<tarnix::Form1>();
  } else {
    window = std::make_unique<QMainWindow>();
  }
  FirstPaint watch(window.get());
  app.installEventFilter(&watch);
  window->show();
  return QApplication::exec();
}

// Milliseconds from starting a child of kind `which` until it reports its
// window painted; negative when it fails.
double StartUpMs(const char* which) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string flag = std::string(kChildFlag) + which;
  char exe[] = "/proc/self/exe";
  char* args[] = {exe, const_cast<char*>(flag.c_str()), nullptr};
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe, &actions, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  char buffer[16];
  const ssize_t got = read(out[0], buffer, sizeof(buffer));
  const auto t1 = std::chrono::steady_clock::now();
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_ProgramOverEmpty(benchmark::State& state) {
  double empty = 1e300, program = 1e300;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double e = StartUpMs("empty");
    const double p = StartUpMs("program");
    if (e < 0 || p < 0) {
      state.SkipWithError("a start failed");
      return;
    }
    empty = std::min(empty, e);
    program = std::min(program, p);
    ratios.push_back(p / e);
    state.SetIterationTime((e + p) / 1000);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["empty_ms"] = empty;
  state.counters["program_ms"] = program;
  state.counters["program_over_empty"] = program / empty;
  state.counters["median_pair_ratio"] = ratios[ratios.size() / 2];
}
BENCHMARK(BM_ProgramOverEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (argc == 2 && std::string_view(argv[1]).starts_with(kChildFlag)) {
    return RunChild(argc, argv, std::string_view(argv[1]).substr(kChildFlag.size()));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
