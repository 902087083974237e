/*
 * Keeps the cells of a merge fight and decides what a dropped troop does to them. LoadBoards must
 * run first: it fills the cell lists that saving, buying and target search walk. The first half of
 * the cells is the enemy's and the second the player's, a split the index arithmetic relies on
 * throughout. A Block handles the drop itself, while purchases, merges and target requests reach
 * BoardUI through MergeController's events, which it follows from Awake to OnDestroy. Each cell's
 * Block holds the reference to its troop, so occupancy is read from there and not stored twice.
 */
#include "modes/merge/board_ui.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_enemy.h"
#include "modes/merge/merge_resources.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;

/// Beyond this distance no opponent is ever chosen.
constexpr float kFarthestTarget = 7979.0f;

MergeEnemy* DraggedTroop(const PointerEventData& e) {
  return e.pointerDrag ? e.pointerDrag->GetComponent<MergeEnemy>() : nullptr;
}

}  // namespace

// ---- Block --------------------------------------------------------------------------------------

void Block::OnDrop(PointerEventData& e) {
  MergeEnemy* troop = DraggedTroop(e);
  // Ignores drops of other objects and of troops that are no longer being dragged.
  if (!e.pointerEnter || !troop || !troop->IsDragging()) return;
  if (!m_isPlayer) {
    troop->OnDrop(false);
    return;
  }
  Log::Info("[DEBUG] - OnDrop!!!");
  troop->OnDrop(true);
  MergeEnemy* here = enemy.Get();
  // Read before any troop is placed, because the move and the swap below both need the cell the
  // troop came from.
  Block* from = troop->GetBlock();
  // Dropped on its own cell: without this case the troop would be tested for a merge with itself.
  if (here == troop) {
    troop->OnDrop(false);
    return;
  }
  if (!here) {
    // The old cell is emptied first, or it would still name the troop after the move. The
    // comparison leaves it alone if it already holds another troop.
    if (from && from->Enemy() == troop) from->SetEnemy(nullptr);
    troop->PlaceIn(*this);
    Log::Info(Concat("[DEBUG] - MergeEnemy - SetPosition = ", GetObject().Name()));
    return;
  }
  if (CanMerge(here->enemyType, here->Level(), troop->enemyType, troop->Level())) {
    Log::Info("[DEBUG] - Merge Enemy!!!");
    if (AudioManager::HasInstance()) AudioManager::Instance().Play(gc::AUDIO_TREASURE_OPEN);
    MergeController::UpgradeHero(*this, *troop);
    return;
  }
  Log::Info("[DEBUG] - Swap Enemy!!!");
  // The troop standing here moves to the other's old cell first, then the dropped one takes this
  // cell.
  if (from) {
    here->PlaceIn(*from);
  }
  troop->PlaceIn(*this);
}

// Points a cloned cell at the cloned troop instead of the original's.
void Block::RemapReferences(const CloneMap& map) { enemy = map.Map(enemy); }

void MergeDropArea::OnDrop(PointerEventData& e) {
  if (MergeEnemy* troop = DraggedTroop(e); troop && troop->IsDragging()) troop->OnDrop(false);
}

// ---- Board --------------------------------------------------------------------------------------

void BoardUI::Awake() {
  connections_ += MergeController::onTroopHeroEvent.Subscribe([this](MergeEnemyType kind) { OnTroopHero(kind); });
  connections_ += MergeController::onUpgradeEvent.Subscribe(
      [this](Block& block, MergeEnemy& troop) { OnUpgradeHero(block, troop); });
  connections_ += MergeController::onFindTargetEvent.Subscribe([this](MergeEnemy& troop) { OnFindTarget(troop); });
}

// The handlers capture this board and the events are static, so the connections must not outlive
// it.
void BoardUI::OnDestroy() { connections_.Clear(); }

void BoardUI::LoadBoards(const std::vector<BlockConfig>& records) {
  m_config = records;
  boardUI.clear();
  boardRed.clear();
  boardBlue.clear();
  const Object& board = GetObject();
  int r = 0;
  int c = 0;
  // The index of the last enemy cell: 6 rows of 5 give 30 * 0.5 - 1 = 14, so cells from 15 on are
  // the player's.
  const float firstPlayerCell = float(row * column) * 0.5f - 1.0f;
  for (size_t i = 0; i < board.ChildCount(); ++i) {
    Object& cell = *board.Child(i);
    boardUI.emplace_back(&cell);
    Block* block = cell.GetComponent<Block>();
    if (!block) block = &cell.AddComponent<Block>(r, c);
    cell.SetName(Concat("Block_", r, "_", c));
    block->SetPlayer(float(i) > firstPlayerCell);
    // Fewer records than cells leave the remaining cells without a new troop, and surplus records
    // are ignored.
    if (i < records.size() && !records[i].Empty()) {
      PlaceTroop(*block, KindFromText(records[i].type), records[i].level, block->IsPlayer(), false);
    }
    if (++c >= column) {
      c = 0;
      ++r;
    }
  }
  const size_t half = boardUI.size() / 2;
  for (size_t i = 0; i < boardUI.size(); ++i) {
    Object* cell = boardUI[i].Get();
    if (i < half) {
      boardRed.push_back(boardUI[i]);
      // Enemy cells stop catching the pointer.
      if (Image* image = cell->GetComponent<Image>()) image->SetRaycastTarget(false);
    } else {
      boardBlue.emplace_back(cell->GetComponent<Block>());
    }
  }
}

