#pragma once
// The one sound service of the run: every effect and tune of the game by name, under the
// player's two switches. Each authored entry gets a player of its own at set-up; a switch turned
// off mutes its list by volume only, so tunes keep running silently and effects started while
// muted play silently to their end. Names are looked up in the effects first, then the tunes.
// Besides those players, Play(name, loop, music) spawns a free-standing player object in the
// current scene, whose volume is fixed when it starts; a one-shot removes itself the frame after
// its clip ends. Reached through Instance(); a later copy removes itself. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace kf {

class Assets;

/// One named entry of the authored lists.
struct Sound {
  std::string name;  ///< what callers ask for; exact, case-sensitive
  std::string clip;  ///< the clip the backend loads ("click" is sounds/click.wav)
  float volume = 1.0f;  ///< used while the entry's switch is on, 0 to 1
  float pitch = 1.0f;
  bool loop = false;
  Ref<AudioSource> source;  ///< the entry's player on the service's object, made at set-up
};

struct SoundLists {
  std::vector<Sound> sounds;  ///< effects, under the sound switch
  std::vector<Sound> musics;  ///< tunes, under the music switch
};

/// The lists of the sound manifest ("sounds/manifest": {"sounds": [...], "musics": [...]}, each
/// entry with name, file, volume, loop). Without a readable manifest, every sound name of the
/// game at full volume, the tunes looping, so every name still resolves.
SoundLists LoadSoundLists(const Assets& assets);

class AudioManager final : public Singleton<AudioManager> {
 public:
  explicit AudioManager(SoundLists lists = {});
  AudioManager(const AudioManager& other);

  /// Restarts the entry's player from the beginning at `pitch`, which stays on that player
  /// until the next Play of the name. An unknown name is logged and plays nothing.
  void Play(std::string_view name, float pitch = 1.0f);
  /// Spawns a free-standing player of the entry's clip in the current scene at the entry's
  /// volume (0 while the sound switch is off); with `music`, the one dedicated music player,
  /// made on first use at a volume from the music switch. Null for an unknown name.
  Ref<Object> Play(std::string_view name, bool loop, bool music);
  void Stop(std::string_view name);
  /// Stops every entry's player, effects first; spawned players are left alone.
  void StopAll();
  void MuteMusic();
  void TurnOnMusic();
  void MuteSound();
  void TurnOnSound();
  /// Sets the entry's player volume whatever the switch says, until the next mute or turn-on.
  void VolumeSound(std::string_view name, float volume);
  /// The entry of that name, effects first; null when none.
  const Sound* GetSound(std::string_view name) const;
  /// Applies the stored switches: music first, then sound.
  void HandleAudioData();

  const std::vector<Sound>& Sounds() const { return sounds_; }
  const std::vector<Sound>& Musics() const { return musics_; }

 protected:
  void AwakeInstance() override;
  void Start() override;

 private:
  Sound* Find(std::string_view name);
  static void SetListVolume(std::vector<Sound>& list, bool on);

  std::vector<Sound> sounds_;
  std::vector<Sound> musics_;
  Ref<Object> m_music;
};

/// Watches a spawned sound's player: a one-shot removes its object on the first frame its
/// clip is no longer playing; a looping one lives until its owner removes it or the scene ends.
class AudioHelper final : public Cloneable<AudioHelper> {
 public:
  AudioHelper() = default;
  explicit AudioHelper(AudioSource& source) : m_source(source) {}

  AudioSource* Source() const { return m_source.Get(); }
  void RemapReferences(const CloneMap& map) override { m_source = map.Map(m_source); }

 protected:
  void Update() override;

 private:
  Ref<AudioSource> m_source;
};

}  // namespace kf
