/*
 * Reads and writes grouped figures on labels, and counts a label up in a coroutine that starts
 * from whatever number its text shows.
 */
#include "ui/counting_number.h"

#include <algorithm>
#include <string>

#include "core/string_extensions.h"
#include "engine/core/clock.h"
#include "engine/sequence/sequence.h"
#include "engine/ui/text.h"

namespace kf {

int32_t ShownNumber(const Text& text) { return StringExtensions::GetBigNumberFormatted(text.GetText()); }

void ShowNumber(Text& text, int32_t value) { text.SetText(StringExtensions::FormatBigNumber(std::to_string(value))); }

Sequence ICountUp(Ref<Text> text, int32_t to, int32_t step, float duration, const Clock* clock) {
  if (!text) co_return;
  int64_t number = ShownNumber(*text);
  if (to <= number || step <= 0 || duration <= 0.0f) {
    ShowNumber(*text, to);
    co_return;
  }
  const int64_t span = int64_t(to) - number;
  float timePerStep = duration / float(span) * float(step);
  const float frame = clock ? clock->deltaTime : 0.0f;
  // Steps faster than frames are merged. From 0 to 1000 by 1 in 0.5 s is 0.0005 s a step; at a
  // 0.02 s frame the step becomes 40, and 25 frames finish the count.
  if (timePerStep < frame) {
    timePerStep = frame;
    step = std::max<int32_t>(1, int32_t(frame * float(span) / duration));
  }
  const bool everyFrame = timePerStep <= frame;
  while (number < to) {
    number = std::min<int64_t>(number + step, to);
    // The label may have been destroyed during the wait, so it is tested again before each write.
    if (!text) co_return;
    ShowNumber(*text, int32_t(number));
    if (everyFrame) {
      co_await NextFrame();
    } else {
      co_await Wait(timePerStep);
    }
  }
}

}  // namespace kf
