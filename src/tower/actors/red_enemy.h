#pragma once
// The enemies: melee minions and bosses (RedEnemy itself) and its kinds, archers, letter enemies
// and shield bearers. An enemy shows its point, swings back when the hero attacks it, and dies
// with a sequence chosen by the hero's finishing move: moves that strike twice play the death
// animation twice. Its shield is always 0 in play; the fight compares points alone.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "tower/figure.h"
#include "tower/target.h"

namespace kf {

class BluePlayer;
class Object;

/// The parts of an enemy template.
struct EnemyParts {
  Ref<Object> figure;       ///< the animated body, track 0
  Ref<Object> effectBlood;  ///< the blood splash, shown by switching it on
};

class RedEnemy : public Cloneable<RedEnemy, Target> {
 public:
  enum class State { Idle = 0, Attacking = 1, Die = 2 };

  RedEnemy() = default;
  explicit RedEnemy(EnemyParts parts) : parts_(std::move(parts)) {}

  void Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) override;
  /// Fades the figure with the label.
  void Fade(float endValue, float duration) override;
  /// Reads the slot type: the family before the first "-" and the variant number after it.
  virtual void ParseData(std::string_view type, int32_t point, int32_t shield, Color textHealthColor,
                         int textPointLayer);
  virtual void Idle();
  /// The counter-swing when the hero attacks.
  virtual void Attack(BluePlayer& player);
  /// Remembers the hero's finishing move, then dies.
  virtual void BeHit(std::string_view animAttack);
  virtual void Die();
  virtual void OnAnimComplete(const std::string& animation, int track);

  void PlayAnimBloodEffect() const;
  bool IsBoss() const;
  void Win();

  // The scripted boss-girl fight.
  Sequence LoopAttackInCutScene(int loop);
  Sequence BloodCutScene();
  void DieCutScene();

  // The tap duel against the final boss.
  Sequence ICutAttackTapBattle();
  void EnableTapBattle() const;
  void AttackTapBattle();
  void HitTapBattle();
  Sequence IBloodTapBattle();

  State state() const { return state_; }
  int32_t shield() const { return shield_; }
  const std::string& skinType() const { return skinType_; }
  int variant() const { return variant_; }
  int indexAnim() const { return indexAnim_; }
  const Figure& figure() const { return figure_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;

  /// The family and variant read from "enemy-3": "enemy" and 3. A variant that is not a number
  /// is reported and read as 1.
  void ReadSkinType(std::string_view type);
  void ShowPoint(int32_t point, Color color) const;
  /// The death animation and the wait after each play, by the finishing move.
  virtual std::string DeathAnimation() const;
  virtual float DeathWait() const;
  void SetState(State state) { state_ = state; }
  void Deactivate();
  const Ref<Object>& blood() const { return parts_.effectBlood; }
  const std::optional<std::string>& actionAttack() const { return actionAttack_; }
  void SetActionAttack(std::optional<std::string> move) { actionAttack_ = std::move(move); }
  void SetIndexAnim(int index) { indexAnim_ = index; }
  void SetSkinType(std::string skinType) { skinType_ = std::move(skinType); }

 private:
  Sequence IDie();
  Sequence IDieCutScene();

  EnemyParts parts_;
  Figure figure_;
  Connection onComplete_;
  int32_t shield_ = 0;
  State state_ = State::Idle;
  std::string skinType_;
  int variant_ = 1;
  std::optional<std::string> actionAttack_;
  int indexAnim_ = 0;
  Ref<Object> tapSound_;
};

}  // namespace kf
