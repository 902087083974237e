#pragma once
// One troop of the merge board: a sword man or an archer of a level, on the player's side (Blue)
// or the enemy's (Red). Before the fight the player's troops can be dragged between cells; in
// the fight every troop walks to its nearest living opponent, strikes at its stand-off point
// each time its attack animation completes, and after every blow chooses again. Distances here
// are world units, kPixelsPerUnit canvas units each.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "modes/merge/data/merge_records.h"
#include "tower/figure.h"

namespace kf {
class Image;
}

namespace kf::merge {

class Block;

inline constexpr float kPixelsPerUnit = 200.0f;
/// A sword man reaches only this close to its stand-off point across the board.
inline constexpr float kSwordManReachY = 0.05f;

/// The parts of a troop template.
struct MergeEnemyParts {
  Ref<Object> figure;  ///< the child carrying the figure (mirrored to face the target)
  Ref<Image> progressHp;
  Ref<Object> effectSpawn;
  Ref<Object> effectMerge;
  Ref<Object> effectBlood;
  Ref<Object> mainGame;  ///< the free layer troops move in while dragged or fighting
  /// The figure of the enemy's look, then the player's.
  std::array<std::string, 2> skeletonAsset;
  float rangeAttack = 0.0f;
};

class MergeEnemy : public Cloneable<MergeEnemy>,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class State : int32_t { Idle = 0, Attack = 1, Die = 2, Moving = 3 };

  static constexpr float kEffectSeconds = 2.0f;
  static constexpr int kSkinDelayFrames = 3;

  MergeEnemy() = default;
  explicit MergeEnemy(MergeEnemyParts parts) : parts_(std::move(parts)) {}

  virtual void OnComplete(const std::string& animation);
  virtual void OnStart(const std::string& animation);
  virtual void Init(MergeEnemyType kind, int32_t level, bool isPlayer, bool showEffect);
  /// Health, damage and speed from the stats of the troop's kind and level.
  virtual void SetInfo();
  virtual void Idle();
  virtual void Attack();
  virtual void Die();
  virtual void Run();
  virtual void Win();
  virtual Sequence Move();
  /// Whether the target is reached, `v` being its offset from the stand-off point.
  virtual bool IsTargetInRange(Vec2 v) const;

  void OnPointerDown(PointerEventData&) override {}
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  /// The end of a drag: back to the cell it came from unless a cell took it.
  void OnDrop(bool haveTarget);

  /// Health += delta; dies at 0 or below.
  void OnHurt(int32_t delta);
  /// One level up from a merge: full health of the new level, the merge effect, the new look.
  void UpgradeLevel();
  /// Walks to `choice`; with none, the troop's side has won.
  void SetTarget(MergeEnemy* choice);
  /// Clears the target and lets the figure stop catching the finger (the fight has begun).
  void PrepareForFight();
  /// Becomes the troop of `block`, standing in its middle.
  void PlaceIn(Block& block);
  /// Leaves its cell for the free layer, keeping its place on the screen.
  void MoveToMainGame();

  MergeEnemyType enemyType = MergeEnemyType::SwordMan;
  TeamEnemyType teamType = TeamEnemyType::Red;

  int32_t Level() const { return m_level; }
  int32_t Health() const { return m_health; }
  int32_t MaxHealth() const { return m_maxHealth; }
  int32_t Damage() const { return m_damage; }
  float Speed() const { return m_speed; }
  State GetState() const { return m_state; }
  float RangeAttack() const { return parts_.rangeAttack; }
  void SetRangeAttack(float range) { parts_.rangeAttack = range; }
  MergeEnemy* Target() const { return target.Get(); }
  Block* GetBlock() const { return m_block.Get(); }
  bool IsDragging() const { return dragging_; }
  /// Exists, not dying, health above 0.
  bool Alive() const { return m_state != State::Die && m_health > 0; }
  /// The troop's position in world units.
  Vec2 Position() const;
  Figure GetFigure() const { return Figure(parts_.figure.Get()); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// "attack1"; the archer draws its bow instead.
  virtual const char* AttackAnimation() const { return "attack1"; }
  void Play(const char* animation, bool loop);
  void FaceTowards(const MergeEnemy& other);
  float Facing() const;

  MergeEnemyParts parts_;
  int32_t m_level = 0;
  int32_t m_health = 0;
  int32_t m_maxHealth = 0;
  int32_t m_damage = 0;
  float m_speed = 0.0f;
  State m_state = State::Idle;
  Ref<MergeEnemy> target;
  Ref<Block> m_block;
  Ref<Object> m_parent;
  Vec2 m_anchorPosition;

 private:
  void ShowEffect(const Ref<Object>& effect);
  void ShowHealth();
  void Listen();

  int skinFrames_ = -1;
  int listenFrames_ = -1;
  bool dragging_ = false;
  bool fighting_ = false;
  SequenceHandle move_;
  ConnectionSet connections_;
};

class MergeSwordMan final : public Cloneable<MergeSwordMan, MergeEnemy> {
 public:
  MergeSwordMan() = default;
  explicit MergeSwordMan(MergeEnemyParts parts) : Cloneable(std::move(parts)) {}

  void OnStart(const std::string& animation) override;
  /// Within reach along the board, and level with the stand-off point across it.
  bool IsTargetInRange(Vec2 v) const override;
};

class MergeArcher final : public Cloneable<MergeArcher, MergeEnemy> {
 public:
  static constexpr float kArrowDelay = 0.6666667f;
  static constexpr const char* kArmBone = "2/ten";
  static constexpr float kArrowLead = 0.2f;

  MergeArcher() = default;
  MergeArcher(MergeEnemyParts parts, Ref<Object> arrow) : Cloneable(std::move(parts)), m_arrow(std::move(arrow)) {}

  void OnComplete(const std::string& animation) override;
  void OnStart(const std::string& animation) override;

  void RemapReferences(const CloneMap& map) override;

 protected:
  const char* AttackAnimation() const override { return "bancung_preview"; }

 private:
  Sequence IShootArrow();

  Ref<Object> m_arrow;
};

}  // namespace kf::merge
