// Every sound name the game asks for is a clip the build made.

#include <gtest/gtest.h>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/assets/assets.h"
#include "support/test_world.h"

namespace kf {
namespace {

TEST(ShippedSoundsTest, EverySoundNameOfTheGameIsAClipOfTheBuiltManifest) {
  const Assets assets(Assets::DefaultRoots());
  ASSERT_TRUE(assets.Exists("sounds/manifest")) << "the build writes the sound manifest";
  test::LogCapture log;
  const SoundLists lists = LoadSoundLists(assets);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  AudioManager probe(lists);
  auto expectClips = [&](const auto& names) {
    for (std::string_view name : names) {
      const Sound* sound = probe.GetSound(name);
      ASSERT_NE(sound, nullptr) << name;
      EXPECT_TRUE(assets.Resolve("sounds/" + sound->clip, {".wav", ".ogg"})) << name << " has no clip file";
    }
  };
  expectClips(GameConstant::AUDIO_SOUNDS);
  expectClips(GameConstant::AUDIO_MUSICS);
}

}  // namespace
}  // namespace kf
