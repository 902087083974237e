#pragma once
// 16-bit PCM WAV encoding of mono clips, the format the game's audio player loads.

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace kf::synth {

/// A complete RIFF/WAVE file: 16-bit mono PCM at kSampleRate. Samples are clamped to [-1, 1]
/// and rounded to the nearest step.
std::vector<std::uint8_t> EncodeWav(const Samples& samples);

}  // namespace kf::synth
