/*
 * Builds the short interface and reward clips by mixing tones, pings, marimba notes and sparkles
 * into a fresh buffer. Layers add up, so those given the same start time sound as one. Where notes
 * form a run, `at` walks forward through it, and in some recipes the closing notes start where it
 * stops.
 */
#include "gestures.h"
#include "recipes.h"
#include "sequencer.h"
#include "song.h"

namespace kf::synth::recipes {

Samples Click() {
  Samples out;
  AddTone(out, 0.0, {.hz = 1500.0, .endHz = 900.0, .glide = 0.012, .held = 0.004,
                     .envelope = {0.0008, 0.0, 1.0, 0.03}, .gain = 0.6f});
  AddTone(out, 0.0, {.wave = Wave::Triangle, .hz = 520.0, .held = 0.008,
                     .envelope = {0.001, 0.0, 1.0, 0.035}, .gain = 0.35f});
  Crunch(out, 0.0, 4200.0, 0.012, 0.12f, 5);
  return out;
}

Samples CollectCoin() {
  Samples out;
  Ping(out, 0.0, NoteHz("B5"), 0.08, 0.7f);
  // Starts 10 ms before the first ping's 0.08 s is up, so the two notes join without a gap.
  Ping(out, 0.07, NoteHz("E6"), 0.45, 0.8f);
  Sparkle(out, 0.08, 0.25, 3, 0.15f, 17);
  return out;
}

Samples CollectDiamond() {
  Samples out;
  const char* arpeggio[] = {"E6", "G#6", "B6", "E7"};
  double at = 0.0;
  for (const char* note : arpeggio) {
    // Notes start 45 ms apart but last 0.35 s, so the run piles up into a ringing chord.
    Ping(out, at, NoteHz(note), 0.35, 0.55f);
    at += 0.045;
  }
  Sparkle(out, 0.05, 0.5, 9, 0.22f, 29);
  AddTone(out, 0.0, {.wave = Wave::Noise, .held = 0.15, .envelope = {0.1, 0.1, 0.6, 0.4},
                     .filter = {FilterKind::HighPass, 8000.0, 0.0, 0.7}, .gain = 0.05f,
                     .seed = 31});
  return out;
}

Samples BuySkin() {
  Samples out;
  Crunch(out, 0.0, 3200.0, 0.03, 0.35f, 41, 3.0);
  const char* rise[] = {"C5", "E5", "G5", "C6"};
  double at = 0.02;
  for (const char* note : rise) {
    instruments::Marimba(out, at, NoteHz(note), 0.12, 0.8f);
    at += 0.06;
  }
  // `at` has reached 0.26 s after the four marimba notes and stays there, so these three pings
  // sound together as a chord.
  for (const char* note : {"C6", "E6", "G6"}) Ping(out, at, NoteHz(note), 0.7, 0.35f);
  Sparkle(out, at, 0.45, 7, 0.15f, 43);
  return out;
}

Samples Yes() {
  Samples out;
  instruments::Marimba(out, 0.0, NoteHz("G5"), 0.1, 0.9f);
  instruments::Marimba(out, 0.1, NoteHz("C6"), 0.3, 1.0f);
  // An octave above the second marimba note and starting with it, quiet enough to add shine and
  // not be heard as a third note.
  Ping(out, 0.1, NoteHz("C7"), 0.3, 0.12f);
  AddTone(out, 0.0, {.wave = Wave::Triangle, .hz = NoteHz("E5"), .held = 0.2,
                     .envelope = {0.004, 0.1, 0.5, 0.2}, .gain = 0.15f});
  return out;
}

Samples PopWhenDrag() {
  Samples out;
  // The quick upward slide, over 35 ms, is what makes this a pop and not a beep.
  AddTone(out, 0.0, {.hz = 380.0, .endHz = 1250.0, .glide = 0.035, .held = 0.02,
                     .envelope = {0.001, 0.0, 1.0, 0.04}, .gain = 0.8f});
  Crunch(out, 0.0, 2500.0, 0.01, 0.1f, 53);
  return out;
}

Samples PointLevelUp() {
  Samples out;
  const char* rise[] = {"C5", "E5", "G5", "C6", "E6"};
  double at = 0.0;
  for (const char* note : rise) {
    instruments::ChipLead(out, at, NoteHz(note), 0.05, 0.9f);
    at += 0.055;
  }
  // Five steps of 0.055 s put the top note at 0.275 s; the ping and the sparkle share that start.
  instruments::ChipLead(out, at, NoteHz("G6"), 0.25, 0.8f);
  Ping(out, at, NoteHz("G6"), 0.4, 0.3f);
  Sparkle(out, at, 0.35, 5, 0.12f, 61);
  return out;
}

Samples Heal() {
  Samples out;
  const char* chord[] = {"C5", "E5", "G5", "B5", "D6"};
  double at = 0.0;
  for (const char* note : chord) {
    AddTone(out, at, {.wave = Wave::Triangle, .hz = NoteHz(note), .held = 0.25,
                      .envelope = {0.005, 0.15, 0.5, 0.35}, .vibratoHz = 6.0,
                      .vibratoCents = 10.0, .gain = 0.35f});
    // The step is shorter than the 0.25 s hold: the fourth note enters at 0.21 s while the first
    // is still held, so the run blends into a chord.
    at += 0.07;
  }
  AddTone(out, 0.0, {.hz = 600.0, .endHz = 1400.0, .held = 0.5,
                     .envelope = {0.004, 0.2, 0.4, 0.3}, .gain = 0.12f});
  Sparkle(out, 0.15, 0.6, 8, 0.15f, 67);
  return out;
}

Samples Boost() {
  Samples out;
  AddTone(out, 0.0, {.wave = Wave::Saw, .hz = 220.0, .endHz = 880.0, .glide = 0.4, .held = 0.4,
                     .envelope = {0.004, 0.1, 0.8, 0.15}, .unison = 2, .detuneCents = 14.0,
                     .filter = {FilterKind::LowPass, 500.0, 5000.0, 1.4}, .gain = 0.45f});
  // Both layers climb two octaves over the same 0.4 s glide, so this one stays an octave above the
  // saw all the way.
  AddTone(out, 0.0, {.wave = Wave::Square, .hz = 440.0, .endHz = 1760.0, .glide = 0.4,
                     .held = 0.35, .envelope = {0.004, 0.1, 0.6, 0.1},
                     .filter = {FilterKind::LowPass, 2500.0, 0.0, 0.7}, .gain = 0.12f});
  // A6 is 1760 Hz, the note the upper layer is climbing to, and it chimes just before the glide
  // ends.
  Ping(out, 0.38, NoteHz("A6"), 0.3, 0.3f);
  return out;
}

}  // namespace kf::synth::recipes
