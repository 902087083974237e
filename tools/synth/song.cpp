/*
 * Renders a song by parsing its text lines into steps, playing each part into a buffer of its own
 * and mixing those buffers at the song's levels. Chord symbols set both the number of bars and the
 * notes that bass, arpeggio and pad draw on, while the lead names its own notes. Tempo turns beats
 * into seconds at the point where a note or hit is placed. The loop version then wraps the tail
 * round to the start, and the one-shot version keeps it.
 */
#include "song.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <stdexcept>
#include <string>

#include "sequencer.h"

namespace kf::synth {

namespace instruments {

void Pluck(Samples& out, double at, double hz, double held, float velocity) {
  // The filter frequencies follow the note, so low and high plucks keep a similar colour. The cap
  // of 9000 takes over above 1125 Hz.
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .held = held,
                    .envelope = {0.002, 0.3, 0.15, 0.12}, .unison = 2, .detuneCents = 10.0,
                    .filter = {FilterKind::LowPass, std::min(hz * 8.0, 9000.0), hz * 1.5, 0.9},
                    .gain = 0.5f * velocity});
}

void Marimba(Samples& out, double at, double hz, double held, float velocity) {
  // Holding longer than 0.25 s changes nothing, since a struck bar cannot be sustained.
  const double ring = std::min(held, 0.25);
  AddTone(out, at, {.hz = hz, .held = ring, .envelope = {0.001, 0.3, 0.0, 0.12},
                    .gain = 0.6f * velocity});
  // A short tone two octaves up supplies the knock of the mallet.
  AddTone(out, at, {.hz = hz * 4.0, .held = 0.05, .envelope = {0.001, 0.06, 0.0, 0.03},
                    .gain = 0.15f * velocity});
}

// The held length is ignored and left unnamed, but the parameter has to stay for the function to
// fit Instrument.
void MusicBox(Samples& out, double at, double hz, double, float velocity) {
  AddTone(out, at, {.hz = hz, .held = 0.6, .envelope = {0.001, 0.6, 0.0, 0.25},
                    .gain = 0.55f * velocity});
  AddTone(out, at, {.hz = hz * 2.0, .held = 0.3, .envelope = {0.001, 0.3, 0.0, 0.15},
                    .gain = 0.2f * velocity});
  // The ratio of 5.04 is slightly off a whole multiple, which gives the brief metallic ping.
  AddTone(out, at, {.hz = hz * 5.04, .held = 0.04, .envelope = {0.001, 0.05, 0.0, 0.04},
                    .gain = 0.06f * velocity});
}

void ChipLead(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Square, .hz = hz, .held = held,
                    .envelope = {0.004, 0.12, 0.55, 0.08}, .vibratoHz = 5.5,
                    .vibratoCents = 10.0, .filter = {FilterKind::LowPass, 3500.0, 0.0, 0.7},
                    .gain = 0.3f * velocity});
}

void Flute(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Triangle, .hz = hz, .held = held,
                    .envelope = {0.035, 0.2, 0.8, 0.12}, .vibratoHz = 5.0, .vibratoCents = 14.0,
                    .filter = {FilterKind::LowPass, 3000.0, 0.0, 0.7}, .gain = 0.6f * velocity});
  // Quiet noise around twice the note's frequency adds breath. The fixed seed makes it identical
  // on each render.
  AddTone(out, at, {.wave = Wave::Noise, .hz = hz, .held = held,
                    .envelope = {0.02, 0.1, 0.5, 0.08},
                    .filter = {FilterKind::BandPass, hz * 2.0, 0.0, 3.0},
                    .gain = 0.05f * velocity, .seed = 77});
}

void Brass(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .held = held,
                    .envelope = {0.03, 0.2, 0.75, 0.12}, .vibratoHz = 5.0, .vibratoCents = 8.0,
                    .unison = 2, .detuneCents = 6.0,
                    .filter = {FilterKind::LowPass, hz * 2.0, hz * 6.0, 0.8},
                    .gain = 0.45f * velocity});
}

void Trombone(Samples& out, double at, double hz, double held, float velocity) {
  // The pitch sags to 0.985 of its start, about 26 cents flat, for a drooping slide.
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .endHz = hz * 0.985, .held = held,
                    .envelope = {0.04, 0.1, 0.85, 0.2}, .vibratoHz = 5.5, .vibratoCents = 22.0,
                    .filter = {FilterKind::LowPass, hz * 1.5, hz * 4.0, 1.4},
                    .gain = 0.5f * velocity});
}

