#pragma once
// Songs for the step sequencer: a chord per bar carrying a bass line, a pad, an arpeggio, a lead
// melody and light drums, in 4/4. A song renders as a seamless loop (music) or once with its
// ring-out (jingles), using the instruments and drum kit below.

#include <string_view>
#include <vector>

#include "dsp.h"

namespace kf::synth {

/// Plays one note into `out`: start `at` and length `held` in seconds, velocity 0-1.
using Instrument = void (*)(Samples& out, double at, double hz, double held, float velocity);

namespace instruments {
void Pluck(Samples& out, double at, double hz, double held, float velocity);
void Marimba(Samples& out, double at, double hz, double held, float velocity);
void MusicBox(Samples& out, double at, double hz, double held, float velocity);
void ChipLead(Samples& out, double at, double hz, double held, float velocity);
void Flute(Samples& out, double at, double hz, double held, float velocity);
void Brass(Samples& out, double at, double hz, double held, float velocity);
void Trombone(Samples& out, double at, double hz, double held, float velocity);
void WarmPad(Samples& out, double at, double hz, double held, float velocity);
void StringPad(Samples& out, double at, double hz, double held, float velocity);
void RoundBass(Samples& out, double at, double hz, double held, float velocity);
void SynthBass(Samples& out, double at, double hz, double held, float velocity);
}  // namespace instruments

namespace drums {
/// One drum hit at full velocity, starting on its first sample.
Samples Kick();
Samples Snare();
Samples ClosedHat();
Samples OpenHat();
Samples Crash();
}  // namespace drums

/// One bar of sixteenth-note drum lines, repeated every bar; an empty line stays silent.
struct DrumBar {
  std::string_view kick{};
  std::string_view snare{};
  std::string_view hat{};  ///< "X" opens the hat, "x" closes it
};

/// How loud each part sits in the mix.
struct PartLevels {
  float lead = 1.0f;
  float pad = 0.35f;
  float arp = 0.3f;
  float bass = 0.55f;
  float drums = 0.5f;
};

struct Song {
  double bpm = 120.0;
  std::vector<std::string_view> chords{};  ///< one per bar; their count is the song's length
  int transpose = 0;                     ///< semitones added to every part: the key

  std::string_view lead{};               ///< note steps over the whole song
  double leadStep = 0.5;                 ///< beats per lead step
  Instrument leadVoice = instruments::Pluck;
  int leadOctave = 0;                    ///< octaves added to the lead

  std::string_view bass{};               ///< one bar of eighth-note chord tones, repeated
  Instrument bassVoice = instruments::RoundBass;
  std::string_view arp{};                ///< one bar of sixteenth-note chord tones, repeated
  Instrument arpVoice = instruments::Marimba;
  int arpOctave = 0;                     ///< 0 plays the chord's own octave (root from C4)
  Instrument padVoice = instruments::WarmPad;  ///< nullptr leaves the pad out

  DrumBar groove{};                      ///< every bar but the last
  DrumBar fill{};                        ///< the last bar; empty lines take the groove's
  std::string_view crash{};              ///< crash cymbal steps over the whole song

  PartLevels levels{};
};

double BeatSeconds(const Song& song);
/// Length of the song's bars, without any ring-out.
double SongSeconds(const Song& song);

/// Exactly SongSeconds long; whatever rings past the last bar is folded into the start, so the
/// last sample runs smoothly into the first when the clip loops.
Samples RenderLoop(const Song& song);
/// The bars followed by their natural ring-out.
Samples RenderOnce(const Song& song);

}  // namespace kf::synth
