/*
 * Builds short sound gestures out of AddTone calls with fixed envelope shapes. Each one adds into
 * the caller's buffer from a given time, so gestures can be layered in any order. Sparkle and
 * Debris scatter many Pings or Crunches, with a seeded generator choosing their times, pitches and
 * levels.
 */
#include "gestures.h"

#include <array>
#include <cmath>

namespace kf::synth {

void Whoosh(Samples& out, double at, double seconds, double fromHz, double toHz, float gain,
            std::uint32_t seed, double peakAt) {
  // Attack and hold are the same length, so the level peaks just as the release begins. peakAt is
  // a fraction from 0 to 1: for 0.4 s and 0.25 it rises for 0.1 s and falls for 0.3 s.
  const double rise = seconds * peakAt;
  AddTone(out, at, {.wave = Wave::Noise, .held = rise,
                    .envelope = {rise, 0.0, 1.0, seconds - rise},
                    .filter = {FilterKind::BandPass, fromHz, toHz, 1.6}, .gain = gain,
                    .seed = seed});
}

void Thump(Samples& out, double at, double hz, double seconds, float gain) {
  // The pitch drops to hz within 30 ms, for example from 150 to 60, which gives the hit its punch.
  // Hold and release add up to seconds.
  AddTone(out, at, {.hz = hz * 2.5, .endHz = hz, .glide = 0.03, .held = seconds * 0.2,
                    .envelope = {0.001, seconds * 0.2, 0.6, seconds * 0.8}, .gain = gain});
}

void Clang(Samples& out, double at, double hz, double seconds, float gain) {
  // Ratios that are not whole numbers sound like metal rather than a musical note.
  constexpr std::array<double, 5> kRatio{1.0, 2.41, 3.86, 5.33, 6.97};
  constexpr std::array<float, 5> kLevel{0.5f, 0.35f, 0.25f, 0.15f, 0.1f};
  for (std::size_t i = 0; i < kRatio.size(); ++i) {
    // Higher partials die sooner: for 1 s the five ring about 1, 0.63, 0.45, 0.36 and 0.29 s.
    const double ring = seconds / (1.0 + 0.6 * static_cast<double>(i));
    AddTone(out, at, {.hz = hz * kRatio[i], .held = 0.002, .envelope = {0.0005, 0.0, 1.0, ring},
                      .vibratoHz = 7.0, .vibratoCents = 4.0, .gain = gain * kLevel[i]});
  }
}

void Crunch(Samples& out, double at, double hz, double seconds, float gain, std::uint32_t seed,
            double q) {
  AddTone(out, at, {.wave = Wave::Noise, .held = seconds * 0.15,
                    .envelope = {0.0005, seconds * 0.15, 0.5, seconds * 0.85},
                    .filter = {FilterKind::BandPass, hz, hz * 0.7, q}, .gain = gain,
                    .seed = seed});
}

void Ping(Samples& out, double at, double hz, double seconds, float gain) {
  AddTone(out, at, {.hz = hz, .held = 0.005, .envelope = {0.001, 0.0, 1.0, seconds},
                    .gain = gain});
  AddTone(out, at, {.hz = hz * 2.0, .held = 0.003, .envelope = {0.001, 0.0, 1.0, seconds * 0.5},
                    .gain = gain * 0.35f});
  // The ratio just off 3 makes this overtone drift slowly against the others.
  AddTone(out, at, {.hz = hz * 3.01, .held = 0.002, .envelope = {0.001, 0.0, 1.0, seconds * 0.25},
                    .gain = gain * 0.15f});
}

void Sparkle(Samples& out, double at, double seconds, int count, float gain, std::uint32_t seed) {
  constexpr std::array<int, 5> kPentatonic{0, 2, 4, 7, 9};
  Noise pick(seed);
  for (int i = 0; i < count; ++i) {
    // The random delay is at most half a slot, so the notes keep their order: ten over 1 s start
    // within 0.05 s of each tenth.
    const double when = at + seconds * static_cast<double>(i) / count +
                        pick.Uniform(0.0, seconds / (2.0 * count));
    // Truncating a value of at most 4.999 keeps the index within 0 to 4.
    const int degree = kPentatonic[static_cast<std::size_t>(pick.Uniform(0.0, 4.999))];
    const int octave = pick.Uniform(0.0, 1.0) < 0.5 ? 96 : 108;
    const auto level = static_cast<float>(pick.Uniform(0.5, 1.0));
    Ping(out, when, MidiToHz(octave + degree), 0.12, gain * level);
  }
}

void Rumble(Samples& out, double at, double seconds, double fromHz, double toHz, float gain,
            std::uint32_t seed) {
  // The release starts midway through the decay, from a level of about 0.65.
  AddTone(out, at, {.wave = Wave::Noise, .held = seconds * 0.1,
                    .envelope = {0.002, seconds * 0.2, 0.6, seconds * 0.9},
                    .filter = {FilterKind::LowPass, fromHz, toHz, 0.9}, .gain = gain,
                    .seed = seed});
}

void Debris(Samples& out, double at, double seconds, int count, double lowHz, double highHz,
            float gain, std::uint32_t seed) {
  Noise pick(seed);
  for (int i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / count;
    // Squaring u crowds the grains at the start: four of them begin near 0, 0.06, 0.25 and 0.56 of
    // the time.
    const double when = at + seconds * u * u + pick.Uniform(0.0, 0.02);
    const double hz = pick.Uniform(lowHz, highHz);
    const float fade = static_cast<float>((1.0 - u) * pick.Uniform(0.5, 1.0));
    // Separate seeds keep the grains from repeating the same noise.
    const std::uint32_t grainSeed = seed + 101u * static_cast<std::uint32_t>(i);
    Crunch(out, when, hz, pick.Uniform(0.02, 0.06), gain * fade, grainSeed, 2.0);
  }
}

}  // namespace kf::synth
