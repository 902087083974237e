/*
 * Plays clips through SDL_mixer, with ids that are plain indices into `clips_` and `voices_`. Open
 * starts SDL audio and the mixer before it builds the object, and the destructor takes them down
 * again. LoadClip decodes a file once per name; CreateVoice lends a mixer channel from
 * `freeChannels_`, and DestroyVoice gives it back. Play brings the two together, taking from
 * ChunkFor either the clip's own samples or a resampled copy for the voice's pitch. Find guards
 * the calls that take a voice id, so a dead or unknown id does nothing.
 */
#include "platform/sdl/sdl_audio.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/log/log.h"
#include "platform/sdl/resample.h"

namespace kf {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;

// Pitch in hundredths, so near values share one resampled copy: 1.237 and 1.24 both give 124.
int PitchKey(float pitch) { return int(std::lround(pitch * 100.0f)); }

// ALSA prints a line of its own for every step of a failed open (eight without a sound card); the
// player needs the one line that says the game plays silently, so ALSA's go to the log file.
extern "C" void LogAlsaQuietly(const char* file, int line, const char* function, int err, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // Longer messages are cut to fit the buffer, terminator included.
  std::vsnprintf(text, sizeof text, format, args);
#pragma GCC diagnostic pop
  va_end(args);
  Log::Quiet(Concat("ALSA lib ", file ? file : "", ":", line, ":(", function ? function : "", ") ", text,
                    err != 0 ? Concat(": ", snd_strerror(err)) : std::string()));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Assets assets, std::string& error) {
  // Installed before audio starts, since opening the device is what makes ALSA print.
  snd_lib_error_set_handler(&LogAlsaQuietly);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = Concat("no sound output: ", SDL_GetError());
    return nullptr;
  }
  // Not fatal: without the Ogg decoder, WAV clips can still be played.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Info(Concat("Ogg Vorbis sounds cannot be decoded: ", Mix_GetError()));
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
    error = Concat("no sound output: ", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(assets)));
  // Asks the mixer what it really opened, since clip lengths and resampling are computed from
  // these values.
  Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->channels_);
  audio->channelCount_ = Mix_AllocateChannels(kFirstChannels);
  // Pushed from high to low, so that taking from the back hands out channel 0 first.
  for (int channel = audio->channelCount_ - 1; channel >= 0; --channel) audio->freeChannels_.push_back(channel);
  return audio;
}

SdlAudio::SdlAudio(Assets assets) : assets_(std::move(assets)) {}

