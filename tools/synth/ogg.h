#pragma once
// Ogg Vorbis encoding of mono clips, for the music and the long sounds: a tenth of their WAV size.

#include <cstdint>
#include <vector>

#include "dsp.h"

namespace kf::synth {

/// A complete Ogg Vorbis file of mono samples at kSampleRate, variable bit rate at `quality`
/// (-0.1 to 1). The same samples always give the same bytes.
std::vector<std::uint8_t> EncodeOggVorbis(const Samples& samples, float quality);

}  // namespace kf::synth
