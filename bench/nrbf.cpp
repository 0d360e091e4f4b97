// Reading and writing a large progress file: 5,000 item states and 2,000 level results (about 215 KB),
// the graph the class library's formatter loads in about 16 ms. Writing must be no slower than reading:
// the run ends with the ratio of the two.
#include <benchmark/benchmark.h>

#include "core/progress/progress_records.h"
#include "engine/serial/nrbf/reader.h"
#include "engine/serial/nrbf/writer.h"
#include "ratio_main.h"

namespace {

PlayerProgressData LargeProgress() {
  PlayerProgressData d;
  d.coins = 1530;
  d.counter = 7;
  d.namedCounts.Add(engine::MakePlain<NamedCount>(NamedCount{"Chests", 3}));
  for (int i = 0; i < 5000; ++i)
    d.itemStates.Add(engine::MakePlain<ItemState>(ItemState{"item_" + std::to_string(i), i % 3 == 0}));
  for (int i = 0; i < 2000; ++i)
    d.levelResults.Add(engine::MakePlain<LevelResult>(LevelResult{"lvl" + std::to_string(i), i * 0.5f, false, i % 2 == 0}));
  return d;
}

const std::string& LargeFile() {
  static const std::string bytes = WriteProgressFile(LargeProgress());
  return bytes;
}

void BM_ReadProgressFile(benchmark::State& state) {
  const std::string& bytes = LargeFile();
  for (auto _ : state) {
    engine::Ptr<PlayerProgressData> progress = ReadProgressFile(bytes);
    benchmark::DoNotOptimize(progress);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadProgressFile)->Unit(benchmark::kMicrosecond);

// The generic reader alone, without building the typed records.
void BM_ReadGraph(benchmark::State& state) {
  const std::string& bytes = LargeFile();
  const engine::nrbf::Reader reader(ProgressSchema());
  for (auto _ : state) {
    engine::nrbf::Graph graph = reader.Read(bytes);
    benchmark::DoNotOptimize(graph);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadGraph)->Unit(benchmark::kMicrosecond);

void BM_WriteProgressFile(benchmark::State& state) {
  const PlayerProgressData progress = LargeProgress();
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = WriteProgressFile(progress);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteProgressFile)->Unit(benchmark::kMicrosecond);

// The generic writer alone, over the graph the reader gives back.
void BM_WriteGraph(benchmark::State& state) {
  const engine::nrbf::Graph graph = engine::nrbf::Reader(ProgressSchema()).Read(LargeFile());
  const engine::nrbf::Writer writer;
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = writer.Write(graph);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_WriteGraph)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv,
                              {{"BM_WriteProgressFile", "BM_ReadProgressFile", "progress file write / read", 1.0}});
}
