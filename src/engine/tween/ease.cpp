/*
 * Turns linear progress into eased progress. Only the ease-in shape of each family is written out;
 * Evaluate picks a shape and passes it through In, Out or InOut, which mirror it to make the other
 * variants.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace kf {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

using Curve = float (*)(float);

float In(Curve in, float t) { return in(t); }
float Out(Curve in, float t) { return 1.0f - in(1.0f - t); }
// Plays the shape at half size, then its mirror image. With Quad, t = 0.75 gives in(0.5) = 0.25,
// so 1 - 0.125 = 0.875.
float InOut(Curve in, float t) { return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f; }

float Quad(float t) { return t * t; }
float Cubic(float t) { return t * t * t; }
float Quart(float t) { return t * t * t * t; }
float Sine(float t) { return 1.0f - std::cos(t * kPi * 0.5f); }
// Dips below 0 before rising: t = 0.5 gives about -0.088, so the value first backs away from its
// target.
float Back(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float BackInOut(float t) {
  constexpr float s = kBack * 1.525f;
  return t * t * ((s + 1.0f) * t - s);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return In(Quad, t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return In(Cubic, t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InQuart: return In(Quart, t);
    case Ease::OutQuart: return Out(Quart, t);
    case Ease::InOutQuart: return InOut(Quart, t);
    case Ease::InSine: return In(Sine, t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InBack: return In(Back, t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(BackInOut, t);
  }
  return t;
}

}  // namespace kf
