/*
 * Animates the prize box from hidden to opened and reports the end to PrizeDrawPanel. Begin sets
 * the number of taps and pops the box in; each Tap then leads to a Shake or, on the last one, to
 * Open. Open runs its tweens side by side, and OnOpened follows after openTime to have the panel
 * pick the reward and end the draw. Begin does not put the parts back, so Hide or Reset has to
 * come before the next draw.
 */
#include "ui/prize/prize_box.h"

#include "engine/math/random.h"
#include "engine/tween/tween.h"
#include "entities/effects/gameplay_effects.h"
#include "ui/prize/prize_draw_panel.h"
#include "ui/prize/prize_sound.h"

namespace tween = engine::tween;
using engine::Ref;
using engine::Vector3;

namespace {

// Parts are optional: this helper and the ones below do nothing for a null one. Only y changes
// here; x and z keep their values.
void SetLocalY(const Ref<engine::GameObject>& part, float y) {
  if (part == nullptr) return;
  Vector3 p = part->transform()->localPosition();
  p.y = y;
  part->transform()->set_localPosition(p);
}

void SetScale(const Ref<engine::GameObject>& part, const Vector3& scale) {
  if (part != nullptr) part->transform()->set_localScale(scale);
}

void SetShown(const Ref<engine::GameObject>& part, bool shown) {
  if (part != nullptr) part->SetActive(shown);
}

void Play(const Ref<engine::ParticleSystem>& effect) {
  if (effect != nullptr) effect->Play();
}

void Stop(const Ref<engine::ParticleSystem>& effect) {
  if (effect != nullptr) effect->Stop();
}

}  // namespace

void PrizeBox::Awake() {
  boxObject = Ref<engine::GameObject>(gameObject());
  instance_ = Ref<PrizeBox>(this);
}

void PrizeBox::Start() {
  // Shakes are offset from this saved point and not from where the box happens to be, so repeated
  // taps do not make it drift away.
  restPosition = transform()->localPosition();
  Reset();
}

// Leaves the box's own scale alone, which is why Hide adds that step itself.
void PrizeBox::Reset() {
  SetLocalY(topPart, kTopRestY);
  SetLocalY(beamPart, kBeamRestY);
  SetScale(beamPart, Vector3(45.0f, 25.0f, 2.2f));
  SetLocalY(bottomPart, kBottomRestY);
  SetScale(glowPart, Vector3::zero());
  SetShown(glowPart, false);
  SetScale(coverPart, Vector3(kCoverRestScale, kCoverRestScale, kCoverRestScale));
  Stop(idleEffect);
  SetShown(idleObject, false);
}

void PrizeBox::Hide() {
  Reset();
  SetScale(boxObject, Vector3::zero());
}

void PrizeBox::Begin(int taps) {
  tapsLeft = taps;
  PlayPrizeSound(startClip);
  Ref<PrizeBox> self(this);
  // Breathe waits for the pop-in to end, because both tweens scale the same object.
  tween::Scale(boxObject, Vector3::one(), 0.5f).SetOwner(self).SetOnComplete([self] {
    if (self != nullptr) self->Breathe();
  });
  Play(idleEffect);
  SetShown(idleObject, true);
}

void PrizeBox::Breathe() { tween::Scale(boxObject, Vector3(1.2f, 1.2f, 1.2f), 0.1f).SetLoopPingPong(1); }

void PrizeBox::Tap() {
  // Judged by the count before this tap: from 3, the taps give Shake, Shake, Open. Later taps find
  // 0 or less and do nothing, so one Begin leads to one opening.
  const int before = tapsLeft;
  --tapsLeft;
  if (before == 1) Open();
  else if (before > 1) Shake();
}