// The slow attack and 0.5 s release let one chord fade out under the next.
void WarmPad(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .held = held,
                    .envelope = {0.18, 0.5, 0.75, 0.5}, .unison = 3, .detuneCents = 16.0,
                    .filter = {FilterKind::LowPass, 1400.0, 0.0, 0.7}, .gain = 0.3f * velocity});
}

void StringPad(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .held = held,
                    .envelope = {0.35, 0.4, 0.85, 0.8}, .vibratoHz = 4.5, .vibratoCents = 6.0,
                    .unison = 4, .detuneCents = 20.0,
                    .filter = {FilterKind::LowPass, 2200.0, 0.0, 0.7}, .gain = 0.3f * velocity});
}

void RoundBass(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Triangle, .hz = hz, .held = held,
                    .envelope = {0.004, 0.2, 0.6, 0.06}, .gain = 0.8f * velocity});
  // The square wave is filtered at 500 Hz, adding some body to the triangle without a bright buzz.
  AddTone(out, at, {.wave = Wave::Square, .hz = hz, .held = held,
                    .envelope = {0.004, 0.12, 0.3, 0.05},
                    .filter = {FilterKind::LowPass, 500.0, 0.0, 0.7}, .gain = 0.25f * velocity});
}

void SynthBass(Samples& out, double at, double hz, double held, float velocity) {
  AddTone(out, at, {.wave = Wave::Saw, .hz = hz, .held = held,
                    .envelope = {0.003, 0.18, 0.45, 0.06},
                    .filter = {FilterKind::LowPass, hz * 10.0, hz * 2.5, 1.4},
                    .gain = 0.6f * velocity});
}

}  // namespace instruments

namespace drums {

Samples Kick() {
  Samples hit;
  // The fall from 160 to 48 Hz within 0.07 s makes the thump, and the few milliseconds of noise
  // below add the click of the beater.
  AddTone(hit, 0.0, {.hz = 160.0, .endHz = 48.0, .glide = 0.07, .held = 0.05,
                     .envelope = {0.001, 0.05, 0.7, 0.22}});
  AddTone(hit, 0.0, {.wave = Wave::Noise, .held = 0.004, .envelope = {0.0005, 0.003, 0.0, 0.005},
                     .filter = {FilterKind::LowPass, 3000.0, 0.0, 0.7}, .gain = 0.3f, .seed = 11});
  return hit;
}

Samples Snare() {
  Samples hit;
  AddTone(hit, 0.0, {.wave = Wave::Noise, .held = 0.01, .envelope = {0.001, 0.08, 0.15, 0.12},
                     .filter = {FilterKind::BandPass, 1800.0, 0.0, 0.6}, .gain = 0.9f,
                     .seed = 23});
  // A short pitched tone under the noise stands for the drum's body.
  AddTone(hit, 0.0, {.wave = Wave::Triangle, .hz = 200.0, .endHz = 170.0, .held = 0.02,
                     .envelope = {0.001, 0.05, 0.0, 0.05}, .gain = 0.5f});
  return hit;
}

Samples ClosedHat() {
  Samples hit;
  AddTone(hit, 0.0, {.wave = Wave::Noise, .held = 0.005, .envelope = {0.001, 0.02, 0.0, 0.03},
                     .filter = {FilterKind::HighPass, 7500.0, 0.0, 0.7}, .gain = 0.5f,
                     .seed = 31});
  return hit;
}

Samples OpenHat() {
  Samples hit;
  // Much like the closed hat, but a release of 0.22 s instead of 0.03 s lets it ring.
  AddTone(hit, 0.0, {.wave = Wave::Noise, .held = 0.01, .envelope = {0.001, 0.05, 0.4, 0.22},
                     .filter = {FilterKind::HighPass, 7000.0, 0.0, 0.7}, .gain = 0.45f,
                     .seed = 37});
  return hit;
}

Samples Crash() {
  Samples hit;
  AddTone(hit, 0.0, {.wave = Wave::Noise, .held = 0.02, .envelope = {0.001, 0.3, 0.3, 1.4},
                     .filter = {FilterKind::HighPass, 4500.0, 0.0, 0.7}, .gain = 0.5f,
                     .seed = 41});
  return hit;
}

}  // namespace drums

