#pragma once
// The levels of one set on screen 4: one LevelRow per level in the carousel's slots, spare slots hidden,
// and the set's stars on the counter. The caller sets levelSet, then Refresh.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "ui/lists/item_carousel.h"
#include "ui/lists/star_counter.h"
#include "world/levels/level_set_asset.h"

class LevelListView : public engine::MonoBehaviour {
  ENGINE_OBJECT(LevelListView, engine::MonoBehaviour)

 public:
  engine::Ref<ItemCarousel> carousel;
  engine::Ref<LevelSetAsset> levelSet;
  engine::Ref<StarCounter> starCounter;

  static engine::Ref<LevelListView> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<LevelListView>(this); }
  void Refresh();
  // The instance lists `set`, then screen 4 shows: a set row's click.
  static void Open(engine::Ref<LevelSetAsset> set);
  // The same for the set the track runs: the level list and next-level buttons.
  static void OpenTrackSet();

  static void Describe(engine::TypeBuilder<LevelListView>& t) {
    t.Field("carousel", &LevelListView::carousel)
        .Field("levelSet", &LevelListView::levelSet)
        .Field("starCounter", &LevelListView::starCounter)
        .Method("Refresh", &LevelListView::Refresh);
  }

 private:
  inline static engine::Ref<LevelListView> instance_;
};
