// The sound service: names to players, the two switches by volume, spawned players, the
// authored lists from the sound manifest, and vibration pulses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/vibration_extension.h"
#include "core_fixture.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Drives AudioManager over a NullAudio backend, which records the calls and voices so the tests
// can read back what would have been heard. MakeService creates the service from Entry's sounds
// and steps one frame, and LastPlayed and LastVoice then find the newest voice of a clip. A test
// that wants sound or music switched off must set MainModel's static state before MakeService,
// because that first frame is when the service applies it.
Sound Entry(std::string name, float volume, bool loop = false) {
  Sound sound;
  sound.name = sound.clip = std::move(name);
  sound.volume = volume;
  sound.loop = loop;
  return sound;
}

class AudioManagerTest : public test::CoreTest {
 protected:

  /// The service as a scene would author it; its switches apply on its first frame.
  AudioManager& MakeService() {
    SoundLists lists;
    // The name "twice" is in both lists with different volumes, so the volume tells which entry a
    // lookup found.
    lists.sounds = {Entry("click", 0.8f), Entry("fall", 0.6f), Entry("object-boom-off", 1.0f), Entry("twice", 0.3f)};
    lists.musics = {Entry("squid-music-1", 0.5f, true), Entry("twice", 0.9f, true)};
    AudioManager& service = world.world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(lists);
    world.Step();
    return service;
  }

  NullAudio& Backend() { return world.platform().audio; }
  /// The state of the voice that last started `clip`.
  NullAudio::VoiceState LastPlayed(const std::string& clip) {
    // Searched from the newest call back, so a clip started twice gives its later voice.
    for (auto call = Backend().Calls().rbegin(); call != Backend().Calls().rend(); ++call) {
      if (call->kind == NullAudio::Call::Kind::Play && call->clip == clip) return Backend().Voice(call->voice).value();
    }
    // Records the failure without stopping the test, so the caller gets a default state to go on
    // with.
    ADD_FAILURE() << clip << " was never played";
    return {};
  }
  AudioBackend::VoiceId LastVoice(const std::string& clip) {
    for (auto call = Backend().Calls().rbegin(); call != Backend().Calls().rend(); ++call)
      if (call->kind == NullAudio::Call::Kind::Play && call->clip == clip) return call->voice;
    // Unlike LastPlayed, a clip that was not started is no failure here; it gives -1.
    return -1;
  }

  test::TestWorld world;
};

TEST_F(AudioManagerTest, AnEffectPlayedWhileSoundIsOffPlaysSilentlyUntilSoundComesBack) {
  MainModel::soundState = 0;
  AudioManager& audio = MakeService();
  audio.Play("click", 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("click").volume, 0.0f);
  audio.TurnOnSound();
  // The same voice rises from 0 to the entry's 0.8, which shows the effect was started silently
  // and not skipped.
  EXPECT_FLOAT_EQ(LastPlayed("click").volume, 0.8f);
  EXPECT_TRUE(Backend().IsPlaying(LastVoice("click")));
}

TEST_F(AudioManagerTest, TheStoredSwitchesApplyOnTheServicesFirstFrame) {
  // Only music is off, so the click at full entry volume shows that the two switches work
  // separately.
  MainModel::musicState = 0;
  AudioManager& audio = MakeService();
  audio.Play("squid-music-1", 1.0f);
  audio.Play("click", 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("squid-music-1").volume, 0.0f);
  EXPECT_FLOAT_EQ(LastPlayed("click").volume, 0.8f);
  // Muted music keeps running and is heard from where it is when switched back on.
  world.StepSeconds(1.5f);
  audio.TurnOnMusic();
  EXPECT_TRUE(Backend().IsPlaying(LastVoice("squid-music-1")));
  EXPECT_FLOAT_EQ(LastPlayed("squid-music-1").volume, 0.5f);
}

TEST_F(AudioManagerTest, APitchStaysWithItsNameUntilThatNameIsPlayedAgain) {
  AudioManager& audio = MakeService();
  audio.Play("object-boom-off", 0.5f);
  // Another name is played in between to show that its pitch of 1 does not reach the first one.
  audio.Play("click", 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("object-boom-off").pitch, 0.5f);
  audio.Play("object-boom-off", 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("object-boom-off").pitch, 1.0f);
  EXPECT_EQ(Backend().PlayCount("object-boom-off"), 2);
}

