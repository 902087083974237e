#pragma once
// The glow of rays that turns behind a hero or a reward. Its frames are pictures already turned
// a degree apart ("ui/rays-turned/NN"), shown one at a time and drawn upright: the software
// renderer fills a turned picture pixel by pixel through triangles, several times slower than an
// upright copy, and twelve rays look the same again after a twelfth of a turn, so thirty frames
// make the whole turn. Every frame is a hidden child, so a scene rasterises them all up front.

#include <string>

#include "engine/core/component.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;

struct TurningRaysDef {
  Vec2 position;
  Vec2 size;
  float alpha = 1.0f;
  /// Seconds of one whole clockwise turn.
  float secondsPerTurn = 24.0f;
};

class TurningRays final : public Cloneable<TurningRays> {
 public:
  static constexpr int kFrames = 30;
  static constexpr float kDegreesPerFrame = 1.0f;

  TurningRays() = default;
  explicit TurningRays(float secondsPerTurn) : secondsPerTurn_(secondsPerTurn) {}

  /// The frame on show, 0 to kFrames - 1: the rays turned clockwise by that many degrees.
  int Frame() const { return frame_; }

 protected:
  void Update() override;

 private:
  void Show(int frame);

  float secondsPerTurn_ = 24.0f;
  float degrees_ = 0.0f;
  int frame_ = 0;
};

/// The rays under `parent`, turning from their first frame.
Object& AddTurningRays(Object& parent, std::string name, const TurningRaysDef& def);

}  // namespace kf
