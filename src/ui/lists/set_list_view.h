#pragma once
// The level sets on screen 3: every authored row refreshed each time the screen shows, with the stars
// earned over all of them against their maximum.
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "ui/lists/set_row.h"
#include "ui/lists/star_counter.h"

class SetListView : public engine::MonoBehaviour {
  ENGINE_OBJECT(SetListView, engine::MonoBehaviour)

 public:
  engine::List<engine::Ref<SetRow>> rows;
  engine::Ref<StarCounter> starCounter;

  static engine::Ref<SetListView> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<SetListView>(this); }
  void Build();

  static void Describe(engine::TypeBuilder<SetListView>& t) {
    t.Field("rows", &SetListView::rows).Field("starCounter", &SetListView::starCounter).Method("Build", &SetListView::Build);
  }

 private:
  inline static engine::Ref<SetListView> instance_;
};
