/*
 * Resamples interleaved 16-bit audio to change its pitch, walking the input in strides of `pitch`
 * frames and blending the two nearest frames for each channel.
 */
#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>

namespace kf {

std::vector<int16_t> ResampleForPitch(std::span<const int16_t> samples, int channels, float pitch) {
  // Written as !(pitch > 0) so that NaN is caught too.
  if (channels <= 0 || !(pitch > 0.0f) || pitch == 1.0f) return {samples.begin(), samples.end()};
  const size_t frames = samples.size() / size_t(channels);
  if (frames == 0) return {};
  // 1000 frames at pitch 1.5 give 666; output frame 3 reads position 4.5, halfway between frames 4
  // and 5. At least one frame is kept.
  const size_t outFrames = std::max<size_t>(1, size_t(std::floor(double(frames) / double(pitch))));
  std::vector<int16_t> out(outFrames * size_t(channels));
  for (size_t i = 0; i < outFrames; ++i) {
    const double position = double(i) * double(pitch);
    const size_t first = std::min(size_t(position), frames - 1);
    // The last frame is paired with itself, so nothing is read past the end.
    const size_t second = std::min(first + 1, frames - 1);
    const double t = position - double(first);
    for (size_t c = 0; c < size_t(channels); ++c) {
      const double a = samples[first * size_t(channels) + c];
      const double b = samples[second * size_t(channels) + c];
      out[i * size_t(channels) + c] = int16_t(std::lround(a + (b - a) * t));
    }
  }
  return out;
}

}  // namespace kf
