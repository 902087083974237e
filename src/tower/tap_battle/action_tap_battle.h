#pragma once
// The tap duel against a level's final boss: a tug-of-war bar between the hero and the boss.
// The hero opens it through TapBattleController; the panel slides in, and an overlay fades to
// 40 % black and takes the first tap after a second. Then the player taps (InputTapBattle) to
// push the balance towards the hero (+0.075 a counted tap, at most four a second) while the boss
// strikes once a cycle (1 s) and pushes it back by 0.05; the boss's blow lands only when the
// player has not tapped in the last 0.25 s. A balance of 1 wins the duel and the ordinary fight
// follows (the powers still decide it); 0 kills the hero and loses the level. The balance is
// clamped to [0, 1] and counts as decided within a hair of either end, so ten boss cycles from
// the middle empty it whatever the rounding of the steps.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "engine/tween/tween.h"

namespace kf {

class BluePlayer;
class HeroTapDuel;
class Button;
class Image;
class Object;
class RedEnemy;

/// The panel's scene parts, made by the level screen.
struct TapBattleParts {
  Ref<Object> objectBattle;  ///< the panel that slides in
  Ref<Image> barHero;        ///< the hero's share of the bar: fill = balance
  Ref<Image> barBoss;        ///< the boss's full bar under it
  Ref<Object> iconBattle;    ///< the marker where the shares meet
  Ref<Image> tapToAttack;    ///< the overlay inviting the first tap
  Ref<Button> tapToAttackButton;
  Ref<Object> inputTapBattle;  ///< the full-screen tap catcher of the duel
};

class ActionTapBattle final : public Cloneable<ActionTapBattle> {
 public:
  static constexpr float MIN_AMOUNT = 0.0f;
  static constexpr float MAX_AMOUNT = 1.0f;
  /// What a counted tap and a boss cycle move the balance by.
  static constexpr float kTapAmount = 0.075f;
  static constexpr float kBossAmount = -0.05f;
  /// Seconds before the overlay takes a tap, and its darkness then.
  static constexpr float kOverlaySeconds = 1.0f;
  static constexpr float kOverlayAlpha = 0.4f;
  static constexpr float kSlideSeconds = 0.5f;

  ActionTapBattle() = default;
  explicit ActionTapBattle(TapBattleParts parts) : parts_(std::move(parts)) {}

  float m_timeBossAttack = 1.0f;  ///< seconds of one boss cycle
  float m_duration = 0.2f;        ///< seconds of the bar and marker animations

  void OnInit();
  void SetTargetActionTapBattle(BluePlayer* player, RedEnemy* enemy);
  void TapToAttackActionTapBattle() const;
  /// The overlay's button: the duel begins.
  void TapToAttackOnclick();
  void OnUpdateAmountTapBattle(float amount);

  float Balance() const { return m_fillValue; }
  bool Stopped() const { return m_stop; }
  /// The overlay is up and takes its tap now.
  bool WaitingForFirstTap() const;
  /// Taps on the catcher count now.
  bool Dueling() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnWin();
  void OnFail();
  void OnFinish();
  void ShowOverlay();
  void SlidePanel(bool in);
  void ShowBossHit();
  void ShowHeroBlood();
  void StopBloods();
  void StopTweens();
  Sequence IBossCycle();
  float Now() const;

  TapBattleParts parts_;
  float m_fillValue = 0.5f;
  float m_baseSizeBar = 0.0f;
  Vec2 m_baseAttackBattle;
  float panelY_ = 0.0f;
  bool panelPlaced_ = false;
  /// The hero's part in the duel, beside the hero.
  HeroTapDuel* Duel() const;
  Ref<BluePlayer> m_player;
  Ref<RedEnemy> m_enemi;
  bool m_stop = true;
  TweenRef barTween_, iconTween_, slideTween_, overlayTween_, overlayReady_;
  SequenceHandle bossBlood_, heroBlood_;
  ConnectionSet connections_;
  Connection tap_;
};

}  // namespace kf
