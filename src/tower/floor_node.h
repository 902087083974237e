#pragma once
// One floor of a castle: four places (place 0 is where the hero enters), an optional padlock and
// special key, and the two outlines shown while the hero is dragged. An open floor accepts the
// dragged hero and sends it to the place just before its first occupant; a closed one sends it
// back. Open or closed, locked or not, and clear or not are independent states.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_events.h"
#include "engine/sequence/sequence.h"

namespace kf {

class BluePlayer;
class Castle;
class KeySpecial;
class Object;
namespace tower {
class Slot;
}
class Target;
struct FloorConfig;
enum class SlotType;

/// The shared templates floors draw from.
struct MapObjectData {
  Ref<Object> keySpecial;  ///< the special key shown on a floor that asks for one
};

/// The parts of a floor template, by role.
struct FloorParts {
  Ref<Object> stroke;          ///< outline of every open floor during a drag
  Ref<Object> strokeHover;     ///< outline of the floor under the pointer during a drag
  Ref<Object> lock;            ///< the padlock figure; plays "open" when unlocked
  Ref<Object> slotKeySpecial;  ///< parent of the special key
};

class FloorNode final : public Cloneable<FloorNode>,
                        public IDropHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
 public:
  FloorNode() = default;
  FloorNode(FloorParts parts, std::shared_ptr<const MapObjectData> mapObjectData)
      : parts_(std::move(parts)), mapObjectData_(std::move(mapObjectData)) {}

  /// Fills the four places from the configuration (place 0 stays Empty), then the padlock and
  /// the special key. A template without places builds nothing.
  void OnBuild(const FloorConfig& config);
  void SetLock(const FloorConfig& config);
  void SetSpecialKey(const FloorConfig& config);
  /// Opens the padlock ("open" on track 0) and the floor.
  void Unlock();

  /// Open floors take drops and show outlines; closing one hides its outlines.
  void SetOpen(bool open);
  bool IsOpen() const { return open_; }
  void ShowStroke() const;
  void HideStroke() const;

  tower::Slot* GetSlot(int index) const;
  int SlotCount() const { return int(slots_.size()); }
  void SetSlotState(int index, SlotType state);
  /// Occupants of every place not Empty, in place order (a place the hero stood on still lists
  /// what it holds).
  std::vector<Target*> GetSlotEnemis() const;
  /// Tells the hero what it faces here: nothing in a bonus sweep, else the first occupant.
  void SetSlotForPlayer(bool isLevelBonus);
  /// The bonus sweep: every remaining place empties at once, then each map object acts in turn.
  void Clear();
  /// Run by the hero when it leaves this floor: a clear floor collapses, and when it belonged
  /// to an enemy castle the hero's castle grows. Lasts one frame.
  Sequence OnDestroyed();

  /// Index of the first place holding an occupant; the number of places when none does.
  int firstEnemyPosition() const;
  bool isClear() const { return firstEnemyPosition() >= SlotCount(); }
  float height() const;
  /// The castle this floor belongs to.
  Castle* castle() const;

  std::string lockType;
  bool isLock = false;
  KeySpecial* keySpecial() const { return keySpecial_.Get(); }

  void OnDrop(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;

 private:
  void CollectSlots();
  BluePlayer* Hero();
  Sequence ISweep(int from);

  FloorParts parts_;
  std::shared_ptr<const MapObjectData> mapObjectData_;
  std::vector<Ref<tower::Slot>> slots_;
  bool slotsCollected_ = false;
  bool open_ = true;
  Ref<KeySpecial> keySpecial_;
  Ref<BluePlayer> player_;
};

}  // namespace kf
