#pragma once
// Building blocks of the sound synthesiser: oscillators, envelopes, filters and whole-clip
// operations on mono float buffers at one fixed sample rate. Everything is deterministic:
// noise comes from seeded generators, never from the clock, so a build writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kf::synth {

inline constexpr int kSampleRate = 44100;

/// Mono samples in [-1, 1] at kSampleRate.
using Samples = std::vector<float>;

/// Whole frames in `seconds` (rounded down; negative gives 0).
std::size_t ToFrames(double seconds);
/// Seconds covered by `samples`.
double Duration(const Samples& samples);
/// Equal-tempered pitch: 69 -> 440 Hz, one step per semitone.
double MidiToHz(double midi);

/// White noise in [-1, 1); the same seed always gives the same stream.
class Noise {
 public:
  explicit Noise(std::uint32_t seed);
  float Next();
  /// Uniform in [lo, hi).
  double Uniform(double lo, double hi);

 private:
  std::uint32_t m_state;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// One oscillator; the frequency may change every sample. Square and saw are band-limited, so
/// high notes and fast sweeps do not alias into whistles.
class Oscillator {
 public:
  /// `phase` in cycles [0, 1); `seed` only matters for Wave::Noise.
  explicit Oscillator(Wave wave, double phase = 0.0, std::uint32_t seed = 1);
  float Next(double hz);

 private:
  Wave m_wave;
  double m_phase;
  Noise m_noise;
};

/// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.1;
};

/// Envelope level at `t` seconds after note-on for a note held `held` seconds; 0 once released.
double EnvelopeLevel(const Adsr& adsr, double t, double held);

/// One-pole low pass (6 dB per octave); the cutoff may change every sample.
class OnePoleLowPass {
 public:
  float Process(float x, double cutoffHz);

 private:
  float m_state = 0.0f;
};

/// One-pole high pass (6 dB per octave).
class OnePoleHighPass {
 public:
  float Process(float x, double cutoffHz);

 private:
  OnePoleLowPass m_low;
};

enum class FilterKind { None, LowPass, HighPass, BandPass };

/// Resonant state-variable filter, stable at any cutoff below Nyquist. The band pass peaks at
/// unity gain; q 0.707 is flat, higher q rings (formants, whistles).
class StateVariableFilter {
 public:
  float Process(float x, FilterKind kind, double cutoffHz, double q);

 private:
  void Tune(double cutoffHz, double q);

  double m_ic1 = 0.0;
  double m_ic2 = 0.0;
  double m_cutoff = -1.0;
  double m_q = -1.0;
  double m_a1 = 0.0, m_a2 = 0.0, m_a3 = 0.0, m_k = 0.0;
};

/// A filter whose cutoff glides exponentially from `fromHz` to `toHz` over the sound it shapes.
struct FilterSweep {
  FilterKind kind = FilterKind::None;
  double fromHz = 1000.0;
  double toHz = 0.0;  ///< 0 holds fromHz
  double q = 0.707;
};

/// One synthesised note: oscillators through a filter, shaped by an envelope. Lasts
/// `held + envelope.release` seconds.
struct Tone {
  Wave wave = Wave::Sine;
  double hz = 440.0;
  double endHz = 0.0;   ///< 0 holds hz; otherwise an exponential glide over `glide` seconds
  double glide = 0.0;   ///< 0 glides over the whole tone
  double held = 0.1;
  Adsr envelope{};
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;  ///< depth, easing in over the first 0.15 s
  int unison = 1;       ///< detuned copies spread over `detuneCents`
  double detuneCents = 0.0;
  FilterSweep filter{};
  float gain = 1.0f;
  std::uint32_t seed = 1;
};

/// Seconds from note-on to silence.
double ToneLength(const Tone& tone);
/// Adds `tone` into `out` starting `at` seconds in, growing `out` as needed.
void AddTone(Samples& out, double at, const Tone& tone);
/// Adds `src` scaled by `gain` into `dst` starting `at` seconds in, growing `dst` as needed.
void Mix(Samples& dst, const Samples& src, double at, float gain = 1.0f);

/// Multiplies every sample by `gain`.
void Scale(Samples& samples, float gain);
/// Gentle tanh saturation; `drive` 1 is nearly clean, 3 is thick. Keeps the peak level.
void Saturate(Samples& samples, float drive);
/// Feed-forward echo: `taps` repeats `delay` seconds apart, each `feedback` times the last.
/// With `wrap` the repeats run around the end into the start, which keeps a loop seamless.
void Echo(Samples& samples, double delay, float feedback, int taps, bool wrap);

/// Largest absolute sample.
float Peak(const Samples& samples);
/// Root mean square over the whole buffer.
float Rms(const Samples& samples);
/// Linear gain of `db` decibels.
float DbToGain(double db);

/// Drops the trailing samples below `threshold` (linear).
void TrimTail(Samples& samples, float threshold);
/// Linear ramps over the first / last `seconds`.
void FadeIn(Samples& samples, double seconds);
void FadeOut(Samples& samples, double seconds);
/// Scales towards `targetRms`, but never lets the peak pass `maxPeak` (both linear).
void Normalise(Samples& samples, float targetRms, float maxPeak);

}  // namespace kf::synth
