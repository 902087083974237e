#pragma once
// Pitch by resampling: a clip played at pitch p is the same sound read p times as fast, so it
// is both higher and shorter (as a tape played faster). Linear interpolation between frames is
// plenty for short effects.

#include <cstdint>
#include <span>
#include <vector>

namespace kf {

/// `samples` holds interleaved frames of `channels` samples; returns about frames / `pitch`
/// frames. A pitch of 1 (or one that is not positive) returns the samples unchanged.
std::vector<int16_t> ResampleForPitch(std::span<const int16_t> samples, int channels, float pitch);

}  // namespace kf
