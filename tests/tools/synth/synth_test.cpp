// The sound synthesiser: every sound the game plays by name is written as a clean, playable WAV
// (Ogg Vorbis for music and long sounds) listed in the manifest, music loops are long and seamless, and two builds write the same bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "synth/catalogue.h"
#include "synth/sequencer.h"
#include "synth/song.h"
#include "synth/wav.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

// The names the game asks the audio service for.
const std::vector<std::string> kMusicNames{"squid-music-1", "squid-music-2", "arena-music",
                                           "link-music", "cut-scene-music"};
// The two-build test compares the number of files written with the lengths of these lists, so a
// sound added to the catalogue must be added here too, and no name may stand twice.
const std::vector<std::string> kEffectNames{
    "click", "collect-coin", "collect-diamond", "buy-skin", "squid-victory", "squid-win",
    "squid-lose", "sound-yes", "weapon_slash_down", "item-heal", "boost", "squid-hit-3",
    "squid-hit-1", "squid-hit-2", "squid-hit-4", "squid-hit-5", "squid-hit-female",
    "object-boom-off", "object-flax-off", "object-pillar-off", "object-treasure-open", "laser",
    "attack-1", "attack-2", "attack-3", "attack-4", "attack-5", "attack-6", "attack-7",
    "attack-8", "attack-9", "attack-10", "ak47_shot", "squid-search", "squid-play-1",
    "squid-play-2", "arena-battle", "arena-foot-step", "arena-boss-death", "arena-boss-laugh",
    "arena-point-level-up", "pop-when-drag", "battle-sound", "cut-scene-battle", "boss-laugh",
    "fall", "fall-getup", "fall-landing", "fall-slide", "slash", "meteour-cast",
    "meteour-impact", "jump-in-cut-scene", "boss-girl-hit", "boss-appear", "tap-battle-hit"};

constexpr int kMinusOneDbfs = 29205;  // 32767 * 10^(-1/20), rounded up
// 32767 * 10^(-40/20) is 327.67, rounded up.
constexpr int kMinusFortyDbfs = 328;

// A folder path of its own for each instance, removed with all its content at the end. The
// constructor does not create the folder: the unwritable-directory test relies on that to put a
// plain file at the path.
class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("keepfall-synth-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    // Process numbers come round again, so a folder left by an earlier run that was cut short may
    // bear the same name.
    fs::remove_all(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// A missing file reads as no bytes, which ParseWav then turns down as too short for a header.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return {};
  std::vector<std::uint8_t> bytes(size);
  std::ifstream(path, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  return bytes;
}

// A decoded clip, whichever format it came from. A default one stands for a clip that could not be
// read: its Seconds is 0.0 / 0, which is not a number, so every range check on its length fails.
struct Wav {
  int format = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;

  double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// Reads `size` bytes, at most four, as a little-endian number by starting at the highest one: 44
// AC (hex) gives 0xAC, then 0xAC44, which is 44100. Reading past the end throws through at().
std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  }
  return value;
}

// Walks the RIFF chunks the way a player does, so a wrong size field shows up here.
std::optional<Wav> ParseWav(const std::vector<std::uint8_t>& bytes) {
  // Reads four bytes with no bounds check of its own, so each caller must first know they are
  // there: the size test below comes before the first tag, and the loop condition covers the rest.
  const auto tag = [&](std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), 4);
  };
  if (bytes.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") return std::nullopt;
  // The RIFF size leaves out the eight bytes of its own tag and size field: a 52-byte file must
  // say 44.
  if (Little(bytes, 4, 4) + 8 != bytes.size()) return std::nullopt;
  Wav wav;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Little(bytes, at + 4, 4);
    // A chunk that claims more than the file holds is refused before its content is touched; the
    // sample loop below reads through a bare pointer and depends on this.
    if (at + 8 + size > bytes.size()) return std::nullopt;
    if (tag(at) == "fmt ") {
      // Offsets count from the chunk's tag, so its content begins at 8. The six bytes from 16 to
      // 21, byte rate and block align, are passed over unchecked.
      wav.format = static_cast<int>(Little(bytes, at + 8, 2));
      wav.channels = static_cast<int>(Little(bytes, at + 10, 2));
      wav.sampleRate = static_cast<int>(Little(bytes, at + 12, 4));
      wav.bits = static_cast<int>(Little(bytes, at + 22, 2));
      haveFormat = true;
    } else if (tag(at) == "data") {
      const std::uint8_t* data = bytes.data() + at + 8;
      wav.samples.resize(size / 2);
      for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        // The two bytes make a value from 0 to 65535, and the cast gives it back its sign: 01 80
        // (hex) is 0x8001, 32769, which becomes -32767.
        wav.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
      }
    }
    // Chunks start on even offsets, and the padding byte is not part of the size: a chunk of 5
    // bytes moves on by 8 + 5 + 1 = 14. Without it every tag after an odd chunk would be read one
    // byte early.
    at += 8 + size + (size & 1u);
  }
  // Only the format chunk is demanded here. A file with no data chunk comes back with no samples,
  // and the tests check for that themselves.
  if (!haveFormat) return std::nullopt;
  return wav;
}

