// The silent sound output tests rely on: clip lengths from WAV headers, virtual time, pitch, loops
// and the record of calls.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/null/null_audio.h"
#include "platform/temp_folder.h"
#include "platform/wav_fixture.h"

namespace kf {
namespace {

// Exercises NullAudio over a temporary folder with two valid WAV files and one that holds plain
// text. Each test builds its own NullAudio on that folder, loads clips by bare name, without the
// sounds folder or extension, and steers voices by the ids CreateVoice returns. Time moves by the
// amounts passed to Update, so the tests can stop just before or after a clip's end without
// waiting.
class NullAudioTest : public ::testing::Test {
 protected:
  NullAudioTest() {
    std::filesystem::create_directories(folder_.Path() / "sounds");
    test::WriteWav(folder_.Path() / "sounds" / "half.wav", 22050, 1, 0.5f);
    test::WriteWav(folder_.Path() / "sounds" / "stereo.wav", 44100, 2, 0.25f);
    folder_.Write("sounds/broken.wav", "not a wave file");
  }

  test::TempFolder folder_;
  // Members are initialised in the order they are declared, so folder_ must stay above this
  // reference to its path.
  const std::filesystem::path& root_ = folder_.Path();
};

TEST_F(NullAudioTest, ClipLengthComesFromTheWavHeaderElseOneSecond) {
  NullAudio audio({root_});
  EXPECT_NEAR(audio.ClipLength(audio.LoadClip("half")), 0.5f, 1e-3f);
  EXPECT_NEAR(audio.ClipLength(audio.LoadClip("stereo")), 0.25f, 1e-3f);
  EXPECT_FLOAT_EQ(audio.ClipLength(audio.LoadClip("broken")), 1.0f);
  EXPECT_FLOAT_EQ(audio.ClipLength(audio.LoadClip("absent")), 1.0f);
  EXPECT_EQ(audio.LoadClip("half"), audio.LoadClip("half")) << "a clip is loaded once";
  // The id -1 stands for no clip and has no length, unlike the broken and absent names above,
  // which still load as clips of one second.
  EXPECT_FLOAT_EQ(audio.ClipLength(-1), 0.0f);
}

TEST_F(NullAudioTest, AClipStopsPlayingOnceItsLengthHasPassedAtItsPitch) {
  struct Case {
    float pitch;
    float stillPlayingAt;
    float stoppedAt;
  };
  // The half-second clip lasts 0.5 / pitch: 0.5 s, 0.25 s and 1 s. Each pair of times lies 0.05 s
  // to either side of that end.
  for (const Case& c : {Case{1.0f, 0.45f, 0.55f}, Case{2.0f, 0.2f, 0.3f}, Case{0.5f, 0.95f, 1.05f}}) {
    NullAudio audio({root_});
    const auto voice = audio.CreateVoice();
    audio.SetPitch(voice, c.pitch);
    audio.Play(voice, audio.LoadClip("half"), false);
    audio.Update(c.stillPlayingAt);
    EXPECT_TRUE(audio.IsPlaying(voice)) << "pitch " << c.pitch;
    // Update takes a step and not a point in time, so the second call passes the difference, such
    // as 0.55 - 0.45 = 0.1 s.
    audio.Update(c.stoppedAt - c.stillPlayingAt);
    EXPECT_FALSE(audio.IsPlaying(voice)) << "pitch " << c.pitch;
  }
}

TEST_F(NullAudioTest, LoopsPlayUntilStoppedAndPlayRestartsTheClip) {
  NullAudio audio({root_});
  const auto looped = audio.CreateVoice();
  const auto restarted = audio.CreateVoice();
  audio.Play(looped, audio.LoadClip("half"), true);
  audio.Play(restarted, audio.LoadClip("half"), false);
  audio.Update(0.4f);
  audio.Play(restarted, audio.LoadClip("half"), false);
  // 0.8 s have now passed in all. The loop has wrapped at 0.5 s, and the restarted clip is 0.4 s
  // into its second run; without the restart it would have ended.
  audio.Update(0.4f);
  EXPECT_TRUE(audio.IsPlaying(looped));
  EXPECT_TRUE(audio.IsPlaying(restarted)) << "the second Play starts the half second again";
  audio.Stop(looped);
  EXPECT_FALSE(audio.IsPlaying(looped));
}

TEST_F(NullAudioTest, RecordsCallsInOrderAndIgnoresDestroyedVoices) {
  NullAudio audio({root_});
  const auto voice = audio.CreateVoice();
  audio.SetVolume(voice, 0.25f);
  audio.Play(voice, audio.LoadClip("half"), true);
  audio.Update(0.1f);
  audio.Stop(voice);
  audio.Play(voice, -1, false);
  // The four entries are the volume, the play, the stop and the play of nothing. Creating a voice,
  // loading a clip and updating leave no entry.
  ASSERT_EQ(audio.Calls().size(), 4u);
  EXPECT_EQ(audio.Calls()[0].kind, NullAudio::Call::Kind::Volume);
  EXPECT_EQ(audio.Calls()[1].kind, NullAudio::Call::Kind::Play);
  EXPECT_EQ(audio.Calls()[1].clip, "half");
  EXPECT_FLOAT_EQ(audio.Calls()[1].value, 0.25f) << "a play records the volume it was heard at";
  EXPECT_TRUE(audio.Calls()[1].loop);
  EXPECT_NEAR(audio.Calls()[2].time, 0.1, 1e-6);
  EXPECT_EQ(audio.Calls()[3].clip, "") << "a clip that failed to load plays nothing";
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.PlayCount("half"), 1);

  audio.DestroyVoice(voice);
  const auto next = audio.CreateVoice();
  EXPECT_NE(next, voice) << "a stale id must never reach a new voice";
  // The clip is valid and only the voice is gone, so the unchanged play count below shows that the
  // call was dropped.
  audio.Play(voice, audio.LoadClip("half"), false);
  EXPECT_FALSE(audio.Voice(voice).has_value());
  EXPECT_EQ(audio.PlayCount("half"), 1);
  EXPECT_EQ(audio.LiveVoiceCount(), 1);
}

TEST_F(NullAudioTest, AFixedLengthReachesClipsLoadedBeforeAndAfter) {
  NullAudio audio({root_});
  const auto loaded = audio.LoadClip("half");
  // The length is set by name and replaces the 0.5 s from the header, even for an id handed out
  // earlier.
  audio.SetClipLength("half", 3.0f);
  // No file has this name, so without the fixed length the clip would last the default one second.
  audio.SetClipLength("later", 0.1f);
  EXPECT_FLOAT_EQ(audio.ClipLength(loaded), 3.0f);
  EXPECT_FLOAT_EQ(audio.ClipLength(audio.LoadClip("later")), 0.1f);
}

}  // namespace
}  // namespace kf
