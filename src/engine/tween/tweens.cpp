/*
 * Builds the ready-made tweens. Each function wraps reading and writing one property in a pair of
 * closures and makes either a ValueTween, which runs from the value found at the start to a fixed
 * end, or an OffsetTween, which computes a shape around that start value. Both go through Start to
 * the manager of the target's world, and the caller gets a TweenRef to adjust them. The start
 * value is read when the delay is over, not when the function is called.
 */
#include "engine/tween/tweens.h"

#include <cmath>
#include <numbers>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_targets.h"

namespace kf::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Not clamped, so Back eases can overshoot: Lerp(10, 20, 1.1) gives 21. ValueTween picks the
// overload by its value type.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// start_ is read once, in Begin, so a tween queued in a sequence sets off from wherever the
// earlier ones left the value, and each loop repeats the same stretch.
template <class T>
class ValueTween final : public Tween {
 public:
  ValueTween(Object& target, float duration, std::function<T()> get, std::function<void(T)> set, T end)
      : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  void Begin() override { start_ = get_(); }
  void Apply(float progress) override { set_(Lerp(start_, end_, progress)); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};

/// Adds an offset, a function of raw progress, to the value read at the start.
template <class T>
class OffsetTween final : public Tween {
 public:
  // `at` gets both the eased and the raw progress: punches and shakes shape themselves on raw
  // time, while Jump and Path travel by the eased one.
  OffsetTween(Object& target, float duration, std::function<T()> get, std::function<void(T)> set,
              std::function<T(T start, float progress, float rawProgress)> at)
      : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), at_(std::move(at)) {}

 protected:
  void Begin() override { start_ = get_(); }
  void Apply(float progress) override { set_(at_(start_, progress, RawProgress())); }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  std::function<T(T, float, float)> at_;
  T start_{};
};

template <class T>
TweenRef Start(Object& target, std::shared_ptr<T> tween) {
  return target.GetWorld().Tweens().Add(std::move(tween));
}

template <class T>
TweenRef Value(Object& target, float duration, std::function<T()> get, std::function<void(T)> set, T end) {
  return Start(target, std::make_shared<ValueTween<T>>(target, duration, std::move(get), std::move(set), end));
}

template <class T>
TweenRef Offset(Object& target, float duration, std::function<T()> get, std::function<void(T)> set,
                std::function<T(T, float, float)> at) {
  auto tween = std::make_shared<OffsetTween<T>>(target, duration, std::move(get), std::move(set), std::move(at));
  // Replaces the OutQuad default, so Jump and Path travel evenly unless the caller sets an ease.
  // Punches and shakes ignore the ease altogether.
  tween->SetEase(Ease::Linear);
  return Start(target, std::move(tween));
}

// The first component that implements the interface wins; null when none does, which callers must
// handle.
template <class I>
I* FindTarget(Object& target) {
  for (const auto& component : target.Components())
    if (auto* found = dynamic_cast<I*>(component.get())) return found;
  return nullptr;
}

// These closures hold a plain pointer. That relies on Goto, which checks that the target still
// exists before it calls Begin or Apply.
std::function<Vec2()> GetWorld(Object* o) { return [o] { return o->Transform().WorldPosition(); }; }
std::function<void(Vec2)> SetWorld(Object* o) { return [o](Vec2 v) { o->Transform().SetWorldPosition(v); }; }
std::function<Vec2()> GetScale(Object* o) { return [o] { return o->Transform().localScale; }; }
std::function<void(Vec2)> SetScale(Object* o) { return [o](Vec2 v) { o->Transform().localScale = v; }; }
std::function<float()> GetRotation(Object* o) { return [o] { return o->Transform().localRotation; }; }
std::function<void(float)> SetRotation(Object* o) { return [o](float v) { o->Transform().localRotation = v; }; }

/// Decaying swing: 0 at both ends, `vibrato` half-swings, the backward ones scaled by elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
  if (t >= 1.0f) return 0.0f;
  // With vibrato 2 and elasticity 0.5, t = 0.25 gives 0.75 * 1 = 0.75, and t = 0.75 gives 0.25 *
  // -0.5 = -0.125. A vibrato below 1 counts as one half-swing.
  const float wave = std::sin(kPi * float(std::max(1, vibrato)) * t);
  return (1.0f - t) * (wave < 0.0f ? wave * elasticity : wave);
}

