/*
 * Advances animation tracks over time and writes the resulting pose into a skeleton, with no pose
 * work in the time step and no time passing in the pose step. SetAnimation and AddAnimation make
 * entries; Begin puts one on its track and records what the outgoing entry had moved. Update goes
 * through Advance and Play, which only queue notices, and Drain raises them once the tracks are
 * settled. Apply then samples the current entries and blends them with a pose captured at the
 * first Apply after a switch. Entries point into the animation data, so the tracks must be cleared
 * before that data is replaced.
 */
#include "engine/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace kf {
namespace {

// More loops than this in one update (a tiny animation and a long frame) are not each reported.
constexpr int kMaxLoopsPerUpdate = 64;

// Needs at least one key and keys sorted by time; callers check for empty lists first. Times
// outside the keys hold the first or last value.
template <class T, class Lerp>
T Sample(const std::vector<Key<T>>& keys, float time, Lerp lerp) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above leave a time strictly inside the range, so `next` is neither the first
  // key nor the end and `next - 1` is valid. With keys at 0, 1 and 3 and time 2, `next` is the key
  // at 3 and the blend is (2 - 1) / 2 = 0.5.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key<T>::time);
  const Key<T>& key = *(next - 1);
  if (key.curve == Curve::Stepped) return key.value;
  const float span = next->time - key.time;
  return lerp(key.value, next->value, span > 0.0f ? (time - key.time) / span : 1.0f);
}

float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

/// Turns the short way round, so a mix never spins the figure.
float LerpAngle(float from, float to, float t) {
  // From 350 to 10 the raw difference is -340, which becomes +20, so halfway gives 360 rather than
  // 180. The result is not wrapped back into one turn.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return from + delta * t;
}

// Flags for the bone and slot properties an animation has keys for. Begin adds them to the mix as
// properties to be released; ApplyTrack uses them to find which of those the new animation takes
// over.
struct Keyed {
  std::vector<char> rotate, translate, scale, color, attachment;

  Keyed(size_t bones, size_t slots)
      : rotate(bones, 0), translate(bones, 0), scale(bones, 0), color(slots, 0), attachment(slots, 0) {}

  void Add(const Animation& animation) {
    for (const BoneTimeline& t : animation.bones) {
      // Or-ing keeps a flag set when several timelines name the same bone and only one of them has
      // keys.
      rotate[size_t(t.bone)] |= !t.rotate.empty();
      translate[size_t(t.bone)] |= !t.translate.empty();
      scale[size_t(t.bone)] |= !t.scale.empty();
    }
    for (const SlotTimeline& t : animation.slots) {
      color[size_t(t.slot)] |= !t.color.empty();
      attachment[size_t(t.slot)] |= !t.attachment.empty();
    }
  }
};

// The separator keeps pairs apart whose joined names would be equal, such as "a" with "bc" and
// "ab" with "c".
std::string MixKey(std::string_view from, std::string_view to) { return Concat(from, '\n', to); }

}  // namespace

float TrackEntry::AnimationTime() const {
  const double duration = animation_->duration;
  // At track time 2.5 a loop of 1 second is at 0.5. Testing the duration first keeps fmod from
  // dividing by zero.
  if (loop_ && duration > 0.0) return float(std::fmod(trackTime_, duration));
  return float(std::min(trackTime_, duration));
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), defaultMix_(data_->DefaultMix()) {
  for (const auto& [pair, seconds] : data_->Mixes()) mixes_[MixKey(pair.first, pair.second)] = seconds;
}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  // Runs while the old data is still held, because the entries handed to the end handlers point at
  // its animations.
  ClearTracks();
  tracks_.clear();
  data_ = std::move(data);
  mixes_.clear();
  for (const auto& [pair, seconds] : data_->Mixes()) mixes_[MixKey(pair.first, pair.second)] = seconds;
  defaultMix_ = data_->DefaultMix();
}

AnimationState::Track& AnimationState::TrackAt(int index) {
  // Negative indexes share track 0. Growing the vector moves the tracks, so a returned reference
  // must not be used after another call here or after Drain, whose handlers may add tracks.
  const size_t at = size_t(std::max(index, 0));
  if (at >= tracks_.size()) tracks_.resize(at + 1);
  return tracks_[at];
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
  mixes_.insert_or_assign(MixKey(from, to), seconds);
}

float AnimationState::GetMix(std::string_view from, std::string_view to) const {
  const auto it = mixes_.find(MixKey(from, to));
  return it == mixes_.end() ? defaultMix_ : it->second;
}

