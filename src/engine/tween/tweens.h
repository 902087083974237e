#pragma once
// The tweens the game makes, each bound to its target object and started on the target's world:
//   tween::Move(hero, floorPosition, 0.25f).SetEase(Ease::Linear).OnComplete(...);
// Positions are world (root canvas) positions unless the name says Local or Anchor. Start values
// are read when the delay ends. Fade, Color and Fill drive the first component of the target
// that is a ColorTarget or FillTarget; without one they do nothing.

#include <functional>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/tween/tween.h"

namespace kf {

class Object;

namespace tween {

TweenRef Move(Object& target, Vec2 worldTo, float duration);
TweenRef MoveX(Object& target, float worldX, float duration);
TweenRef MoveY(Object& target, float worldY, float duration);
TweenRef LocalMove(Object& target, Vec2 localTo, float duration);
TweenRef AnchorPos(Object& target, Vec2 to, float duration);
TweenRef AnchorPosX(Object& target, float x, float duration);
TweenRef AnchorPosY(Object& target, float y, float duration);
TweenRef Scale(Object& target, Vec2 to, float duration);
TweenRef Scale(Object& target, float to, float duration);
/// Local rotation in degrees.
TweenRef Rotate(Object& target, float degrees, float duration);
TweenRef Fade(Object& target, float alpha, float duration);
TweenRef ToColor(Object& target, Color to, float duration);
TweenRef Fill(Object& target, float amount, float duration);
/// Any float, through a getter and a setter; lives while `owner` does.
TweenRef To(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration);
/// Calls `then` after `seconds` (a tween with nothing to drive).
TweenRef DelayedCall(Object& owner, float seconds, std::function<void()> then);

/// Swings away by `punch` and back `vibrato` times, each swing `elasticity` of the last, and
/// ends where it began.
TweenRef PunchScale(Object& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenRef PunchPosition(Object& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
TweenRef PunchRotation(Object& target, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1.0f);
/// Random offsets up to `strength`, `vibrato` changes a second, each within `randomness`
/// degrees of reversing the last; fades out when asked; ends where it began.
TweenRef ShakePosition(Object& target, float duration, Vec2 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenRef ShakeRotation(Object& target, float duration, float strengthDegrees, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
TweenRef ShakeScale(Object& target, float duration, Vec2 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
/// Moves to `worldEnd` while hopping `jumps` times `power` high.
TweenRef Jump(Object& target, Vec2 worldEnd, float power, int jumps, float duration);

enum class PathType { Linear, CatmullRom };
/// Moves through `worldPoints` (the start is the current position) at an even speed.
TweenRef Path(Object& target, std::vector<Vec2> worldPoints, float duration, PathType type = PathType::Linear);

/// An empty sequence on `owner`: fill it with Append, Join, Insert, AppendInterval, AppendCallback.
TweenRef NewSequence(Object& owner);

}  // namespace tween
}  // namespace kf
