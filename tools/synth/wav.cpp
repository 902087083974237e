/*
 * Builds the WAV in memory purely by appending, so the order of calls in EncodeWav is the byte
 * layout: a 44-byte header, then the samples.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace kf::synth {

namespace {

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// RIFF is little-endian whatever the machine is.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  // Lowest byte goes first: 0x1234 with bytes = 2 appends 0x34, then 0x12.
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Samples& samples) {
  constexpr std::uint32_t kChannels = 1;
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);

  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutText(out, "RIFF");
  // Excludes the tag and this field, 8 bytes, hence 36 and not 44.
  PutLittleEndian(out, 36 + dataBytes, 4);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  // Length of the six fields up to "data": 2+2+4+4+2+2.
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * kChannels * kBytesPerSample, 4);
  PutLittleEndian(out, kChannels * kBytesPerSample, 2);
  PutLittleEndian(out, 8 * kBytesPerSample, 2);
  PutText(out, "data");
  PutLittleEndian(out, dataBytes, 4);
  for (const float s : samples) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps 1.0 within int16_t; -1.0 becomes -32767, and 0.5 gives 16383.5, which
    // lround takes to 16384.
    const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace kf::synth