/// Random shake points ending at rest, as unit-free multipliers of the strength.
std::vector<Vec2> ShakePoints(float duration, int vibrato, float randomness, bool fadeOut) {
  // Vibrato is points per second: 10 over 0.5 seconds makes 5 points, fading as 1, 0.8, 0.6, 0.4,
  // 0.2, and then the rest point.
  const int count = std::max(2, int(std::lround(float(vibrato) * duration)));
  std::vector<Vec2> points;
  float angle = Rng().Range(0.0f, 360.0f);
  for (int i = 0; i < count; ++i) {
    const float strength = fadeOut ? 1.0f - float(i) / float(count) : 1.0f;
    const float radians = DegToRad(angle);
    points.push_back(Vec2{std::cos(radians), std::sin(radians)} * strength);
    // About half a turn each time, so the shake keeps crossing the rest position; randomness is
    // the largest deviation in degrees, and 0 shakes along a straight line.
    angle += 180.0f + Rng().Range(-randomness, randomness);
  }
  points.push_back({});
  return points;
}

Vec2 SampleShake(const std::vector<Vec2>& points, float t) {
  const float at = std::clamp(t, 0.0f, 1.0f) * float(points.size() - 1);
  // Capped so that i + 1 stays valid at t = 1, where 6 points give at = 5, i = 4 and a fraction of
  // 1, the last point. Needs at least two points; ShakePoints makes three or more.
  const size_t i = std::min(size_t(at), points.size() - 2);
  return Vec2::Lerp(points[i], points[i + 1], at - float(i));
}

// Samples a smooth curve that passes through every control point, 12 steps per segment, so 3
// controls give 25 points. `controls` must not be empty.
std::vector<Vec2> CatmullRom(const std::vector<Vec2>& controls) {
  constexpr int kSamples = 12;
  std::vector<Vec2> out{controls.front()};
  for (size_t i = 0; i + 1 < controls.size(); ++i) {
    // The first and last segments lack an outer neighbour, so the end point stands in for it.
    const Vec2 p0 = controls[i == 0 ? 0 : i - 1], p1 = controls[i], p2 = controls[i + 1];
    const Vec2 p3 = controls[std::min(i + 2, controls.size() - 1)];
    for (int s = 1; s <= kSamples; ++s) {
      const float t = float(s) / kSamples, t2 = t * t, t3 = t2 * t;
      out.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                     (-p0 + p1 * 3.0f - p2 * 3.0f + p3) * t3) * 0.5f);
    }
  }
  return out;
}

// Measures by distance, so speed does not depend on how the points are spaced. For (0,0), (3,0),
// (3,4) at t = 0.5, 3.5 of 7 units are covered: 3 on the first segment and 0.5 on the second,
// giving (3, 0.5).
Vec2 AlongPolyline(const std::vector<Vec2>& line, float t) {
  float total = 0.0f;
  for (size_t i = 1; i < line.size(); ++i) total += Vec2::Distance(line[i - 1], line[i]);
  if (total <= 0.0f) return line.back();
  // The clamp keeps an overshooting ease on the line; it waits at the end instead of passing it.
  float remaining = std::clamp(t, 0.0f, 1.0f) * total;
  for (size_t i = 1; i < line.size(); ++i) {
    const float segment = Vec2::Distance(line[i - 1], line[i]);
    // Repeated points make zero-length segments, which must not be divided by.
    if (remaining <= segment && segment > 0.0f) return Vec2::Lerp(line[i - 1], line[i], remaining / segment);
    remaining -= segment;
  }
  return line.back();
}

}  // namespace

TweenRef Move(Object& target, Vec2 worldTo, float duration) {
  return Value<Vec2>(target, duration, GetWorld(&target), SetWorld(&target), worldTo);
}

// The setter reads the current y at every step, so a MoveY on the same object can run alongside.
TweenRef MoveX(Object& target, float worldX, float duration) {
  Object* o = &target;
  return Value<float>(target, duration, [o] { return o->Transform().WorldPosition().x; },
                      [o](float x) { o->Transform().SetWorldPosition({x, o->Transform().WorldPosition().y}); }, worldX);
}