std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, const Animation& animation, bool loop,
                                                      const TrackEntry* previous) {
  auto entry = std::make_shared<TrackEntry>();
  entry->animation_ = &animation;
  entry->track_ = std::max(track, 0);
  entry->loop_ = loop;
  // The mix length is fixed when the entry is made, from the entry it will follow; with nothing
  // before it there is nothing to blend from.
  entry->mixDuration_ = previous ? GetMix(previous->Name(), animation.name) : 0.0f;
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  // Looked up before TrackAt, so an unknown name neither creates a track nor disturbs the queue.
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    data_->ReportUnknown("animation", name);
    return nullptr;
  }
  Track& t = TrackAt(track);
  t.queue.clear();  // queued entries never started, so they never end either
  auto entry = MakeEntry(track, *animation, loop, t.current.get());
  Begin(t, entry);
  // Handlers run here and may already have replaced the entry by the time it is returned.
  Drain();
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    data_->ReportUnknown("animation", name);
    return nullptr;
  }
  Track& t = TrackAt(track);
  // Refers to an element of the queue or to the current entry, so it must not be read after the
  // push_back below.
  const std::shared_ptr<TrackEntry>& last = t.queue.empty() ? t.current : t.queue.back();
  auto entry = MakeEntry(track, *animation, loop, last.get());
  if (!last) {
    if (delay <= 0.0f) {
      Begin(t, entry);
      Drain();
      return entry;
    }
    entry->delay_ = delay;
  } else if (delay <= 0.0f) {
    // Turns "when the last entry ends" into a point on that entry's own track time, which is what
    // Advance compares with.
    const double duration = last->Duration();
    double end = duration;
    // A loop ends at its next boundary: with duration 2 and track time 5, end is 2 * (1 + 2) = 6,
    // and a mix of 0.5 with delay 0 starts the new entry at 5.5.
    if (last->loop_ && duration > 0.0) end = duration * (1.0 + std::floor(last->trackTime_ / duration));
    else if (last == t.current) end = std::max(duration, last->trackTime_);
    entry->delay_ = float(std::max(0.0, end - entry->mixDuration_ + delay));
  } else {
    entry->delay_ = delay;
  }
  t.queue.push_back(entry);
  return entry;
}

void AnimationState::Begin(Track& track, std::shared_ptr<TrackEntry> entry) {
  // The copy keeps the outgoing entry alive after `track.current` is overwritten. On an empty
  // track no mix is made, so the new entry shows at full strength at once.
  if (const std::shared_ptr<TrackEntry> old = track.current) {
    if (!track.mix) {
      track.mix = std::make_unique<MixFrom>();
      const size_t bones = data_->Bones().size(), slots = data_->Slots().size();
      track.mix->keyedRotate.assign(bones, 0);
      track.mix->keyedTranslate.assign(bones, 0);
      track.mix->keyedScale.assign(bones, 0);
      track.mix->keyedColor.assign(slots, 0);
      track.mix->keyedAttachment.assign(slots, 0);
    }
    // A mix interrupted by another starts again from whatever blend the figure shows.
    MixFrom& mix = *track.mix;
    // Flags add up over interrupted mixes. If A gives way to B and then C before the first blend
    // is done, properties moved only by A still return to the set-up pose.
    Keyed keyed(data_->Bones().size(), data_->Slots().size());
    keyed.Add(old->GetAnimation());
    for (size_t i = 0; i < keyed.rotate.size(); ++i) {
      mix.keyedRotate[i] |= keyed.rotate[i];
      mix.keyedTranslate[i] |= keyed.translate[i];
      mix.keyedScale[i] |= keyed.scale[i];
    }
    for (size_t i = 0; i < keyed.color.size(); ++i) {
      mix.keyedColor[i] |= keyed.color[i];
      mix.keyedAttachment[i] |= keyed.attachment[i];
    }
    // There is no skeleton here, so the pose is taken at the next Apply, before anything on this
    // track overwrites it.
    mix.captured = false;
    mix.time = 0.0f;
    mix.duration = entry->mixDuration_;
    EndEntry(old);
  }
  track.current = entry;
  Notify(Notice::Start, std::move(entry));
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& entry) {
  // Guards against a second end notice for the same entry.
  if (entry->ended_) return;
  entry->ended_ = true;
  Notify(Notice::End, entry);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || size_t(track) >= tracks_.size()) return;
  Track& t = tracks_[size_t(track)];
  t.queue.clear();
  t.mix.reset();
  // The track is already empty when the notice is queued, so an end handler finds no current entry
  // and may start a new one.
  if (std::shared_ptr<TrackEntry> current = std::move(t.current)) EndEntry(current);
  Drain();
}

