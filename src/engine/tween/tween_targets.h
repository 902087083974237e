#pragma once
// What colour, fade and fill tweens drive. Pictures, texts and canvas groups implement these.

#include "engine/math/vec2.h"

namespace kf {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

class FillTarget {
 public:
  virtual ~FillTarget() = default;
  virtual float GetFillAmount() const = 0;
  virtual void SetFillAmount(float amount) = 0;
};

}  // namespace kf