TweenRef MoveY(Object& target, float worldY, float duration) {
  Object* o = &target;
  return Value<float>(target, duration, [o] { return o->Transform().WorldPosition().y; },
                      [o](float y) { o->Transform().SetWorldPosition({o->Transform().WorldPosition().x, y}); }, worldY);
}

TweenRef LocalMove(Object& target, Vec2 localTo, float duration) {
  Object* o = &target;
  return Value<Vec2>(target, duration, [o] { return o->Transform().LocalPosition(); },
                     [o](Vec2 v) { o->Transform().SetLocalPosition(v); }, localTo);
}

TweenRef AnchorPos(Object& target, Vec2 to, float duration) {
  Object* o = &target;
  return Value<Vec2>(target, duration, [o] { return o->Transform().anchoredPosition; },
                     [o](Vec2 v) { o->Transform().anchoredPosition = v; }, to);
}

TweenRef AnchorPosX(Object& target, float x, float duration) {
  Object* o = &target;
  return Value<float>(target, duration, [o] { return o->Transform().anchoredPosition.x; },
                      [o](float v) { o->Transform().anchoredPosition.x = v; }, x);
}

TweenRef AnchorPosY(Object& target, float y, float duration) {
  Object* o = &target;
  return Value<float>(target, duration, [o] { return o->Transform().anchoredPosition.y; },
                      [o](float v) { o->Transform().anchoredPosition.y = v; }, y);
}

TweenRef Scale(Object& target, Vec2 to, float duration) {
  return Value<Vec2>(target, duration, GetScale(&target), SetScale(&target), to);
}

TweenRef Scale(Object& target, float to, float duration) { return Scale(target, Vec2{to, to}, duration); }

// Interpolates the plain number and does not look for the shorter way round: from 350 to 10 turns
// back 340 degrees, while 370 turns forward 20.
TweenRef Rotate(Object& target, float degrees, float duration) {
  return Value<float>(target, duration, GetRotation(&target), SetRotation(&target), degrees);
}

TweenRef Fade(Object& target, float alpha, float duration) {
  ColorTarget* graphic = FindTarget<ColorTarget>(target);
  // With nothing to fade, an empty wait of the same length keeps sequence timing and completion
  // callbacks working.
  if (!graphic) return DelayedCall(target, duration, nullptr);
  return Value<float>(target, duration, [graphic] { return graphic->GetColor().a; },
                      [graphic](float a) {
                        // Read afresh at each step, so changes others make to red, green and blue
                        // survive.
                        Color c = graphic->GetColor();
                        c.a = a;
                        graphic->SetColor(c);
                      },
                      alpha);
}

// Writes alpha as well, so beside a Fade on the same target, whichever the manager runs later in
// the frame sets the alpha.
TweenRef ToColor(Object& target, Color to, float duration) {
  ColorTarget* graphic = FindTarget<ColorTarget>(target);
  if (!graphic) return DelayedCall(target, duration, nullptr);
  return Value<Color>(target, duration, [graphic] { return graphic->GetColor(); },
                      [graphic](Color c) { graphic->SetColor(c); }, to);
}

TweenRef Fill(Object& target, float amount, float duration) {
  FillTarget* fill = FindTarget<FillTarget>(target);
  if (!fill) return DelayedCall(target, duration, nullptr);
  return Value<float>(target, duration, [fill] { return fill->GetFillAmount(); },
                      [fill](float v) { fill->SetFillAmount(v); }, amount);
}

// The owner decides only how long the tween lives and when it pauses; whatever get and set touch
// must stay valid for as long as the owner does.
TweenRef To(Object& owner, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Value<float>(owner, duration, std::move(get), std::move(set), to);
}

// The wait is the duration, so SetDelay on the result adds to it. `then` takes the completion
// slot, and a later OnComplete replaces it. The call is dropped if the owner goes away first.
TweenRef DelayedCall(Object& owner, float seconds, std::function<void()> then) {
  auto tween = std::make_shared<ValueTween<float>>(owner, seconds, [] { return 0.0f; }, [](float) {}, 0.0f);
  tween->SetOnComplete(std::move(then));
  return Start(owner, std::move(tween));
}

