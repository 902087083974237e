/*
 * Turns a fixed list of named sound recipes into audio files and a JSON manifest. WriteSounds
 * drives the work: it takes the list from Catalogue, has RenderAll run RenderClip on several
 * threads, picks a format by kind and rendered length, then encodes and writes one clip after
 * another. The list is built once and only read afterwards, so the threads share it without a
 * lock. A recipe's volume goes into the manifest and is not applied to the samples. File errors
 * come back as text, while an exception from a recipe passes through to the caller.
 */
#include "catalogue.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <fstream>
#include <system_error>
#include <thread>

#include "ogg.h"
#include "recipes.h"
#include "wav.h"

namespace kf::synth {

namespace {

// Effects sit a little hotter than music, and short one-shots are faded so they never click.
constexpr double kEffectRmsDb = -15.0;
constexpr double kMusicRmsDb = -17.0;
constexpr double kMaxPeakDb = -1.0;
constexpr double kStartRampSeconds = 0.0005;
constexpr double kEndFadeSeconds = 0.012;
// Relative to the clip's own peak, not to full scale, so a recipe that renders quietly keeps as
// much of its tail as a loud one.
constexpr double kTailFloorDb = -60.0;

constexpr float kMusicVolume = 0.5f;

// Music and long sounds ship as Ogg Vorbis, a tenth of their WAV size; short effects stay WAV,
// which costs nothing to decode.
constexpr double kLongestWavSeconds = 1.5;
constexpr float kVorbisQuality = 0.3f;
// A lossy codec overshoots the peaks it is given by a fraction of a decibel; this much more
// headroom keeps a decoded clip under the same ceiling.
constexpr double kCodecHeadroomDb = 1.0;

// Takes its argument by value, so the caller's clip keeps its level. The ceiling is -1 - 1 = -2
// dB, a gain of about 0.794; a clip peaking at 0.891 is scaled by about 0.89, and one already
// under the ceiling is left as it is.
Samples WithCodecHeadroom(Samples samples) {
  const double ceiling = DbToGain(kMaxPeakDb - kCodecHeadroomDb);
  const double peak = Peak(samples);
  if (peak > ceiling) {
    for (float& sample : samples) sample = static_cast<float>(sample * ceiling / peak);
  }
  return samples;
}

// The braces fill ClipRecipe by position, so the values must follow the order of its fields. The
// loop flag is false here; a looping effect has it set afterwards.
ClipRecipe Effect(std::string name, std::function<Samples()> render, float volume = 1.0f) {
  return {std::move(name), ClipKind::Effect, false, volume, std::move(render)};
}

ClipRecipe Music(std::string name, std::function<Samples()> render) {
  return {std::move(name), ClipKind::Music, true, kMusicVolume, std::move(render)};
}

std::vector<ClipRecipe> BuildCatalogue() {
  using namespace recipes;
  // The order here is the order within the manifest lists. Names must be unique because they
  // become file names, and a repeated one would overwrite the earlier clip. The DeathCry numbers
  // run one behind the names from squid-hit-4 on, since squid-hit-3 uses BeHit.
  std::vector<ClipRecipe> clips{
      Effect("click", Click, 0.8f),
      Effect("collect-coin", CollectCoin),
      Effect("collect-diamond", CollectDiamond),
      Effect("buy-skin", BuySkin),
      Effect("squid-victory", Victory),
      Effect("squid-win", WinSting),
      Effect("squid-lose", Lose),
      Effect("sound-yes", Yes),
      Effect("weapon_slash_down", SlashDown),
      Effect("item-heal", Heal),
      Effect("boost", Boost),
      Effect("squid-hit-3", BeHit),
      Effect("squid-hit-1", [] { return DeathCry(1); }),
      Effect("squid-hit-2", [] { return DeathCry(2); }),
      Effect("squid-hit-4", [] { return DeathCry(3); }),
      Effect("squid-hit-5", [] { return DeathCry(4); }),
      Effect("squid-hit-female", FemaleCry),
      Effect("object-boom-off", Boom),
      Effect("object-flax-off", FlaxSnap),
      Effect("object-pillar-off", PillarCrumble),
      Effect("object-treasure-open", TreasureOpen),
      Effect("laser", Laser),
      Effect("ak47_shot", Gunshot),
      Effect("squid-search", SearchBeam, 0.8f),
      Effect("squid-play-1", [] { return DollSong(1); }),
      Effect("squid-play-2", [] { return DollSong(2); }),
      Effect("arena-battle", ArenaBattle),
      Effect("arena-boss-death", BossDeath),
      Effect("arena-boss-laugh", VillainLaugh),
      Effect("arena-point-level-up", PointLevelUp),
      Effect("pop-when-drag", PopWhenDrag, 0.7f),
      Effect("battle-sound", BattleSound),
      Effect("cut-scene-battle", CutSceneBattle),
      Effect("boss-laugh", WitchLaugh),
      Effect("fall", Fall),
      Effect("fall-getup", FallGetUp),
      Effect("fall-landing", FallLanding),
      Effect("fall-slide", FallSlide),
      Effect("slash", Slash),
      Effect("meteour-cast", MeteorCast),
      Effect("meteour-impact", MeteorImpact),
      Effect("jump-in-cut-scene", Jump),
      Effect("boss-girl-hit", BossGirlHit),
      Effect("boss-appear", BossAppear),
      Effect("tap-battle-hit", TapBattleHit),
  };
  for (int weapon = 1; weapon <= 10; ++weapon) {
    // The weapon number is captured by value because the recipe runs long after this loop has
    // ended.
    clips.push_back(
        Effect("attack-" + std::to_string(weapon), [weapon] { return HeroAttack(weapon); }));
  }
  ClipRecipe footSteps = Effect("arena-foot-step", FootSteps, 0.6f);
  // The flag also makes RenderClip skip the fades and the trim, which would leave a dip at the
  // loop point.
  footSteps.loop = true;
  clips.push_back(std::move(footSteps));

  clips.push_back(Music("squid-music-1", LevelMusic));
  clips.push_back(Music("squid-music-2", HomeMusic));
  clips.push_back(Music("arena-music", ArenaMusic));
  clips.push_back(Music("link-music", LinkMusic));
  clips.push_back(Music("cut-scene-music", CutSceneMusic));
  return clips;
}

std::string Fixed(double value, int decimals) {
  char text[32];
  // to_chars ignores the locale, so the decimal separator is a point, as JSON requires. With 3
  // decimals, 1.23456 becomes 1.235.
  const auto result = std::to_chars(std::begin(text), std::end(text), value,
                                    std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

std::string EntryJson(const ManifestEntry& entry) {
  // The name and file go in without escaping, so they must hold no quotes or backslashes. An entry
  // with no file name falls back to its name plus .wav.
  return "{\"name\": \"" + entry.name + "\", \"file\": \"" + (entry.file.empty() ? entry.name + ".wav" : entry.file) + "\", \"volume\": " +
         Fixed(entry.volume, 2) + ", \"loop\": " + (entry.loop ? "true" : "false") +
         ", \"duration\": " + Fixed(entry.seconds, 3) + "}";
}

std::string ListJson(const std::vector<ManifestEntry>& entries, ClipKind kind) {
  std::string list;
  for (const ManifestEntry& entry : entries) {
    if (entry.kind != kind) continue;
    // Testing the list rather than the index puts the comma right even when the first entries are
    // of the other kind. With no match the result is still a valid empty array.
    list += list.empty() ? "\n    " : ",\n    ";
    list += EntryJson(entry);
  }
  return "[" + list + "\n  ]";
}

std::string WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a write that fails only at that point still shows in the stream
  // state tested next. A failed open ends up there too.
  file.close();
  return file ? std::string() : "cannot write " + path.string();
}

}  // namespace

const std::vector<ClipRecipe>& Catalogue() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<ClipRecipe> catalogue = BuildCatalogue();
  return catalogue;
}

Samples RenderClip(const ClipRecipe& recipe) {
  Samples samples = recipe.render();
  if (recipe.kind == ClipKind::Effect && !recipe.loop) {
    FadeIn(samples, kStartRampSeconds);
    // Trimming comes before the fade out so that the fade lands on the new end. A silent clip has
    // a threshold of 0 and keeps its full length.
    TrimTail(samples, Peak(samples) * DbToGain(kTailFloorDb));
    // The quarter limit takes over below 48 ms: a 20 ms clip fades over 5 ms instead of 12,
    // leaving most of it untouched.
    FadeOut(samples, std::min(kEndFadeSeconds, Duration(samples) / 4.0));
  }
  const double rmsDb = recipe.kind == ClipKind::Music ? kMusicRmsDb : kEffectRmsDb;
  // Levelling comes last because trimming and fading change the RMS it measures.
  Normalise(samples, DbToGain(rmsDb), DbToGain(kMaxPeakDb));
  return samples;
}

std::vector<Samples> RenderAll(const std::vector<ClipRecipe>& recipes) {
  std::vector<Samples> clips(recipes.size());
  std::vector<std::exception_ptr> errors(recipes.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic counter hands each index to one thread, so the threads write to separate slots of
    // clips and errors and need no lock.
    for (std::size_t i = next++; i < recipes.size(); i = next++) {
      try {
        clips[i] = RenderClip(recipes[i]);
      } catch (...) {
        // An exception leaving a thread function would end the program, so it is stored and the
        // worker goes on to the next recipe.
        errors[i] = std::current_exception();
      }
    }
  };
  {
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still starts one
    // worker.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::jthread> workers;
    // The jthreads join when this block closes, so the errors and clips are complete before they
    // are read below.
    for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  }
  // Scanning by index makes the reported error the first in recipe order, whichever thread failed
  // first.
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
  return clips;
}

std::string ClipExtension(const ClipRecipe& recipe, const Samples& samples) {
  // The limit itself counts as long: 1.5 s, or 66150 samples, already gives .ogg.
  return recipe.kind == ClipKind::Music || Duration(samples) >= kLongestWavSeconds ? ".ogg" : ".wav";
}

std::string ManifestJson(const std::vector<ManifestEntry>& entries) {
  return "{\n  \"sampleRate\": " + std::to_string(kSampleRate) +
         ",\n  \"sounds\": " + ListJson(entries, ClipKind::Effect) +
         ",\n  \"musics\": " + ListJson(entries, ClipKind::Music) + "\n}\n";
}

std::string WriteSounds(const std::filesystem::path& outDir) {
  const std::filesystem::path dir = outDir / "sounds";
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return "cannot create " + dir.string() + ": " + error.message();

  const std::vector<ClipRecipe>& recipes = Catalogue();
  const std::vector<Samples> clips = RenderAll(recipes);
  std::vector<ManifestEntry> entries;
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const ClipRecipe& recipe = recipes[i];
    const std::string file = recipe.name + ClipExtension(recipe, clips[i]);
    const std::vector<std::uint8_t> bytes =
        file.ends_with(".ogg") ? EncodeOggVorbis(WithCodecHeadroom(clips[i]), kVorbisQuality) : EncodeWav(clips[i]);
    // Returning here leaves the clips written so far in place and the manifest untouched, since
    // that is written after the last clip.
    if (std::string failed = WriteFile(dir / file, bytes.data(), bytes.size()); !failed.empty()) {
      return failed;
    }
    // A clip that changed format must not leave its old file to be found first.
    for (const char* extension : {".wav", ".ogg"}) {
      // Runs only once the new file is written. A missing old file is no error, and a failed
      // removal is ignored.
      if (!file.ends_with(extension)) std::filesystem::remove(dir / (recipe.name + extension), error);
    }
    entries.push_back({recipe.name, recipe.kind, recipe.loop, recipe.volume, Duration(clips[i]), file});
  }
  const std::string manifest = ManifestJson(entries);
  return WriteFile(dir / "manifest.json", manifest.data(), manifest.size());
}

}  // namespace kf::synth
