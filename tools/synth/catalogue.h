#pragma once
// Every clip the game asks for by name, the recipe that makes it, and writing them all out as
// WAV or Ogg Vorbis files beside the manifest the audio service reads its sound and music lists from.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dsp.h"

namespace kf::synth {

enum class ClipKind { Effect, Music };

struct ClipRecipe {
  std::string name;  ///< the name the game plays it by; also the file name without its extension
  ClipKind kind = ClipKind::Effect;
  bool loop = false;
  float volume = 1.0f;  ///< playback volume for the manifest, 0-1
  std::function<Samples()> render;
};

/// Effects first, then music, in the order the manifest lists them.
const std::vector<ClipRecipe>& Catalogue();

/// Renders one clip ready to save: levelled to a common loudness with its peak at most -1 dBFS;
/// a one-shot also loses its silent tail and ends on a short fade.
Samples RenderClip(const ClipRecipe& recipe);

/// RenderClip for every recipe, in order, several at a time; the result does not depend on how
/// the work was shared out. The first recipe that throws is rethrown once all have finished.
std::vector<Samples> RenderAll(const std::vector<ClipRecipe>& recipes);

/// One line of the manifest.
struct ManifestEntry {
  std::string name;
  ClipKind kind = ClipKind::Effect;
  bool loop = false;
  float volume = 1.0f;
  double seconds = 0.0;
  std::string file;  ///< the clip's file name in the sounds folder
};

/// ".ogg" for music and long sounds, ".wav" for short effects.
std::string ClipExtension(const ClipRecipe& recipe, const Samples& samples);

/// The manifest document: {"sampleRate", "sounds": [...], "musics": [...]}, each entry with
/// name, file, volume, loop and duration (seconds).
std::string ManifestJson(const std::vector<ManifestEntry>& entries);

/// Writes outDir/sounds/<name>.wav or .ogg for every clip of the catalogue and
/// outDir/sounds/manifest.json.
/// Returns an empty string on success, else a description of what failed.
std::string WriteSounds(const std::filesystem::path& outDir);

}  // namespace kf::synth
