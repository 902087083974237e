/*
 * Generates and processes mono sample buffers for the synthesiser. AddTone is the centre: for each
 * frame it sums its Oscillators, passes the sum through one StateVariableFilter, multiplies by
 * EnvelopeLevel and adds the result to the output, while pitch and cutoff are refreshed by Glide
 * at a slower control rate. The remaining functions work on whole buffers, mostly in place.
 * Oscillators, filters and noise carry state from sample to sample, so each sound needs its own
 * instances, fed in time order.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kf::synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Pitch and filter sweeps move every 16 samples (0.4 ms): smooth to the ear, far cheaper.
constexpr std::size_t kControlFrames = 16;

// Removes the step of a naive saw or square where its phase wraps (polyBLEP).
double PolyBlep(double t, double dt) {
  // t is the phase and dt its step per sample; only the samples within one step of the wrap are
  // corrected. The value climbs from 0 to 1 just before the wrap and from -1 to 0 just after, so
  // subtracting it from a saw makes both sides meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Accepts any phase, unlike WrapOnce: 1.11 gives 0.11 and -0.25 gives 0.75.
double Wrap01(double phase) { return phase - std::floor(phase); }

// For phases known to lie in [0, 2): much cheaper than floor on every sample.
double WrapOnce(double phase) { return phase >= 1.0 ? phase - 1.0 : phase; }

// Linear attack to 1, then a cubic fall to the sustain level. With sustain 0.7, halfway through
// the decay gives 0.7 + 0.3 * 0.125 = 0.7375. Zero attack or decay skips its division.
double HeldLevel(const Adsr& adsr, double t) {
  if (t < adsr.attack) return t / adsr.attack;
  const double u = adsr.decay > 0.0 ? (t - adsr.attack) / adsr.decay : 1.0;
  if (u >= 1.0) return adsr.sustain;
  const double fall = (1.0 - u) * (1.0 - u) * (1.0 - u);
  return adsr.sustain + (1.0 - adsr.sustain) * fall;
}

// Equal times give equal pitch ratios: from 1000 to 250 Hz the midpoint is 500. fromHz must be
// above 0, and past the end the clamp holds toHz.
double Glide(double fromHz, double toHz, double u) {
  if (toHz <= 0.0) return fromHz;
  return fromHz * std::pow(toHz / fromHz, std::clamp(u, 0.0, 1.0));
}

}  // namespace

std::size_t ToFrames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate);
}

double Duration(const Samples& samples) {
  return static_cast<double>(samples.size()) / kSampleRate;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
// nonzero one.
Noise::Noise(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}

float Noise::Next() {
  m_state ^= m_state << 13;
  m_state ^= m_state >> 17;
  m_state ^= m_state << 5;
  return static_cast<float>(static_cast<double>(m_state) / 2147483648.0 - 1.0);
}

double Noise::Uniform(double lo, double hi) {
  // Uses up one step of the stream, so adding or removing a call changes every later draw.
  return lo + (hi - lo) * (static_cast<double>(Next()) + 1.0) * 0.5;
}

Oscillator::Oscillator(Wave wave, double phase, std::uint32_t seed)
    : m_wave(wave), m_phase(Wrap01(phase)), m_noise(seed) {}

float Oscillator::Next(double hz) {
  // The cap of half a cycle per sample, 22050 Hz, keeps p + dt below 1.5, so WrapOnce is enough.
  // The lower bound keeps a zero or negative frequency from stopping or reversing the phase.
  const double dt = std::clamp(hz / kSampleRate, 1e-7, 0.5);
  const double p = m_phase;
  double value = 0.0;
  switch (m_wave) {
    case Wave::Sine:
      value = std::sin(kTwoPi * p);
      break;
    case Wave::Square:
      // The square jumps up at phase 0 and down at 0.5, so the correction is added for the first
      // edge and subtracted, half a cycle shifted, for the second.
      value = (p < 0.5 ? 1.0 : -1.0) + PolyBlep(p, dt) - PolyBlep(WrapOnce(p + 0.5), dt);
      break;
    case Wave::Saw:
      value = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Wave::Triangle:
      // The quarter-cycle shift starts the wave at 0 and rising, like the sine. It has no jumps,
      // so it needs no correction.
      value = 1.0 - 4.0 * std::abs(WrapOnce(p + 0.25) - 0.5);
      break;
    case Wave::Noise:
      value = m_noise.Next();
      break;
  }
  m_phase = WrapOnce(p + dt);
  return static_cast<float>(value);
}

double EnvelopeLevel(const Adsr& adsr, double t, double held) {
  if (t < 0.0) return 0.0;
  if (t < held) return HeldLevel(adsr, t);
  if (adsr.release <= 0.0) return 0.0;
  const double u = (t - held) / adsr.release;
  if (u >= 1.0) return 0.0;
  // The release starts from the level reached at held, so a note let go early does not jump: with
  // attack 0.1 and held 0.05 it falls from 0.5.
  return HeldLevel(adsr, held) * (1.0 - u) * (1.0 - u) * (1.0 - u);
}

float OnePoleLowPass::Process(float x, double cutoffHz) {
  // The share of the distance to the input covered in one sample, about 0.13 at 1000 Hz.
  const double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
  m_state += static_cast<float>(a) * (x - m_state);
  return m_state;
}

float OnePoleHighPass::Process(float x, double cutoffHz) { return x - m_low.Process(x, cutoffHz); }

void StateVariableFilter::Tune(double cutoffHz, double q) {
  // Spares the tan while the settings hold still, as they do for 16 frames at a time in AddTone.
  // The initial -1 values make the first real setting compute.
  if (cutoffHz == m_cutoff && q == m_q) return;
  m_cutoff = cutoffHz;
  m_q = q;
  // tan grows without bound towards half the sample rate, so the cutoff stops at 19845 Hz.
  const double hz = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
  const double g = std::tan(std::numbers::pi * hz / kSampleRate);
  m_k = 1.0 / std::max(q, 0.1);
  m_a1 = 1.0 / (1.0 + g * (g + m_k));
  m_a2 = g * m_a1;
  m_a3 = g * m_a2;
}

float StateVariableFilter::Process(float x, FilterKind kind, double cutoffHz, double q) {
  if (kind == FilterKind::None) return x;
  Tune(cutoffHz, q);
  // v1 is the band-pass and v2 the low-pass output; the high pass is what remains of the input.
  // Both stored states must be updated whichever output is returned.
  const double v3 = x - m_ic2;
  const double v1 = m_a1 * m_ic1 + m_a2 * v3;
  const double v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
  m_ic1 = 2.0 * v1 - m_ic1;
  m_ic2 = 2.0 * v2 - m_ic2;
  switch (kind) {
    case FilterKind::LowPass:
      return static_cast<float>(v2);
    case FilterKind::HighPass:
      return static_cast<float>(x - m_k * v1 - v2);
    case FilterKind::BandPass:
      return static_cast<float>(m_k * v1);
    case FilterKind::None:
      break;
  }
  return x;
}

double ToneLength(const Tone& tone) { return tone.held + tone.envelope.release; }

void AddTone(Samples& out, double at, const Tone& tone) {
  const std::size_t start = ToFrames(at);
  const std::size_t frames = ToFrames(ToneLength(tone));
  out.resize(std::max(out.size(), start + frames), 0.0f);

  const int voices = std::max(tone.unison, 1);
  std::vector<Oscillator> oscillators;
  std::vector<double> detune;
  for (int v = 0; v < voices; ++v) {
    // Spreads the voices evenly around the pitch: three voices over 20 cents sit at -10, 0 and
    // +10. A single voice avoids 0 / 0.
    const double spread = voices == 1 ? 0.0 : static_cast<double>(v) / (voices - 1) - 0.5;
    detune.push_back(std::pow(2.0, spread * tone.detuneCents / 1200.0));
    // Different phases and seeds keep the copies from adding up as one louder wave.
    oscillators.emplace_back(tone.wave, 0.37 * v, tone.seed + 7919u * static_cast<unsigned>(v));
  }
  // Independent voices add in power, so the square root keeps the loudness about even: four voices
  // play at half gain each.
  const double voiceGain = tone.gain / std::sqrt(static_cast<double>(voices));
  const double length = std::max(ToneLength(tone), 1e-6);
  const double glideTime = tone.glide > 0.0 ? tone.glide : length;
  StateVariableFilter filter;

  double hz = tone.hz;
  double cutoff = tone.filter.fromHz;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    if (i % kControlFrames == 0) {
      // Starts again from tone.hz at each update, so the vibrato factor below never compounds.
      hz = Glide(tone.hz, tone.endHz, t / glideTime);
      if (tone.vibratoCents > 0.0) {
        const double depth = tone.vibratoCents * std::min(t / 0.15, 1.0);
        hz *= std::pow(2.0, depth / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
      }
      cutoff = Glide(tone.filter.fromHz, tone.filter.toHz, t / length);
    }
    double sum = 0.0;
    for (std::size_t v = 0; v < oscillators.size(); ++v) sum += oscillators[v].Next(hz * detune[v]);
    const float shaped = filter.Process(static_cast<float>(sum * voiceGain), tone.filter.kind,
                                        cutoff, tone.filter.q);
    // The envelope runs at full rate, as a 1 ms attack is only 44 frames. Coming after the filter,
    // it also fades the filter's ringing.
    out[start + i] += static_cast<float>(shaped * EnvelopeLevel(tone.envelope, t, tone.held));
  }
}

void Mix(Samples& dst, const Samples& src, double at, float gain) {
  const std::size_t start = ToFrames(at);
  // src must not be the same buffer as dst, because this resize would change its length too.
  dst.resize(std::max(dst.size(), start + src.size()), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Scale(Samples& samples, float gain) {
  for (float& s : samples) s *= gain;
}

void Saturate(Samples& samples, float drive) {
  const float peak = Peak(samples);
  if (peak <= 0.0f || drive <= 0.0f) return;
  const float norm = std::tanh(drive);
  // Working relative to the peak maps the peak to itself and lifts quieter samples: at drive 3, a
  // tenth of the peak becomes about 0.29 of it.
  for (float& s : samples) s = peak * std::tanh(drive * s / peak) / norm;
}

void Echo(Samples& samples, double delay, float feedback, int taps, bool wrap) {
  const std::size_t step = ToFrames(delay);
  if (step == 0 || taps <= 0 || samples.empty()) return;
  // Repeats are taken from this copy; reading the buffer being written would echo the echoes.
  // Feedback 0.5 gives gains 0.5, 0.25, 0.125.
  const Samples dry = samples;
  if (!wrap) samples.resize(samples.size() + step * static_cast<std::size_t>(taps), 0.0f);
  const std::size_t n = dry.size();
  float gain = 1.0f;
  for (int tap = 1; tap <= taps; ++tap) {
    gain *= feedback;
    const std::size_t offset = step * static_cast<std::size_t>(tap);
    for (std::size_t i = 0; i < n; ++i) {
      // With n 100 and offset 30, sample 80 wraps to 10.
      const std::size_t to = wrap ? (i + offset) % n : i + offset;
      samples[to] += dry[i] * gain;
    }
  }
}

float Peak(const Samples& samples) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

float Rms(const Samples& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

float DbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

void TrimTail(Samples& samples, float threshold) {
  const auto last = std::find_if(samples.rbegin(), samples.rend(),
                                 [threshold](float s) { return std::abs(s) >= threshold; });
  // The distance counts the samples up to and including the last one kept; if none reaches the
  // threshold, the buffer becomes empty.
  samples.resize(static_cast<std::size_t>(samples.rend() - last));
}

void FadeIn(Samples& samples, double seconds) {
  const std::size_t n = std::min(ToFrames(seconds), samples.size());
  for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeOut(Samples& samples, double seconds) {
  const std::size_t n = std::min(ToFrames(seconds), samples.size());
  const std::size_t first = samples.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Ends on exactly 0: over four frames the factors are 0.75, 0.5, 0.25 and 0.
    samples[first + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  }
}

void Normalise(Samples& samples, float targetRms, float maxPeak) {
  const float rms = Rms(samples);
  const float peak = Peak(samples);
  if (rms <= 0.0f || peak <= 0.0f) return;
  // The smaller gain wins. With RMS 0.1 and peak 0.8, targets of 0.178 and 0.891 allow 1.78 and
  // 1.11, so 1.11 is used and the clip stays below the target loudness.
  Scale(samples, std::min(targetRms / rms, maxPeak / peak));
}

}  // namespace kf::synth
