#pragma once
// The hero: a figure with a power number. The player drags it onto a floor of the castle being
// fought; it enters the place just before the floor's first occupant and deals with it: a fight
// is won only with strictly more power and absorbs the enemy's point, a map object acts on the
// power, an ally is rescued. After every won fight and pickup the castle's living archers shoot
// (the hero dies when their total reaches its power). The power changes at once; the label
// counts to it over 0.5 s. A cleared castle, or the goal met on the last one, is won through the
// hub; a lone occupant left in the last place of the hero's floor is fought without a drag.
// Power arithmetic is 32-bit and wraps; division truncates, and a divisor of 0 leaves 0.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/sequence/sequence.h"
#include "tower/battle_context.h"
#include "tower/data/int32_math.h"
#include "tower/figure.h"

namespace kf {

class Castle;
class FloorNode;
class Object;
class RedEnemy;
namespace tower {
class Slot;
}
class Target;
class Text;
class World;
struct PlayerInfo;

/// The parts of the hero's template.
struct HeroParts {
  Ref<Object> figure;    ///< the animated body; all animations play on track 0
  Ref<Text> textHealth;  ///< the power label
  Ref<Object> effectWin, effectBlood, effectBoost;
  Ref<Object> mainGame;  ///< the hero's parent while it is dragged
};

class BluePlayer final : public Cloneable<BluePlayer>,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  enum class State { Idle = 0, Moving = 1, Attacking = 2, Die = 3 };
  enum class MoveType { Blink = 0, Lerp = 1, DontMove = 2 };
  using IsAccomplishGoal = std::function<bool()>;

  BluePlayer() = default;
  explicit BluePlayer(HeroParts parts) : parts_(std::move(parts)) {}

  /// The hero of the level running in `world`: the object tagged "Player".
  static BluePlayer* LevelHero(World& world);

  /// Starting power and the level's goal ("Kill enemies", "Save ally", "Find treasure").
  void SetInfo(const PlayerInfo& info, std::string_view goal);
  /// The level the hero fights in; set when the level is built.
  void SetContext(BattleContext context) { context_ = std::move(context); }
  const BattleContext& context() const { return context_; }
  /// What the hero faces on `floor` of `castle`; a missing floor or castle is logged and ignored.
  void SetSlot(Target* target, Target* targetBehind, FloorNode* floor, Castle* castle);
  /// Enters `slot` and deals with what the hero faces there.
  Sequence MoveTo(tower::Slot& slot, MoveType moveType);
  void SetPositionInSlot(tower::Slot& slot, MoveType moveType);
  /// Ends a drag; without a target the hero goes back where the drag began.
  void OnDrop(bool haveTarget);

  /// Subtracts or divides (0 for a divisor of 0); the hero dies at 0 or less.
  void GetDamage(int32_t damage, PowerOp op);
  /// Adds or multiplies; never kills, whatever the result.
  void Heal(int32_t amount, PowerOp op);
  /// The first floor of the hero's castle, bottom up, locked with exactly `keyType`.
  FloorNode* FindFloorLocked(std::string_view keyType);
  /// Wears the weapon skin "sword_<index>" with the body skin.
  void ChangeWeapon(int weaponIndex);
  void UpgradePoint(int32_t ratio);
  void UpgradeChooseWeapon(int32_t point);
  /// Counts the label to the power in 0.5 s (a running count is replaced) and punches it.
  void AnimTextHealth();
  /// The level is won: input ends, the hero cheers after 0.5 s.
  void Win();


  // Goal checks.
  bool IsKillAllEnemies() const;
  bool IsSaveAlly() const;
  bool IsFindTreasure() const;

  State state() const { return state_; }
  int32_t power() const { return power_; }
  /// The hero cannot be picked up: it is busy, the level is decided or input is locked.
  bool lockInput() const;
  bool isBeganDrag() const { return isBeganDrag_; }
  Castle* prevCastle() const;
  Castle* blueCastle() const { return blueCastle_.Get(); }
  void SetBlueCastle(Castle* castle);
  FloorNode* floor() const { return floor_.Get(); }
  Target* target() const { return target_.Get(); }
  const std::string& skin() const { return skin_; }
  Vec2 scaleBase() const { return scaleBase_; }
  const Figure& figure() const { return figure_; }
  Text* label() const { return parts_.textHealth.Get(); }

  float moveSpeed = 1.75f;  ///< world units a second of the automatic run

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;

 private:
  // Its parts in the cut scenes and the tap duel drive the same body and state.
  friend class HeroCutScenes;
  friend class HeroTapDuel;

  void PrepareMixes() const;
  void ListenToFigure();
  void Idle();
  void Action();
  Sequence IAttack();
  Sequence IPickUpItem();
  void RescueAlly();
  Sequence IAttackOneShot();
  /// The castle's living archers shoot; `alive` false when the volley killed the hero.
  Sequence IArcherVolley(bool* animHealth, bool* alive);
  Sequence IBloodEffect();
  /// How a fight or pickup ended: the enemy leaves the pool, the archers have shot (and counted
  /// the power already), the power label is to count.
  struct AttackOutcome {
    bool targetRemoved = false;
    bool archersShot = false;
    bool countPower = false;
  };
  void OnDoneAttack(AttackOutcome outcome);
  void OnPassTarget();
  bool IsAutoEnd() const;
  Sequence IAutoEndBattle();
  void Die();
  Sequence IWin();
  Sequence PlayAnimTextHealth(int32_t to, int32_t step, float duration);
  void StickEvolution();
  void ShowHealth() const;
  void OnAnimComplete(const std::string& animation);
  void OnAnimStart(const std::string& animation) const;
  void OnAnimEvent(const std::string& animation, const std::string& event) const;
  void SetRestScale();

  HeroParts parts_;
  BattleContext context_;
  Figure figure_;
  Ref<Castle> blueCastle_;
  int32_t power_ = 50;
  State state_ = State::Idle;
  /// The bonus sweep ends when its strike animation completes, so pickups must not replace it.
  bool sweeping_ = false;
  Ref<Castle> castle_;
  Ref<FloorNode> floor_;
  Ref<FloorNode> prevFloor_;
  Ref<Target> target_;
  Ref<Target> targetBehind_;
  Ref<Object> parent_;
  Vec2 anchorPosition_;
  IsAccomplishGoal isAccomplishGoal_;
  SequenceHandle animTextHealth_;
  std::string skin_;
  bool evolution_ = false;
  Vec2 scaleBase_{1.0f, 1.0f};
  bool isBeganDrag_ = false;
  bool listening_ = true;  ///< reacting to completed animations
  bool dead_ = false;
  bool won_ = false;
  Ref<Object> tapSound_;
  ConnectionSet figureConnections_;
};

}  // namespace kf
