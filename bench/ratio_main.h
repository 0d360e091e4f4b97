#pragma once
// A benchmark main that reports through the library's own reporter (so --benchmark_format, --benchmark_out
// and the other flags work as with benchmark_main) and then prints the ratio of two runs against its goal:
// on standard output under the console format, on standard error under the others so JSON and CSV stay
// clean. CPU times are compared (steadier than wall time on a shared machine); with repetitions, their
// minimums when a benchmark asks for them (MinOverRepetitions), else their means.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct Ratio {
  std::string numerator;    // benchmark name of the slower case
  std::string denominator;  // and of the base case; empty: the numerator's own "ratio" counter
  std::string label;        // what the ratio measures
  double goal;              // at most this
};

class RatioReporter final : public benchmark::BenchmarkReporter {
 public:
  // After benchmark::Initialize, which reads the format flags.
  explicit RatioReporter(std::vector<Ratio> ratios)
      : inner_(benchmark::CreateDefaultDisplayReporter()), ratios_(std::move(ratios)) {}

  bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedCPUTime();
      if (auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
        ratios_seen_[run.benchmark_name()] = ratio->second.value;
    }
    inner_->ReportRuns(runs);
  }
  void Finalize() override {
    inner_->Finalize();
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(inner_) != nullptr;
    std::FILE* out = console ? stdout : stderr;
    for (const Ratio& r : ratios_) {
      double ratio = 0;
      if (r.denominator.empty()) {
        const double* own = Find(ratios_seen_, r.numerator);
        if (!own) continue;
        ratio = *own;
      } else {
        const double* top = Find(times_, r.numerator);
        const double* bottom = Find(times_, r.denominator);
        if (!top || !bottom || *bottom <= 0) continue;
        ratio = *top / *bottom;
      }
      std::fprintf(out, "%s: %.3f (goal: at most %.2f) %s\n", r.label.c_str(), ratio, r.goal,
                   ratio <= r.goal ? "met" : "MISSED");
    }
    std::fflush(out);
  }

 private:
  static const double* Find(const std::map<std::string, double>& values, const std::string& name) {
    for (const char* suffix : {"_min", "_mean", ""})
      if (auto it = values.find(name + suffix); it != values.end()) return &it->second;
    return nullptr;
  }

  // The library keeps this one for the whole process; it is not ours to delete.
  benchmark::BenchmarkReporter* inner_;
  std::vector<Ratio> ratios_;
  std::map<std::string, double> times_;
  std::map<std::string, double> ratios_seen_;
};

// Repeats a benchmark and reports its fastest run too: on a busy machine the least disturbed run is the
// one that shows what the code costs.
// Use with BENCHMARK(...)->Apply(bench::MinOverRepetitions).
inline void MinOverRepetitions(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->ComputeStatistics("min", [](const std::vector<double>& v) {
    double least = v.empty() ? 0.0 : v.front();
    for (double x : v) least = x < least ? x : least;
    return least;
  });
}

inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter(std::move(ratios));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
