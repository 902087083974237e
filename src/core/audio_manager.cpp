/*
 * Turns the sound manifest, or the built-in names when there is none, into two lists of entries
 * and drives one audio source for each entry. AwakeInstance has to make those sources before Start
 * applies the switches, because volume changes skip an entry that has no source. Named calls go
 * through one lookup over both lists. Players spawned by the three-argument Play stand outside the
 * lists, so StopAll and the mute calls do not reach them.
 */
#include "core/audio_manager.h"

#include <filesystem>
#include <span>

#include <nlohmann/json.hpp>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace kf {
namespace {

std::vector<Sound> DefaultList(std::span<const std::string_view> names, bool loop) {
  std::vector<Sound> list;
  list.reserve(names.size());
  for (std::string_view name : names) {
    Sound sound;
    sound.name = sound.clip = std::string(name);
    sound.loop = loop;
    list.push_back(std::move(sound));
  }
  return list;
}

SoundLists DefaultLists() {
  return {DefaultList(GameConstant::AUDIO_SOUNDS, false), DefaultList(GameConstant::AUDIO_MUSICS, true)};
}

// Only "name" is required: at() throws without it, and LoadSoundLists catches that. The clip is
// the bare stem of "file", so "sounds/click.wav" gives "click"; without "file" the name itself is
// used. Pitch is not read and stays at 1.
std::vector<Sound> ReadList(const nlohmann::json& entries) {
  std::vector<Sound> list;
  for (const nlohmann::json& entry : entries) {
    Sound sound;
    sound.name = entry.at("name").get<std::string>();
    sound.clip = std::filesystem::path(entry.value("file", sound.name)).stem().string();
    sound.volume = entry.value("volume", 1.0f);
    sound.loop = entry.value("loop", false);
    list.push_back(std::move(sound));
  }
  return list;
}

// A template so that the const and non-const lookups share one body. The result points into the
// vector, so it would dangle if the list grew. With duplicate names the first entry wins.
template <class List>
auto* FindIn(List& sounds, List& musics, std::string_view name) {
  for (List* list : {&sounds, &musics})
    for (auto& sound : *list)
      if (sound.name == name) return &sound;
  // The cast gives this return the same deduced type as the one above. front() is never evaluated
  // here, so empty lists are fine.
  return static_cast<decltype(&sounds.front())>(nullptr);
}

}  // namespace

SoundLists LoadSoundLists(const Assets& assets) {
  const std::optional<std::string> text = assets.LoadText(GameConstant::PATH_SOUND_MANIFEST);
  if (!text) {
    Log::Info("AudioManager: no sound manifest; every sound name plays its own clip at full volume");
    return DefaultLists();
  }
  // One bad entry in either list throws away the whole manifest, so the two lists come from the
  // same source and are never mixed.
  try {
    const nlohmann::json manifest = nlohmann::json::parse(*text);
    return {ReadList(manifest.at("sounds")), ReadList(manifest.at("musics"))};
  } catch (const nlohmann::json::exception& e) {
    Log::Error(Concat("AudioManager: the sound manifest cannot be read (", e.what(), "); every sound name plays its own clip"));
    return DefaultLists();
  }
}

AudioManager::AudioManager(SoundLists lists) : sounds_(std::move(lists.sounds)), musics_(std::move(lists.musics)) {}

// Copied entries would still refer to the other object's sources, so they are reset here. The
// dedicated music player is not copied either.
AudioManager::AudioManager(const AudioManager& other)
    : Singleton<AudioManager>(other), sounds_(other.sounds_), musics_(other.musics_) {
  // A copy carries the authored lists only; it makes its players if it becomes the instance.
  for (std::vector<Sound>* list : {&sounds_, &musics_})
    for (Sound& sound : *list) sound.source.Reset();
}

void AudioManager::AwakeInstance() {
  for (std::vector<Sound>* list : {&sounds_, &musics_})
    for (Sound& sound : *list)
      sound.source = GetObject().AddComponent<AudioSource>(sound.clip, sound.volume, sound.pitch, sound.loop);
}

void AudioManager::Start() { HandleAudioData(); }

Sound* AudioManager::Find(std::string_view name) { return FindIn(sounds_, musics_, name); }

const Sound* AudioManager::GetSound(std::string_view name) const { return FindIn(sounds_, musics_, name); }

// An entry whose source is not made yet is passed over without a log line; only an unknown name is
// reported.
void AudioManager::Play(std::string_view name, float pitch) {
  const Sound* sound = Find(name);
  if (!sound) {
    Log::Error(Concat("==========AudioManager: Audio name not found: ", name));
    return;
  }
  if (AudioSource* source = sound->source.Get()) {
    source->SetPitch(pitch);
    source->Play();
  }
}

Ref<Object> AudioManager::Play(std::string_view name, bool loop, bool music) {
  const Sound* sound = Find(name);
  if (!sound) return {};
  // The first tune started this way stays: a later call with another name or loop flag gets the
  // same player back, neither restarted nor changed.
  if (music && m_music) return m_music;
  const bool on = (music ? MainModel::musicState : MainModel::soundState) != 0;
  Object& player = GetWorld().SceneRoot().CreateChild(Concat("Audio ", sound->name));
  AudioSource& source = player.AddComponent<AudioSource>(sound->clip, on ? sound->volume : 0.0f, 1.0f, loop);
  // The helper is what removes a one-shot's object once its clip ends; without it each call would
  // leave an object in the scene.
  player.AddComponent<AudioHelper>(source);
  source.Play();
  if (music) m_music = player;
  return player;
}

void AudioManager::Stop(std::string_view name) {
  if (const Sound* sound = Find(name); sound && sound->source) sound->source->Stop();
}

void AudioManager::StopAll() {
  for (std::vector<Sound>* list : {&sounds_, &musics_})
    for (const Sound& sound : *list)
      if (sound.source) sound.source->Stop();
}

// Turning a list on restores the authored volumes, which also undoes an earlier VolumeSound.
void AudioManager::SetListVolume(std::vector<Sound>& list, bool on) {
  for (const Sound& sound : list)
    if (sound.source) sound.source->SetVolume(on ? sound.volume : 0.0f);
}

void AudioManager::MuteMusic() { SetListVolume(musics_, false); }
void AudioManager::TurnOnMusic() { SetListVolume(musics_, true); }
void AudioManager::MuteSound() { SetListVolume(sounds_, false); }
void AudioManager::TurnOnSound() { SetListVolume(sounds_, true); }

void AudioManager::VolumeSound(std::string_view name, float volume) {
  if (const Sound* sound = Find(name); sound && sound->source) sound->source->SetVolume(volume);
}

void AudioManager::HandleAudioData() {
  if (MainModel::musicState == 1) {
    TurnOnMusic();
  } else {
    MuteMusic();
  }
  if (MainModel::soundState == 1) {
    TurnOnSound();
  } else {
    MuteSound();
  }
}

// A lost source counts as finished too, so the object does not outlive its player.
void AudioHelper::Update() {
  const AudioSource* source = m_source.Get();
  if (!source || (!source->Loop() && !source->IsPlaying())) GetObject().Destroy();
}

}  // namespace kf