SdlAudio::~SdlAudio() {
  // Channels play straight from chunk memory, so they are halted before the clips are freed. The
  // clips are cleared by hand because as members they would go only after this body, with the
  // mixer already closed.
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed name is remembered as -1 too, so its file is not looked for again; ClipLength gives 0
// for that id and Play plays nothing.
AudioBackend::ClipId SdlAudio::LoadClip(const std::string& name) {
  if (auto known = clipIds_.find(name); known != clipIds_.end()) return known->second;
  ClipId id = -1;
  const std::optional<std::filesystem::path> path = assets_.Resolve("sounds/" + name, {".wav", ".ogg"});
  if (!path) {
    problems_.Report(name, Concat("Missing sound '", name, "': no sounds/", name, ".wav or .ogg in the asset folders"));
  } else if (SdlPtr<Mix_Chunk> chunk{Mix_LoadWAV(path->string().c_str())}) {
    // The decoded data is in the mixer's format: 16-bit stereo has 4 bytes per frame, so 176400
    // bytes at 44100 Hz last one second.
    const int bytesPerFrame = channels_ * int(SDL_AUDIO_BITSIZE(format_) / 8);
    Clip clip;
    clip.seconds = float(double(chunk->alen) / double(std::max(1, bytesPerFrame * frequency_)));
    clip.chunk = std::move(chunk);
    id = ClipId(clips_.size());
    clips_.push_back(std::move(clip));
  } else {
    problems_.Report(name, Concat("Unreadable sound ", path->string(), ": ", Mix_GetError()));
  }
  clipIds_.emplace(name, id);
  return id;
}

float SdlAudio::ClipLength(ClipId clip) const {
  return clip >= 0 && size_t(clip) < clips_.size() ? clips_[size_t(clip)].seconds : 0.0f;
}

AudioBackend::VoiceId SdlAudio::CreateVoice() {
  if (freeChannels_.empty()) {
    // Doubles the channels when all are lent out: from 16 to 32 adds 16 to 31, with 16 handed out
    // next. Voices keep the channels they have.
    const int grown = Mix_AllocateChannels(channelCount_ * 2);
    for (int channel = grown - 1; channel >= channelCount_; --channel) freeChannels_.push_back(channel);
    channelCount_ = grown;
  }
  if (freeChannels_.empty()) return -1;
  Voice voice;
  voice.alive = true;
  voice.channel = freeChannels_.back();
  freeChannels_.pop_back();
  // A channel keeps its volume between owners, so what the last voice set is undone here.
  Mix_Volume(voice.channel, MIX_MAX_VOLUME);
  // Ids are never reused, so a stale id can never reach another owner's channel.
  voices_.push_back(voice);
  return VoiceId(voices_.size() - 1);
}

void SdlAudio::DestroyVoice(VoiceId id) {
  if (!Find(id)) return;
  Voice& voice = voices_[size_t(id)];
  Mix_HaltChannel(voice.channel);
  freeChannels_.push_back(voice.channel);
  // Clears `alive` but leaves the slot in place, so the ids of other voices still match their
  // index.
  voice = Voice{};
}

void SdlAudio::Play(VoiceId id, ClipId clip, bool loop) {
  if (!Find(id)) return;
  const Voice& voice = voices_[size_t(id)];
  // An unusable clip, such as the -1 from a failed LoadClip, still silences what the voice was
  // playing.
  if (clip < 0 || size_t(clip) >= clips_.size()) {
    Mix_HaltChannel(voice.channel);
    return;
  }
  Mix_Chunk* chunk = ChunkFor(clips_[size_t(clip)], voice.pitch);
  Mix_Volume(voice.channel, int(std::lround(voice.volume * MIX_MAX_VOLUME)));
  // The last argument counts repeats: -1 loops until halted, 0 plays once.
  Mix_PlayChannel(voice.channel, chunk, loop ? -1 : 0);
}

void SdlAudio::Stop(VoiceId id) {
  if (const Voice* voice = Find(id)) Mix_HaltChannel(voice->channel);
}

bool SdlAudio::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && Mix_Playing(voice->channel) != 0;
}

void SdlAudio::SetVolume(VoiceId id, float volume) {
  if (!Find(id)) return;
  Voice& voice = voices_[size_t(id)];
  voice.volume = std::clamp(volume, 0.0f, 1.0f);
  Mix_Volume(voice.channel, int(std::lround(voice.volume * MIX_MAX_VOLUME)));
}

void SdlAudio::SetPitch(VoiceId id, float pitch) {
  if (Find(id)) voices_[size_t(id)].pitch = pitch;
}

// Returns the clip's own chunk when the pitch rounds to 1.00 or to zero and below; otherwise it
// finds or makes the copy for that key. Copies stay with the clip until it is destroyed.
Mix_Chunk* SdlAudio::ChunkFor(Clip& clip, float pitch) {
  const int key = PitchKey(pitch);
  if (key == 100 || key <= 0) return clip.chunk.get();
  // The resampler works on 16-bit samples, so in another output format the pitch is ignored and
  // reported.
  if (format_ != AUDIO_S16SYS) {
    problems_.Report("pitch", "Sounds play at their own pitch: the sound output is not 16-bit");
    return clip.chunk.get();
  }
  auto found = clip.pitched.find(key);
  if (found == clip.pitched.end()) {
    std::vector<int16_t> original(clip.chunk->alen / sizeof(int16_t));
    std::memcpy(original.data(), clip.chunk->abuf, original.size() * sizeof(int16_t));
    Pitched pitched;
    // Uses the rounded key and not `pitch`, so the copy does not depend on which of the pitches
    // sharing the key came first.
    pitched.samples = ResampleForPitch(original, channels_, float(key) / 100.0f);
    // Mix_QuickLoad_RAW does not copy: the chunk points into `samples`. Moving the vector into the
    // map keeps its buffer, so the pointer stays valid.
    pitched.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pitched.samples.data()),
                                          Uint32(pitched.samples.size() * sizeof(int16_t))));
    found = clip.pitched.emplace(key, std::move(pitched)).first;
  }
  return found->second.chunk ? found->second.chunk.get() : clip.chunk.get();
}

const SdlAudio::Voice* SdlAudio::Find(VoiceId id) const {
  if (id < 0 || size_t(id) >= voices_.size() || !voices_[size_t(id)].alive) return nullptr;
  return &voices_[size_t(id)];
}

}  // namespace kf
