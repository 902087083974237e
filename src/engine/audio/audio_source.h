#pragma once
// A sound player on an object: one voice of the platform's sound output, playing one named clip
// with its own volume, pitch and loop flag. The voice is made on the first Play and freed with
// the component; a copy of the component gets a voice of its own. Turning the object or the
// component off stops the sound.

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace kf {

class AudioSource final : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  /// `clip` is a sound name: "click" plays sounds/click.wav or .ogg.
  explicit AudioSource(std::string clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::string& Clip() const { return clip_; }
  /// Takes effect on the next Play.
  void SetClip(std::string clip);
  float Volume() const { return volume_; }
  /// 0 to 1; applies at once, also to a sound that is playing.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  /// 1 is normal; the sound output may apply a change only from the next Play.
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  /// Takes effect on the next Play.
  void SetLoop(bool loop) { loop_ = loop; }

  /// Starts the clip from the beginning; a sound already playing restarts. A missing clip
  /// plays nothing (the sound output logs it once).
  void Play();
  void Stop();
  bool IsPlaying() const;

 protected:
  void OnDisable() override { Stop(); }

 private:
  AudioBackend* Backend() const;
  void ReleaseVoice();

  std::string clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  // The backend that made the voice; the platform outlives every world and so every component.
  AudioBackend* voiceOwner_ = nullptr;
  AudioBackend::VoiceId voice_ = -1;
  AudioBackend::ClipId loadedClip_ = -1;
  bool clipLoaded_ = false;
};

}  // namespace kf
