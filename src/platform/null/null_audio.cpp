/*
 * Stands in for a sound device by bookkeeping alone. Clips and voices sit in two vectors whose
 * indices are the ids handed out, so entries are added but not removed. Time moves only through
 * Update, and IsPlaying compares that clock with the clip's length, which is looked up on first
 * need. Play, Stop, SetVolume and SetPitch change a voice and then append to the call log that
 * PlayCount and Played read back.
 */
#include "platform/null/null_audio.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <utility>

#include <vorbis/vorbisfile.h>

#include "engine/assets/assets.h"

namespace kf {
namespace {

constexpr float kUnknownClipSeconds = 1.0f;
// Below this a pitch would make a clip last for ever.
constexpr float kSlowestPitch = 0.01f;

uint32_t LittleEndian(const std::array<unsigned char, 4>& bytes) {
  // Each byte is widened before its shift, so the top one cannot run into the sign bit of an int.
  // The bytes 10 B1 02 00 (hex) give 0x0002B110, which is 176400.
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

/// Seconds of sound in a RIFF WAV file: the data chunk's size over the format's byte rate.
std::optional<float> ReadWavSeconds(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
  if (std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
      std::string_view(reinterpret_cast<char*>(riff.data()) + 8, 4) != "WAVE")
    return std::nullopt;
  uint32_t byteRate = 0;
  // Chunks are walked until "data" turns up, since others may stand before it. A file that ends
  // first has no readable header left and gives no length.
  for (;;) {
    std::array<unsigned char, 4> id{}, size{};
    if (!in.read(reinterpret_cast<char*>(id.data()), 4) || !in.read(reinterpret_cast<char*>(size.data()), 4))
      return std::nullopt;
    const std::string_view name(reinterpret_cast<char*>(id.data()), 4);
    const uint32_t chunkSize = LittleEndian(size);
    if (name == "fmt ") {
      std::array<unsigned char, 16> format{};
      if (chunkSize < format.size() || !in.read(reinterpret_cast<char*>(format.data()), format.size()))
        return std::nullopt;
      // The byte rate lies at offset 8 of the format body, after the format tag, the channel count
      // and the sample rate.
      byteRate = LittleEndian({format[8], format[9], format[10], format[11]});
      // RIFF pads chunks of odd size to an even length. Sixteen bytes are already read, so a
      // format chunk of 18 skips 2 more, and one of 17 skips its last byte and the pad.
      in.seekg(std::streamoff(chunkSize - format.size() + (chunkSize & 1)), std::ios::cur);
    } else if (name == "data") {
      // Still zero when no format chunk came before the data, or when it names no rate; the
      // division below needs one. With a rate of 176400, 88200 bytes last 0.5 seconds.
      if (byteRate == 0) return std::nullopt;
      return float(double(chunkSize) / double(byteRate));
    } else {
      in.seekg(std::streamoff(chunkSize + (chunkSize & 1)), std::ios::cur);
    }
  }
}

/// Seconds of sound in an Ogg Vorbis file.
std::optional<float> ReadOggSeconds(const std::filesystem::path& file) {
  OggVorbis_File vorbis;
  if (ov_fopen(file.string().c_str(), &vorbis) != 0) return std::nullopt;
  // Link -1 asks for the whole file, all chained streams together. The result is negative when the
  // length cannot be told.
  const double seconds = ov_time_total(&vorbis, -1);
  // Also closes the file that ov_fopen opened, so it must run before either return below.
  ov_clear(&vorbis);
  if (seconds < 0) return std::nullopt;
  return float(seconds);
}

std::optional<float> ReadClipSeconds(const std::filesystem::path& file) {
  return file.extension() == ".ogg" ? ReadOggSeconds(file) : ReadWavSeconds(file);
}

}  // namespace

NullAudio::NullAudio(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

NullAudio::NullAudio() : NullAudio(Assets::DefaultRoots()) {}

AudioBackend::ClipId NullAudio::LoadClip(const std::string& name) {
  if (auto found = clipIds_.find(name); found != clipIds_.end()) return found->second;
  Clip clip{name, std::nullopt};
  // A length fixed before loading is taken over here, and SecondsOf then never looks for the file.
  if (auto fixed = lengthOverrides_.find(name); fixed != lengthOverrides_.end()) clip.seconds = fixed->second;
  const ClipId id = ClipId(clips_.size());
  clips_.push_back(std::move(clip));
  clipIds_.emplace(name, id);
  return id;
}

float NullAudio::ClipLength(ClipId clip) const {
  // An id outside the list has length zero and opens no file.
  return clip >= 0 && size_t(clip) < clips_.size() ? SecondsOf(clips_[size_t(clip)]) : 0.0f;
}

float NullAudio::SecondsOf(const Clip& clip) const {
  // The answer is kept in the clip even through a const call. A missing or unreadable file is
  // remembered as one second too, so the search runs once per clip.
  if (!clip.seconds) {
    const std::optional<std::filesystem::path> path = Assets(roots_).Resolve("sounds/" + clip.name, {".wav", ".ogg"});
    clip.seconds = path ? ReadClipSeconds(*path).value_or(kUnknownClipSeconds) : kUnknownClipSeconds;
  }
  return *clip.seconds;
}

AudioBackend::VoiceId NullAudio::CreateVoice() {
  // Ids are never reused, so a stale id can never reach another owner's voice.
  voices_.push_back(VoiceSlot{});
  voices_.back().alive = true;
  return VoiceId(voices_.size() - 1);
}

void NullAudio::DestroyVoice(VoiceId voice) {
  // The slot stays in place, because erasing it would shift the ids of the voices after it.
  if (VoiceSlot* slot = Find(voice)) slot->alive = false;
}

void NullAudio::Play(VoiceId voice, ClipId clip, bool loop) {
  VoiceSlot* slot = Find(voice);
  if (!slot) return;
  // An unknown clip leaves the voice holding none and not playing, yet the call is still logged,
  // with an empty clip name.
  slot->clip = clip >= 0 && size_t(clip) < clips_.size() ? clip : -1;
  slot->loop = loop;
  slot->playing = slot->clip >= 0;
  // Playing again on a busy voice starts the clip over from its beginning.
  slot->startedAt = now_;
  Record(Call::Kind::Play, voice, slot->volume);
}

void NullAudio::Stop(VoiceId voice) {
  VoiceSlot* slot = Find(voice);
  if (!slot) return;
  slot->playing = false;
  Record(Call::Kind::Stop, voice, 0.0f);
}

bool NullAudio::IsPlaying(VoiceId voice) const {
  const VoiceSlot* slot = Find(voice);
  // The playing flag stays set after a clip runs out, so the end is worked out below on each
  // query. The flag implies a valid clip index, which the lookup there relies on.
  if (!slot || !slot->playing) return false;
  if (slot->loop) return true;
  // A clip of 2 seconds at pitch 2 lasts 1 second, at pitch 0.5 it lasts 4.
  const double seconds = double(SecondsOf(clips_[size_t(slot->clip)])) / double(std::max(slot->pitch, kSlowestPitch));
  return now_ - slot->startedAt < seconds;
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
  VoiceSlot* slot = Find(voice);
  if (!slot) return;
  // The log gets the clamped value: a request for 1.5 is recorded as 1.
  slot->volume = std::clamp(volume, 0.0f, 1.0f);
  Record(Call::Kind::Volume, voice, slot->volume);
}

void NullAudio::SetPitch(VoiceId voice, float pitch) {
  VoiceSlot* slot = Find(voice);
  if (!slot) return;
  slot->pitch = pitch;
  Record(Call::Kind::Pitch, voice, pitch);
}

// A negative step counts as zero, so the clock never runs backwards.
void NullAudio::Update(float unscaledSeconds) { now_ += std::max(0.0f, unscaledSeconds); }

int NullAudio::PlayCount(std::string_view clip) const {
  return int(std::count_if(calls_.begin(), calls_.end(),
                           [&](const Call& c) { return c.kind == Call::Kind::Play && c.clip == clip; }));
}

std::vector<std::string> NullAudio::Played() const {
  std::vector<std::string> names;
  for (const Call& call : calls_)
    if (call.kind == Call::Kind::Play) names.push_back(call.clip);
  return names;
}

std::optional<NullAudio::VoiceState> NullAudio::Voice(VoiceId voice) const {
  const VoiceSlot* slot = Find(voice);
  if (!slot) return std::nullopt;
  return VoiceState{slot->clip >= 0 ? clips_[size_t(slot->clip)].name : "", slot->volume, slot->pitch, slot->loop};
}

int NullAudio::LiveVoiceCount() const {
  return int(std::count_if(voices_.begin(), voices_.end(), [](const VoiceSlot& v) { return v.alive; }));
}

void NullAudio::SetClipLength(const std::string& name, float seconds) {
  lengthOverrides_[name] = seconds;
  // A clip already loaded gets the new length at once, replacing one read from its file.
  if (auto found = clipIds_.find(name); found != clipIds_.end()) clips_[size_t(found->second)].seconds = seconds;
}

const NullAudio::VoiceSlot* NullAudio::Find(VoiceId voice) const {
  // Negative, too large and destroyed ids all give null, which callers treat as nothing to do.
  if (voice < 0 || size_t(voice) >= voices_.size() || !voices_[size_t(voice)].alive) return nullptr;
  return &voices_[size_t(voice)];
}

NullAudio::VoiceSlot* NullAudio::Find(VoiceId voice) {
  return const_cast<VoiceSlot*>(std::as_const(*this).Find(voice));
}

void NullAudio::Record(Call::Kind kind, VoiceId voice, float value) {
  // Indexes without a check, so callers must have found the voice first. They also change the slot
  // beforehand: Play logs the new clip, and Stop still names the clip it stopped.
  const VoiceSlot& slot = voices_[size_t(voice)];
  const std::string clip = slot.clip >= 0 ? clips_[size_t(slot.clip)].name : "";
  calls_.push_back(Call{kind, voice, clip, value, slot.loop, now_});
}

}  // namespace kf
