/*
 * Plays named tween motions on a widget and chains steps to skeleton animations. A motion is a
 * function that starts its tween when called, so one stored motion can be played many times. The
 * component keeps the handle of the last tween in order to finish it before the next begins.
 */
#include "ui/widget_animation.h"

#include <algorithm>

#include "core/string_extensions.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace kf {

void WidgetAnimation::Play(std::string_view name) {
  // Recorded before the lookup, so names without a motion are listed too, and the list keeps
  // growing for as long as the widget lives.
  played_.emplace_back(name);
  const auto found = motions_.find(name);
  if (found == motions_.end() || !found->second) return;
  // The last motion is brought to its end before the next one starts, since a motion such as PopIn
  // reads the object's current scale and would take a half-grown size as its goal.
  playing_.Complete();
  playing_ = found->second(GetObject());
}

namespace motion {

WidgetAnimation::Motion Punch(float amount, float seconds) {
  return [amount, seconds](Object& object) { return tween::PunchScale(object, {amount, amount}, seconds, 6, 0.6f); };
}

WidgetAnimation::Motion PopIn(float seconds) {
  return [seconds](Object& object) {
    // The size is read when the motion plays, not when it is made, and must be read before the
    // scale is zeroed.
    const Vec2 size = object.Transform().localScale;
    object.Transform().localScale = {0.0f, 0.0f};
    return tween::Scale(object, size, seconds).SetEase(Ease::OutBack);
  };
}

WidgetAnimation::Motion ScaleTo(float scale, float seconds) {
  return [scale, seconds](Object& object) { return tween::Scale(object, scale, seconds).SetEase(Ease::OutQuad); };
}

WidgetAnimation::Motion Blink(float seconds) {
  return [seconds](Object& object) { return tween::Fade(object, 0.35f, seconds).SetLoops(-1, LoopType::Yoyo); };
}

}  // namespace motion

void PlayWidgetAnimation(Object* object, std::string_view name) {
  if (!object) return;
  if (WidgetAnimation* animation = object->GetComponent<WidgetAnimation>()) animation->Play(name);
}

Connection PlayOnceThen(SkeletonAnimation* figure, std::string_view animation, std::function<void()> then) {
  std::shared_ptr<TrackEntry> entry = figure ? figure->SetAnimation(0, animation, false) : nullptr;
  AnimationState* state = figure ? figure->State() : nullptr;
  if (!entry || !state) {
    if (then) then();
    return {};
  }
  return state->onComplete.Subscribe([entry, then = std::move(then)](const TrackEntry& completed) {
    // The state reports completions of other entries as well, so the address is compared. Holding
    // `entry` in the handler keeps that address from being reused while the subscription lives.
    if (&completed == entry.get() && then) then();
  });
}

void PlayLoop(SkeletonAnimation* figure, std::string_view animation) {
  if (figure) figure->SetAnimation(0, animation, true);
}

}  // namespace kf
