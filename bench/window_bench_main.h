// The main function of the window benchmarks: Qt's offscreen platform (unless
// another is chosen), one application object, then Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Every size takes its memory fresh from the system, as a click does: by
  // default the allocator keeps freed blocks below 32 MB for reuse but not
  // larger ones, which would make a small size look cheaper per record than
  // a large one.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
