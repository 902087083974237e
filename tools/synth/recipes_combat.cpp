/*
 * Layers weapon hits, blows, explosions, falls and fight scenes out of timed gestures. A recipe
 * mixes whooshes, thumps, crunches, rings and tones into one buffer at times in seconds and
 * returns it; layers given the same time fuse into a single hit. Saturate, where it is used, runs
 * last so that it works on the whole mix. HeroAttack takes its numbers from a table, while
 * SearchBeam computes its hum sample by sample and FootSteps folds its tail back to make a loop.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "gestures.h"
#include "recipes.h"
#include "sequencer.h"
#include "song.h"
#include "voice.h"

namespace kf::synth::recipes {

namespace {

// What sets one weapon apart: the swing before the blow, the body of the blow, any ring of
// metal or wood, the crack on contact, and for the magic staff a zap.
struct WeaponStyle {
  // In seconds. HeroAttack derives both the length of the whoosh (1.6 times this) and the moment
  // of the blow (0.8 times this, capped) from it.
  double swing;
  double swingFromHz;
  double swingToHz;
  double thumpHz;
  float thump;
  double ringHz;
  // Zero means no ring at all: HeroAttack then skips the Clang, and ringHz and ringSeconds go
  // unused.
  float ring;
  double ringSeconds;
  double crackHz;
  float crack;
  // Zero means no zap. Otherwise the zap slides from twice this frequency down to half of it.
  double zapHz;
};

// Row order is the weapon number less one, so moving a row changes which weapon makes which sound.
// A new row also needs the array size and the upper limit of the clamp in HeroAttack raised.
constexpr std::array<WeaponStyle, 10> kWeapons{{
    {0.070, 1200.0, 4000.0, 110.0, 0.5f, 2400.0, 0.35f, 0.25, 2500.0, 0.4f, 0.0},  // sword
    {0.090, 900.0, 3000.0, 90.0, 0.7f, 1700.0, 0.35f, 0.40, 1800.0, 0.5f, 0.0},    // broadsword
    {0.080, 700.0, 2200.0, 120.0, 0.8f, 900.0, 0.15f, 0.15, 1200.0, 0.8f, 0.0},    // axe
    {0.090, 400.0, 1500.0, 70.0, 1.0f, 0.0, 0.0f, 0.0, 900.0, 0.9f, 0.0},          // hammer
    {0.045, 2500.0, 6000.0, 160.0, 0.3f, 3400.0, 0.3f, 0.12, 4000.0, 0.5f, 0.0},   // dagger
    {0.060, 1800.0, 900.0, 140.0, 0.5f, 1200.0, 0.1f, 0.10, 2200.0, 0.6f, 0.0},    // spear
    {0.080, 500.0, 1600.0, 95.0, 0.9f, 520.0, 0.25f, 0.08, 800.0, 0.6f, 0.0},      // club
    {0.060, 1500.0, 3500.0, 100.0, 0.4f, 0.0, 0.0f, 0.0, 3000.0, 0.3f, 900.0},     // staff
    {0.090, 1000.0, 2800.0, 100.0, 0.4f, 1400.0, 0.3f, 0.35, 2000.0, 0.5f, 0.0},   // scythe
    {0.090, 600.0, 2000.0, 65.0, 1.0f, 1100.0, 0.4f, 0.50, 1400.0, 0.8f, 0.0},     // greatsword
}};

// Blows land this soon so they feel tied to the hit, not late after it.
constexpr double kLatestImpact = 0.06;

// The low body and the bright crack start at the same instant so the ear hears one blow. The thump
// lasts 0.18 s and outlives the 0.07 s crack.
void Impact(Samples& out, double at, double thumpHz, float thump, double crackHz, float crack,
            std::uint32_t seed) {
  Thump(out, at, thumpHz, 0.18, thump);
  Crunch(out, at, crackHz, 0.07, crack, seed);
}

}  // namespace

Samples HeroAttack(int weapon) {
  // Numbers outside 1-10 borrow the nearest end of the table: 0 sounds like the first weapon, 12
  // like the tenth.
  const WeaponStyle& style = kWeapons[static_cast<std::size_t>(std::clamp(weapon, 1, 10) - 1)];
  // Weapons sit 17 apart, which leaves room for the blow's seed + 1 without meeting a neighbour's:
  // weapon 1 uses 1017 and 1018, weapon 2 starts at 1034.
  const auto seed = static_cast<std::uint32_t>(1000 + 17 * weapon);
  Samples out;
  Whoosh(out, 0.0, style.swing * 1.6, style.swingFromHz, style.swingToHz, 0.7f, seed, 0.2);
  // A swing of 0.045 s lands its blow at 0.036 s, but one of 0.090 s would land at 0.072 s and is
  // pulled back to 0.06 s. The whoosh peaks at 0.32 of the swing, so its loudest moment still
  // comes before the blow.
  const double hit = std::min(style.swing * 0.8, kLatestImpact);
  Impact(out, hit, style.thumpHz, style.thump, style.crackHz, style.crack, seed + 1);
  if (style.ring > 0.0f) Clang(out, hit, style.ringHz, style.ringSeconds, style.ring);
  if (style.zapHz > 0.0) {
    // For the table's 900 Hz this slides from 1800 to 450 Hz, starting with the blow and not with
    // the swing.
    AddTone(out, hit, {.wave = Wave::Square, .hz = style.zapHz * 2.0, .endHz = style.zapHz * 0.5,
                       .held = 0.08, .envelope = {0.001, 0.05, 0.5, 0.1}, .vibratoHz = 40.0,
                       .vibratoCents = 120.0, .filter = {FilterKind::LowPass, 4000.0, 0.0, 0.7},
                       .gain = 0.25f});
  }
  return out;
}

Samples SlashDown() {
  Samples out;
  // The centre sweeps downwards and is loudest at 0.078 s, so the swing is already fading when the
  // blow lands at 0.16 s.
  Whoosh(out, 0.0, 0.26, 3000.0, 600.0, 0.8f, 71, 0.3);
  Thump(out, 0.16, 85.0, 0.2, 0.45f);
  Crunch(out, 0.16, 1500.0, 0.06, 0.35f, 73);
  return out;
}

Samples Slash() {
  Samples out;
  // The loudest point is 0.45 of 0.2 s, which is 0.09 s: exactly where the ring and the crack
  // below begin. Change these times together.
  Whoosh(out, 0.0, 0.2, 1500.0, 5000.0, 0.8f, 79, 0.45);
  Clang(out, 0.09, 2600.0, 0.3, 0.3f);
  Crunch(out, 0.09, 3500.0, 0.04, 0.3f, 83);
  return out;
}

Samples BeHit() {
  Samples out;
  Thump(out, 0.0, 90.0, 0.2, 0.9f);
  Crunch(out, 0.0, 1300.0, 0.07, 0.6f, 89);
  Crunch(out, 0.0, 3000.0, 0.03, 0.3f, 97);
  // The short grunt starts 20 ms after the blow, so it sounds like a reaction to it.
  AddCry(out, 0.02, {.held = 0.1, .envelope = {0.01, 0.05, 0.7, 0.08}, .startHz = 170.0,
                     .peakHz = 185.0, .endHz = 120.0, .from = kVowelUh, .to = kVowelU,
                     .breath = 0.3, .gain = 0.5f, .seed = 101});
  return out;
}

Samples TapBattleHit() {
  Samples out;
  Thump(out, 0.0, 120.0, 0.15, 0.8f);
  Crunch(out, 0.0, 3000.0, 0.04, 0.6f, 103);
  Clang(out, 0.0, 1900.0, 0.15, 0.15f);
  return out;
}

Samples Boom() {
  Samples out;
  Crunch(out, 0.0, 2000.0, 0.08, 0.6f, 107);
  Thump(out, 0.0, 48.0, 0.6, 1.0f);
  Rumble(out, 0.0, 1.1, 900.0, 90.0, 1.4f, 109);
  Debris(out, 0.08, 0.6, 12, 900.0, 3000.0, 0.35f, 113);
  // The gains above add up to well over 1.0 (the thump has 1.0 and the rumble 1.4), so the layers
  // have to be summed before this step, not shaped one by one.
  Saturate(out, 2.0f);
  return out;
}

Samples FlaxSnap() {
  Samples out;
  Debris(out, 0.0, 0.3, 14, 2500.0, 5000.0, 0.6f, 127);
  AddTone(out, 0.0, {.wave = Wave::Triangle, .hz = 320.0, .endHz = 140.0, .held = 0.05,
                     .envelope = {0.001, 0.04, 0.3, 0.15}, .gain = 0.4f});
  Thump(out, 0.03, 130.0, 0.12, 0.35f);
  return out;
}

Samples PillarCrumble() {
  Samples out;
  Thump(out, 0.0, 70.0, 0.35, 0.9f);
  Crunch(out, 0.0, 800.0, 0.12, 0.7f, 131);
  Debris(out, 0.05, 0.8, 16, 600.0, 2500.0, 0.55f, 137);
  Rumble(out, 0.0, 0.7, 500.0, 120.0, 0.6f, 139);
  return out;
}

Samples TreasureOpen() {
  Samples out;
  AddTone(out, 0.0, {.wave = Wave::Saw, .hz = 90.0, .endHz = 140.0, .held = 0.2,
                     .envelope = {0.004, 0.05, 0.8, 0.05}, .vibratoHz = 13.0,
                     .vibratoCents = 60.0, .filter = {FilterKind::BandPass, 900.0, 0.0, 4.0},
                     .gain = 0.8f});
  // The lid's knock comes at 0.24 s, once the creak's 0.2 s hold is over and before the first
  // chime at 0.3 s.
  Thump(out, 0.24, 140.0, 0.12, 0.5f);
  double at = 0.3;
  for (const char* note : {"C6", "E6", "G6", "C7"}) {
    Ping(out, at, NoteHz(note), 0.5, 0.4f);
    at += 0.06;
  }
  Sparkle(out, 0.35, 0.6, 10, 0.2f, 149);
  return out;
}

Samples Laser() {
  Samples out;
  AddTone(out, 0.0, {.wave = Wave::Square, .hz = 1800.0, .endHz = 250.0, .glide = 0.25,
                     .held = 0.2, .envelope = {0.002, 0.05, 0.7, 0.08}, .vibratoHz = 30.0,
                     .vibratoCents = 80.0, .filter = {FilterKind::LowPass, 5000.0, 1500.0, 0.9},
                     .gain = 0.5f});
  // It shares the glide, hold and envelope of the tone above, so the two fall together.
  AddTone(out, 0.0, {.hz = 1200.0, .endHz = 200.0, .glide = 0.25, .held = 0.2,
                     .envelope = {0.002, 0.05, 0.7, 0.08}, .gain = 0.4f});
  return out;
}

Samples Gunshot() {
  Samples out;
  AddTone(out, 0.0, {.wave = Wave::Noise, .held = 0.005, .envelope = {0.0005, 0.02, 0.3, 0.05},
                     .filter = {FilterKind::HighPass, 1500.0, 0.0, 0.7}, .gain = 1.0f,
                     .seed = 151});
  AddTone(out, 0.0, {.hz = 120.0, .endHz = 50.0, .glide = 0.06, .held = 0.03,
                     .envelope = {0.0005, 0.03, 0.6, 0.08}, .gain = 0.8f});
  Rumble(out, 0.0, 0.3, 1500.0, 300.0, 0.5f, 157);
  // A q of 3.0 in place of the default 0.8 narrows the band, which makes this a small separate
  // click after the shot.
  Crunch(out, 0.06, 4500.0, 0.015, 0.15f, 163, 3.0);
  Saturate(out, 2.5f);
  return out;
}

// The pitch, the filter centre and the level all move during the clip, so this one is computed per
// sample instead of being built from gestures.
Samples SearchBeam() {
  constexpr double kSeconds = 1.6;
  const std::size_t frames = ToFrames(kSeconds);
  Samples out(frames, 0.0f);
  Oscillator low(Wave::Saw);
  Oscillator beat(Wave::Saw, 0.5);
  StateVariableFilter sweep;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Climbs a quarter of an octave over the clip, from 110 to about 131 Hz.
    const double hz = 110.0 * std::pow(2.0, t / kSeconds * 0.25);
    // The second saw runs 0.6% sharp, so the pair beats slowly, at about 0.66 Hz when the pitch is
    // 110 Hz.
    const double source = 0.5 * (low.Next(hz) + beat.Next(hz * 1.006));
    // The centre swings between 300 and 1500 Hz, one and a half times a second.
    const double centre = 900.0 + 600.0 * std::sin(2.0 * std::numbers::pi * 1.5 * t);
    // The smallest of the three wins: a 10 ms rise, full level, then a 250 ms fall. Without the
    // ramps the hum would start and stop with a click.
    const double level = std::min({t / 0.01, 1.0, (kSeconds - t) / 0.25});
    out[i] = static_cast<float>(level * sweep.Process(static_cast<float>(source),
                                                      FilterKind::BandPass, centre, 5.0));
  }
  // Gives pings at 0, 0.5 and 1.0 s; the bound at 1.3 s keeps another from starting near the end,
  // where the hum is fading.
  for (double at = 0.0; at < kSeconds - 0.3; at += 0.5) Ping(out, at, 1400.0, 0.2, 0.12f);
  return out;
}

Samples MeteorCast() {
  Samples out;
  // Swells to its loudest at 0.42 s, just before the rising tone's hold ends at 0.45 s.
  Whoosh(out, 0.0, 0.6, 400.0, 3000.0, 0.8f, 167, 0.7);
  AddTone(out, 0.0, {.hz = 300.0, .endHz = 1200.0, .held = 0.45,
                     .envelope = {0.004, 0.1, 0.7, 0.2}, .vibratoHz = 9.0, .vibratoCents = 30.0,
                     .gain = 0.2f});
  Debris(out, 0.05, 0.5, 14, 3000.0, 6000.0, 0.2f, 173);
  return out;
}

Samples MeteorImpact() {
  Samples out;
  Crunch(out, 0.0, 2500.0, 0.1, 0.7f, 179);
  Thump(out, 0.0, 42.0, 0.8, 1.0f);
  Rumble(out, 0.0, 1.6, 1200.0, 70.0, 1.5f, 181);
  Debris(out, 0.1, 1.0, 20, 700.0, 3500.0, 0.35f, 191);
  AddTone(out, 0.0, {.wave = Wave::Noise, .held = 0.02, .envelope = {0.001, 0.2, 0.3, 0.9},
                     .filter = {FilterKind::HighPass, 5000.0, 0.0, 0.7}, .gain = 0.2f,
                     .seed = 193});
  Saturate(out, 2.0f);
  return out;
}

Samples Fall() {
  Samples out;
  AddTone(out, 0.0, {.hz = 1600.0, .endHz = 350.0, .held = 1.2,
                     .envelope = {0.004, 0.1, 0.9, 0.3}, .vibratoHz = 6.0, .vibratoCents = 15.0,
                     .gain = 0.5f});
  Whoosh(out, 0.0, 1.5, 600.0, 1000.0, 0.3f, 197, 0.5);
  return out;
}

Samples FallLanding() {
  Samples out;
  Thump(out, 0.0, 65.0, 0.4, 1.0f);
  Crunch(out, 0.0, 400.0, 0.15, 0.6f, 199);
  Debris(out, 0.03, 0.35, 8, 500.0, 1800.0, 0.3f, 211);
  Rumble(out, 0.0, 0.45, 600.0, 150.0, 0.5f, 223);
  return out;
}

// A scrape made of many tiny crunches: one starts every 12 ms and lasts 35 ms, so about three
// overlap and the gaps are not heard.
Samples FallSlide() {
  Samples out;
  Noise pick(227);
  constexpr double kSeconds = 0.6;
  for (double at = 0.0; at < kSeconds; at += 0.012) {
    const double u = at / kSeconds;
    // Halves from 1300 to 650 Hz along the slide, with random scatter so the grains do not form a
    // steady tone. The draw for pitch comes before the one for level; swapping them changes the
    // sound.
    const double hz = 1300.0 * std::pow(0.5, u) * pick.Uniform(0.8, 1.25);
    // The first factor stays at 1.0 until u reaches 0.875, about 0.525 s in, then falls in a
    // straight line towards zero.
    const float level = static_cast<float>(std::min(1.0, 8.0 * (1.0 - u)) * pick.Uniform(0.5, 1.0));
    // The start time in milliseconds goes into the seed, so neighbouring grains use different
    // noise and do not buzz.
    Crunch(out, at, hz, 0.035, 0.4f * level, 229 + static_cast<std::uint32_t>(at * 1000.0), 1.5);
  }
  return out;
}

Samples Jump() {
  Samples out;
  Whoosh(out, 0.0, 0.2, 800.0, 2500.0, 0.5f, 233, 0.3);
  AddTone(out, 0.0, {.wave = Wave::Triangle, .hz = 250.0, .endHz = 700.0, .glide = 0.15,
                     .held = 0.12, .envelope = {0.002, 0.05, 0.7, 0.12}, .vibratoHz = 15.0,
                     .vibratoCents = 40.0, .gain = 0.5f});
  return out;
}

Samples FootSteps() {
  constexpr double kStep = 0.3;
  // An even count, so left and right still alternate when the clip starts over.
  constexpr int kSteps = 4;
  Samples out;
  for (int i = 0; i < kSteps; ++i) {
    const double at = i * kStep;
    const bool left = i % 2 == 0;
    Thump(out, at, left ? 100.0 : 112.0, 0.12, 0.8f);
    Crunch(out, at, left ? 700.0 : 820.0, 0.06, 0.5f, 239 + static_cast<std::uint32_t>(i));
  }
  const std::size_t frames = ToFrames(kStep * kSteps);
  // Whatever rings past 1.2 s is added to the start, where the next pass would be playing over it.
  // Cutting it off instead would leave a break at the loop point.
  for (std::size_t i = frames; i < out.size(); ++i) out[i % frames] += out[i];
  out.resize(frames);
  return out;
}

Samples ArenaBattle() {
  Samples out;
  Clang(out, 0.0, 2200.0, 0.35, 0.5f);
  Impact(out, 0.0, 110.0, 0.6f, 2500.0, 0.4f, 241);
  // Ends at 0.35 s, as the second blow lands; the later whoosh likewise runs from 0.68 s into the
  // blow at 0.8 s.
  Whoosh(out, 0.2, 0.15, 1200.0, 3500.0, 0.4f, 251);
  Clang(out, 0.35, 1800.0, 0.3, 0.45f);
  Impact(out, 0.35, 95.0, 0.5f, 1800.0, 0.4f, 257);
  Impact(out, 0.6, 80.0, 0.7f, 1200.0, 0.5f, 263);
  Whoosh(out, 0.68, 0.12, 1500.0, 4000.0, 0.4f, 269);
  Clang(out, 0.8, 2600.0, 0.4, 0.5f);
  Impact(out, 0.8, 120.0, 0.5f, 2800.0, 0.4f, 271);
  return out;
}

Samples BattleSound() {
  Samples out;
  for (const double at : {0.0, 0.22}) {
    Thump(out, at, 75.0, 0.35, 1.0f);
    Crunch(out, at, 600.0, 0.1, 0.4f, 277);
  }
  // A root, fifth and octave with no third, timed to the second drum hit.
  for (const char* note : {"C3", "G3", "C4"}) {
    instruments::Brass(out, 0.22, NoteHz(note), 0.45, 0.9f);
  }
  Clang(out, 0.22, 2000.0, 0.5, 0.25f);
  return out;
}

Samples CutSceneBattle() {
  Samples out;
  Noise pick(281);
  double at = 0.0;
  for (int blow = 0; blow < 7; ++blow) {
    const auto seed = 283 + static_cast<std::uint32_t>(blow) * 13u;
    Impact(out, at, pick.Uniform(80.0, 130.0), 0.6f, pick.Uniform(1200.0, 3000.0), 0.45f, seed);
    if (blow % 2 == 0) Clang(out, at, pick.Uniform(1600.0, 2800.0), 0.3, 0.4f);
    Whoosh(out, at + 0.08, 0.12, 1000.0, pick.Uniform(2500.0, 4500.0), 0.35f, seed + 1);
    // Uneven gaps keep the blows from falling into a beat. The last of the seven starts between
    // 0.96 and 1.56 s.
    at += pick.Uniform(0.16, 0.26);
  }
  return out;
}

Samples BossAppear() {
  Samples out;
  Thump(out, 0.0, 55.0, 0.35, 1.0f);
  Crunch(out, 0.0, 300.0, 0.1, 0.5f, 293);
  Thump(out, 0.22, 50.0, 0.3, 0.7f);
  // The drone starts with the first thump and carries on under the second, joining the two.
  for (const char* note : {"C2", "G2", "C3"}) {
    AddTone(out, 0.0, {.wave = Wave::Saw, .hz = NoteHz(note), .held = 0.45,
                       .envelope = {0.02, 0.2, 0.7, 0.45}, .unison = 2, .detuneCents = 12.0,
                       .filter = {FilterKind::LowPass, 300.0, 1200.0, 1.0}, .gain = 0.35f});
  }
  Rumble(out, 0.0, 0.9, 400.0, 100.0, 0.4f, 307);
  return out;
}

}  // namespace kf::synth::recipes
