#pragma once
// A bar showing a value from 0 to 1 (loading and progress bars, timers) by filling its fill
// image horizontally from the left, unless that image has a fill method of its own. A fill tween
// on the slider's object drives the value when the slider is the object's first fill target.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/image.h"

namespace kf {

class Slider final : public Cloneable<Slider>, public FillTarget {
 public:
  Slider() = default;
  /// A copy starts with no onValueChanged handlers; its fill image maps into the copied subtree.
  Slider(const Slider& other);

  /// Raised with the new value when SetValue changes it.
  Event<float> onValueChanged;

  float Value() const { return value_; }
  /// Clamped to 0..1; NaN reads as 0.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);

  Image* FillImage() const { return fill_.Get(); }
  void SetFillImage(Image& image);

  float GetFillAmount() const override { return value_; }
  void SetFillAmount(float amount) override { SetValue(amount); }
  void RemapReferences(const CloneMap& map) override { fill_ = map.Map(fill_); }

 private:
  void ShowValue() const;

  float value_ = 0.0f;
  Ref<Image> fill_;
};

}  // namespace kf
