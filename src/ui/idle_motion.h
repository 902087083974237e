#pragma once
// A gentle motion a home widget repeats while it waits to be pressed (the money box breathes,
// the buttons bob, the current level pulses). It can be switched off and on; off, the widget
// rests exactly where and how big it was. It pauses with its object.

#include "engine/core/component.h"
#include "engine/math/vec2.h"
#include "engine/tween/tween.h"

namespace kf {

enum class IdleKind { Pulse, Bob, Sway };

struct IdleMotionDef {
  IdleKind kind = IdleKind::Pulse;
  /// Pulse: extra scale (0.05 is 5 %); Bob: canvas units up; Sway: degrees either way.
  float amount = 0.05f;
  /// Seconds of one whole swing there and back.
  float period = 1.6f;
  bool playing = true;
};

class IdleMotion final : public Cloneable<IdleMotion> {
 public:
  IdleMotion() = default;
  explicit IdleMotion(IdleMotionDef def) : def_(def) {}

  bool IsPlaying() const { return def_.playing; }
  void SetPlaying(bool playing);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Begin();
  void Rest();

  IdleMotionDef def_;
  bool moving_ = false;
  Vec2 restScale_{1.0f, 1.0f};
  Vec2 restPosition_;
  float restRotation_ = 0.0f;
  TweenRef swing_;
};

}  // namespace kf