void AnimationState::ClearTracks() {
  // The size is read again on each pass because handlers run by ClearTrack may add tracks.
  for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(int(i));
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
  if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
  return tracks_[size_t(track)].current;
}

void AnimationState::Update(float dt) {
  const float scaled = dt * timeScale;
  // Advance only queues notices, so no handler can resize `tracks_` during this loop.
  if (scaled > 0.0f)
    for (size_t i = 0; i < tracks_.size(); ++i) Advance(tracks_[i], scaled);
  Drain();
}

void AnimationState::Advance(Track& track, float dt) {
  if (!track.current) {
    if (track.queue.empty()) return;
    std::shared_ptr<TrackEntry> next = track.queue.front();
    // On an empty track the delay is a countdown in the state's scaled time. With 0.1 left and a
    // step of 0.25, the entry starts 0.15 late and plays that much, times its own scale, straight
    // away.
    next->delay_ -= dt;
    if (next->delay_ > 0.0f) return;
    track.queue.erase(track.queue.begin());
    const double late = -next->delay_;
    next->delay_ = 0.0f;
    Begin(track, next);
    Play(next, 0.0, late * next->timeScale_);
    return;
  }
  std::shared_ptr<TrackEntry> current = track.current;
  const double step = double(dt) * current->timeScale_;
  // The mix runs on the current entry's scaled time, so freezing the entry freezes its blend too.
  if (track.mix) track.mix->time += float(step);
  const double from = current->trackTime_;
  const double to = from + step;
  // Here the delay is a point on the current entry's track time and is not counted down.
  if (!track.queue.empty() && to >= track.queue.front()->delay_) {
    std::shared_ptr<TrackEntry> next = track.queue.front();
    track.queue.erase(track.queue.begin());
    const double switchAt = std::max(from, double(next->delay_));
    Play(current, from, switchAt);
    // Converts leftover track time back to state time. At scale 2, going from 1.0 to 2.0 with a
    // switch at 1.5 leaves 0.5 / 2 = 0.25 seconds for the next entry.
    const double left = current->timeScale_ > 0.0f ? (to - switchAt) / current->timeScale_ : 0.0;
    next->delay_ = 0.0f;
    Begin(track, next);
    Play(next, 0.0, left * next->timeScale_);
    return;
  }
  Play(current, from, to);
}

void AnimationState::Play(const std::shared_ptr<TrackEntry>& entry, double from, double to) {
  const Animation& animation = entry->GetAnimation();
  const double duration = animation.duration;
  const bool fresh = entry->fresh_;
  entry->fresh_ = false;
  // Handlers run later, so they read the track time at the end of the step, even for a key passed
  // early in it.
  entry->trackTime_ = to;
  // The interval excludes its start and includes its end, so a key on the border of two updates
  // fires once. A fresh entry includes its start too, or keys at time 0 would be lost.
  const auto passed = [&](double at) { return (at > from || (fresh && at >= from)) && at <= to; };
  const auto fireEvents = [&](double cycleStart, double limit) {
    for (const EventKey& key : animation.events)
      if (key.time <= limit && passed(cycleStart + key.time)) Notify(Notice::Event, entry, {key.name, key.time});
  };
  if (!entry->loop_ || duration <= 0.0) {
    // An entry holding its last frame has nothing more to report.
    if (from >= duration && !fresh) return;
    fireEvents(0.0, duration);
    if (passed(duration)) Notify(Notice::Complete, entry);
    return;
  }
  const double firstCycle = std::floor(from / duration);
  // Track time still moves the full distance; only the notices of loops beyond the limit are
  // dropped.
  const double lastCycle = std::min(std::floor(to / duration), firstCycle + kMaxLoopsPerUpdate);
  // With duration 1, going from 0.9 to 2.1 visits cycles 0, 1 and 2 and completes twice, at 1 and
  // at 2. A loop's completion comes before the next loop's key at time 0.
  for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    const double start = cycle * duration;
    fireEvents(start, duration);
    if (passed(start + duration)) Notify(Notice::Complete, entry);
  }
}

void AnimationState::Apply(Skeleton& skeleton) {
  for (Track& track : tracks_) ApplyTrack(track, skeleton);
}