TEST_F(AudioManagerTest, AVolumeSetByNameHoldsUntilTheNextSwitchChange) {
  MainModel::soundState = 0;
  AudioManager& audio = MakeService();
  // Sound is off, yet the volume set by name is what plays: 1.0. Muting then brings it to 0, and
  // switching sound on restores the authored 0.6, not the 1.0 set here.
  audio.VolumeSound("fall", 1.0f);
  audio.Play("fall", 1.0f);
  EXPECT_FLOAT_EQ(LastPlayed("fall").volume, 1.0f);
  audio.MuteSound();
  EXPECT_FLOAT_EQ(LastPlayed("fall").volume, 0.0f);
  audio.TurnOnSound();
  EXPECT_FLOAT_EQ(LastPlayed("fall").volume, 0.6f);
}

TEST_F(AudioManagerTest, ANameInBothListsIsTheEffect) {
  AudioManager& audio = MakeService();
  ASSERT_NE(audio.GetSound("twice"), nullptr);
  EXPECT_FLOAT_EQ(audio.GetSound("twice")->volume, 0.3f);
  EXPECT_EQ(audio.GetSound("nothing"), nullptr);
}

TEST_F(AudioManagerTest, UnknownNamesPlayNothingAndOnlyThePlainPlayComplains) {
  AudioManager& audio = MakeService();
  test::LogCapture log;
  audio.Play("nothing", 1.0f);
  // The form with three arguments spawns a player and returns it. For an unknown name it returns
  // an empty reference and logs nothing, so the single line counted below comes from the plain
  // Play.
  EXPECT_FALSE(audio.Play("nothing", false, false));
  audio.Stop("nothing");
  audio.VolumeSound("nothing", 1.0f);
  EXPECT_EQ(log.Count("==========AudioManager: Audio name not found"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(Backend().Played().empty());
}

TEST_F(AudioManagerTest, ASpawnedOneShotKeepsItsStartingVolumeAndGoesTheFrameAfterItEnds) {
  AudioManager& audio = MakeService();
  Backend().SetClipLength("fall", 0.5f);
  const int voicesBefore = Backend().LiveVoiceCount();
  Ref<Object> spawned = audio.Play("fall", false, false);
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->Parent(), &world.root());
  // Neither the volume by name nor the mute reaches a player that is already spawned: it stays at
  // the 0.6 it started with.
  audio.VolumeSound("fall", 0.1f);
  audio.MuteSound();
  EXPECT_FLOAT_EQ(LastPlayed("fall").volume, 0.6f);

  int frames = 0;
  // The reference turns empty once the object is gone. The limit of 120 frames ends the loop if
  // that does not happen.
  while (spawned && frames < 120) {
    world.Step();
    ++frames;
  }
  EXPECT_FALSE(spawned);
  // Half a second is 30 frames at 60 a second, and the upper bound leaves two more for the
  // removal.
  EXPECT_GE(frames, 30);
  EXPECT_LE(frames, 32);
  // The spawned player's voice must be released along with its object.
  EXPECT_EQ(Backend().LiveVoiceCount(), voicesBefore);
}

TEST_F(AudioManagerTest, ASpawnWhileSoundIsOffIsSilentAndStopAllLeavesSpawnsAlone) {
  MainModel::soundState = 0;
  AudioManager& audio = MakeService();
  Ref<Object> music = audio.Play("squid-music-1", true, false);
  EXPECT_FLOAT_EQ(LastPlayed("squid-music-1").volume, 0.0f);
  audio.StopAll();
  world.StepSeconds(5.0f);
  ASSERT_TRUE(music);
  EXPECT_TRUE(Backend().IsPlaying(LastVoice("squid-music-1")));

  // A looping spawn lasts until its owner removes it.
  music->Destroy();
  // The destroyed object is checked for after one more frame, when the reference must be empty.
  world.Step();
  EXPECT_FALSE(music);
}

TEST_F(AudioManagerTest, TheDedicatedMusicPlayerIsMadeOnceWithTheMusicSwitch) {
  MainModel::musicState = 0;
  AudioManager& audio = MakeService();
  Ref<Object> first = audio.Play("squid-music-1", true, true);
  // The last argument asks for the dedicated player. The second call gets the existing object back
  // and starts nothing, so "click" has a play count of 0.
  Ref<Object> second = audio.Play("click", true, true);
  EXPECT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_FLOAT_EQ(LastPlayed("squid-music-1").volume, 0.0f);
  EXPECT_EQ(Backend().PlayCount("click"), 0);
}

TEST_F(AudioManagerTest, StopAllStopsEveryEntry) {
  AudioManager& audio = MakeService();
  audio.Play("squid-music-1", 1.0f);
  audio.Play("click", 1.0f);
  audio.StopAll();
  EXPECT_FALSE(Backend().IsPlaying(LastVoice("squid-music-1")));
  EXPECT_FALSE(Backend().IsPlaying(LastVoice("click")));
}

TEST_F(AudioManagerTest, ALaterCopyRemovesItselfAndTheFirstKeepsPlaying) {
  AudioManager& first = MakeService();
  Object& copy = world.root().CreateChild("AudioManager");
  copy.AddComponent<AudioManager>();
  world.Step();
  // The first service sits under the persistent root, so the search of the scene root below can
  // only find the copy.
  EXPECT_EQ(&AudioManager::Instance(&world.world()), &first);
  EXPECT_EQ(world.root().Find("AudioManager"), nullptr);
  AudioManager::Instance(&world.world()).Play("click", 1.0f);
  EXPECT_EQ(Backend().PlayCount("click"), 1);
}

TEST_F(AudioManagerTest, TheListsComeFromTheSoundManifest) {
  test::ScratchAssets assets;
  // The second sound has no duration and must load all the same.
  assets.Write("sounds/manifest.json", R"({"sampleRate": 44100,
    "sounds": [{"name": "click", "file": "click.wav", "volume": 0.7, "loop": false, "duration": 0.1},
               {"name": "arena-foot-step", "file": "arena-foot-step.wav", "volume": 0.6, "loop": true}],
    "musics": [{"name": "link-music", "file": "link-music.wav", "volume": 0.5, "loop": true}]})");
  const SoundLists lists = LoadSoundLists(*assets.Make());
  ASSERT_EQ(lists.sounds.size(), 2u);
  EXPECT_EQ(lists.sounds[0].clip, "click");
  EXPECT_FLOAT_EQ(lists.sounds[0].volume, 0.7f);
  EXPECT_TRUE(lists.sounds[1].loop);
  ASSERT_EQ(lists.musics.size(), 1u);
  EXPECT_EQ(lists.musics[0].name, "link-music");
}