void PrizeBox::Shake() {
  // With no clips there is no index to draw, so the tap stays silent.
  if (tapClips.Count() > 0) PlayPrizeSound(tapClips[engine::Random::Range(0, tapClips.Count())]);
  // At an amplitude of 10 each axis may move up to 10 units either way; the step added at the end
  // widens the next tap's range to 10.5.
  const float dx = engine::Random::Range(-shakeAmplitude, shakeAmplitude);
  const float dy = engine::Random::Range(-shakeAmplitude, shakeAmplitude);
  // The box keeps its depth; only x and y leave the rest position.
  const Vector3 to(restPosition.x + dx, restPosition.y + dy, boxObject->transform()->localPosition().z);
  // A tap during a shake starts over from where the box is, so two shakes never pull at it at once.
  tween::Cancel(shakeTween);
  Ref<PrizeBox> self(this);
  shakeTween = tween::MoveLocal(boxObject, to, shakeTime)
                   .SetLoopPingPong(3)
                   .SetOwner(self)
                   .SetOnComplete([self] {
                     // The shake starts from wherever the box was, which after a cancelled one may
                     // be off the rest position, so the way home needs a move of its own.
                     if (self != nullptr) self->ReturnToRest();
                   })
                   .Id();
  shakeAmplitude += kAmplitudeStep;
}

// Its id goes into shakeTween as well, so a tap on the way back cancels this move just like a
// shake.
void PrizeBox::ReturnToRest() { shakeTween = tween::MoveLocal(boxObject, restPosition, shakeTime).Id(); }

void PrizeBox::Open() {
  if (Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) effects->BumpCounter();
  Ref<PrizeBox> self(this);
  // The lid's flight ends the opening; without a lid the opening still ends after the same time.
  if (topPart != nullptr)
    tween::MoveLocalY(topPart, kTopOpenY, openTime).SetOwner(self).SetOnComplete([self] {
      if (self != nullptr) self->OnOpened();
    });
  else
    Invoke(&PrizeBox::OnOpened, openTime);
  if (bottomPart != nullptr) tween::MoveLocalY(bottomPart, kBottomOpenY, openTime);
  if (beamPart != nullptr) {
    tween::MoveLocalY(beamPart, 0.0f, openTime);
    tween::ScaleY(beamPart, kBeamOpenScaleY, openTime);
  }
  if (glowPart != nullptr) {
    // Shown before it grows, since Reset left it both inactive and at zero scale.
    glowPart->SetActive(true);
    tween::Scale(glowPart, Vector3::one(), openTime);
  }
  // Uses its own short time, so at the default openTime of 1 the cover is gone while the lid is
  // still flying.
  if (coverPart != nullptr) tween::Scale(coverPart, Vector3::zero(), 0.1f);
  Play(openBurst);
  PlayPrizeSound(openClip);
  Stop(idleEffect);
  SetShown(idleObject, false);
}

void PrizeBox::OnOpened() {
  PlayPrizeSound(prizeClip);
  if (Ref<PrizeDrawPanel> panel = PrizeDrawPanel::Instance(); panel != nullptr) {
    // The order matters: the reward is picked while the panel's drawing flag still blocks Draw and
    // Close, and FinishDraw then clears it.
    panel->PickReward();
    panel->FinishDraw();
  }
}

void PrizeBox::Describe(engine::TypeBuilder<PrizeBox>& t) {
  t.Field("topPart", &PrizeBox::topPart)
      .Field("beamPart", &PrizeBox::beamPart)
      .Field("bottomPart", &PrizeBox::bottomPart)
      .Field("tapClips", &PrizeBox::tapClips)
      .Field("openClip", &PrizeBox::openClip)
      .Field("prizeClip", &PrizeBox::prizeClip)
      .Field("startClip", &PrizeBox::startClip)
      .Field("openBurst", &PrizeBox::openBurst)
      .Field("coverPart", &PrizeBox::coverPart)
      .Field("idleEffect", &PrizeBox::idleEffect)
      .Field("idleObject", &PrizeBox::idleObject)
      .Field("glowPart", &PrizeBox::glowPart)
      .Field("openTime", &PrizeBox::openTime)
      .Field("tapsLeft", &PrizeBox::tapsLeft)
      .Field("shakeTime", &PrizeBox::shakeTime)
      .Field("shakeAmplitude", &PrizeBox::shakeAmplitude)
      .Method("Hide", &PrizeBox::Hide)
      .Method("Tap", &PrizeBox::Tap)
      .Method("Reset", &PrizeBox::Reset)
      .Method("Breathe", &PrizeBox::Breathe)
      .Method("Shake", &PrizeBox::Shake)
      .Method("ReturnToRest", &PrizeBox::ReturnToRest)
      .Method("Open", &PrizeBox::Open)
      .Method("OnOpened", &PrizeBox::OnOpened);
}
