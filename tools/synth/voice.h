#pragma once
// Cartoon voices for grunts, cries and laughs: a buzzy source with a little breath, sent through
// three vowel formants while its pitch bends. They read as "someone got hit", never as words.

#include <cstdint>

#include "dsp.h"

namespace kf::synth {

/// The first three formant frequencies of a vowel, in Hz, for an adult male voice.
struct Vowel {
  double f1;
  double f2;
  double f3;
};

inline constexpr Vowel kVowelA{800.0, 1200.0, 2500.0};   // "ah"
inline constexpr Vowel kVowelO{500.0, 850.0, 2450.0};    // "oh"
inline constexpr Vowel kVowelU{330.0, 750.0, 2350.0};    // "oo"
inline constexpr Vowel kVowelE{480.0, 1750.0, 2500.0};   // "eh"
inline constexpr Vowel kVowelI{300.0, 2150.0, 2900.0};   // "ee"
inline constexpr Vowel kVowelUh{620.0, 1150.0, 2400.0};  // "uh"

/// One vocal gesture. The pitch rises from `startHz` to `peakHz` over the first `peakAt` of
/// the cry (a fraction of its length), then falls to `endHz`; the vowel glides `from` -> `to`.
struct Cry {
  double held = 0.3;
  Adsr envelope{0.008, 0.08, 0.8, 0.12};
  double startHz = 160.0;
  double peakHz = 200.0;
  double endHz = 110.0;
  double peakAt = 0.2;
  Vowel from = kVowelA;
  Vowel to = kVowelA;
  double formantScale = 1.0;  ///< 1.15-1.25 for female or small voices
  double breath = 0.15;       ///< share of noise in the source, 0-1
  double rasp = 0.0;          ///< random pitch wobble in semitones: strain and roughness
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  float gain = 1.0f;
  std::uint32_t seed = 1;
};

/// Adds `cry` into `out` starting `at` seconds in; lasts held + envelope.release.
void AddCry(Samples& out, double at, const Cry& cry);

}  // namespace kf::synth
