/*
 * Synthesises a cry sample by sample: a pitch curve with wobble and vibrato drives a saw wave,
 * noise is blended in, and three parallel band-pass filters shape the result into a vowel. The
 * envelope and gain come last, and the result is added to what the buffer already holds.
 */
#include "voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace kf::synth {

namespace {

double PitchAt(const Cry& cry, double u) {
  // Keeping the peak off both ends avoids a division by zero in either branch.
  const double peakAt = std::clamp(cry.peakAt, 1e-3, 1.0 - 1e-3);
  // Interpolating by ratio makes the glide even in semitones, so the frequencies must be positive.
  if (u < peakAt) return cry.startHz * std::pow(cry.peakHz / cry.startHz, u / peakAt);
  const double v = std::min((u - peakAt) / (1.0 - peakAt), 1.0);
  return cry.peakHz * std::pow(cry.endHz / cry.peakHz, v);
}

double Lerp(double a, double b, double u) { return a + (b - a) * u; }

}  // namespace

void AddCry(Samples& out, double at, const Cry& cry) {
  const double length = cry.held + cry.envelope.release;
  const std::size_t start = ToFrames(at);
  const std::size_t frames = ToFrames(length);
  // The buffer only grows, so longer sounds already in it are kept.
  out.resize(std::max(out.size(), start + frames), 0.0f);

  Oscillator buzz(Wave::Saw);
  Noise breath(cry.seed);
  // A second seed keeps pitch wobble independent of breath noise.
  Noise wobble(cry.seed * 31u + 5u);
  OnePoleLowPass smoothWobble;
  OnePoleLowPass soften;
  std::array<StateVariableFilter, 3> formants;
  constexpr std::array<double, 3> kBandwidth{90.0, 110.0, 160.0};
  constexpr std::array<double, 3> kLevel{1.0, 0.55, 0.25};

  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double u = t / length;
    double hz = PitchAt(cry, u);
    const double strain = smoothWobble.Process(wobble.Next(), 25.0) * 4.0 * cry.rasp;
    const double vibrato =
        cry.vibratoCents / 100.0 * std::sin(2.0 * std::numbers::pi * cry.vibratoHz * t);
    // Both offsets are in semitones: 45 cents of vibrato is 0.45, at most about 2.6% in frequency.
    hz *= std::pow(2.0, (strain + vibrato) / 12.0);

    const double source = soften.Process(buzz.Next(hz), 3500.0) * (1.0 - cry.breath) +
                          breath.Next() * cry.breath;
    const std::array<double, 3> centres{Lerp(cry.from.f1, cry.to.f1, u),
                                        Lerp(cry.from.f2, cry.to.f2, u),
                                        Lerp(cry.from.f3, cry.to.f3, u)};
    double voiced = 0.0;
    for (std::size_t f = 0; f < formants.size(); ++f) {
      const double centre = centres[f] * cry.formantScale;
      // Centre over bandwidth is the filter's Q: 800 / 90 is about 8.9.
      voiced += kLevel[f] * formants[f].Process(static_cast<float>(source), FilterKind::BandPass,
                                                 centre, centre / kBandwidth[f]);
    }
    const double level = EnvelopeLevel(cry.envelope, t, cry.held);
    out[start + i] += static_cast<float>(voiced * level * cry.gain);
  }
}

}  // namespace kf::synth
