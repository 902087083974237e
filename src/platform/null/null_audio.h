#pragma once
// Silent sound output for tests, tools and the simulator. It records every call the game makes
// and keeps virtual time from Update(), so a clip stops playing once its length has passed: the
// length is read from the file when sounds/<name>.wav or .ogg exists under the asset roots, else a
// clip lasts one second. Pitch shortens or stretches a clip as resampling does.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace kf {

class NullAudio final : public AudioBackend {
 public:
  /// `roots` are searched in order for sounds/<name>.wav, then .ogg.
  explicit NullAudio(std::vector<std::filesystem::path> roots);
  /// Searches the build's default asset roots.
  NullAudio();

  ClipId LoadClip(const std::string& name) override;
  float ClipLength(ClipId clip) const override;
  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void Play(VoiceId voice, ClipId clip, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void Update(float unscaledSeconds) override;

  /// One call the game made, in order.
  struct Call {
    enum class Kind { Play, Stop, Volume, Pitch } kind;
    VoiceId voice = -1;
    std::string clip;  ///< The clip the voice holds; empty for none.
    float value = 0;   ///< Volume or pitch; for Play the voice's volume at that moment.
    bool loop = false;
    double time = 0;   ///< Virtual seconds since the backend was made.
  };
  const std::vector<Call>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  /// How many times `clip` was started.
  int PlayCount(std::string_view clip) const;
  /// Names of the clips started, in order.
  std::vector<std::string> Played() const;

  /// What a voice holds now; nothing for an unknown or destroyed voice.
  struct VoiceState {
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
  };
  std::optional<VoiceState> Voice(VoiceId voice) const;
  int LiveVoiceCount() const;

  /// Fixes a clip's length in seconds, whether or not it is loaded yet.
  void SetClipLength(const std::string& name, float seconds);
  double Now() const { return now_; }

 private:
  struct Clip {
    std::string name;
    /// Read from the file the first time it is asked for: a run that never plays a clip never
    /// opens it.
    mutable std::optional<float> seconds;
  };
  float SecondsOf(const Clip& clip) const;
  struct VoiceSlot {
    bool alive = false;
    ClipId clip = -1;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    double startedAt = 0;
  };
  const VoiceSlot* Find(VoiceId voice) const;
  VoiceSlot* Find(VoiceId voice);
  void Record(Call::Kind kind, VoiceId voice, float value);

  std::vector<std::filesystem::path> roots_;
  std::vector<Clip> clips_;
  std::unordered_map<std::string, ClipId> clipIds_;
  std::unordered_map<std::string, float> lengthOverrides_;
  std::vector<VoiceSlot> voices_;
  std::vector<Call> calls_;
  double now_ = 0;
};

}  // namespace kf