// Decodes the whole stream as a player does, into the same form as a WAV.
std::optional<Wav> DecodeOgg(const fs::path& path) {
  OggVorbis_File file;
  if (ov_fopen(path.string().c_str(), &file) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&file, -1);
  // Format 1 and 16 bits describe what ov_read is asked for below, not the Vorbis stream, so the
  // tests' checks on these two fields say something about WAV files only.
  Wav wav{1, info->channels, static_cast<int>(info->rate), 16, {}};
  std::vector<char> buffer(1 << 15);
  int section = 0;
  // Asks for little-endian, two-byte, signed samples. One call may fill only part of the buffer,
  // so the loop appends what it got, counted in bytes. Zero at the end of the stream or a negative
  // error code stops it, keeping what was decoded so far.
  for (long got; (got = ov_read(&file, buffer.data(), static_cast<int>(buffer.size()), 0, 2, 1, &section)) > 0;) {
    const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
    wav.samples.insert(wav.samples.end(), samples, samples + got / 2);
  }
  ov_clear(&file);
  return wav;
}

// Widening to int before abs lets -32768 count as 32768, which has no 16-bit form. No samples give
// 0.
int PeakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (const std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Root mean square in decibels below full scale: a steady 16384 is half of 32767 and gives about
// -6. Pure silence gives minus infinity.
double RmsDb(const std::vector<std::int16_t>& samples) {
  double sum = 0.0;
  for (const std::int16_t s : samples) sum += static_cast<double>(s) * s;
  return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0);
}

// One full set of sounds, written the way the build writes it.
class SoundSet : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the tests share one set of files and must not change it. An
  // empty string from WriteSounds means success; on anything else the assertion leaves before the
  // manifest is parsed.
  static void SetUpTestSuite() {
    dir_ = new TempDir();
    ASSERT_EQ(synth::WriteSounds(dir_->path()), "");
    manifest_ = nlohmann::json::parse(ReadBytes(dir_->path() / "sounds" / "manifest.json"));
    for (const char* list : {"sounds", "musics"}) {
      for (const nlohmann::json& entry : manifest_[list]) {
        // A name listed twice keeps its last entry here, which is why the manifest test walks
        // manifest_ itself to find duplicates.
        entries_[entry["name"].get<std::string>()] = entry;
      }
    }
  }
  static void TearDownTestSuite() {
    clips_.clear();
    delete dir_;
    dir_ = nullptr;
  }

  // Decodes a clip on first use and keeps it for the later tests. The returned reference stays
  // good while other clips are added, since a map does not move its elements.
  static const Wav& Clip(const std::string& name) {
    auto found = clips_.find(name);
    if (found == clips_.end()) {
      const std::string file = entries_.count(name) ? entries_.at(name).value("file", "") : "";
      const fs::path path = dir_->path() / "sounds" / file;
      std::optional<Wav> wav = file.ends_with(".ogg") ? DecodeOgg(path) : ParseWav(ReadBytes(path));
      if (!wav) ADD_FAILURE() << name << ": " << file << " is missing or not a playable clip";
      // A clip that failed is stored as an empty one, so the failure is reported once and later
      // callers get no samples instead of a second message.
      found = clips_.emplace(name, std::move(wav).value_or(Wav{})).first;
    }
    return found->second;
  }

  // A name the manifest lacks counts as a one-shot, so the one-shot test does not skip it and
  // fails on its empty clip.
  static bool Loops(const std::string& name) {
    return entries_.count(name) != 0 && entries_.at(name).value("loop", false);
  }

  static inline TempDir* dir_ = nullptr;
  static inline nlohmann::json manifest_;
  static inline std::map<std::string, nlohmann::json> entries_;
  static inline std::map<std::string, Wav> clips_;
};

