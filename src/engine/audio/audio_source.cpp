/*
 * Keeps the sound's settings in the component and passes them to a backend voice once there is
 * one. Setters, Stop and IsPlaying never create a voice; Play does, and sends volume and pitch
 * again so values set earlier are not lost.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"

namespace kf {

AudioSource::AudioSource(std::string clip, float volume, float pitch, bool loop)
    : clip_(std::move(clip)), volume_(std::clamp(volume, 0.0f, 1.0f)), pitch_(pitch), loop_(loop) {}

// The voice and the loaded clip are left at their defaults: with a shared voice id, both
// destructors would destroy the same voice.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other), clip_(other.clip_), volume_(other.volume_), pitch_(other.pitch_), loop_(other.loop_) {}

AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::SetClip(std::string clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  clipLoaded_ = false;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ >= 0) voiceOwner_->SetVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_ >= 0) voiceOwner_->SetPitch(voice_, pitch_);
}

void AudioSource::Play() {
  AudioBackend* backend = Backend();
  if (!backend) return;
  if (voice_ < 0) {
    voice_ = backend->CreateVoice();
    voiceOwner_ = backend;
    // voice_ stays negative after a failure, so the next Play tries again.
    if (voice_ < 0) return;
  }
  if (!clipLoaded_) {
    loadedClip_ = backend->LoadClip(clip_);
    // Set even when the load gave -1, so a missing clip is not requested again until SetClip
    // changes the name.
    clipLoaded_ = true;
  }
  backend->SetVolume(voice_, volume_);
  backend->SetPitch(voice_, pitch_);
  backend->Play(voice_, loadedClip_, loop_);
}

void AudioSource::Stop() {
  if (voice_ >= 0) voiceOwner_->Stop(voice_);
}

bool AudioSource::IsPlaying() const { return voice_ >= 0 && voiceOwner_->IsPlaying(voice_); }

AudioBackend* AudioSource::Backend() const {
  // A voice id has meaning only to the backend that made it.
  if (voiceOwner_) return voiceOwner_;
  return GetWorld().Platform().audio.get();
}

void AudioSource::ReleaseVoice() {
  if (voice_ >= 0) voiceOwner_->DestroyVoice(voice_);
  voice_ = -1;
}

}  // namespace kf
