/*
 * Lays out a rectangle from anchors, pivot and size delta, while the local position alone records
 * where it sits. Nothing derived is cached: rect() and AnchorReference() go through ParentRect(),
 * which climbs the parents on each call. A change of layout therefore moves the reference points
 * of rects below, so the setters go through Relayout, which notes the anchored positions first and
 * restores them afterwards. LayoutField gives serialisation the same getters and setters.
 */
#include "engine/ui/rect_transform.h"

#include <utility>
#include <vector>

#include "engine/loop/engine.h"

namespace engine {
namespace {

// A serialised layout value. Loading goes through the setter, so the order of keys in a file does not
// matter; copying (Instantiate) assigns the stored value, as the copied pose already places the object.
class LayoutField final : public FieldInfo {
 public:
  using Getter = Vector2 (RectTransform::*)() const;
  using Setter = void (RectTransform::*)(Vector2);
  using Storage = Vector2 RectTransform::*;
  // `storage` is what a copy assigns; none for a value the pose carries.
  LayoutField(std::string n, Getter get, Setter set, Storage storage)
      : FieldInfo(std::move(n)), get_(get), set_(set), storage_(storage) {}

  void Read(void* instance, const json::Value& value, ReadContext& ctx) const override {
    RectTransform& self = Self(instance);
    // Starts from the current value, which also stays in place when a lenient read fails; a strict
    // read lets the error out.
    Vector2 v = (self.*get_)();
    if (ctx.lenient) {
      try {
        reflect::Codec<Vector2>::Read(v, value, ctx);
      } catch (const FieldError&) {
        return;
      }
    } else {
      reflect::Codec<Vector2>::Read(v, value, ctx);
    }
    (self.*set_)(v);
  }
  json::Value Write(const void* instance) const override {
    return reflect::Codec<Vector2>::Write((Self(const_cast<void*>(instance)).*get_)());
  }
  void Copy(const void* from, void* to, const CloneMap&) const override {
    if (!storage_) return;
    Self(to).*storage_ = Self(const_cast<void*>(from)).*storage_;
  }

 private:
  static RectTransform& Self(void* instance) {
    // The pointer is taken to be an Object*, so it goes back through Object before the downcast;
    // callers must pass it that way.
    return *static_cast<RectTransform*>(static_cast<Object*>(instance));
  }
  Getter get_;
  Setter set_;
  Storage storage_;
};

void CollectRects(Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
  for (Transform* child : t.ChildrenRaw()) {
    if (!child->IsAlive()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child)) out.emplace_back(rt, rt->anchoredPosition());
    CollectRects(*child, out);
  }
}

}  // namespace

Ref<GameObject> RectTransform::CreateGameObject(std::string name, const Ref<Transform>& parent) {
  Engine& e = Engine::Current();
  GameObject& go = e.CreateGameObject(std::move(name), -2, &RectTransform::StaticType());
  if (Transform* p = parent.Get()) go.transform()->SetParent(Ref<Transform>(p), false);
  return Ref<GameObject>(&go);
}

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  using R = RectTransform;
  auto& fields = t.Info().fields;
  fields.push_back(std::make_shared<LayoutField>("anchorMin", &R::anchorMin, &R::set_anchorMin, &R::anchorMin_));
  fields.push_back(std::make_shared<LayoutField>("anchorMax", &R::anchorMax, &R::set_anchorMax, &R::anchorMax_));
  fields.push_back(std::make_shared<LayoutField>("pivot", &R::pivot, &R::set_pivot, &R::pivot_));
  fields.push_back(std::make_shared<LayoutField>("sizeDelta", &R::sizeDelta, &R::set_sizeDelta, &R::sizeDelta_));
  // No storage, as the copied pose carries this value. Loading it before the anchors works too,
  // because Relayout keeps it.
  fields.push_back(
      std::make_shared<LayoutField>("anchoredPosition", &R::anchoredPosition, &R::set_anchoredPosition, nullptr));
}

template <class F>
void RectTransform::Relayout(F&& change) {
  // Must be read before the change. Say a parent 100 wide with pivot 0.5 grows to 200, and a child
  // anchored at its right edge has an anchored x of -10: the child's reference moves from 50 to
  // 100, so its local x goes from 40 to 90.
  std::vector<std::pair<RectTransform*, Vector2>> below;
  CollectRects(*this, below);
  const Vector2 own = anchoredPosition();
  change();
  set_anchoredPosition(own);
  for (auto& [rt, anchored] : below) rt->set_anchoredPosition(anchored);
}

void RectTransform::set_anchorMin(Vector2 v) {
  if (ExactlyEquals(v, anchorMin_)) return;
  Relayout([&] { anchorMin_ = v; });
}

void RectTransform::set_anchorMax(Vector2 v) {
  if (ExactlyEquals(v, anchorMax_)) return;
  Relayout([&] { anchorMax_ = v; });
}

void RectTransform::set_pivot(Vector2 v) {
  if (ExactlyEquals(v, pivot_)) return;
  Relayout([&] { pivot_ = v; });
}

void RectTransform::set_sizeDelta(Vector2 v) {
  if (ExactlyEquals(v, sizeDelta_)) return;
  Relayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 parentSize = ParentRect().size();
  Vector2 delta = sizeDelta_;
  // Inverts the size formula in rect(): with a parent 400 wide, anchors at 0.25 and 0.75 and a
  // wanted size of 300, the anchors give 200 and the delta becomes 100.
  if (axis == Axis::Horizontal) delta.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
  else delta.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
  set_sizeDelta(delta);
}

Rect RectTransform::ParentRect() const {
  if (const auto* parent = dynamic_cast<const RectTransform*>(ParentRaw())) return parent->rect();
  return Rect();
}

Vector2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRect();
  // With anchors at 0 and 1 and a pivot of 0.25 the fraction is 0.25; when both anchors coincide
  // the pivot drops out.
  const Vector2 fraction{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                         anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {parent.x + parent.width * fraction.x, parent.y + parent.height * fraction.y};
}

Vector2 RectTransform::anchoredPosition() const {
  const Vector3 local = localPosition();
  const Vector2 reference = AnchorReference();
  return {local.x - reference.x, local.y - reference.y};
}

void RectTransform::set_anchoredPosition(Vector2 v) {
  const Vector2 reference = AnchorReference();
  const Vector3 local = localPosition();
  // z is kept, so placing a rect by its anchored position leaves its depth alone.
  set_localPosition({reference.x + v.x, reference.y + v.y, local.z});
}

Rect RectTransform::rect() const {
  const Vector2 parentSize = ParentRect().size();
  const Vector2 size{sizeDelta_.x + parentSize.x * (anchorMax_.x - anchorMin_.x),
                     sizeDelta_.y + parentSize.y * (anchorMax_.y - anchorMin_.y)};
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Array<Vector3> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

Array<Vector3> RectTransform::GetWorldCorners() const {
  Array<Vector3> corners = GetLocalCorners();
  // Under rotation the order of the corners holds, but the first need no longer be the lowest or
  // leftmost.
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

}  // namespace engine