TEST_F(SoundSet, EveryGameSoundIsAPlayableClipBelowFullScale) {
  std::vector<std::string> names = kEffectNames;
  names.insert(names.end(), kMusicNames.begin(), kMusicNames.end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const Wav& wav = Clip(name);
    EXPECT_EQ(wav.format, 1);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GE(wav.channels, 1);
    EXPECT_TRUE(wav.sampleRate == 44100 || wav.sampleRate == 22050) << wav.sampleRate;
    ASSERT_FALSE(wav.samples.empty());
    EXPECT_LE(PeakOf(wav.samples), kMinusOneDbfs);
    // A quarter of the ceiling is 7301, about 13 dB below full scale.
    EXPECT_GT(PeakOf(wav.samples), kMinusOneDbfs / 4) << "far too quiet";
  }
}

TEST_F(SoundSet, OneShotsStartAtOnceAndEndOnSilence) {
  for (const std::string& name : kEffectNames) {
    // A looping sound runs back into its own start, so it need not fall silent at its end.
    if (Loops(name)) continue;
    SCOPED_TRACE(name);
    const Wav& wav = Clip(name);
    ASSERT_FALSE(wav.samples.empty());
    const auto audible = std::find_if(wav.samples.begin(), wav.samples.end(), [](std::int16_t s) {
      return std::abs(s) >= kMinusFortyDbfs;
    });
    // Five milliseconds are 220 samples at 44100 Hz and 110 at 22050 Hz. When nothing is loud
    // enough, `audible` is the end, the distance is the whole clip, and any clip longer than that
    // fails.
    EXPECT_LE(std::distance(wav.samples.begin(), audible), wav.sampleRate * 5 / 1000);
    // 33 of 32767 is about 60 dB below full scale.
    EXPECT_LE(std::abs(wav.samples.back()), 33) << "ends on a click";
  }
}

TEST_F(SoundSet, ManifestListsEachClipOnceWithItsFileAndLength) {
  std::set<std::string> seen;
  for (const char* list : {"sounds", "musics"}) {
    for (const nlohmann::json& entry : manifest_[list]) {
      const std::string name = entry["name"];
      SCOPED_TRACE(name);
      EXPECT_TRUE(seen.insert(name).second) << "listed twice";
      const bool music = std::string(list) == "musics";
      // The length decides the format for effects only: one of 1.4 s must be a WAV, one of exactly
      // 1.5 s an Ogg file, while music is Ogg at any length.
      const bool longClip = entry["duration"].get<double>() >= 1.5;
      EXPECT_EQ(entry["file"], name + (music || longClip ? ".ogg" : ".wav")) << "music and long sounds are Ogg Vorbis";
      // The length is measured on the decoded samples, so a Vorbis file that gained or lost more
      // than a millisecond in encoding is caught too.
      EXPECT_NEAR(entry["duration"].get<double>(), Clip(name).Seconds(), 0.001);
    }
  }
  // The loop above sees only what the manifest lists; these two find the names it leaves out.
  for (const std::string& name : kEffectNames) EXPECT_EQ(seen.count(name), 1u) << name;
  for (const std::string& name : kMusicNames) EXPECT_EQ(seen.count(name), 1u) << name;
}

