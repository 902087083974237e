#pragma once
// One place of a floor. A place is built from its slot configuration: it copies the template
// that carries the tag of its slot type, registers enemies with the level's pool, and tracks
// whether an occupant still waits there or the hero has stood on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;
class Target;
class World;
struct SlotConfig;

enum class SlotType {
  Empty = 0,     ///< nothing to fight or take
  PlayerOn = 1,  ///< the hero has stood here; kept after it moves on
  Minion = 2,    ///< an occupant of any kind waits here
  Boss = 3,
  Obstacle = 4,
  Supplementary = 5,
};

// The figure runtime already names a figure's own slots kf::Slot, so places live in kf::tower.
namespace tower {

class Slot final : public Cloneable<Slot> {
 public:
  Slot() = default;
  Slot(Color enemyHealthColor, int textPointLayer)
      : enemyHealthColor_(enemyHealthColor), textPointLayer_(textPointLayer) {}

  /// A configured type spawns its occupant and makes the place a Minion one; no type leaves it
  /// Empty. A type that no template carries is logged and also leaves the place Empty.
  void OnBuild(const SlotConfig& config);
  void SpawnObject(std::string_view type, int32_t point, int32_t shield);
  /// The template tag of a slot type; the empty text (and a log line) for an unknown type.
  static std::string FindObjectTag(std::string_view type);

  SlotType type() const { return type_; }
  void SetType(SlotType type) { type_ = type; }
  Target* target() const { return target_.Get(); }

  void RemapReferences(const CloneMap& map) override;

 private:
  Color enemyHealthColor_ = Color::White();
  int textPointLayer_ = 0;
  SlotType type_ = SlotType::Empty;
  Ref<Target> target_;
};

}  // namespace tower

/// Where templates are kept: a shelf indexes the inactive templates below it by tag, so spawning
/// never walks the whole scene. A level without a shelf falls back to the scene's tagged objects.
class TemplateShelf final : public Cloneable<TemplateShelf> {
 public:
  /// The template with `tag` in `world`: the current shelf's, else the first active object of
  /// the scene with that tag; null when there is none.
  static Object* Find(World& world, std::string_view tag);

 protected:
  void Awake() override;
};

}  // namespace kf