MergeEnemy* BoardUI::PlaceTroop(Block& block, MergeEnemyType kind, int32_t level, bool isPlayer, bool showEffect) {
  const MergeResources* resources = MergeResources::Instance();
  const Object* templ = resources ? resources->GetObject(kind) : nullptr;
  if (!templ) {
    Log::Error("=======NOTE FOR DESIGNER=======BoardUI: the merge scene has no troop template");
    return nullptr;
  }
  Object& object = GetWorld().Instantiate(*templ, block.GetObject());
  // The copy is switched on explicitly, so an inactive template still gives a visible troop.
  object.SetActive(true);
  MergeEnemy* troop = object.GetComponent<MergeEnemy>();
  if (!troop) return nullptr;
  troop->PlaceIn(block);
  troop->Init(kind, level, isPlayer, showEffect);
  return troop;
}

PlayerConfig BoardUI::SaveBoardPlayer() const {
  PlayerConfig army;
  for (const Ref<Block>& block : boardBlue) {
    const MergeEnemy* troop = block ? block->Enemy() : nullptr;
    // Empty cells are written too, so an entry's index stays the cell's place within the player's
    // half.
    army.blocks.push_back(troop ? BlockConfig{std::string(KindText(troop->enemyType)), troop->Level()} : BlockConfig{});
  }
  return army;
}

bool BoardUI::HasEmptyPlayerCell() const {
  for (const Ref<Block>& block : boardBlue)
    if (block && !block->Enemy()) return true;
  return false;
}

std::vector<MergeEnemy*> BoardUI::Troops() const {
  std::vector<MergeEnemy*> troops;
  for (const Ref<Object>& cell : boardUI) {
    const Block* block = cell ? cell->GetComponent<Block>() : nullptr;
    if (MergeEnemy* troop = block ? block->Enemy() : nullptr) troops.push_back(troop);
  }
  return troops;
}

// Puts a level 1 troop in the first free player cell in board order. With no free cell nothing is
// placed, which callers can rule out with HasEmptyPlayerCell.
void BoardUI::OnTroopHero(MergeEnemyType kind) {
  for (const Ref<Block>& block : boardBlue) {
    if (block && !block->Enemy()) {
      PlaceTroop(*block.Get(), kind, 1, true, true);
      return;
    }
  }
}

// The troop already in the cell survives and gains the level; the dragged one is destroyed.
void BoardUI::OnUpgradeHero(Block& block, MergeEnemy& troop) {
  MergeEnemy* kept = block.Enemy();
  if (!kept) return;
  kept->UpgradeLevel();
  // Frees the old cell before the troop is destroyed, so that it counts as empty at once.
  if (Block* from = troop.GetBlock(); from && from->Enemy() == &troop) from->SetEnemy(nullptr);
  troop.GetObject().Destroy();
}

void BoardUI::OnFindTarget(MergeEnemy& troop) {
  const bool red = troop.teamType == TeamEnemyType::Red;
  const size_t half = boardUI.size() / 2;
  const Vec2 from = troop.Position();
  MergeEnemy* best = nullptr;
  float bestDistance = kFarthestTarget;
  // A red troop searches the second half and any other the first: with 30 cells, 15 to 29 or 0 to
  // 14.
  for (size_t i = red ? half : 0; i < (red ? boardUI.size() : half); ++i) {
    const Block* block = boardUI[i] ? boardUI[i]->GetComponent<Block>() : nullptr;
    MergeEnemy* candidate = block ? block->Enemy() : nullptr;
    if (!candidate || candidate->GetObject().IsDestroying() || !candidate->Alive()) continue;
    const float distance = Vec2::Distance(from, candidate->Position());
    // The strict comparison lets the earlier cell win a tie. If nobody qualifies, best stays null
    // and the troop's target is set to that.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  troop.SetTarget(best);
}

void BoardUI::RemapReferences(const CloneMap& map) {
  for (Ref<Object>& cell : boardUI) cell = map.Map(cell);
  for (Ref<Object>& cell : boardRed) cell = map.Map(cell);
  for (Ref<Block>& block : boardBlue) block = map.Map(block);
}

}  // namespace kf::merge