namespace {

// Renders each drum once, so a song's many hits are copies of the same samples.
struct Kit {
  Samples kick = drums::Kick();
  Samples snare = drums::Snare();
  Samples closedHat = drums::ClosedHat();
  Samples openHat = drums::OpenHat();
  Samples crash = drums::Crash();
};

// A drum line may also hold "_" tokens, which the step parser absorbs before this check. Other
// text throws.
float Velocity(std::string_view token) {
  if (token == "X") return 1.0f;
  if (token == "x") return 0.6f;
  throw std::invalid_argument("bad drum step '" + std::string(token) + "'");
}

double Hz(int midi) { return MidiToHz(midi); }

// A part repeats its notes many times and a note renders the same every time, so each distinct
// note is made once and copied where it plays: the songs build in a fraction of the time.
class NoteCache {
 public:
  explicit NoteCache(Instrument voice) : m_voice(voice) {}

  // The start time is not part of the key because notes are rendered from 0 and shifted when
  // mixed.
  void Play(Samples& out, double at, int midi, double held) {
    // Length is compared in whole frames, so tiny floating-point differences do not create
    // duplicate notes.
    const Key key{midi, ToFrames(held)};
    auto found = m_notes.find(key);
    if (found == m_notes.end()) {
      Samples note;
      // Notes are stored at full velocity; the part's level is applied later, in the final mix.
      m_voice(note, 0.0, Hz(midi), held, 1.0f);
      found = m_notes.emplace(key, std::move(note)).first;
    }
    Mix(out, found->second, at);
  }