// The scale found at the start counts as rest. Punching again in mid-swing would take the swung
// value as rest, so complete the running punch first, which brings the offset back to zero.
TweenRef PunchScale(Object& target, Vec2 punch, float duration, int vibrato, float elasticity) {
  return Offset<Vec2>(target, duration, GetScale(&target), SetScale(&target),
                      [=](Vec2 start, float, float t) { return start + punch * PunchWave(t, vibrato, elasticity); });
}

TweenRef PunchPosition(Object& target, Vec2 punch, float duration, int vibrato, float elasticity) {
  return Offset<Vec2>(target, duration, GetWorld(&target), SetWorld(&target),
                      [=](Vec2 start, float, float t) { return start + punch * PunchWave(t, vibrato, elasticity); });
}

TweenRef PunchRotation(Object& target, float punchDegrees, float duration, int vibrato, float elasticity) {
  return Offset<float>(target, duration, GetRotation(&target), SetRotation(&target), [=](float start, float, float t) {
    return start + punchDegrees * PunchWave(t, vibrato, elasticity);
  });
}

TweenRef ShakePosition(Object& target, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  // Drawn once, here, so every loop of the tween repeats the same shake.
  auto points = ShakePoints(duration, vibrato, randomness, fadeOut);
  return Offset<Vec2>(target, duration, GetWorld(&target), SetWorld(&target), [=](Vec2 start, float, float t) {
    return start + SampleShake(points, t).Scaled(strength);
  });
}

TweenRef ShakeRotation(Object& target, float duration, float strengthDegrees, int vibrato, float randomness, bool fadeOut) {
  auto points = ShakePoints(duration, vibrato, randomness, fadeOut);
  return Offset<float>(target, duration, GetRotation(&target), SetRotation(&target), [=](float start, float, float t) {
    // A rotation has one axis, so only the x of each point is used.
    return start + SampleShake(points, t).x * strengthDegrees;
  });
}

TweenRef ShakeScale(Object& target, float duration, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
  auto points = ShakePoints(duration, vibrato, randomness, fadeOut);
  return Offset<Vec2>(target, duration, GetScale(&target), SetScale(&target), [=](Vec2 start, float, float t) {
    return start + SampleShake(points, t).Scaled(strength);
  });
}

TweenRef Jump(Object& target, Vec2 worldEnd, float power, int jumps, float duration) {
  return Offset<Vec2>(target, duration, GetWorld(&target), SetWorld(&target), [=](Vec2 start, float progress, float t) {
    // Height follows raw time, whatever the ease. With 2 jumps and power 50 it is 50 at t = 0.25,
    // 0 at 0.5 and 50 again at 0.75.
    const float hop = power * std::abs(std::sin(kPi * float(std::max(1, jumps)) * t));
    // The hop is forced to zero at the end, as the sine of a rounded multiple of pi is not exactly
    // 0.
    return Vec2::Lerp(start, worldEnd, progress) + Vec2{0.0f, t >= 1.0f ? 0.0f : hop};
  });
}

TweenRef Path(Object& target, std::vector<Vec2> worldPoints, float duration, PathType type) {
  if (worldPoints.empty()) return DelayedCall(target, duration, nullptr);
  Object* o = &target;
  // Filled at the first step, when the start position is known, and kept for later ones. It is
  // shared because the closure's own captures are const.
  auto line = std::make_shared<std::vector<Vec2>>();
  return Offset<Vec2>(target, duration, GetWorld(o), SetWorld(o),
                      [=](Vec2 start, float progress, float) {
                        if (line->empty()) {
                          // The path leads from where the object stands to the first given point,
                          // so even a single point makes a line.
                          std::vector<Vec2> controls{start};
                          controls.insert(controls.end(), worldPoints.begin(), worldPoints.end());
                          *line = type == PathType::CatmullRom ? CatmullRom(controls) : controls;
                        }
                        return AlongPolyline(*line, progress);
                      });
}

// The sequence is running as soon as it is made, and an empty one ends at its first update, so add
// its steps before the manager's next Update.
TweenRef NewSequence(Object& owner) { return Start(owner, std::make_shared<TweenSequence>(owner)); }

}  // namespace kf::tween
