#pragma once
// Sound output behind an interface: named clips ("click" is sounds/click.wav or .ogg under the
// asset roots) played on voices with their own volume, pitch and loop. The SDL_mixer backend
// plays them; the null backend records what was played and keeps time so tests can tell when a
// clip has ended.

#include <string>

namespace kf {

class AudioBackend {
 public:
  using ClipId = int;   ///< -1 for a clip that could not be loaded.
  using VoiceId = int;  ///< -1 for no voice.

  virtual ~AudioBackend() = default;

  /// Loads (once) and returns a clip; a missing or broken clip is logged once and gives -1.
  virtual ClipId LoadClip(const std::string& name) = 0;
  /// Seconds of audio in the clip; 0 for -1.
  virtual float ClipLength(ClipId clip) const = 0;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;
  /// Starts `clip` on `voice` from the beginning, replacing what it played. A clip of -1 plays
  /// nothing.
  virtual void Play(VoiceId voice, ClipId clip, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// 0 to 1.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// 1 is normal speed and pitch.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;

  /// Called once a frame with real seconds.
  virtual void Update(float /*unscaledSeconds*/) {}
};

}  // namespace kf
