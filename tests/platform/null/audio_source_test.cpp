// AudioSource on the headless world: one voice per source, made on first Play and freed with the
// source; off objects fall silent; copies never share a voice.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Drives AudioSource components inside a TestWorld and judges them by what the null platform's
// audio recorded. The constructor fixes the length of "click" at half a second, so the tests know
// when it must end. A test adds a source to a child of the root, calls Play, then reads the call
// log, the voice's state or the count of live voices. Run moves the world and the audio clock
// together, while a bare Step is used where only the object's life matters, as after Destroy.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() { audio().SetClipLength("click", 0.5f); }
  NullAudio& audio() { return t.platform().audio; }
  /// Frames and the sound output's clock advance together, as in the game's loop.
  void Run(float seconds) {
    // Adding a half rounds to the nearest whole step, so a quotient that float error leaves just
    // under a whole number doesn't lose a frame.
    const int frames = int(seconds / Clock::kFixedStep + 0.5f);
    for (int i = 0; i < frames; ++i) {
      t.Step();
      audio().Update(Clock::kFixedStep);
    }
  }
  test::TestWorld t;
};

TEST_F(AudioSourceTest, PlayStartsTheClipWithTheSourcesSettingsAndEndsWithIt) {
  AudioSource& source = t.root().CreateChild("player").AddComponent<AudioSource>("click", 0.4f, 1.5f, false);
  EXPECT_EQ(audio().LiveVoiceCount(), 0) << "no voice before the first Play";
  source.Play();
  ASSERT_EQ(audio().Played(), std::vector<std::string>{"click"});
  // The log's last entry must be the play itself, because its voice id is the way to this source's
  // voice.
  const NullAudio::Call& play = audio().Calls().back();
  const auto voice = audio().Voice(play.voice);
  ASSERT_TRUE(voice.has_value());
  EXPECT_FLOAT_EQ(voice->volume, 0.4f);
  EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
  EXPECT_TRUE(source.IsPlaying());
  // The clip lasts 0.5 / 1.5 = 0.33 s, and the margin brings the wait to 0.38 s. That is still
  // short of the 0.5 s it would take at normal pitch.
  Run(0.5f / 1.5f + 0.05f);
  EXPECT_FALSE(source.IsPlaying()) << "a faster pitch ends the clip sooner";
}

TEST_F(AudioSourceTest, VolumeChangesReachASoundThatIsPlaying) {
  AudioSource& source = t.root().CreateChild("music").AddComponent<AudioSource>("click", 1.0f, 1.0f, true);
  source.Play();
  source.SetVolume(0.0f);
  EXPECT_FLOAT_EQ(audio().Voice(audio().Calls().back().voice)->volume, 0.0f);
  // Two seconds is four times the clip's length, so the loop must have wrapped.
  Run(2.0f);
  EXPECT_TRUE(source.IsPlaying()) << "a muted loop keeps playing";
}

TEST_F(AudioSourceTest, TurningTheObjectOffStopsTheSoundAndDestroyingItFreesTheVoice) {
  Object& object = t.root().CreateChild("player");
  AudioSource& source = object.AddComponent<AudioSource>("click", 1.0f, 1.0f, true);
  t.Step();
  source.Play();
  object.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  object.SetActive(true);
  // The sound is started again so that Destroy meets a voice in use, not one already stopped.
  source.Play();
  object.Destroy();
  t.Step();
  EXPECT_EQ(audio().LiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, ACopyPlaysOnAVoiceOfItsOwn) {
  Object& original = t.root().CreateChild("template");
  // The original is already playing when it is copied, so shared playing state would show in the
  // copy.
  original.AddComponent<AudioSource>("click").Play();
  Object& copy = t.world().Instantiate(original, t.root());
  AudioSource& copied = *copy.GetComponent<AudioSource>();
  EXPECT_FALSE(copied.IsPlaying()) << "the copy does not inherit the original's sound";
  copied.Play();
  EXPECT_EQ(audio().LiveVoiceCount(), 2);
  copy.Destroy();
  t.Step();
  EXPECT_EQ(audio().LiveVoiceCount(), 1);
  EXPECT_TRUE(original.GetComponent<AudioSource>()->IsPlaying()) << "freeing the copy leaves the original playing";
}

TEST_F(AudioSourceTest, AChangedClipIsLoadedOnTheNextPlay) {
  AudioSource& source = t.root().CreateChild("player").AddComponent<AudioSource>("click");
  source.Play();
  source.SetClip("coin");
  source.Play();
  EXPECT_EQ(audio().Played(), (std::vector<std::string>{"click", "coin"}));
}

}  // namespace
}  // namespace kf
