#pragma once
// Sound on SDL_mixer. Clips are sounds/<name>.wav or .ogg under the asset roots, decoded once
// into the mixer's format; each voice owns one mixer channel. SDL_mixer has no pitch, so a clip
// is resampled once per pitch (in steps of 0.01) and kept: a new pitch is heard from the next
// Play, not in a sound already playing. A missing or broken clip is logged once and plays
// nothing. The sound library's own messages (ALSA's) go to the log file only, not to stderr.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/audio/audio_backend.h"
#include "platform/sdl/sdl_support.h"

namespace kf {

class SdlAudio final : public AudioBackend {
 public:
  /// Opens the default sound output (SDL's audio must not be open elsewhere); null, with the
  /// reason in `error`, when there is none.
  static std::unique_ptr<SdlAudio> Open(Assets assets, std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  ClipId LoadClip(const std::string& name) override;
  float ClipLength(ClipId clip) const override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, ClipId clip, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;

 private:
  explicit SdlAudio(Assets assets);
  struct Pitched {
    std::vector<int16_t> samples;
    SdlPtr<Mix_Chunk> chunk;  // points into `samples`
  };
  struct Clip {
    SdlPtr<Mix_Chunk> chunk;
    float seconds = 0;
    std::map<int, Pitched> pitched;  // by pitch in hundredths
  };
  struct Voice {
    bool alive = false;
    int channel = -1;
    float volume = 1.0f;
    float pitch = 1.0f;
  };
  Mix_Chunk* ChunkFor(Clip& clip, float pitch);
  const Voice* Find(VoiceId voice) const;

  Assets assets_;
  AssetProblems problems_;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipId> clipIds_;
  std::vector<Voice> voices_;
  std::vector<int> freeChannels_;
  int channelCount_ = 0;
};

}  // namespace kf
