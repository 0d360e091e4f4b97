#pragma once
// Chunks built from text over the committed tile resources, and actors placed on cells, for the track tests.
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "engine/object/game_object.h"
#include "engine/scene/content_loader.h"
#include "world/grid/grid_actor.h"
#include "world/track/track_chunk.h"

class TrackFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::ContentLoader::Mount(BRINDLEFOX_SOURCE_DIR "/content");
  }

  // A chunk at world z = startZ built from its text (row 0 first).
  static engine::Ref<TrackChunk> MakeChunk(const std::vector<std::string>& rows, float startZ = 0.0f,
                                           const std::string& name = "chunk") {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    go->transform()->set_position(engine::Vector3(0, 0, startZ));
    engine::Ref<TrackChunk> chunk = go->AddComponent<TrackChunk>();
    for (const std::string& row : rows) chunk->patternText.Add(row);
    chunk->BuildFromText();
    return chunk;
  }

  // `rows` rows of plain floor.
  static engine::Ref<TrackChunk> MakeFloor(int rows, float startZ = 0.0f, const std::string& name = "floor") {
    return MakeChunk(std::vector<std::string>(static_cast<std::size_t>(rows), "........."), startZ, name);
  }

  // An actor standing on track cell (x, z), optionally under a parent.
  template <class T = GridActor>
  static engine::Ref<T> MakeActor(int x, int z, const engine::Ref<engine::Transform>& parent = {},
                                  const std::string& name = "actor") {
    engine::Ref<engine::GameObject> go = engine::GameObject::Create(name);
    if (parent != nullptr) go->transform()->SetParent(parent, false);
    go->transform()->set_position(engine::Vector3(static_cast<float>(x) * 9.0f, 0, static_cast<float>(z) * 9.0f));
    return go->AddComponent<T>();
  }
};
