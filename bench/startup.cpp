// Start-up's file and store work: a cold start in a fresh app home (unpacking the
// shipped archive, placing and upgrading the shelf database, making every store,
// writing the reader fonts) and a warm start in a home an earlier start prepared,
// which should cost a few file tests and the stores' "when missing" checks.
// The homes live in $QM_BENCH_DIR (default /dev/shm, a tmpfs; point it at a disk
// folder to measure with real syncs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/shell/ShippedResources.h"
#include "app/shell/StartupSteps.h"
#include "platform/core/AppHome.h"
#include "platform/core/NSUserDefaults.h"

namespace {

std::string benchFolder() {
  const char* chosen = getenv("QM_BENCH_DIR");
  if (chosen && *chosen) return chosen;
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
}

std::string freshHome() {
  std::string pattern = benchFolder() + "/qm-bench-startup-XXXXXX";
  const std::string root = mkdtemp(pattern.data());
  AppHome::use(root);
  NSUserDefaults::resetStandardUserDefaults();
  return root;
}

// Steps 4 to 6 of the start sequence and the reader fonts.
void filesAndStores(bool withReaderFonts) {
  ShippedResources::prepareReaderResources();
  StartupSteps::createFeatureDatabases();
  StartupSteps::clearCaches();
  if (withReaderFonts) ShippedResources::copySystemFontToFVRes();
}

void coldStart(benchmark::State& state, bool withReaderFonts) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::string home = freshHome();
    state.ResumeTiming();
    filesAndStores(withReaderFonts);
    state.PauseTiming();
    std::filesystem::remove_all(home);
    state.ResumeTiming();
  }
}

void BM_ColdStart(benchmark::State& state) { coldStart(state, false); }
BENCHMARK(BM_ColdStart)->Name("startup/cold")->Unit(benchmark::kMillisecond);

void BM_ColdStartWithReaderFonts(benchmark::State& state) { coldStart(state, true); }
BENCHMARK(BM_ColdStartWithReaderFonts)->Name("startup/cold_with_reader_fonts")->Unit(benchmark::kMillisecond);

void BM_WarmStart(benchmark::State& state) {
  const std::string home = freshHome();
  filesAndStores(true);
  for (auto _ : state) filesAndStores(true);
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_WarmStart)->Name("startup/warm")->Unit(benchmark::kMicrosecond);

// The reader resources alone (the archive, the move, the shelf database and its
// upgrade) in a prepared home.
void BM_WarmReaderResources(benchmark::State& state) {
  const std::string home = freshHome();
  filesAndStores(true);
  for (auto _ : state) ShippedResources::prepareReaderResources();
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_WarmReaderResources)->Name("startup/warm_reader_resources")->Unit(benchmark::kMicrosecond);

}  // namespace