TEST_F(SoundSet, MusicLoopsForSixteenToThirtyTwoSecondsBeneathTheEffects) {
  // Compares the playback volumes written in the manifest, not the loudness of the samples, which
  // the next test measures for the effects.
  float loudestMusic = 0.0f;
  for (const nlohmann::json& music : manifest_["musics"]) {
    const std::string name = music["name"];
    SCOPED_TRACE(name);
    EXPECT_TRUE(music["loop"].get<bool>());
    const double seconds = Clip(name).Seconds();
    EXPECT_GE(seconds, 16.0);
    EXPECT_LE(seconds, 32.0);
    loudestMusic = std::max(loudestMusic, music["volume"].get<float>());
  }
  for (const char* name : {"click", "attack-1", "collect-coin", "squid-hit-1"}) {
    EXPECT_LT(loudestMusic, entries_.at(name)["volume"].get<float>()) << name;
  }
}

TEST_F(SoundSet, EffectsSitWithinSixDecibelsOfEachOther) {
  // The map sorts by loudness, so its first and last entries are the extremes. Two effects of
  // equal loudness share one entry, which costs a name but leaves the range unchanged.
  std::map<double, std::string> byLoudness;
  for (const std::string& name : kEffectNames) byLoudness[RmsDb(Clip(name).samples)] = name;
  ASSERT_FALSE(byLoudness.empty());
  const auto& [quietest, quietName] = *byLoudness.begin();
  const auto& [loudest, loudName] = *byLoudness.rbegin();
  // Six decibels are about a factor of two in amplitude. Manifest volumes play no part in this.
  EXPECT_LE(loudest - quietest, 6.0) << loudName << " is far louder than " << quietName;
}

TEST(SoundBuild, TwoRunsWriteIdenticalFiles) {
  const TempDir first;
  const TempDir second;
  ASSERT_EQ(synth::WriteSounds(first.path()), "");
  ASSERT_EQ(synth::WriteSounds(second.path()), "");
  std::size_t files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(first.path() / "sounds")) {
    const fs::path other = second.path() / "sounds" / entry.path().filename();
    // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not both files byte
    // by byte.
    EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(other)) << entry.path().filename();
    ++files;
  }
  // The one extra file is the manifest. Without this count an empty folder would pass, as the loop
  // would compare nothing.
  EXPECT_EQ(files, kEffectNames.size() + kMusicNames.size() + 1);
}

TEST(SoundBuild, AnUnwritableDirectoryIsReportedNotThrown) {
  const TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is on disk before
  // WriteSounds tries to use its path as a folder.
  std::ofstream(dir.path().string()) << "a file where the folder should be";
  EXPECT_NE(synth::WriteSounds(dir.path()), "");
}

// A note still ringing when the last bar ends must be heard at the start of the loop, or the
// loop point drops out every time it comes round.
TEST(SongLoop, WhatRingsPastTheLastBarIsHeardAtTheStart) {
  // One chord makes one bar of four beats, 2 s at 120 bpm. The only lead note falls on the last of
  // eight steps, 1.75 s in, so it has a quarter of a second before the loop point and must ring on
  // beyond it.
  const synth::Song song{.bpm = 120.0,
                         .chords = {"C"},
                         .lead = "- - - - - - - C5",
                         .leadVoice = synth::instruments::MusicBox,
                         .padVoice = nullptr};
  const synth::Samples loop = synth::RenderLoop(song);
  ASSERT_EQ(loop.size(), synth::ToFrames(2.0));
  const std::size_t window = synth::ToFrames(0.01);
  const synth::Samples head(loop.begin(), loop.begin() + static_cast<long>(window));
  const synth::Samples tail(loop.end() - static_cast<long>(window), loop.end());
  // Proves the note still sounds at the end; with a silent tail the ratio below would divide by
  // zero or mean nothing.
  ASSERT_GT(synth::Rms(tail), 0.01f);
  EXPECT_NEAR(20.0 * std::log10(synth::Rms(head) / synth::Rms(tail)), 0.0, 3.0);
}