 private:
  using Key = std::pair<int, std::size_t>;
  // One cache serves one instrument, which is why the key can leave the voice out.
  Instrument m_voice;
  std::map<Key, Samples> m_notes;
};

void AddDrumLine(Samples& out, std::string_view line, double at, double beat, const Samples& hit,
                 const Samples* accentHit = nullptr) {
  for (const Step& step : ParseSteps(line, 0.25)) {
    const float velocity = Velocity(step.token);
    // The comparison with 1.0f is exact on purpose: Velocity returns that very constant for "X".
    // Parts without an accent sample just play louder.
    const Samples& sound = accentHit != nullptr && velocity == 1.0f ? *accentHit : hit;
    Mix(out, sound, at + step.beat * beat, velocity);
  }
}

Samples RenderDrums(const Song& song, const Kit& kit) {
  Samples out;
  const double beat = BeatSeconds(song);
  const std::size_t bars = song.chords.size();
  for (std::size_t bar = 0; bar < bars; ++bar) {
    const bool last = bar + 1 == bars;
    const auto pick = [&](std::string_view groove, std::string_view fill) {
      // The fallback is decided per line, so a fill can change the snare alone. With 8 bars, bars
      // 0 to 6 use the groove and bar 7 the fill; a one-bar song goes straight to the fill.
      return last && !fill.empty() ? fill : groove;
    };
    const double at = static_cast<double>(bar) * 4.0 * beat;
    AddDrumLine(out, pick(song.groove.kick, song.fill.kick), at, beat, kit.kick);
    AddDrumLine(out, pick(song.groove.snare, song.fill.snare), at, beat, kit.snare);
    AddDrumLine(out, pick(song.groove.hat, song.fill.hat), at, beat, kit.closedHat, &kit.openHat);
  }
  // One crash token covers a whole bar of 4 beats, and the line runs once over the song instead of
  // repeating.
  for (const Step& step : ParseSteps(song.crash, 4.0)) {
    Mix(out, kit.crash, step.beat * beat, Velocity(step.token));
  }
  return out;
}

Samples RenderLead(const Song& song) {
  Samples out;
  NoteCache notes(song.leadVoice);
  const double beat = BeatSeconds(song);
  for (const Step& step : ParseSteps(song.lead, song.leadStep)) {
    // C5 is 72, so a transpose of 2 and a lead octave of -1 give 62.
    const int midi = NoteNumber(step.token) + song.transpose + 12 * song.leadOctave;
    // Sounding for 92% of the step leaves a small gap, so repeated notes stay distinct.
    notes.Play(out, step.beat * beat, midi, step.beats * beat * 0.92);
  }
  // The delay follows the tempo: 0.75 of a beat is 0.375 s at 120 bpm. It is applied once, after
  // all notes are in place.
  Echo(out, 0.75 * beat, 0.28f, 2, false);
  return out;
}

template <class PlayBar>
void ForEachBar(const Song& song, PlayBar play) {
  const double barSeconds = 4.0 * BeatSeconds(song);
  for (std::size_t bar = 0; bar < song.chords.size(); ++bar) {
    std::vector<int> chord = ChordNotes(song.chords[bar]);
    // Transposition happens here for every chord-based part, so the callbacks must not add it
    // again.
    for (int& note : chord) note += song.transpose;
    play(static_cast<double>(bar) * barSeconds, chord);
  }
}

Samples RenderChordPart(const Song& song, std::string_view bar, double stepBeats, int octave,
                        Instrument voice) {
  Samples out;
  NoteCache notes(voice);
  const double beat = BeatSeconds(song);
  // The line is parsed once and reused for each bar. It should span 4 beats at most, or its notes
  // spill into the following bar.
  const std::vector<Step> steps = ParseSteps(bar, stepBeats);
  ForEachBar(song, [&](double at, const std::vector<int>& chord) {
    for (const Step& step : steps) {
      // In a C chord, "5" is 67, and the bass shift of -2 octaves brings it to 43.
      const int midi = ChordTone(chord, step.token) + 12 * octave;
      notes.Play(out, at + step.beat * beat, midi, step.beats * beat * 0.9);
    }
  });
  return out;
}

Samples RenderPad(const Song& song) {
  Samples out;
  NoteCache notes(song.padVoice);
  const double barSeconds = 4.0 * BeatSeconds(song);
  ForEachBar(song, [&](double at, const std::vector<int>& chord) {
    // Chord notes are used as they come, in octave 4, and held for almost the whole bar.
    for (const int note : chord) notes.Play(out, at, note, barSeconds * 0.96);
  });
  return out;
}

Samples RenderParts(const Song& song) {
  // A shorter lead passes here. The small tolerance stops rounding from rejecting one that fits
  // exactly.
  if (LineBeats(song.lead, song.leadStep) > SongSeconds(song) / BeatSeconds(song) + 1e-9) {
    throw std::invalid_argument("the lead runs past the song's last bar");
  }
  const Kit kit;
  Samples mix;
  Mix(mix, RenderLead(song), 0.0, song.levels.lead);
  Mix(mix, RenderChordPart(song, song.bass, 0.5, -2, song.bassVoice), 0.0, song.levels.bass);
  if (!song.arp.empty()) {
    const Samples arp = RenderChordPart(song, song.arp, 0.25, song.arpOctave, song.arpVoice);
    Mix(mix, arp, 0.0, song.levels.arp);
  }
  // A null voice must be skipped, since the note cache would call it.
  if (song.padVoice != nullptr) Mix(mix, RenderPad(song), 0.0, song.levels.pad);
  Mix(mix, RenderDrums(song, kit), 0.0, song.levels.drums);
  return mix;
}

}  // namespace

// The tempo must be above zero, because every start time and length is scaled by this result.
double BeatSeconds(const Song& song) { return 60.0 / song.bpm; }

double SongSeconds(const Song& song) {
  return static_cast<double>(song.chords.size()) * 4.0 * BeatSeconds(song);
}

Samples RenderLoop(const Song& song) {
  // Together with the upper limit in RenderParts, this makes the lead exactly as long as the song,
  // so the melody leaves no hole before the repeat.
  if (LineBeats(song.lead, song.leadStep) * BeatSeconds(song) + 1e-9 < SongSeconds(song)) {
    throw std::invalid_argument("a loop's lead must fill every bar");
  }
  Samples mix = RenderParts(song);
  const std::size_t frames = ToFrames(SongSeconds(song));
  // The modulo also handles a tail longer than the loop: with 1000 frames, samples 1000 and 2000
  // both land on 0. Writes stay below frames, so the tail being read is not altered.
  for (std::size_t i = frames; i < mix.size(); ++i) mix[i % frames] += mix[i];
  // This cuts off the folded tail, or pads with silence if the parts ended early.
  mix.resize(frames, 0.0f);
  return mix;
}

Samples RenderOnce(const Song& song) { return RenderParts(song); }

}  // namespace kf::synth
