#pragma once
// Easing curves: t in [0, 1] to eased progress (Back overshoots with the standard 1.70158).

namespace kf {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace kf
