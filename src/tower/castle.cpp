/*
 * Stacks floors cut from one template and keeps the castle body as tall as the stack. The build
 * methods fill the floor list from level data or with empty floors, while a castle that was not
 * built gathers the floors already among its children. Locking, strokes and occupant searches then
 * walk that list. Collapsing takes a floor out and lets those above sink; upgrading slips one in
 * at the bottom and lifts the rest. Both change the list and the stored height only when their
 * scale tween completes.
 */
#include "tower/castle.h"

#include <algorithm>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "tower/actors/archer_enemy.h"
#include "tower/cut_scene_controller.h"
#include "tower/data/level_config.h"
#include "tower/floor_node.h"
#include "tower/slot.h"
#include "tower/target.h"

namespace kf {
namespace {

constexpr float kFloorTweenSeconds = 0.25f;

/// A floor keeps catching rays with its picture hidden, so drops still reach it.
void HideFloorPicture(FloorNode& floor) {
  if (auto* image = floor.GetObject().GetComponent<Image>()) image->SetAlpha(0.0f);
}

void HidePicture(const Ref<Image>& image) {
  if (image) image->SetEnabled(false);
}

void Repaint(const Ref<Image>& image, const std::string& picture) {
  if (image) image->SetPicture(picture);
}


}  // namespace

void Castle::Awake() {
  // Takes the height the body already has, so that later upgrades and collapses of a castle that
  // was never built start from its real size.
  if (Object* body = def_.castleHeight.Get()) height_ = body->Transform().Size().y;
}

void Castle::Start() {
  // Skipped when a build has already filled the list.
  if (!floorsSet_) CollectFloors();
}

void Castle::CollectFloors() {
  floors_.clear();
  for (FloorNode* floor : GetObject().GetComponentsInChildren<FloorNode>()) floors_.emplace_back(floor);
  floorsSet_ = true;
}

std::vector<FloorNode*> Castle::floorNodes() const {
  std::vector<FloorNode*> floors;
  floors.reserve(floors_.size());
  for (const Ref<FloorNode>& floor : floors_)
    if (FloorNode* f = floor.Get()) floors.push_back(f);
  return floors;
}

void Castle::SetPosition(Vec2 position) { GetObject().Transform().anchoredPosition = position; }

Vec2 Castle::position() const { return GetObject().Transform().anchoredPosition; }

FloorNode* Castle::AddFloor(Object& parent, Vec2 at) {
  Object* original = def_.objectNode.Get();
  if (!original) {
    Log::Error("=======NOTE FOR DESIGNER==== Castle: the castle has no floor template");
    return nullptr;
  }
  Object& copy = GetWorld().Instantiate(*original, parent);
  // Puts the new floor second among its siblings, ahead of the floors added before it.
  copy.SetSiblingIndex(1);
  copy.SetActive(true);
  copy.Transform().anchoredPosition = at;
  FloorNode* floor = copy.GetComponent<FloorNode>();
  // A template without a floor component yields null, and the build loops stop there.
  if (floor) floors_.emplace_back(floor);
  return floor;
}

void Castle::SetBodyHeight(float height) {
  if (Object* body = def_.castleHeight.Get()) body->Transform().SetSize({body->Transform().Size().x, height});
}

void Castle::AnimateBodyHeight(float height) {
  Object* body = def_.castleHeight.Get();
  if (!body) return;
  // The body may be destroyed while the tween runs, so both callbacks check it. The width is read
  // at each step, leaving just the height to change.
  Ref<Object> ref(body);
  tween::To(
      *body, [ref] { return ref ? ref->Transform().Size().y : 0.0f; },
      [ref](float h) {
        if (ref) ref->Transform().SetSize({ref->Transform().Size().x, h});
      },
      height, kFloorTweenSeconds);
}

void Castle::OnBuild(const CastleConfig& config) {
  floors_.clear();
  // Set even if the build stops early, so Start does not gather child floors over this result.
  floorsSet_ = true;
  Object* inside = def_.inside.Get();
  if (!inside || !def_.objectNode) return;
  const Vec2 first = def_.objectNode->Transform().anchoredPosition;
  float y = first.y;
  // The body starts with one gap, then grows by a floor and a gap each time. Two floors 100 high
  // with a gap of 10 give 10 + 110 + 110 = 230, and the second stands 110 above the first.
  height_ = def_.nodeSpace;
  for (const FloorConfig& floorConfig : config.floors) {
    FloorNode* floor = AddFloor(*inside, {first.x, y});
    if (!floor) return;
    const float h = floor->height();
    const float space = def_.nodeSpace;
    height_ += h + space;
    SetBodyHeight(height_);
    floor->OnBuild(floorConfig);
    y += h + space;
  }
}

// Builds the floors under another parent, alternating between two sides, and leaves the body's
// height alone. With a width space of 20 the x runs 20, -90, 20.
void Castle::OnBuildBranch(const CastleConfig& config, Object& parent) {
  floors_.clear();
  floorsSet_ = true;
  if (!def_.objectNode) return;
  float y = def_.objectNode->Transform().anchoredPosition.y;
  float x = def_.widthSpace;
  int parity = 0;
  for (size_t i = 0; i < config.floors.size(); ++i) {
    FloorNode* floor = AddFloor(parent, {x, y});
    if (!floor) return;
    floor->GetObject().SetName(Concat("branch-", i));
    HideFloorPicture(*floor);
    // Read before the gap is widened, so the wider gap first counts for the next pair.
    const float space = def_.nodeSpace;
    const int pairs = (parity + 1) / 2;
    const int nextParity = (parity + 1) % 2;
    if (nextParity == 0) def_.nodeSpace += 15.0f;
    floor->OnBuild(config.floors[i]);
    // Steps alternate between a short and a long one. With a gap of 10 the first step is 10 and
    // the second 10 + (10 + 25) = 45; the gap is then 25, so the next steps are 25 and 75.
    // Starting from 0, the floors stand at 0, 10, 55, 80 and 155.
    y += space + (space + 25.0f) * float(pairs);
    parity = nextParity;
    x = -70.0f - x;
  }
}

void Castle::OnBuildEmpty(int nFloor) {
  floors_.clear();
  floorsSet_ = true;
  Object* inside = def_.inside.Get();
  if (!inside || !def_.objectNode) return;
  float y = def_.objectNode->Transform().anchoredPosition.y;
  // Unlike OnBuild, no opening gap is counted: two floors 100 high with a gap of 10 make 220.
  height_ = 0.0f;
  for (int i = 0; i < nFloor; ++i) {
    FloorNode* floor = AddFloor(*inside, {def_.widthSpace, y});
    if (!floor) return;
    const float h = floor->height();
    height_ += h + def_.nodeSpace;
    SetBodyHeight(height_);
    FloorConfig empty;
    for (int k = 0; k < FloorConfig::nSlots; ++k) {
      SlotConfig& slot = empty.Slot(k);
      // Slots are numbered from 1, floors from 0.
      slot.index = k + 1;
      slot.floor = i;
      slot.visited = true;
    }
    floor->OnBuild(empty);
    y += h + def_.nodeSpace;
  }
}

void Castle::UpgradeBuildEmpty(int nFloor) {
  if (nFloor <= 0) return;
  Object* inside = def_.inside.Get();
  if (!inside || !def_.objectNode) return;
  // Must come before the first new floor is added, or that floor would be gathered as well as
  // appended.
  if (!floorsSet_) CollectFloors();
  const std::vector<FloorNode*> floors = floorNodes();
  Vec2 at = def_.objectNode->Transform().anchoredPosition;
  if (!floors.empty()) {
    // The builds append upwards and OnUpgrade inserts at the front, so the last floor is the top
    // one. If it stands at 220 and is 100 high, a gap of 10 puts the new floor at 330.
    const FloorNode& top = *floors.back();
    at = top.GetObject().Transform().anchoredPosition;
    at.y += top.height() + def_.nodeSpace;
  }
  for (int i = 0; i < nFloor; ++i) {
    FloorNode* floor = AddFloor(*inside, at);
    if (!floor) return;
    const float h = floor->height();
    height_ += h + def_.nodeSpace;
    SetBodyHeight(height_);
    at.y += h + def_.nodeSpace;
  }
}

bool Castle::isClear() const {
  const std::vector<FloorNode*> floors = floorNodes();
  // A castle with no floors counts as clear.
  return std::all_of(floors.begin(), floors.end(), [](const FloorNode* f) { return f->isClear(); });
}

void Castle::OnLock() {
  for (FloorNode* floor : floorNodes()) floor->SetOpen(false);
}

void Castle::OnUnlock() {
  // Floors with their own lock stay shut.
  for (FloorNode* floor : floorNodes()) floor->SetOpen(!floor->isLock);
}

void Castle::OnLockFloor(const FloorNode*) {
  // Stricter than OnUnlock: cleared floors stay shut too.
  for (FloorNode* floor : floorNodes()) floor->SetOpen(!floor->isClear() && !floor->isLock);
}

void Castle::ShowStroke() {
  for (FloorNode* floor : floorNodes())
    if (floor->IsOpen()) floor->ShowStroke();
}

void Castle::HideStroke() {
  for (FloorNode* floor : floorNodes()) floor->HideStroke();
}

void Castle::MoveFloorsBy(size_t from, float dy) {
  const std::vector<FloorNode*> floors = floorNodes();
  for (size_t i = from; i < floors.size(); ++i) {
    Object& object = floors[i]->GetObject();
    tween::AnchorPosY(object, object.Transform().anchoredPosition.y + dy, kFloorTweenSeconds);
  }
}

void Castle::OnCollapse(FloorNode& floor) {
  // The last remaining floor never collapses.
  if (floorNodes().size() <= 1 || FloorsAreFixed()) return;
  // Closed at once, although it stays in the list until it has shrunk.
  floor.SetOpen(false);
  Ref<Castle> self(this);
  Ref<FloorNode> collapsing(&floor);
  tween::Scale(floor.GetObject(), Vec2{0.0f, 0.0f}, kFloorTweenSeconds).OnComplete([self, collapsing] {
    // Either object may be gone by the time the tween ends.
    if (!self || !collapsing) return;
    auto& floors = self->floors_;
    // The place is looked up now, not when the tween began, because another collapse or an upgrade
    // may have shifted it. A floor already taken out ends here, so its height is not subtracted
    // twice.
    const auto at = std::find(floors.begin(), floors.end(), collapsing);
    if (at == floors.end()) return;
    const size_t removed = size_t(at - floors.begin());
    floors.erase(at);
    collapsing->GetObject().SetActive(false);
    const float drop = collapsing->height() + self->def_.nodeSpace;
    // After the erase this index belongs to the floor that stood just above. Removing floor 1 of
    // 0, 1, 2 lowers the old floor 2 by its height plus a gap, 110 for 100 and 10.
    self->MoveFloorsBy(removed, -drop);
    self->height_ -= drop;
    self->AnimateBodyHeight(self->height_);
  });
}

void Castle::OnUpgrade() {
  if (FloorsAreFixed()) return;
  Object* inside = def_.inside.Get();
  Object* original = def_.objectNode.Get();
  if (!inside || !original) return;
  Object& copy = GetWorld().Instantiate(*original, *inside);
  copy.SetSiblingIndex(1);
  if (auto* image = copy.GetComponent<Image>()) image->SetPicture(def_.blueSkin.floor);
  copy.SetActive(true);
  auto* grown = copy.GetComponent<FloorNode>();
  if (!grown) return;
  // The new floor stays shut, and the list does not hold it until it is full size, so locking and
  // clear checks pass over it meanwhile.
  grown->SetOpen(false);
  copy.Transform().anchoredPosition = def_.lowestPosition;
  copy.Transform().localScale = {0.0f, 0.0f};
  Ref<Castle> self(this);
  Ref<FloorNode> floor(grown);
  tween::Scale(copy, Vec2{1.0f, 1.0f}, kFloorTweenSeconds).OnComplete([self, floor] {
    if (!self || !floor) return;
    // Goes in front as the new bottom floor, which is why the lift below starts at index 1 and
    // leaves it where it is.
    self->floors_.insert(self->floors_.begin(), floor);
    const float rise = floor->height() + self->def_.nodeSpace;
    self->height_ += rise;
    self->AnimateBodyHeight(self->height_);
    self->MoveFloorsBy(1, rise);
  });
}

bool Castle::FloorsAreFixed() const { return context_.IsBean() || CutSceneController::isAttackLevelCutScene; }

void Castle::OnOccupied() {
  if (context_.IsBean()) return;
  Repaint(def_.insideImage, def_.blueSkin.inside);
  Repaint(def_.rootImage, def_.blueSkin.root);
  Repaint(def_.roofImage, def_.blueSkin.roof);
  for (FloorNode* floor : floorNodes())
    if (auto* image = floor->GetObject().GetComponent<Image>()) image->SetPicture(def_.blueSkin.floor);
}

void Castle::SetCastleInfo() {
  if (!context_.IsBean()) return;
  // This may run before Start, when the list is still empty and no floor picture would be hidden.
  if (!floorsSet_) CollectFloors();
  HidePicture(def_.insideImage);
  HidePicture(def_.rootImage);
  HidePicture(def_.roofImage);
  for (FloorNode* floor : floorNodes()) HideFloorPicture(*floor);
}

std::vector<ArcherEnemy*> Castle::GetArcherEnemies() const {
  std::vector<ArcherEnemy*> archers;
  for (const FloorNode* floor : floorNodes()) {
    if (floor->isClear()) continue;
    // An empty slot or another kind of occupant casts to null and is left out.
    for (Target* occupant : floor->GetSlotEnemis())
      if (auto* archer = dynamic_cast<ArcherEnemy*>(occupant)) archers.push_back(archer);
  }
  return archers;
}

bool Castle::HasAllyInCastle() const {
  for (const FloorNode* floor : floorNodes()) {
    // Occupants of cleared floors don't count.
    if (floor->isClear()) continue;
    for (Target* occupant : floor->GetSlotEnemis())
      if (occupant && occupant->type() == TargetType::Ally) return true;
  }
  return false;
}

// Points a clone at its own parts and floors; otherwise a collapse in the copy would move the
// floors of the castle it was copied from.
void Castle::RemapReferences(const CloneMap& map) {
  def_.castleHeight = map.Map(def_.castleHeight);
  def_.objectNode = map.Map(def_.objectNode);
  def_.inside = map.Map(def_.inside);
  def_.insideImage = map.Map(def_.insideImage);
  def_.rootImage = map.Map(def_.rootImage);
  def_.roofImage = map.Map(def_.roofImage);
  for (Ref<FloorNode>& floor : floors_) floor = map.Map(floor);
}

}  // namespace kf
