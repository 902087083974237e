#pragma once
// A tiny step sequencer. Melodies, bass lines and drum parts are written as text, one token per
// step, so a tune reads like a tracker page:
//   melody "C5 _ E5 G5 | A5 _ - G5"  (note names; "_" holds the previous note; "-" rests)
//   bass   "1 - 5 - 8 - 5 -"          (chord tones: 1 root, 3 third, 5 fifth, 7 seventh, 8 octave)
//   drums  "X . x . X . x ."          (X accent, x hit, . rest)
// "|" marks bars for the reader and is skipped. A malformed token throws std::invalid_argument.

#include <string>
#include <string_view>
#include <vector>

namespace kf::synth {

/// One token of a step line with the steps it lasts.
struct Step {
  double beat;           ///< start, in beats from the start of the line
  double beats;          ///< length, including the held "_" steps after it
  std::string_view token;
};

/// Splits a step line into its sounding tokens; `stepBeats` is the length of one step.
/// The tokens view `line`, which must outlive them.
std::vector<Step> ParseSteps(std::string_view line, double stepBeats);

/// Beats the whole line lasts, rests and holds included.
double LineBeats(std::string_view line, double stepBeats);

/// MIDI number of a note name such as "C4" (60), "F#5" or "Bb3".
int NoteNumber(std::string_view name);

/// Frequency in Hz of a note name.
double NoteHz(std::string_view name);

/// Notes of a chord symbol ("C", "Am", "F#m", "G7", "Dmaj7") with the root in octave 4,
/// root first, then third, fifth and any seventh.
std::vector<int> ChordNotes(std::string_view symbol);

/// The MIDI note of a chord-tone token ("1", "3", "5", "7", "8") of `chord`.
int ChordTone(const std::vector<int>& chord, std::string_view degree);

/// Joins phrases with spaces, so a tune can be assembled from repeated parts.
std::string Join(const std::vector<std::string_view>& phrases);

}  // namespace kf::synth