void AnimationState::ApplyTrack(Track& track, Skeleton& skeleton) {
  if (!track.current) return;
  std::vector<Bone>& bones = skeleton.Bones();
  std::vector<SkeletonSlot>& slots = skeleton.Slots();
  MixFrom* mix = track.mix.get();
  // Must come before the writes below, while the skeleton still holds the pose to blend from.
  if (mix && !mix->captured) {
    mix->bones = bones;
    mix->colors.resize(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) mix->colors[i] = slots[i].color;
    mix->captured = true;
  }
  // A mix of zero length gives 1, so this one call still returns released properties to the set-up
  // pose before the mix is dropped.
  const float alpha = !mix ? 1.0f : mix->duration > 0.0f ? std::min(1.0f, mix->time / mix->duration) : 1.0f;
  const Animation& animation = track.current->GetAnimation();
  const float time = track.current->AnimationTime();
  const std::vector<BoneData>& setupBones = skeleton.Data().Bones();
  const std::vector<SlotData>& setupSlots = skeleton.Data().Slots();

  for (const BoneTimeline& t : animation.bones) {
    const size_t i = size_t(t.bone);
    Bone& bone = bones[i];
    if (!t.rotate.empty()) {
      // Keys are offsets from the set-up rotation and are sampled without the short way round, so
      // an animation can turn a bone more than half a circle. Only the mix takes the short way.
      const float value = setupBones[i].rotation + Sample(t.rotate, time, LerpFloat);
      bone.rotation = mix ? LerpAngle(mix->bones[i].rotation, value, alpha) : value;
    }
    if (!t.translate.empty()) {
      const Vec2 value = setupBones[i].position + Sample(t.translate, time, Vec2::Lerp);
      bone.position = mix ? Vec2::Lerp(mix->bones[i].position, value, alpha) : value;
    }
    if (!t.scale.empty()) {
      // Scale keys multiply the set-up scale, while translate keys above are added to the set-up
      // position.
      const Vec2 value = setupBones[i].scale.Scaled(Sample(t.scale, time, Vec2::Lerp));
      bone.scale = mix ? Vec2::Lerp(mix->bones[i].scale, value, alpha) : value;
    }
  }
  for (const SlotTimeline& t : animation.slots) {
    const size_t i = size_t(t.slot);
    if (!t.color.empty()) {
      const Color value = Sample(t.color, time, Color::Lerp);
      slots[i].color = mix ? Color::Lerp(mix->colors[i], value, alpha) : value;
    }
    // Attachments are names and cannot blend: they switch at once, and the earlier key holds until
    // the next one is reached.
    if (!t.attachment.empty())
      slots[i].attachment = Sample(t.attachment, time, [](const std::string& a, const std::string&, float) { return a; });
  }
  if (!mix) return;

  // What the entries being left had moved, and the new one does not, returns to the set-up pose.
  Keyed keyed(bones.size(), slots.size());
  keyed.Add(animation);
  for (size_t i = 0; i < bones.size(); ++i) {
    if (mix->keyedRotate[i] && !keyed.rotate[i])
      bones[i].rotation = LerpAngle(mix->bones[i].rotation, setupBones[i].rotation, alpha);
    if (mix->keyedTranslate[i] && !keyed.translate[i])
      bones[i].position = Vec2::Lerp(mix->bones[i].position, setupBones[i].position, alpha);
    if (mix->keyedScale[i] && !keyed.scale[i])
      bones[i].scale = Vec2::Lerp(mix->bones[i].scale, setupBones[i].scale, alpha);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    if (mix->keyedColor[i] && !keyed.color[i]) slots[i].color = Color::Lerp(mix->colors[i], setupSlots[i].color, alpha);
    if (mix->keyedAttachment[i] && !keyed.attachment[i]) slots[i].attachment = setupSlots[i].attachment;
  }
  // Dropped only after the values at full strength have been written; sooner would leave released
  // properties short of the set-up pose.
  if (alpha >= 1.0f) track.mix.reset();
}

void AnimationState::Notify(Notice kind, std::shared_ptr<TrackEntry> entry, SkeletonEvent event) {
  pending_.push_back({kind, std::move(entry), std::move(event)});
}

void AnimationState::Drain() {
  if (draining_) return;
  draining_ = true;
  // Handlers may set animations, which queue more notices; they are raised in this same pass.
  for (size_t i = 0; i < pending_.size(); ++i) {
    // Copied because a handler can grow `pending_` and move its elements; the copy also keeps the
    // entry alive during the call.
    const Pending notice = pending_[i];
    switch (notice.kind) {
      case Notice::Start: onStart.Invoke(*notice.entry); break;
      case Notice::Complete: onComplete.Invoke(*notice.entry); break;
      case Notice::End: onEnd.Invoke(*notice.entry); break;
      case Notice::Event: onEvent.Invoke(*notice.entry, notice.event); break;
    }
  }
  pending_.clear();
  draining_ = false;
}

}  // namespace kf
