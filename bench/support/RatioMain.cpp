// The main of every benchmark program: Google Benchmark's console table, then one
// line per pair of "<name>/ours<rest>" and "<name>/reference<rest>" (or
// "<name>/reference" when the reference takes no argument) with both times and
// their ratio, so that one run shows how far ours is from a plain program doing
// the same work on the same library. With repetitions the medians are compared.
// Times are CPU times of the benchmark's thread, which a loaded machine disturbs
// least, except for benchmarks that wait for other threads or the disk: those
// use real time (UseRealTime(), "/real_time" in the name), and those that measure
// a time of their own (UseManualTime(), "/manual_time": another process's CPU).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own console table does.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      std::string name = run.run_name.str();
      const bool real =
          name.find("/real_time") != std::string::npos || name.find("/manual_time") != std::string::npos;
      const double seconds = (real ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
      // A median replaces the single runs it summarises.
      if (median || !medians_.count(name)) seconds_[name] = seconds;
      if (median) medians_[name] = true;
      if (std::find(order_.begin(), order_.end(), name) == order_.end()) order_.push_back(name);
    }
  }

  void Finalize() override {
    benchmark::ConsoleReporter::Finalize();
    bool header = false;
    for (const std::string& name : order_) {
      const size_t at = name.find("/ours");
      if (at == std::string::npos) continue;
      const std::string rest = name.substr(at + 5);
      const std::string base = name.substr(0, at) + "/reference";
      auto reference = seconds_.find(base + rest);
      if (reference == seconds_.end()) reference = seconds_.find(base);
      if (reference == seconds_.end() || reference->second <= 0) continue;
      if (!header) {
        std::printf("\n%-48s %14s %14s %8s\n", "ours against the reference", "ours", "reference", "ratio");
        header = true;
      }
      const double ours = seconds_[name];
      std::printf("%-48s %14s %14s %7.2fx\n", name.c_str(), text(ours).c_str(), text(reference->second).c_str(),
                  ours / reference->second);
    }
    std::fflush(stdout);
  }

 private:
  static std::string text(double seconds) {
    char out[32];
    if (seconds >= 1) std::snprintf(out, sizeof out, "%.3f s", seconds);
    else if (seconds >= 1e-3) std::snprintf(out, sizeof out, "%.3f ms", seconds * 1e3);
    else std::snprintf(out, sizeof out, "%.3f us", seconds * 1e6);
    return out;
  }

  std::vector<std::string> order_;
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};

}  // namespace bench_support

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench_support::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
