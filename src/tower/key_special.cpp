/*
 * A key pulses until it is claimed, then shakes and flies to the position the meter named, where
 * it is hidden and counted. OnClaim picks the target and its tween's completion hands over to
 * FlyTo. Both callbacks hold Refs and test them, since the key or the meter may be destroyed while
 * a tween runs.
 */
#include "tower/key_special.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace kf {

void KeySpecial::OnEnable() {
  if (!claimed_) StartIdle();
}

void KeySpecial::StartIdle() {
  tween::Scale(GetObject(), 1.1f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void KeySpecial::OnClaim() {
  if (claimed_) return;
  claimed_ = true;
  Object* holder = GetWorld().FindWithTag(GameConstant::TAG_KEY_COUNT);
  KeyCounter* counter = nullptr;
  Component* meter = nullptr;
  // KeyCounter is no Component, so the cast finds it among the holder's components; the component
  // is kept beside it because a Ref needs one.
  if (holder)
    for (const auto& component : holder->Components())
      if ((counter = dynamic_cast<KeyCounter*>(component.get()))) {
        meter = component.get();
        break;
      }
  if (!counter) {
    Log::Error("=======KeySpecial: the level screen has no key meter tagged KeyCount");
    return;
  }
  // The pulse loops without end and would go on writing the scale; stopped mid-swing, it leaves a
  // size that must be reset.
  GetWorld().Tweens().Kill(GetObject());
  GetObject().Transform().localScale = {1.0f, 1.0f};
  // Off the floor at once: the hero may leave it, and it collapse, before the key has flown.
  GetObject().SetParent(meter->GetObject(), true);
  const Vec2 to = counter->GetNextKeyPosition();
  GameController::ShowKeyCount();
  Ref<KeySpecial> self(this);
  Ref<Component> target(meter);
  tween::ShakeRotation(GetObject(), 0.5f, 30.0f, 30, 90.0f, true).OnComplete([self, target, counter, to] {
    if (self && target) self->FlyTo(*counter, *target, to);
  });
}

void KeySpecial::FlyTo(KeyCounter& counter, Component& meter, Vec2 to) {
  Object& key = GetObject();
  key.SetAsLastSibling();
  Ref<KeySpecial> self(this);
  Ref<Component> target(&meter);
  KeyCounter* keys = &counter;
  tween::Move(key, to, 1.0f).OnComplete([self, target, keys] {
    if (!self) return;
    self->GetObject().SetActive(false);
    if (target) keys->AddKey();
    AudioManager::Instance().Play(GameConstant::AUDIO_BOOST);
  });
}

}  // namespace kf
