/*
 * Builds voice clips by adding synthesised cries, some with thumps, crunches or a rumble, into a
 * new sample buffer that goes back to the caller. Each recipe places its layers by start time in
 * seconds, so layers that overlap in time sound together. The laughs repeat one short syllable in
 * a loop while the base pitch steps down. Seeds are fixed numbers, which keeps a clip's noise
 * repeatable, and they differ between the layers of a clip so that breath and wobble do not match.
 */
#include <algorithm>
#include <array>

#include "gestures.h"
#include "recipes.h"
#include "voice.h"

namespace kf::synth::recipes {

namespace {

// The four death cries differ in vowel, length and pitch shape, so a row of falling enemies
// never sounds like one voice repeated: a long "argh", a short "oof", a wobbly "waah" and a
// strangled "ugh" that breaks off.
const std::array<Cry, 4> kDeathCries{{
    {.held = 0.42, .startHz = 190.0, .peakHz = 235.0, .endHz = 105.0, .peakAt = 0.15,
     .from = kVowelA, .to = kVowelO, .breath = 0.12, .rasp = 0.35, .seed = 401},
    {.held = 0.16, .envelope = {0.006, 0.05, 0.8, 0.1}, .startHz = 150.0, .peakHz = 172.0,
     .endHz = 100.0, .peakAt = 0.2, .from = kVowelU, .to = kVowelUh, .breath = 0.28,
     .seed = 409},
    {.held = 0.5, .envelope = {0.01, 0.1, 0.85, 0.15}, .startHz = 165.0, .peakHz = 265.0,
     .endHz = 135.0, .peakAt = 0.4, .from = kVowelO, .to = kVowelA, .breath = 0.1,
     .vibratoHz = 6.5, .vibratoCents = 45.0, .seed = 419},
    {.held = 0.3, .envelope = {0.006, 0.06, 0.8, 0.06}, .startHz = 140.0, .peakHz = 175.0,
     .endHz = 85.0, .peakAt = 0.3, .from = kVowelUh, .to = kVowelE, .breath = 0.2,
     .rasp = 0.6, .seed = 421},
}};

// One laugh syllable: a breathy "h" sliding into the vowel, falling a little in pitch.
void Laugh(Samples& out, double at, double hz, double held, Vowel vowel, double formantScale,
           std::uint32_t seed) {
  // The start and end vowels are the same, so the formants stay put and only the pitch moves: at
  // 420 Hz it goes from 441 up to 453.6, then down to 378. A syllable lasts held plus the 0.05 s
  // release, which callers need to count when spacing them.
  AddCry(out, at, {.held = held, .envelope = {0.012, 0.04, 0.75, 0.05}, .startHz = hz * 1.05,
                   .peakHz = hz * 1.08, .endHz = hz * 0.9, .peakAt = 0.15, .from = vowel,
                   .to = vowel, .formantScale = formantScale, .breath = 0.35, .rasp = 0.2,
                   .seed = seed});
}

}  // namespace

// Numbers outside 1 to 4 are clamped rather than rejected: 0 gives the first cry and 9 the fourth.
Samples DeathCry(int which) {
  Samples out;
  AddCry(out, 0.0, kDeathCries[static_cast<std::size_t>(std::clamp(which, 1, 4) - 1)]);
  if (which == 4) {
    // This quieter cry lasts 0.12 s against 0.36 s for the main one, so it thickens only the
    // onset.
    AddCry(out, 0.0, {.held = 0.08, .envelope = {0.004, 0.03, 0.8, 0.04}, .startHz = 160.0,
                      .peakHz = 170.0, .endHz = 150.0, .from = kVowelUh, .to = kVowelUh,
                      .breath = 0.3, .gain = 0.6f, .seed = 431});
  }
  return out;
}

Samples FemaleCry() {
  Samples out;
  AddCry(out, 0.0, {.held = 0.34, .envelope = {0.006, 0.08, 0.8, 0.14}, .startHz = 340.0,
                    .peakHz = 430.0, .endHz = 250.0, .peakAt = 0.2, .from = kVowelA,
                    .to = kVowelE, .formantScale = 1.2, .breath = 0.2, .rasp = 0.15,
                    .seed = 433});
  return out;
}

Samples BossGirlHit() {
  Samples out;
  Thump(out, 0.0, 100.0, 0.15, 0.6f);
  Crunch(out, 0.0, 2500.0, 0.05, 0.4f, 439);
  // The voice enters 10 ms after the impact, so the blow is heard first.
  AddCry(out, 0.01, {.held = 0.22, .envelope = {0.005, 0.05, 0.8, 0.1}, .startHz = 380.0,
                     .peakHz = 500.0, .endHz = 300.0, .peakAt = 0.25, .from = kVowelI,
                     .to = kVowelA, .formantScale = 1.22, .breath = 0.18, .rasp = 0.2,
                     .gain = 1.2f, .seed = 443});
  return out;
}

Samples FallGetUp() {
  Samples out;
  Crunch(out, 0.0, 2400.0, 0.08, 0.25f, 449, 1.2);
  Crunch(out, 0.1, 2900.0, 0.07, 0.2f, 457, 1.2);
  // With the peak at 0.7 of a 0.24 s cry, the pitch climbs for about 0.17 s and barely drops
  // afterwards, which sounds like effort rather than pain.
  AddCry(out, 0.12, {.held = 0.16, .envelope = {0.01, 0.05, 0.8, 0.08}, .startHz = 140.0,
                     .peakHz = 195.0, .endHz = 185.0, .peakAt = 0.7, .from = kVowelU,
                     .to = kVowelUh, .breath = 0.3, .seed = 461});
  return out;
}

Samples WitchLaugh() {
  Samples out;
  double hz = 420.0;
  for (int i = 0; i < 6; ++i) {
    // Each syllable lasts 0.07 + 0.05 = 0.12 s, the same as the spacing, so they follow without a
    // gap.
    Laugh(out, 0.12 * i, hz, 0.07, i % 2 == 0 ? kVowelI : kVowelE, 1.18,
          463 + static_cast<std::uint32_t>(i));
    hz *= 0.96;
  }
  return out;
}

Samples VillainLaugh() {
  Samples out;
  AddCry(out, 0.0, {.held = 0.28, .envelope = {0.01, 0.06, 0.85, 0.08}, .startHz = 110.0,
                    .peakHz = 130.0, .endHz = 118.0, .peakAt = 0.6, .from = kVowelU,
                    .to = kVowelA, .formantScale = 0.9, .breath = 0.2, .rasp = 0.25,
                    .seed = 467});
  double hz = 125.0;
  for (int i = 0; i < 4; ++i) {
    // The opening cry ends at 0.36 s, before the first syllable at 0.4 s. Syllables of 0.17 s
    // every 0.19 s leave short pauses.
    Laugh(out, 0.4 + 0.19 * i, hz, 0.12, kVowelA, 0.9, 479 + static_cast<std::uint32_t>(i));
    hz *= 0.94;
  }
  return out;
}

Samples BossDeath() {
  Samples out;
  Thump(out, 0.0, 60.0, 0.5, 0.6f);
  AddCry(out, 0.0, {.held = 0.85, .envelope = {0.01, 0.15, 0.85, 0.3}, .startHz = 120.0,
                    .peakHz = 145.0, .endHz = 58.0, .peakAt = 0.15, .from = kVowelA,
                    .to = kVowelU, .formantScale = 0.85, .breath = 0.15, .rasp = 0.6,
                    .gain = 1.3f, .seed = 487});
  Rumble(out, 0.15, 0.9, 400.0, 80.0, 0.4f, 491);
  return out;
}

}  // namespace kf::synth::recipes
