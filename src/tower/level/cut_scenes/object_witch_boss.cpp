/*
 * Drives the witch and her meteor rain. IAttack plays her casting, then copies the meteor template
 * again and again, places each copy near her and launches it at the castle. From then on a meteor
 * runs by itself: one tween flies it, the landing starts the burst, and the end of the burst
 * destroys it. The sequence does not wait for landings, so several meteors are in the air at once.
 */
#include "tower/level/cut_scenes/object_witch_boss.h"

#include <cmath>
#include <numbers>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "tower/target.h"

namespace kf {
namespace {

namespace gc = GameConstant;

constexpr float kCastVolume = 0.05f;
constexpr float kImpactVolume = 0.1f;
constexpr float kSecondBlinkDelay = 0.1f;
constexpr float kMaxPause = 0.2f;

AudioManager& Audio() { return AudioManager::Instance(); }

// The ranges are in world units; the result is in canvas units, ready to add to a position.
Vec2 RandomOffset(float minX, float maxX, float minY, float maxY) {
  Random& rng = Random::Global();
  return Vec2{rng.Range(minX, maxX), rng.Range(minY, maxY)} * kCanvasUnitsPerWorldUnit;
}

}  // namespace

// ---- A meteor ---------------------------------------------------------------------------------------

void ExploseEffect::Launch(Vec2 worldTarget, bool withCastSound, std::function<void()> impact) {
  Object& self = GetObject();
  const Vec2 from = self.Transform().WorldPosition();
  const float degrees = std::atan2(worldTarget.y - from.y, worldTarget.x - from.x) * 180.0f / std::numbers::pi_v<float>;
  // fmod drops whole quarter turns and keeps the sign: a target down and to the left at -135
  // degrees gives a tilt of -45.
  self.Transform().localRotation = std::fmod(degrees, 90.0f);
  for (size_t i = 0; i < m_exploses.size(); ++i) {
    Image* blink = m_exploses[i].Get();
    if (!blink) continue;
    blink->GetObject().SetActive(true);
    // With two or more images the last starts 0.1 seconds late, so the glows pulse out of step; a
    // single image gets no delay.
    const float delay = i + 1 == m_exploses.size() && i > 0 ? kSecondBlinkDelay : 0.0f;
    // The blinking loops without end and stops when Explode kills it.
    tween::Fade(blink->GetObject(), 0.0f, kBlinkStepSeconds).SetDelay(delay).SetLoops(-1, LoopType::Yoyo);
  }
  // The callback holds a Ref because the meteor can be destroyed in flight; then neither the burst
  // nor `impact` happens.
  Ref<ExploseEffect> meteor(this);
  tween::Move(self, worldTarget, kFlightSeconds).SetEase(Ease::InOutQuad).OnComplete([meteor, withCastSound, impact] {
    if (!meteor) return;
    meteor->Explode(withCastSound);
    if (impact) impact();
  });
}

void ExploseEffect::Explode(bool withSound) {
  if (withSound) {
    Audio().VolumeSound(gc::AUDIO_CUT_SCENE_METEOUR_IMPACT, kImpactVolume);
    Audio().Play(gc::AUDIO_CUT_SCENE_METEOUR_IMPACT);
  }
  for (const Ref<Image>& blink : m_exploses) {
    if (!blink) continue;
    GetWorld().Tweens().Kill(blink->GetObject());
    blink->GetObject().SetActive(false);
  }
  if (rock_) rock_->SetActive(false);
  Object& self = GetObject();
  // The flight tilt is undone so that the burst appears upright.
  self.Transform().localRotation = 0.0f;
  Object* burst = explose_.Get();
  // The end of the burst is what normally removes the meteor, so without a burst it has to go at
  // once.
  if (!burst) {
    self.Destroy();
    return;
  }
  burst->SetActive(true);
  burst->Transform().localScale = {0.4f, 0.4f};
  tween::Scale(*burst, 1.6f, kBurstSeconds).SetEase(Ease::OutQuad);
  Ref<Object> owner(self);
  // Growing and fading take the same time, so the burst is both full size and invisible when the
  // whole meteor is destroyed.
  tween::Fade(*burst, 0.0f, kBurstSeconds).SetEase(Ease::InQuad).OnComplete([owner] {
    if (owner) owner->Destroy();
  });
}

void ExploseEffect::RemapReferences(const CloneMap& map) {
  for (Ref<Image>& blink : m_exploses) blink = map.Map(blink);
  rock_ = map.Map(rock_);
  explose_ = map.Map(explose_);
}

// ---- The witch --------------------------------------------------------------------------------------

void ObjectWitchBoss::Show() {
  GetObject().SetActive(true);
  Skeleton().Play("idle", true);
}

void ObjectWitchBoss::Laugh() {
  Audio().Play(gc::AUDIO_CUT_SCENE_BOSS_LAUGH);
  Skeleton().Play("happy", true);
}

Sequence ObjectWitchBoss::IAttack(Object& castle, Object& hero, Object& sky) {
  const Figure witch = Skeleton();
  co_await Wait(1.5f);
  witch.Play("attack", false);
  // A figure without a timed "attack" still gets a pause of one second.
  co_await Wait(witch.Duration("attack") > 0.0f ? witch.Duration("attack") : 1.0f);
  witch.Play("happy", true);
  co_await Wait(1.0f);
  Audio().VolumeSound(gc::AUDIO_CUT_SCENE_METEOUR_CAST, kCastVolume);
  Object* original = m_exploseEffect.Get();
  if (!original) co_return;
  // Hero and castle can disappear during the pauses between launches, so each round asks the Refs
  // again. Without a castle the aim falls back to the origin.
  const Ref<Object> aimedAtHero(hero);
  const Ref<Object> aimedAtCastle(castle);
  for (cast_ = 0; cast_ < kMeteors;) {
    Object& meteor = GetWorld().Instantiate(*original, sky);
    meteor.Transform().SetWorldPosition(GetObject().Transform().WorldPosition() + RandomOffset(-1.0f, 2.0f, 1.0f, 3.0f));
    meteor.SetActive(true);
    const bool first = cast_ == 0;
    // Casts 0, 3, 6 and so on to 99 are heard, 34 of the 100. The same flag goes to Launch, so a
    // meteor heard at its cast is heard landing too.
    const bool withSound = cast_ % 3 == 0;
    if (withSound) Audio().Play(gc::AUDIO_CUT_SCENE_METEOUR_CAST);
    Vec2 target = aimedAtCastle ? aimedAtCastle->Transform().WorldPosition() + RandomOffset(-0.5f, 0.5f, -1.0f, 3.0f) : Vec2{};
    if (first && aimedAtHero) target = aimedAtHero->Transform().WorldPosition();
    if (auto* effect = meteor.GetComponent<ExploseEffect>())
      effect->Launch(target, withSound, first ? std::function<void()>(GameController::ShakeCameraCutScene) : std::function<void()>());
    ++cast_;
    // The count has just been raised, so this runs right after the eleventh launch, 0.8 seconds
    // before that meteor lands.
    if (cast_ == kFallingMeteor) GameController::FallCutScene();
    // Pauses average 0.1 seconds, which makes the rain last about 10 seconds with some eight
    // meteors in flight.
    co_await Wait(Random::Global().Range(0.0f, kMaxPause));
  }
}

void ObjectWitchBoss::RemapReferences(const CloneMap& map) {
  m_skeletonWitch = map.Map(m_skeletonWitch);
  m_exploseEffect = map.Map(m_exploseEffect);
}

}  // namespace kf
