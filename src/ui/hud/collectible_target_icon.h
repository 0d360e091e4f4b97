#pragma once
// The HUD icon of the held power-up: it shows the held kind's sprite (or shrinks away when nothing is
// held), is the point collected power-ups fly to, and a tap on it uses the power-up. A wiggle (with its
// clip) says the held power-up cannot be used now.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"

class CollectibleTargetIcon : public engine::MonoBehaviour {
  ENGINE_OBJECT(CollectibleTargetIcon, engine::MonoBehaviour)

 public:
  // The child whose image is the icon when none is set.
  static inline const std::string IconChildName = "Icon";

  engine::Ref<engine::AudioClip> wiggleClip;
  engine::Ref<engine::AudioClip> useClip;
  // One sprite per power-up kind, by kind index.
  engine::List<std::string> sprites;
  engine::Ref<engine::Image> icon;
  engine::Vector3 cachedTarget;
  bool hasCachedTarget = false;
  int tweenId = -1;
  float wiggleTime = 0.05f;
  int wiggleId = -1;

  static engine::Ref<CollectibleTargetIcon> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<CollectibleTargetIcon>(this); }
  void Start() override;
  void OnDestroy() override;

  // The world centre of the icon's rectangle, computed on the first call and kept.
  engine::Vector3 GetTargetWorldPoint();
  void Refresh();
  // Bound to the icon's button: uses the held power-up.
  void OnClick();
  // Follows the icon's appearance.
  void Pop();
  // Follows a successful use; alone, the cue that the held power-up cannot be used now.
  void Wiggle();

  static void Describe(engine::TypeBuilder<CollectibleTargetIcon>& t) {
    t.Field("wiggleClip", &CollectibleTargetIcon::wiggleClip)
        .Field("useClip", &CollectibleTargetIcon::useClip)
        .Field("sprites", &CollectibleTargetIcon::sprites)
        .Field("icon", &CollectibleTargetIcon::icon)
        .Field("cachedTarget", &CollectibleTargetIcon::cachedTarget)
        .Field("hasCachedTarget", &CollectibleTargetIcon::hasCachedTarget)
        .Field("tweenId", &CollectibleTargetIcon::tweenId)
        .Field("wiggleTime", &CollectibleTargetIcon::wiggleTime)
        .Field("wiggleId", &CollectibleTargetIcon::wiggleId)
        .Method("OnClick", &CollectibleTargetIcon::OnClick)
        .Method("Refresh", &CollectibleTargetIcon::Refresh);
  }

 private:
  // The held power-up's sprite; false when nothing is held, and logged when its kind has no sprite.
  bool HeldSprite(std::string& sprite) const;

  inline static engine::Ref<CollectibleTargetIcon> instance_;
};
