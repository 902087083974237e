/*
 * Describes each tune as a Song of text patterns and settings and hands it to a renderer:
 * RenderLoop for the five background pieces, RenderOnce for the jingles and the doll's song. In
 * the loops the melody has one bar of eight steps for each chord in the list, so the two have to
 * be edited together. Voices are passed as functions, and DollVoice shows that two instruments can
 * be combined into one. Lose is the one tune that mixes in a note after rendering.
 */
#include <string>

#include "recipes.h"
#include "sequencer.h"
#include "song.h"

namespace kf::synth::recipes {

namespace {

// The doll's voice: a soft flute with a music box an octave above it.
void DollVoice(Samples& out, double at, double hz, double held, float velocity) {
  instruments::Flute(out, at, hz, held, velocity);
  // Twice the frequency is one octave up. At 0.3 of the flute's velocity the music box colours the
  // note without taking over the tune.
  instruments::MusicBox(out, at, hz * 2.0, held, 0.3f * velocity);
}

}  // namespace

// The loops are written in C major and moved to their key by `transpose`. Each ends on a bar
// whose chord leads back into its first, so the loop point sounds like the next bar.

Samples LevelMusic() {
  // Each quoted row holds four bars, so the four rows cover the sixteen chords below. The last
  // bar, over G, steps down to D5 and leads back to the opening G5 over C.
  const std::string lead = Join({
      "G5 _ E5 G5 A5 G5 E5 _ | D5 _ G5 _ B5 A5 G5 _ | A5 _ G5 E5 C5 _ E5 _ | F5 _ A5 _ G5 F5 E5 D5",
      "G5 _ E5 G5 A5 G5 E5 _ | D5 _ G5 _ B5 A5 G5 _ | A5 _ C6 _ A5 G5 F5 _ | B4 D5 G5 _ _ _ - -",
      "E5 _ _ C5 E5 _ A5 _ | C6 _ A5 _ F5 _ - - | G5 _ _ E5 G5 _ C6 _ | B5 _ A5 _ G5 _ D5 _",
      "A5 _ C6 _ A5 _ F5 _ | G5 _ E5 _ C5 _ E5 G5 | F5 _ A5 _ D6 _ C6 A5 | B5 _ _ _ G5 _ D5 _",
  });
  // A transpose of 2 semitones moves the written C major to D major. The crash line has one entry
  // per chord, unlike the sixteen-step drum lines, so its two hits fall on the first and ninth
  // bars.
  Song song{
      .bpm = 124.0,
      .chords = {"C", "G", "Am", "F", "C", "G", "F", "G", "Am", "F", "C", "G", "F", "C", "Dm", "G"},
      .transpose = 2,
      .lead = lead,
      .leadVoice = instruments::Pluck,
      .bass = "1 - 1 - 5 - 8 5",
      .arp = "1 . 5 . 8 . 5 . 3 . 5 . 8 . 5 .",
      .groove = {.kick = "X . . . . . . . X . x . . . . .",
                 .snare = ". . . . X . . . . . . . X . . .",
                 .hat = "x . x . x . x . x . x . x . X ."},
      .fill = {.kick = "X . . . . . . . X . . . . . . .",
               .snare = ". . . . X . . . X . x . X x X x"},
      .crash = "X . . . . . . . X . . . . . . .",
  };
  return RenderLoop(song);
}

Samples HomeMusic() {
  // Three rows of four bars match the twelve chords. The third row is the contrasting part,
  // starting high on C6 over A minor.
  const std::string lead = Join({
      "E5 _ _ D5 E5 _ G5 _ | A5 _ G5 _ E5 _ _ _ | F5 _ _ E5 F5 _ A5 _ | G5 _ _ _ D5 _ _ _",
      "E5 _ _ D5 E5 _ G5 _ | B5 _ A5 _ G5 _ E5 _ | A5 _ G5 _ F5 _ C5 _ | D5 _ _ _ - - - -",
      "C6 _ B5 _ A5 _ E5 _ | G5 _ _ _ B4 _ D5 _ | A5 _ G5 _ F5 _ A5 _ | G5 _ _ _ _ _ - -",
  });
  // The lead is lowered an octave and everything goes up 5 semitones, to F major: the written E5
  // sounds as A4. The arpeggio goes an octave up instead, which keeps the marimba and the music
  // box apart.
  Song song{
      .bpm = 108.0,
      .chords = {"Cmaj7", "Am7", "Fmaj7", "G", "Cmaj7", "Em", "Fmaj7", "G", "Am", "Em", "F", "G"},
      .transpose = 5,
      .lead = lead,
      .leadVoice = instruments::Marimba,
      .leadOctave = -1,
      .bass = "1 _ - 5 8 - 5 -",
      .arp = "1 . . 5 . . 8 . 3 . . 5 . . 8 .",
      .arpVoice = instruments::MusicBox,
      .arpOctave = 1,
      .groove = {.kick = "X . . . . . . . x . . . . . . .",
                 .snare = ". . . . x . . . . . . . x . . .",
                 .hat = ". . x . . . x . . . x . . . x ."},
      .fill = {.snare = ". . . . x . . . . . x . x . x x"},
      .levels = {.lead = 1.0f, .pad = 0.45f, .arp = 0.25f, .bass = 0.7f, .drums = 0.35f},
  };
  return RenderLoop(song);
}

Samples ArenaMusic() {
  // Rows here hold two bars each, so eight rows cover the sixteen chords. The fifth row starts the
  // second half, where the harmony turns to A minor.
  const std::string lead = Join({
      "C5 C5 G5 _ C5 C5 A5 G5 | E5 _ D5 C5 D5 _ E5 _",
      "F5 F5 A5 _ F5 F5 C6 A5 | G5 _ F5 E5 D5 _ B4 _",
      "C5 C5 G5 _ C5 C5 A5 G5 | E5 _ D5 C5 D5 _ E5 _",
      "F5 F5 A5 _ C6 _ A5 _ | B5 _ G5 _ D6 _ _ _",
      "E6 _ C6 _ A5 _ E5 _ | F5 _ A5 _ C6 _ A5 _",
      "G5 _ E5 _ C5 _ E5 G5 | D6 _ B5 _ G5 _ _ _",
      "C6 _ A5 _ E5 _ A5 _ | C6 _ A5 _ F5 _ A5 C6",
      "D6 _ B5 _ G5 _ B5 D6 | G5 _ _ _ D5 E5 F5 G5",
  });
  // A kick on every beat and a bass note on every half beat drive the piece. With the octave drop
  // and the 4 semitones up to E major, the written C5 sounds as E4.
  Song song{
      .bpm = 128.0,
      .chords = {"C", "C", "F", "G", "C", "C", "F", "G", "Am", "F", "C", "G", "Am", "F", "G", "G"},
      .transpose = 4,
      .lead = lead,
      .leadVoice = instruments::ChipLead,
      .leadOctave = -1,
      .bass = "1 1 1 1 1 1 8 5",
      .bassVoice = instruments::SynthBass,
      .arp = "1 3 5 3 1 3 5 3 1 3 5 3 1 3 5 3",
      .arpVoice = instruments::Pluck,
      .groove = {.kick = "X . . . X . . . X . . . X . . .",
                 .snare = ". . . . X . . . . . . . X . . .",
                 .hat = ". . X . . . X . . . X . . . X x"},
      .fill = {.snare = ". . . . X . . . X x X x X X X X"},
      .crash = "X . . . . . . . X . . . . . . .",
      .levels = {.lead = 0.9f, .pad = 0.3f, .arp = 0.2f, .bass = 0.6f, .drums = 0.55f},
  };
  return RenderLoop(song);
}

Samples LinkMusic() {
  // Broken chords with rests between the notes: each bar spells out the chord listed for it, such
  // as C, F and G in the first three.
  const std::string lead = Join({
      "G5 - E5 - C5 - E5 G5 | A5 - F5 - C5 - F5 A5 | B5 - G5 - D5 - G5 B5 | C6 _ _ _ G5 _ - -",
      "A5 - E5 - C5 - E5 A5 | F5 - D5 - A4 - D5 F5 | G5 - B5 - D6 - B5 G5 | F5 _ E5 _ D5 _ - -",
  });
  // Five semitones down from C is G, so the written G5 sounds as D5. The closing G7 pulls back to
  // the first chord when the loop restarts.
  Song song{
      .bpm = 116.0,
      .chords = {"C", "F", "G", "C", "Am", "Dm", "G", "G7"},
      .transpose = -5,
      .lead = lead,
      .leadVoice = instruments::Pluck,
      .bass = "1 - 5 - 1 - 5 -",
      .arp = "1 3 5 8 5 3 1 3 5 8 5 3 1 3 5 3",
      .groove = {.kick = "X . . . . . x . X . . . . . . .",
                 .snare = ". . . . X . . . . . . . X . . x",
                 .hat = "x . x . x . x . x . x . x . x x"},
      .fill = {.snare = ". . . . X . . . X . X . X x X x"},
      .levels = {.lead = 0.9f, .pad = 0.3f, .arp = 0.25f, .bass = 0.7f, .drums = 0.45f},
  };
  return RenderLoop(song);
}

Samples CutSceneMusic() {
  const std::string lead = Join({
      "C5 _ _ _ G4 _ C5 _ | E5 _ _ _ D5 _ B4 _ | C5 _ _ _ A4 _ F5 _ | E5 _ _ _ _ _ - -",
      "A5 _ _ _ G5 _ E5 _ | F5 _ _ _ E5 _ C5 _ | D5 _ _ _ F5 _ A5 _ | G5 _ _ _ _ _ - -",
  });
  // The groove has no snare; it appears only in the fill, growing from soft hits to accents. The
  // crash line has eight entries for eight chords and sounds once per pass.
  Song song{
      .bpm = 100.0,
      .chords = {"C", "Em", "F", "C", "Am", "F", "Dm", "G"},
      .lead = lead,
      .leadVoice = instruments::Brass,
      .bass = "1 _ _ _ 5 _ _ _",
      .arp = "1 . 5 . 8 . 5 . 3 . 5 . 8 . 5 .",
      .arpVoice = instruments::Pluck,
      .padVoice = instruments::StringPad,
      .groove = {.kick = "X . . . . . . . x . . . . . . .",
                 .hat = "x . . . x . . . x . . . x . . ."},
      .fill = {.snare = ". . . . . . . . x . x . x x X X"},
      .crash = "X . . . . . . .",
      .levels = {.lead = 0.8f, .pad = 0.5f, .arp = 0.25f, .bass = 0.7f, .drums = 0.4f},
  };
  return RenderLoop(song);
}

Samples Victory() {
  // At 0.25 beat per step the sixteen steps of the first bar fill four beats. The second bar opens
  // on the held C6, and the crash line's second entry falls there too.
  Song song{
      .bpm = 180.0,
      .chords = {"C", "C"},
      .lead = "G4 _ C5 _ E5 _ G5 _ _ _ E5 _ G5 _ _ _ | C6 _ _ _ _ _ _ _ _ _ _ _",
      .leadStep = 0.25,
      .leadVoice = instruments::Brass,
      .bass = "1 _ _ _ 5 _ _ _",
      .arp = ". . . . . . . . 1 3 5 8 5 8 5 8",
      .arpOctave = 1,
      .groove = {.kick = "X . . . . . . . X . . . . . . .",
                 .snare = ". . . . x . . . x . x x x x x x"},
      .fill = {.kick = "X . . . . . . . . . . . . . . .",
               .snare = "X . . . . . . . . . . . . . . ."},
      .crash = ". X",
      .levels = {.lead = 1.0f, .pad = 0.35f, .arp = 0.3f, .bass = 0.55f, .drums = 0.3f},
  };
  return RenderOnce(song);
}

Samples WinSting() {
  // The top note E6, the snare and the first arpeggio note all stand on the seventh step of their
  // lines, so they hit together about 0.45 s in. Move one and the others have to follow.
  Song song{
      .bpm = 200.0,
      .chords = {"C"},
      .lead = "C5 E5 G5 C6 _ _ E6 _ _ _ _ _",
      .leadStep = 0.25,
      .leadVoice = instruments::Pluck,
      .bass = "1 _ _ _ _ _ _ _",
      .arp = ". . . . . . 1 3 5 8 . . . . . .",
      .arpOctave = 1,
      .groove = {.kick = "X . . . . . . . . . . . . . . .",
                 .snare = ". . . . . . X . . . . . . . . ."},
      .crash = "X",
      .levels = {.lead = 1.0f, .pad = 0.3f, .arp = 0.3f, .bass = 0.6f, .drums = 0.4f},
  };
  return RenderOnce(song);
}

Samples Lose() {
  // One note per beat, sinking by half steps from G to E, with the last note held. The trombone
  // plays an octave below what is written, and no pad is set behind it.
  Song song{
      .bpm = 120.0,
      .chords = {"C", "C"},
      .lead = "G4 F#4 F4 E4 _ _",
      .leadStep = 1.0,
      .leadVoice = instruments::Trombone,
      .leadOctave = -1,
      .padVoice = nullptr,
  };
  Samples out = RenderOnce(song);
  // Mixed in after rendering because it is a single note at a fixed time: three beats at 120 bpm
  // is 1.5 s, where the melody reaches its last note. MIDI 36 is a low C, about 65 Hz.
  instruments::RoundBass(out, 3.0 * BeatSeconds(song), MidiToHz(36), 1.2, 0.5f);
  return out;
}

Samples DollSong(int verse) {
  // A `verse` other than 1 gives the second form. Both open with the same bar and have twenty
  // steps, so the faster tempo alone makes the second one shorter. With leadOctave at 1 the flute
  // plays G5 for the written G4, and DollVoice puts the music box on G6.
  Song song{
      .bpm = verse == 1 ? 140.0 : 152.0,
      .chords = {"C", "C", "C"},
      .lead = verse == 1 ? "G4 _ E4 _ A4 G4 E4 _ | G4 G4 E4 E4 A4 G4 E4 _ | D4 E4 C4 _"
                         : "G4 _ E4 _ A4 G4 E4 _ | C5 C5 A4 A4 G4 E4 D4 _ | E4 D4 C4 _",
      .leadVoice = DollVoice,
      .leadOctave = 1,
      .padVoice = nullptr,
  };
  return RenderOnce(song);
}

}  // namespace kf::synth::recipes
