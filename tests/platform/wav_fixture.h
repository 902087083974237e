#pragma once
// Writes small PCM WAV files for the sound tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace kf::test {

/// A 16-bit PCM WAV of `seconds` holding a square wave, with a LIST chunk before the data as
/// many editors write one.
inline void WriteWav(const std::filesystem::path& path, int rate, int channels, float seconds) {
  const auto put32 = [](std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
  };
  const auto put16 = [](std::ofstream& out, uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
  };
  const uint32_t frames = uint32_t(float(rate) * seconds);
  const uint32_t dataBytes = frames * uint32_t(channels) * 2;
  const std::string list = "INFOISFT";
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  put32(out, 4 + 8 + 16 + 8 + uint32_t(list.size()) + 8 + dataBytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);
  put16(out, uint16_t(channels));
  put32(out, uint32_t(rate));
  put32(out, uint32_t(rate * channels * 2));
  put16(out, uint16_t(channels * 2));
  put16(out, 16);
  out.write("LIST", 4);
  put32(out, uint32_t(list.size()));
  out.write(list.data(), std::streamsize(list.size()));
  out.write("data", 4);
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) put16(out, uint16_t((i / 50) % 2 ? 8000 : -8000));
}

}  // namespace kf::test