TEST_F(AudioManagerTest, WithoutAReadableManifestEverySoundNameStillResolves) {
  test::ScratchAssets missing;
  test::ScratchAssets broken;
  // This manifest is valid JSON, but its entry has no name. It must lead to the same fallback
  // lists as a missing file.
  broken.Write("sounds/manifest.json", R"({"sounds": [{"volume": 1}]})");
  test::LogCapture log;
  for (const test::ScratchAssets* assets : {&missing, &broken}) {
    const SoundLists lists = LoadSoundLists(*assets->Make());
    EXPECT_EQ(lists.sounds.size(), GameConstant::AUDIO_SOUNDS.size());
    EXPECT_EQ(lists.musics.size(), GameConstant::AUDIO_MUSICS.size());
    EXPECT_TRUE(lists.musics.front().loop);
    // Built without a world: looking up a name needs only the lists.
    AudioManager probe(lists);
    for (std::string_view name : GameConstant::AUDIO_SOUNDS) EXPECT_NE(probe.GetSound(name), nullptr) << name;
    for (std::string_view name : GameConstant::AUDIO_MUSICS) EXPECT_NE(probe.GetSound(name), nullptr) << name;
  }
  // Looked for once after both rounds, so it does not tell which of the two manifests was
  // complained about.
  EXPECT_TRUE(log.Contains("sound manifest cannot be read"));
}

TEST_F(AudioManagerTest, VibrationPulsesReachTheDevice) {
  VibrationExtension::Vibrate(20);
  VibrationExtension::VibrateDefault();
  // Pulses are kept in call order, and the default vibration arrives as -1 instead of a length.
  EXPECT_EQ(world.platform().vibrator.pulses, (std::vector<int64_t>{20, -1}));
}

}  // namespace
}  // namespace kf
