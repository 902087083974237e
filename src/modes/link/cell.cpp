/*
 * Holds the behaviour of the board's squares: which neighbours a chain may step to, how a cell is
 * highlighted, and how soldiers and stone tiles look. A cell's links depend on the soldiers its
 * neighbours carry, so Init has to run after the whole board is filled.
 */
#include "modes/link/cell.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/link/data/cell_game_data.h"

namespace kf {

// Clears the old links, then keeps those that lie on the board and carry a soldier. The index
// difference gives the side: at width 5, cell 7 has 2 above, 12 below, 6 to the left and 8 to the
// right.
void Cell::Init(const CellGameData& level, int index, const std::vector<Ref<Cell>>& board) {
  index_ = index;
  groundUp = groundDown = groundLeft = groundRight = {};
  const int width = level.Width();
  for (const int link : level.Links(index)) {
    if (link < 0 || std::size_t(link) >= board.size() || !board[std::size_t(link)] || !board[std::size_t(link)]->HasSoldier())
      continue;
    const Ref<Cell>& cell = board[std::size_t(link)];
    if (link == index - width) groundUp = cell;
    if (link == index + width) groundDown = cell;
    if (link == index - 1) groundLeft = cell;
    if (link == index + 1) groundRight = cell;
  }
}

bool Cell::CanConnectTo(const Cell& other) const {
  for (const Ref<Cell>* link : {&groundLeft, &groundRight, &groundUp, &groundDown}) {
    if (link->Get() == &other) return true;
  }
  return false;
}

void Cell::setColorStart() {
  Image* sprite = spriteColor.Get();
  if (!sprite) return;
  sprite->GetObject().SetActive(isStartPoint);
  sprite->SetColor(kStartColor);
}

void Cell::setColorSelect() {
  Image* sprite = spriteColor.Get();
  if (!sprite) return;
  sprite->GetObject().SetActive(true);
  sprite->SetColor(kSelectColor);
}

bool Cell::HasSoldier() const { return GetObject().GetComponentInChildren<HeroCell>(true) != nullptr; }

bool Cell::Contains(Vec2 worldPoint) const { return GetObject().Transform().ContainsWorldPoint(worldPoint); }

void Cell::RemapReferences(const CloneMap& map) {
  groundUp = map.Map(groundUp);
  groundDown = map.Map(groundDown);
  groundLeft = map.Map(groundLeft);
  groundRight = map.Map(groundRight);
  spriteColor = map.Map(spriteColor);
}

// Power 3 gives 4 / 5 = tier 0, power 4 gives tier 1, and 19 or more stays at tier 4. The 64-bit
// sum keeps v + 1 from overflowing at the largest int.
std::string HeroCell::SkinTier(int v) { return std::to_string(std::clamp((int64_t(v) + 1) / 5, int64_t{0}, int64_t{4})); }

void HeroCell::UpdatePower(int v) {
  power = v;
  if (Text* text = powerText.Get()) text->SetText(std::to_string(v));
  // Stored before the figure is looked up, so SkinName() is right even for a soldier without a
  // skeleton.
  skin_ = SkinTier(v);
  if (SkeletonAnimation* figure = ske.Get()) {
    if (Skeleton* skeleton = figure->GetSkeleton()) skeleton->SetSkin(skin_);
  }
}

void HeroCell::RemapReferences(const CloneMap& map) {
  powerText = map.Map(powerText);
  ske = map.Map(ske);
}

void WallGrass::Awake() {
  Image* sprite = spriteRenderer.Get();
  if (!sprite || textures.empty()) return;
  sprite->SetPicture(textures[std::size_t(Rng().Range(0, int(textures.size())))]);
}

void WallGrass::RemapReferences(const CloneMap& map) { spriteRenderer = map.Map(spriteRenderer); }

}  // namespace kf
