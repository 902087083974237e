/*
 * Turns a floor's configuration into places, padlock and key, then takes the hero's drop and sends
 * it against the occupants. OnBuild collects the places before filling them, and later decisions
 * rest on firstEnemyPosition, which gives the fight target, the landing place and whether the
 * floor is clear. A drop names the targets to the hero before starting its move; when the hero
 * leaves, OnDestroyed collapses a cleared floor.
 */
#include "tower/floor_node.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/cut_scene_controller.h"
#include "tower/data/level_config.h"
#include "tower/figure.h"
#include "tower/key_special.h"
#include "tower/objects/map_object.h"
#include "tower/slot.h"

namespace kf {

using tower::Slot;
namespace {

void Show(const Ref<Object>& part, bool show) {
  if (Object* object = part.Get()) object->SetActive(show);
}

}  // namespace

// OnBuild may already have collected the places, in which case they are not gathered again.
void FloorNode::Start() {
  if (!slotsCollected_) CollectSlots();
}

void FloorNode::CollectSlots() {
  slots_.clear();
  for (const auto& child : GetObject().Children())
    if (Slot* slot = child->GetComponent<Slot>()) slots_.emplace_back(slot);
  // Place order is the reverse of child order: children A, B, C, D become places D, C, B, A, so
  // the last child is where the hero enters.
  std::reverse(slots_.begin(), slots_.end());
  slotsCollected_ = true;
}

BluePlayer* FloorNode::Hero() {
  // The hero is looked up on first need and again whenever the reference has gone empty.
  if (!player_) player_ = Ref<BluePlayer>(BluePlayer::LevelHero(GetWorld()));
  return player_.Get();
}

void FloorNode::OnBuild(const FloorConfig& config) {
  CollectSlots();
  if (slots_.empty()) return;
  slots_[0]->SetType(SlotType::Empty);
  // Place k takes configuration slot k - 1, since place 0 is kept for the hero. The double bound
  // copes with templates that have fewer places than the configuration, or more.
  for (int k = 1; k <= FloorConfig::nSlots && k < SlotCount(); ++k) slots_[size_t(k)]->OnBuild(config.Slot(k - 1));
  SetLock(config);
  SetSpecialKey(config);
}

void FloorNode::SetLock(const FloorConfig& config) {
  lockType = config.locked;
  isLock = false;
  if (lockType.empty()) return;
  Show(parts_.lock, true);
  SetOpen(false);
  isLock = true;
}

void FloorNode::SetSpecialKey(const FloorConfig& config) {
  keySpecial_.Reset();
  if (!config.specialKey) return;
  Object* original = mapObjectData_ ? mapObjectData_->keySpecial.Get() : nullptr;
  Object* parent = parts_.slotKeySpecial.Get();
  // The reference was reset above, so after this error keySpecial() is null.
  if (!original || !parent) {
    Log::Error("=======NOTE FOR DESIGNER==== FloorNode: the floor asks for a special key but has no key template");
    return;
  }
  Object& key = GetWorld().Instantiate(*original, *parent);
  // Activated explicitly, so the copy shows even if the template is kept inactive.
  key.SetActive(true);
  keySpecial_ = Ref<KeySpecial>(key.GetComponent<KeySpecial>());
}

void FloorNode::Unlock() {
  if (Object* lock = parts_.lock.Get()) Figure(lock).Play("open", false);
  SetOpen(true);
  isLock = false;
}

// Opening does not bring an outline back; ShowStroke or the pointer entering does that.
void FloorNode::SetOpen(bool open) {
  open_ = open;
  if (open) return;
  Show(parts_.stroke, false);
  Show(parts_.strokeHover, false);
}

void FloorNode::ShowStroke() const { Show(parts_.stroke, true); }

void FloorNode::HideStroke() const { Show(parts_.stroke, false); }

Slot* FloorNode::GetSlot(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return slots_[size_t(index)].Get();
}

void FloorNode::SetSlotState(int index, SlotType state) {
  if (Slot* slot = GetSlot(index)) slot->SetType(state);
}

std::vector<Target*> FloorNode::GetSlotEnemis() const {
  std::vector<Target*> occupants;
  for (const Ref<Slot>& slot : slots_)
    if (slot && slot->type() != SlotType::Empty) occupants.push_back(slot->target());
  return occupants;
}

int FloorNode::firstEnemyPosition() const {
  // Only Minion counts, so a place marked PlayerOn is passed over like an empty one. Returning the
  // place count when none is found is what isClear tests for.
  for (int i = 0; i < SlotCount(); ++i)
    if (slots_[size_t(i)] && slots_[size_t(i)]->type() == SlotType::Minion) return i;
  return SlotCount();
}

float FloorNode::height() const { return GetObject().Transform().Size().y; }

Castle* FloorNode::castle() const {
  // The search starts at the parent, so a detached floor has no castle.
  const Object* parent = GetObject().Parent();
  return parent ? parent->GetComponentInParent<Castle>() : nullptr;
}

void FloorNode::SetSlotForPlayer(bool isLevelBonus) {
  BluePlayer* hero = Hero();
  if (!hero) return;
  Target* target = nullptr;
  Target* behind = nullptr;
  if (!isLevelBonus) {
    // With the first occupant at place 1, the target comes from place 1 and `behind` from place 2.
    // Past the last place GetSlot gives null, so the hero faces nothing there.
    const int first = firstEnemyPosition();
    if (Slot* slot = GetSlot(first)) target = slot->target();
    if (Slot* next = GetSlot(first + 1)) behind = next->target();
  }
  hero->SetSlot(target, behind, this, castle());
}

void FloorNode::OnDrop(PointerEventData&) {
  BluePlayer* hero = Hero();
  if (!hero) return;
  // The hero is told of a refused drop as well, so it can end its drag.
  if (!open_ || isClear() || hero->lockInput() || !hero->isBeganDrag()) {
    hero->OnDrop(false);
    return;
  }
  hero->OnDrop(true);
  Show(parts_.strokeHover, false);
  const Castle* standing = castle();
  const bool sweep = standing && standing->context().IsBonus() && !CutSceneController::isAttackLevelCutScene;
  SetSlotForPlayer(sweep);
  // An occupant at place 2 puts the hero on place 1; one at place 0 is clamped to place 0. A floor
  // that is not clear has at least one place, so the index is in range.
  Slot* place = GetSlot(sweep ? 0 : std::max(firstEnemyPosition() - 1, 0));
  StartSequence(hero->MoveTo(*place, BluePlayer::MoveType::Blink));
  place->SetType(SlotType::PlayerOn);
}

void FloorNode::OnPointerEnter(PointerEventData&) {
  BluePlayer* hero = Hero();
  if (open_ && hero && hero->isBeganDrag()) Show(parts_.strokeHover, true);
}

// Hides without conditions, so the outline cannot linger if the drag ended or the floor closed
// meanwhile.
void FloorNode::OnPointerExit(PointerEventData&) { Show(parts_.strokeHover, false); }

void FloorNode::Clear() {
  // Taken before the places are emptied: afterwards firstEnemyPosition would return the place
  // count and the sweep would have nothing to visit.
  const int from = firstEnemyPosition();
  for (int i = from; i < SlotCount(); ++i) SetSlotState(i, SlotType::Empty);
  StartSequence(ISweep(from));
}

Sequence FloorNode::ISweep(int from) {
  for (int i = from; i < SlotCount(); ++i) {
    Slot* slot = GetSlot(i);
    auto* object = slot ? dynamic_cast<MapObject*>(slot->target()) : nullptr;
    BluePlayer* hero = Hero();
    // Occupants that are not map objects are skipped without a wait, so three map objects take
    // about 0.3 seconds in all.
    if (!object || !hero) continue;
    object->DoAction(*hero);
    co_await Wait(0.1f);
  }
}

Sequence FloorNode::OnDestroyed() {
  // castle() follows the parent chain, so it is read before OnCollapse can alter it.
  Castle* own = castle();
  BluePlayer* hero = Hero();
  if (isClear() && own) {
    own->OnCollapse(*this);
    Castle* heroCastle = hero ? hero->blueCastle() : nullptr;
    // Leaving a cleared floor of the hero's own castle brings no upgrade.
    if (heroCastle && heroCastle != own) heroCastle->OnUpgrade();
  }
  co_await NextFrame();
}

void FloorNode::RemapReferences(const CloneMap& map) {
  parts_.stroke = map.Map(parts_.stroke);
  parts_.strokeHover = map.Map(parts_.strokeHover);
  parts_.lock = map.Map(parts_.lock);
  parts_.slotKeySpecial = map.Map(parts_.slotKeySpecial);
  for (Ref<Slot>& slot : slots_) slot = map.Map(slot);
  keySpecial_ = map.Map(keySpecial_);
}

}  // namespace kf
