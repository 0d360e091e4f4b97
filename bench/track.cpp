// The track's per-move lookups on a short and on a very long track: the height and cell code of a cell
// and the actor standing on it, near the player at the far end, with 30 and with 15,000 chunks registered.
// The run ends with the ratio of the two; the lookups' cost must not grow with the track (goal: <= 1.3).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"
#include "engine/object/game_object.h"
#include "ratio_main.h"
#include "world/grid/grid_actor.h"
#include "world/track/track_chunk.h"
#include "world/track/track_manager.h"

using namespace engine;

namespace {

class SilentSink : public LogSink {
 public:
  void Write(LogLevel, std::string_view) override {}
};

constexpr int kRows = 10;

// A chunk with authored tables (as a prefab carries them) and one guard-like actor on its middle row.
Ref<TrackChunk> MakeChunk(int index) {
  Ref<GameObject> go = GameObject::Create("chunk");
  go->transform()->set_position(Vector3(0, 0, static_cast<float>(index * kRows) * 9.0f));
  Ref<TrackChunk> chunk = go->AddComponent<TrackChunk>();
  chunk->Length = kRows;
  chunk->Heights = Array<float>(kRows * TrackChunk::Columns);
  chunk->CellCodes = Array<int>(kRows * TrackChunk::Columns);
  for (int i = 0; i < chunk->Heights.Length(); ++i) {
    chunk->Heights[i] = (i % 7 == 0) ? TrackChunk::NoTile : -9.0f;
    chunk->CellCodes[i] = (i % 11 == 0) ? -1 : 0;
  }
  Ref<GameObject> actorObject = GameObject::Create("guard");
  actorObject->transform()->SetParent(go->transform(), false);
  actorObject->transform()->set_localPosition(Vector3(static_cast<float>(index % 9 - 4) * 9.0f, 0, 5 * 9.0f));
  Ref<GridActor> actor = actorObject->AddComponent<GridActor>();
  actor->kind = 1;
  chunk->Actors.Add(actor);
  return chunk;
}

void BM_TrackLookup(benchmark::State& state) {
  SilentSink sink;
  Debug::SetSink(&sink);
  {
    Engine engine;
    Ref<TrackManager> track = GameObject::Create("Track")->AddComponent<TrackManager>();
    const int chunks = static_cast<int>(state.range(0));
    for (int i = 0; i < chunks; ++i) track->RegisterChunk(MakeChunk(i));
    const int total = track->TotalLength();
    // The cells around a player near the end of the track, visited in a fixed order.
    std::vector<std::pair<int, int>> cells;
    for (int z = total - 60; z < total; ++z)
      for (int x = -4; x <= 4; x += 2) cells.emplace_back(x, z);
    std::size_t next = 0;
    for (auto _ : state) {
      const auto [x, z] = cells[next];
      next = next + 1 == cells.size() ? 0 : next + 1;
      benchmark::DoNotOptimize(track->GetHeight(x, 0, z));
      benchmark::DoNotOptimize(track->GetCellCode(x, 0, z));
      benchmark::DoNotOptimize(track->EntityAt(x, 0, z).Get());
    }
    state.counters["chunks"] = static_cast<double>(chunks);
  }
  Debug::SetSink(nullptr);
}
BENCHMARK(BM_TrackLookup)->Arg(30)->Arg(15000);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, {{"BM_TrackLookup/15000", "BM_TrackLookup/30", "BM_TrackLookup ratio 15000/30", 1.3}});
}
