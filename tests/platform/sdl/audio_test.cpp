// Sound on SDL_mixer through SDL's dummy output, which plays in real time: clips by name, loops,
// pitch by resampling, more voices than the mixer starts with, and missing clips.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/temp_folder.h"
#include "platform/wav_fixture.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Plays real clips through SdlAudio and checks them against the wall clock. The constructor writes
// a 0.3 s beep and a broken file and picks the dummy driver, which must happen before SetUp opens
// the output. Since playback runs in its own time, the tests poll with WaitFor until a voice ends
// and then compare it with voices that should still sound. The last test stands outside the
// fixture because it opens the output itself with a driver that has no usable card.
class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    std::filesystem::create_directories(folder.Path() / "sounds");
    test::WriteWav(folder.Path() / "sounds" / "beep.wav", 22050, 1, 0.3f);
    folder.Write("sounds/broken.wav", "RIFF but nothing else");
    // The final 1 overwrites a value already set, so a driver chosen in the host's environment
    // doesn't apply here.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // Opening happens here and not in the constructor because ASSERT_TRUE returns from its function,
  // which a constructor doesn't allow.
  void SetUp() override {
    std::string error;
    audio = SdlAudio::Open(Assets({folder.Path()}), error);
    ASSERT_TRUE(audio) << error;
  }
  void TearDown() override { audio.reset(); }

  /// Waits up to three seconds for `done`; false if it never came.
  static bool WaitFor(const std::function<bool()>& done) {
    // The steady clock doesn't jump when the system time is changed, so the limit holds.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  test::TempFolder folder;
  std::unique_ptr<SdlAudio> audio;
};

TEST_F(SdlAudioTest, AClipPlaysToItsEndAndALoopUntilStopped) {
  const auto beep = audio->LoadClip("beep");
  ASSERT_GE(beep, 0);
  EXPECT_NEAR(audio->ClipLength(beep), 0.3f, 0.01f) << "the length is the sound's, whatever the mixer's rate";
  const auto once = audio->CreateVoice();
  const auto looped = audio->CreateVoice();
  audio->Play(once, beep, false);
  audio->Play(looped, beep, true);
  EXPECT_TRUE(audio->IsPlaying(once));
  ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(once); }));
  // The single play has just ended, so at least one clip length is over. Another 350 ms is longer
  // than the 0.3 s beep, so the loop must have started again.
  std::this_thread::sleep_for(std::chrono::milliseconds(350));
  EXPECT_TRUE(audio->IsPlaying(looped));
  audio->Stop(looped);
  EXPECT_FALSE(audio->IsPlaying(looped));
}

TEST_F(SdlAudioTest, PitchChangesHowLongAClipLasts) {
  const auto beep = audio->LoadClip("beep");
  std::vector<AudioBackend::VoiceId> voices;
  for (float pitch : {2.0f, 1.0f, 0.5f}) {
    voices.push_back(audio->CreateVoice());
    audio->SetPitch(voices.back(), pitch);
  }
  // Voices are created and pitched first, then started back to back, so they begin almost
  // together. They last about 0.15, 0.3 and 0.6 s, gaps far wider than the 5 ms between polls.
  for (auto voice : voices) audio->Play(voice, beep, false);
  ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(voices[0]); }));
  EXPECT_TRUE(audio->IsPlaying(voices[1])) << "a higher pitch ends first";
  ASSERT_TRUE(WaitFor([&] { return !audio->IsPlaying(voices[1]); }));
  EXPECT_TRUE(audio->IsPlaying(voices[2])) << "a lower pitch lasts longer";
}

TEST_F(SdlAudioTest, EveryVoiceHasAChannelOfItsOwn) {
  const auto beep = audio->LoadClip("beep");
  std::vector<AudioBackend::VoiceId> voices;
  // SDL_mixer starts with eight channels, so forty voices sounding at once need more to be
  // allocated.
  for (int i = 0; i < 40; ++i) voices.push_back(audio->CreateVoice());
  for (auto voice : voices) audio->Play(voice, beep, true);
  for (auto voice : voices) EXPECT_TRUE(audio->IsPlaying(voice)) << "voice " << voice;
  audio->DestroyVoice(voices[3]);
  const auto reused = audio->CreateVoice();
  audio->Play(reused, beep, true);
  EXPECT_FALSE(audio->IsPlaying(voices[3])) << "a freed voice stays silent";
  EXPECT_TRUE(audio->IsPlaying(reused));
  // The freed id must stay silent even while the new voice plays, and the other 39 must not notice
  // the exchange.
  for (auto voice : voices) EXPECT_EQ(audio->IsPlaying(voice), voice != voices[3]) << "voice " << voice;
}

TEST_F(SdlAudioTest, MissingAndBrokenClipsAreLoggedOnceAndPlayNothing) {
  test::LogCapture log;
  EXPECT_EQ(audio->LoadClip("absent"), -1);
  EXPECT_EQ(audio->LoadClip("absent"), -1);
  EXPECT_EQ(audio->LoadClip("broken"), -1);
  EXPECT_EQ(log.Count("sounds/absent"), 1);
  EXPECT_EQ(log.Count("broken.wav"), 1);
  const auto voice = audio->CreateVoice();
  // A loop is started first, so the silence below can only come from playing -1 and not from a
  // clip that ran out.
  audio->Play(voice, audio->LoadClip("beep"), true);
  audio->Play(voice, -1, false);
  EXPECT_FALSE(audio->IsPlaying(voice)) << "playing nothing replaces what the voice played";
}

TEST(SdlAudioWithoutADeviceTest, ItSaysSoOnceAndKeepsTheSoundLibraryOffStderr) {
  SDL_setenv("SDL_AUDIODRIVER", "alsa", 1);
  SDL_setenv("AUDIODEV", "hw:97", 1);  // a card no machine has
  test::LogCapture log;
  std::string error;
  ::testing::internal::CaptureStderr();
  // ALSA's library writes to stderr by itself, so the capture has to surround the whole of Open.
  const std::unique_ptr<SdlAudio> audio = SdlAudio::Open(Assets({}), error);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  // The environment belongs to the whole process, so both variables are set again before the skip
  // below can leave the test.
  SDL_setenv("AUDIODEV", "", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The test needs an open that failed inside ALSA. If the output opened after all, or SDL was
  // built without the driver, there is nothing to check.
  if (audio || error.find("not available") != std::string::npos) GTEST_SKIP() << "SDL has no ALSA output here: " << error;

  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 0) << error;
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  EXPECT_TRUE(log.Contains("ALSA lib")) << "ALSA's own lines belong in the log file";
}

}  // namespace
}  // namespace kf
