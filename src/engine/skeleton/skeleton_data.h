#pragma once
// What a figure file describes, shared by every figure made from it: bones with their set-up
// transforms, slots in draw order, skins mapping (slot, attachment name) to pictures or plain
// rectangles, aim constraints, named events and animations made of bone, slot and event keys.
// Figures are loaded from "figures/<name>.json" once and cached (SkeletonDataCache); the data
// never changes after loading. Figure space is in canvas units, y up, the feet at the origin.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vec2.h"

namespace kf {

enum class Curve { Linear, Stepped };

struct BoneData {
  std::string name;
  int parent = -1;  ///< Index of an earlier bone; -1 for a root.
  Vec2 position;
  float rotation = 0.0f;  ///< Degrees, counter-clockwise.
  Vec2 scale{1.0f, 1.0f};
};

struct SlotData {
  std::string name;
  int bone = 0;
  Color color = Color::White();
  std::string attachment;  ///< Shown in the set-up pose; empty for none.
};

/// Turns `bone` every frame so that its x axis points at `target` (an aiming arm).
struct AimData {
  int bone = 0;
  int target = 0;
};

/// One picture (or plain rectangle) placed in its slot's bone space, centred on `position`.
struct Attachment {
  enum class Kind { Picture, Rect };
  Kind kind = Kind::Picture;
  std::string picture;  ///< "figures/head" or "weapons/7".
  Vec2 position;
  float rotation = 0.0f;
  Vec2 size;
  Color color = Color::White();  ///< Multiplies the slot colour.
};

/// A named set of attachments. Looking a name up in a skin falls back to nothing; figures fall
/// back from their worn skin to the figure's "default" skin.
class Skin {
 public:
  Skin() = default;
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void Add(int slot, std::string attachmentName, Attachment attachment);
  /// Adds every entry of `other`; entries for the same slot and name are replaced.
  void AddSkin(const Skin& other);
  const Attachment* Find(int slot, std::string_view attachmentName) const;
  /// Number of attachments held.
  size_t Size() const;
  /// Slots this skin fills, each once, in slot order.
  std::vector<int> Slots() const;

 private:
  std::string name_;
  std::map<int, std::map<std::string, Attachment, std::less<>>> entries_;  // slot -> name -> attachment
};

template <class T>
struct Key {
  float time = 0.0f;
  T value{};
  Curve curve = Curve::Linear;  ///< How the value moves from this key to the next.
};

/// Keys are relative to the set-up pose: rotation adds, translation adds, scale multiplies.
struct BoneTimeline {
  int bone = 0;
  std::vector<Key<float>> rotate;
  std::vector<Key<Vec2>> translate;
  std::vector<Key<Vec2>> scale;
};

/// Colours and attachment names are absolute; an empty name hides the slot.
struct SlotTimeline {
  int slot = 0;
  std::vector<Key<Color>> color;
  std::vector<Key<std::string>> attachment;
};

struct EventKey {
  float time = 0.0f;
  std::string name;
};

struct Animation {
  std::string name;
  float duration = 0.0f;  ///< Seconds; one loop of a looping animation.
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  ///< In time order, times in [0, duration].
};

class SkeletonData {
 public:
  /// Reads a figure from JSON text. Null when the text does not parse or names a bone, slot,
  /// skin or event it does not define; `error` then says why.
  static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string name,
                                                   std::string* error = nullptr);

  const std::string& Name() const { return name_; }
  /// The figure's nominal size (for layout and hit areas), feet at the middle of the bottom edge.
  Vec2 Size() const { return size_; }

  const std::vector<BoneData>& Bones() const { return bones_; }
  const std::vector<SlotData>& Slots() const { return slots_; }
  const std::vector<AimData>& Aims() const { return aims_; }
  const std::vector<Skin>& Skins() const { return skins_; }
  const std::vector<Animation>& Animations() const { return animations_; }
  const std::vector<std::string>& EventNames() const { return events_; }

  int FindBoneIndex(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  /// Null when absent; never logs (callers probe, as "has it a walk animation?").
  const Skin* FindSkin(std::string_view name) const;
  const Animation* FindAnimation(std::string_view name) const;
  /// The skin named "default", or null.
  const Skin* DefaultSkin() const { return defaultSkin_; }

  float DefaultMix() const { return defaultMix_; }
  /// Mix durations the file sets between pairs of animations: (from, to) -> seconds.
  const std::map<std::pair<std::string, std::string>, float, std::less<>>& Mixes() const { return mixes_; }

  /// Logs "figure <name>: unknown <what> "<missing>"" the first time each name is met.
  void ReportUnknown(std::string_view what, std::string_view missing) const;

 private:
  std::string name_;
  Vec2 size_{200.0f, 200.0f};
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<AimData> aims_;
  std::vector<Skin> skins_;
  const Skin* defaultSkin_ = nullptr;
  std::vector<Animation> animations_;
  std::vector<std::string> events_;
  float defaultMix_ = 0.0f;
  std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
  // Which unknown names have been logged already; the data is otherwise immutable.
  mutable std::set<std::string, std::less<>> reported_;

  friend class SkeletonDataReader;
};

/// Figures by name, each file read once per run. "hero" reads figures/hero.json under the
/// asset roots. A file that is missing or does not parse is logged once and gives null.
class SkeletonDataCache {
 public:
  /// The run's cache, reading from Assets::DefaultRoots() until told otherwise.
  static SkeletonDataCache& Shared();

  std::shared_ptr<const SkeletonData> Load(std::string_view figure);
  /// Searches these roots from now on and forgets everything loaded.
  void SetRoots(std::vector<std::filesystem::path> roots);
  /// Every figure name under the roots' figures/ folders, sorted.
  std::vector<std::string> FigureNames() const;

 private:
  SkeletonDataCache();
  std::vector<std::filesystem::path> roots_;
  std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded_;
};

}  // namespace kf
