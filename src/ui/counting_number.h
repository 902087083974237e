#pragma once
// Money and power labels: the number a label shows, with its digits grouped ("1,250"), and the
// count up to a new total that the balances play when money lands.

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Text;
struct Clock;

/// The number a money or power label shows ("1,250" is 1250).
int32_t ShownNumber(const Text& text);
/// Shows `value` with its digits grouped.
void ShowNumber(Text& text, int32_t value);

/// Counts the label up from the number it shows to `to` in steps of `step` over `duration`
/// seconds; when steps would come faster than frames, bigger steps are taken once a frame.
/// A label already at or above `to` is set to `to`.
Sequence ICountUp(Ref<Text> text, int32_t to, int32_t step, float duration, const Clock* clock);

}  // namespace kf
