#pragma once
// The merge board: `row` x `column` cells, the first half the enemy's (nothing can be dropped
// there), the second the player's. BoardUI lays the cell records on the cells, places bought
// troops, carries out merges, chooses each troop's nearest living opponent, and writes the
// player's half as the saved army. A Block is one cell and takes the troops dropped on it; the
// drop areas above and below the board only send a dropped troop back.

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "modes/merge/data/merge_records.h"

namespace kf::merge {

class MergeEnemy;

class Block final : public Cloneable<Block>, public IDropHandler {
 public:
  Block() = default;
  Block(int row, int column) : m_row(row), m_column(column) {}

  void OnDrop(PointerEventData& e) override;

  MergeEnemy* Enemy() const { return enemy.Get(); }
  void SetEnemy(MergeEnemy* troop) { enemy = Ref<MergeEnemy>(troop); }
  bool IsPlayer() const { return m_isPlayer; }
  void SetPlayer(bool isPlayer) { m_isPlayer = isPlayer; }
  int Row() const { return m_row; }
  int Column() const { return m_column; }

  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<MergeEnemy> enemy;
  int m_row = 0;
  int m_column = 0;
  bool m_isPlayer = false;
};

/// Takes a dropped troop only to send it back to its cell.
class MergeDropArea : public Cloneable<MergeDropArea>, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override;
};
class MergeTopUI final : public Cloneable<MergeTopUI, MergeDropArea> {};
class MergeBottomUI final : public Cloneable<MergeBottomUI, MergeDropArea> {};

class BoardUI final : public Cloneable<BoardUI> {
 public:
  BoardUI() = default;
  BoardUI(int rows, int columns) : row(rows), column(columns) {}

  /// Names the child cells "Block_{row}_{column}" and places cell record i on cell i.
  void LoadBoards(const std::vector<BlockConfig>& records);

  /// The player's half as the saved army.
  PlayerConfig SaveBoardPlayer() const;
  bool HasEmptyPlayerCell() const;
  /// Every troop on the board, in board order.
  std::vector<MergeEnemy*> Troops() const;
  const std::vector<Ref<Block>>& PlayerBlocks() const { return boardBlue; }
  const std::vector<Ref<Object>>& Cells() const { return boardUI; }
  int Rows() const { return row; }
  int Columns() const { return column; }

  void OnTroopHero(MergeEnemyType kind);
  void OnUpgradeHero(Block& block, MergeEnemy& troop);
  void OnFindTarget(MergeEnemy& troop);

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MergeEnemy* PlaceTroop(Block& block, MergeEnemyType kind, int32_t level, bool isPlayer, bool showEffect);

  int row = 0;
  int column = 0;
  std::vector<Ref<Object>> boardUI;
  std::vector<Ref<Object>> boardRed;
  std::vector<Ref<Block>> boardBlue;
  std::vector<BlockConfig> m_config;
  ConnectionSet connections_;
};

}  // namespace kf::merge
