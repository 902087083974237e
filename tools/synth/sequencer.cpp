/*
 * Turns lines of text into timed steps, and note names and chord symbols into MIDI numbers. One
 * tokenizer serves both the step parser and the length count, so the two agree on what takes up
 * time. The parser leaves the meaning of a sounding token to its caller, which passes it on as a
 * note name, a chord tone or a drum hit.
 */
#include "sequencer.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "dsp.h"

namespace kf::synth {

namespace {

bool IsRest(std::string_view token) { return token == "-" || token == "."; }

std::invalid_argument Malformed(std::string_view what, std::string_view text) {
  return std::invalid_argument(std::string(what) + " '" + std::string(text) + "'");
}

template <class Visit>
void ForEachToken(std::string_view line, Visit visit) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    // The cast matters because isspace is undefined for negative char values.
    if (std::isspace(static_cast<unsigned char>(line[pos])) != 0) {
      ++pos;
      continue;
    }
    // The last token has no separator after it, so the search result is capped at the line's end.
    const std::size_t end = std::min(line.find_first_of(" \t\n", pos), line.size());
    const std::string_view token = line.substr(pos, end - pos);
    pos = end;
    if (token != "|") visit(token);
  }
}

}  // namespace

// For example, "C5 _ E5" at 0.5 beats gives C5 at beat 0 lasting 1.0 and E5 at beat 1.0 lasting
// 0.5.
std::vector<Step> ParseSteps(std::string_view line, double stepBeats) {
  std::vector<Step> steps;
  bool holding = false;
  double beat = 0.0;
  ForEachToken(line, [&](std::string_view token) {
    if (token == "_") {
      // A rest also ends a hold, so "C5 - _" throws. While holding is true, steps has a last
      // element to extend.
      if (!holding) throw Malformed("hold without a note before it in", line);
      steps.back().beats += stepBeats;
    } else if (IsRest(token)) {
      holding = false;
    } else {
      steps.push_back({beat, stepBeats, token});
      holding = true;
    }
    beat += stepBeats;
  });
  return steps;
}

double LineBeats(std::string_view line, double stepBeats) {
  double beats = 0.0;
  ForEachToken(line, [&](std::string_view) { beats += stepBeats; });
  return beats;
}

int NoteNumber(std::string_view name) {
  static constexpr int kLetterSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw Malformed("bad note", name);
  int semitone = kLetterSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one octave digit must remain. The length test comes first, so "C#" is refused before
  // name[2] is read.
  if (i + 1 != name.size() || std::isdigit(static_cast<unsigned char>(name[i])) == 0) {
    throw Malformed("bad note", name);
  }
  // Bb3 gives 12 * 4 + 10 = 58.
  return 12 * (name[i] - '0' + 1) + semitone;
}

double NoteHz(std::string_view name) { return MidiToHz(NoteNumber(name)); }

std::vector<int> ChordNotes(std::string_view symbol) {
  if (symbol.empty()) throw Malformed("empty chord", symbol);
  const bool accidental = symbol.size() > 1 && (symbol[1] == '#' || symbol[1] == 'b');
  const std::size_t rootLength = accidental ? 2 : 1;
  // F#m splits into root F#, 66 in octave 4, and quality "m", giving 66, 69, 73.
  const int root = NoteNumber(std::string(symbol.substr(0, rootLength)) + "4");
  const std::string_view quality = symbol.substr(rootLength);
  if (quality.empty()) return {root, root + 4, root + 7};
  if (quality == "m") return {root, root + 3, root + 7};
  if (quality == "7") return {root, root + 4, root + 7, root + 10};
  if (quality == "maj7") return {root, root + 4, root + 7, root + 11};
  if (quality == "m7") return {root, root + 3, root + 7, root + 10};
  if (quality == "sus4") return {root, root + 5, root + 7};
  throw Malformed("bad chord", symbol);
}

int ChordTone(const std::vector<int>& chord, std::string_view degree) {
  if (degree == "1") return chord.at(0);
  if (degree == "3") return chord.at(1);
  if (degree == "5") return chord.at(2);
  // A chord without a seventh falls through to the throw.
  if (degree == "7" && chord.size() > 3) return chord[3];
  if (degree == "8") return chord.at(0) + 12;
  throw Malformed("bad chord tone", degree);
}

std::string Join(const std::vector<std::string_view>& phrases) {
  std::string joined;
  for (const std::string_view phrase : phrases) {
    // The space keeps the last token of one phrase from merging with the next.
    if (!joined.empty()) joined += ' ';
    joined += phrase;
  }
  return joined;
}

}  // namespace kf::synth
