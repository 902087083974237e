/*
 * Clamps a value into 0..1, keeps it in value_ and passes it to the fill image through ShowValue,
 * which the setters share, so bar and value stay in step.
 */
#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace kf {

Slider::Slider(const Slider& other)
    : Cloneable<Slider>(other), FillTarget(other), value_(other.value_), fill_(other.fill_) {}

void Slider::SetValue(float value) {
  const float previous = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: at 1.0, SetValue(1.5) stores 1.0 again and raises nothing.
  if (value_ != previous) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  // NaN fails the >= test and so becomes 0; std::min(NaN, 1.0f) would have kept it.
  value_ = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
  ShowValue();
}

void Slider::SetFillImage(Image& image) {
  fill_ = Ref<Image>(image);
  if (image.GetFillMethod() == FillMethod::None) image.SetFillMethod(FillMethod::Horizontal, 0);
  ShowValue();
}

void Slider::ShowValue() const {
  if (Image* image = fill_.Get()) image->SetFillAmount(value_);
}

}  // namespace kf