// Two chords make two bars, but eight steps fill only the first. Looping that is an error, while
// playing the same song once is allowed.
TEST(SongLoop, ALeadThatLeavesBarsEmptyIsRefused) {
  const synth::Song song{.bpm = 120.0, .chords = {"C", "G"}, .lead = "C5 _ _ _ _ _ _ _"};
  EXPECT_THROW(synth::RenderLoop(song), std::invalid_argument);
  EXPECT_NO_THROW(synth::RenderOnce(song));
}

TEST(StepSequencer, ReadsNoteNamesAndChordSymbols) {
  // The octave belongs to the letter before the accidental is applied: Cb4 is 60 - 1 = 59 and B#3
  // is 59 + 1 = 60. G9 is the highest MIDI note.
  const std::vector<std::pair<std::string, int>> notes{
      {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"G9", 127}};
  for (const auto& [name, midi] : notes) EXPECT_EQ(synth::NoteNumber(name), midi) << name;

  // Chords are built upwards from the root in octave 4: Am is 69 plus 0, 3 and 7. G7 adds 10 above
  // its root, and Bbmaj7 adds 11.
  EXPECT_EQ(synth::ChordNotes("Am"), (std::vector<int>{69, 72, 76}));
  EXPECT_EQ(synth::ChordNotes("F#m"), (std::vector<int>{66, 69, 73}));
  EXPECT_EQ(synth::ChordNotes("G7"), (std::vector<int>{67, 71, 74, 77}));
  EXPECT_EQ(synth::ChordNotes("Bbmaj7"), (std::vector<int>{70, 74, 77, 81}));
}

TEST(StepSequencer, HoldsAndRestsShapeTheNotes) {
  // Each token lasts half a beat and the bar line takes no time. C5 with two holds lasts 1.5
  // beats, the rest fills up to beat 2, E5 starts there, and G5 starts at 2.5 and is held to 3.5,
  // the length of the line.
  const std::vector<synth::Step> steps = synth::ParseSteps("C5 _ _ - | E5 G5 _", 0.5);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0].token, "C5");
  EXPECT_DOUBLE_EQ(steps[0].beats, 1.5);
  EXPECT_DOUBLE_EQ(steps[1].beat, 2.0);
  EXPECT_DOUBLE_EQ(steps[2].beat, 2.5);
  EXPECT_DOUBLE_EQ(steps[2].beats, 1.0);
  EXPECT_DOUBLE_EQ(synth::LineBeats("C5 _ _ - | E5 G5 _", 0.5), 3.5);
}

TEST(StepSequencer, ATypoInATuneIsAnErrorNotSilence) {
  for (const char* bad : {"H4", "c4", "C", "C#", "C44", "E#"}) {
    EXPECT_THROW(synth::NoteNumber(bad), std::invalid_argument) << bad;
  }
  for (const char* bad : {"", "Cdim", "X"}) {
    EXPECT_THROW(synth::ChordNotes(bad), std::invalid_argument) << bad;
  }
  // A hold lengthens the note before it, and after a rest there is none to lengthen.
  EXPECT_THROW(synth::ParseSteps("- _ C5", 0.5), std::invalid_argument);
  EXPECT_THROW(synth::ChordTone({60, 64, 67}, "7"), std::invalid_argument);
}

// 0.5 * 32767 is 16383.5 and rounds to 16384. Both overloud values stop at the same distance from
// zero, so -32768 is not used; unclamped, 1.5 would come to about 49150 and wrap to a negative
// sample.
TEST(WavEncoding, OverloudSamplesClampInsteadOfWrapping) {
  const std::optional<Wav> wav = ParseWav(synth::EncodeWav({0.0f, 0.5f, 1.5f, -1.5f}));
  ASSERT_TRUE(wav.has_value());
  EXPECT_EQ(wav->channels, 1);
  EXPECT_EQ(wav->sampleRate, synth::kSampleRate);
  EXPECT_EQ(wav->samples, (std::vector<std::int16_t>{0, 16384, 32767, -32767}));
}

}  // namespace
}  // namespace kf
