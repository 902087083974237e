// Every sound name the game asks for is a clip the build made, and headless runs know how long
// each one plays, Ogg Vorbis or WAV.

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/assets/assets.h"
#include "platform/null/null_audio.h"
#include "support/test_world.h"

namespace kf {
namespace {

TEST(ShippedSoundsTest, EverySoundNameOfTheGameIsAClipOfTheBuiltManifest) {
  const Assets assets(Assets::DefaultRoots());
  // Stops here when the manifest is absent, since every later check would fail for that one
  // reason.
  ASSERT_TRUE(assets.Exists("sounds/manifest")) << "the build writes the sound manifest";
  test::LogCapture log;
  const SoundLists lists = LoadSoundLists(assets);
  // The message is built only when the check fails, so the first line is never taken from an empty
  // log.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  AudioManager probe(lists);
  auto expectClips = [&](const auto& names) {
    for (std::string_view name : names) {
      const Sound* sound = probe.GetSound(name);
      // A fatal check inside the lambda leaves only the lambda: a missing sound ends its own list,
      // and the other list is still examined.
      ASSERT_NE(sound, nullptr) << name;
      EXPECT_TRUE(assets.Resolve("sounds/" + sound->clip, {".wav", ".ogg"})) << name << " has no clip file";
    }
  };
  expectClips(GameConstant::AUDIO_SOUNDS);
  expectClips(GameConstant::AUDIO_MUSICS);
}

TEST(ShippedSoundsTest, TheNullAudioTimesTheOggMusicAndTheWavEffects) {
  const SoundLists lists = LoadSoundLists(Assets(Assets::DefaultRoots()));
  // Without this an empty list would skip the loop and the test would pass without timing any
  // music.
  ASSERT_FALSE(lists.musics.empty());
  NullAudio audio;
  for (const Sound& music : lists.musics) {
    const float seconds = audio.ClipLength(audio.LoadClip(music.clip));
    EXPECT_GE(seconds, 16.0f) << music.clip << " loops for 16 to 32 seconds";
    EXPECT_LE(seconds, 32.0f) << music.clip;
  }
  EXPECT_LT(audio.ClipLength(audio.LoadClip("click")), 0.2f) << "a click is short";
}

}  // namespace
}  // namespace kf
