#pragma once
// A horizontal scroll view of slots as a selector: the slot nearest the centre is selected and named in a
// label with a tick, and a released fling snaps to a stop. Only active slots are stops, so a list that
// hides its spare slots still snaps onto its last shown one; with fewer than two there is nothing to snap.
#include <functional>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "world/props/transform_oscillator.h"

class ItemCarousel : public engine::MonoBehaviour {
  ENGINE_OBJECT(ItemCarousel, engine::MonoBehaviour)

 public:
  engine::Ref<engine::ScrollRect> scroll;
  float releaseSpeed = 0.0f;
  engine::List<engine::Ref<TransformOscillator>> slots;
  float selectedScale = 1.0f;
  float sideScale = 0.5f;
  engine::Ref<engine::Transform> centre;
  float scaleDistance = 10.0f;
  float snapTime = 0.5f;
  bool snapToNearest = false;
  engine::Ref<engine::Text> label;
  std::function<void()> onChanged;
  bool watchingRelease = false;
  int selected = 0;
  int lastSelected = 0;
  int snapTween = 0;

  void Start() override;
  void Update() override;
  void OnRelease();
  void OnScroll(float x);
  void Show(bool all);
  void SnapToNearest();
  void SnapForward();
  void SnapBack();
  void SetScroll(float x);
  void EnableSlots();
  engine::Ref<TransformOscillator> Selected() const;
  int Count() const { return slots.Count(); }
  // The stops: the active slots, in scroll order.
  int StopCount() const;

  static void Describe(engine::TypeBuilder<ItemCarousel>& t) {
    t.Field("scroll", &ItemCarousel::scroll)
        .Field("releaseSpeed", &ItemCarousel::releaseSpeed)
        .Field("slots", &ItemCarousel::slots)
        .Field("selectedScale", &ItemCarousel::selectedScale)
        .Field("sideScale", &ItemCarousel::sideScale)
        .Field("centre", &ItemCarousel::centre)
        .Field("scaleDistance", &ItemCarousel::scaleDistance)
        .Field("snapTime", &ItemCarousel::snapTime)
        .Field("snapToNearest", &ItemCarousel::snapToNearest)
        .Field("label", &ItemCarousel::label)
        .Method("OnRelease", &ItemCarousel::OnRelease)
        .Method("OnScroll", &ItemCarousel::OnScroll)
        .Method("Show", &ItemCarousel::Show)
        .Method("SnapToNearest", &ItemCarousel::SnapToNearest)
        .Method("SnapForward", &ItemCarousel::SnapForward)
        .Method("SnapBack", &ItemCarousel::SnapBack)
        .Method("EnableSlots", &ItemCarousel::EnableSlots);
  }

 private:
  enum class Snap { Nearest, Forward, Back };
  void SnapTo(Snap kind);
  // The slot index of stop k; -1 when there is none.
  int SlotOfStop(int stop) const;
  void PlayTick() const;

  bool wasDragging_ = false;
  bool listening_ = false;
};
