/*
 * Runs the tapping duel as a tug of war over one balance, m_fillValue, which starts at 0.5 and is
 * decided at either end. OnInit opens the panel, the first tap starts the boss's cycle, and
 * amounts sent through the controller reach OnUpdateAmountTapBattle, which moves the bar and
 * announces the result. Once decided, m_stop turns later amounts away and ends the cycle. The
 * fighters come from SetTargetActionTapBattle; calls on a missing one are skipped.
 */
#include "tower/tap_battle/action_tap_battle.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tower/actors/red_enemy.h"
#include "tower/blue_player.h"
#include "tower/hero_tap_duel.h"
#include "tower/tap_battle/input_tap_battle.h"
#include "tower/tap_battle_controller.h"

namespace kf {
namespace {

/// Balances this close to an end are that end: ten steps of 0.05 from 0.5 must reach 0.
constexpr float kDecidedWithin = 1e-4f;
/// The boss's blow lands this far into its cycle.
constexpr float kBossBlowAt = 0.7f;
/// A frame's clock may fall a rounding short of a cycle's mark.
constexpr double kClockSlack = 1e-6;

// Snaps a balance within 0.0001 of an end onto it, because the deciding test in
// OnUpdateAmountTapBattle compares exactly.
float ClampBalance(float value) {
  value = std::clamp(value, ActionTapBattle::MIN_AMOUNT, ActionTapBattle::MAX_AMOUNT);
  if (value <= ActionTapBattle::MIN_AMOUNT + kDecidedWithin) return ActionTapBattle::MIN_AMOUNT;
  if (value >= ActionTapBattle::MAX_AMOUNT - kDecidedWithin) return ActionTapBattle::MAX_AMOUNT;
  return value;
}

}  // namespace

void ActionTapBattle::Awake() {
  TapBattleController::completeActionBattle = false;
  if (Button* button = parts_.tapToAttackButton.Get())
    tap_ = button->onClick.Subscribe([this] { TapToAttackOnclick(); });
}

void ActionTapBattle::OnEnable() {
  connections_ += TapBattleController::onInitTapBattle.Subscribe([this] { OnInit(); });
  connections_ += TapBattleController::onReferenceAttackTapBattle.Subscribe(
      [this](BluePlayer* player, RedEnemy* enemy) { SetTargetActionTapBattle(player, enemy); });
  connections_ += TapBattleController::onTapToAttackTapBattle.Subscribe([this] { TapToAttackActionTapBattle(); });
  connections_ += TapBattleController::onUpdateAmountTapBattle.Subscribe([this](float amount) { OnUpdateAmountTapBattle(amount); });
  connections_ += TapBattleController::onWinTapBattle.Subscribe([this] { OnWin(); });
  connections_ += TapBattleController::onFailTapBattle.Subscribe([this] { OnFail(); });
  connections_ += TapBattleController::onFinishTapBattle.Subscribe([this] { OnFinish(); });
}

void ActionTapBattle::OnDisable() {
  connections_.Clear();
  StopTweens();
}

float ActionTapBattle::Now() const { return float(Time().time); }

// True from the end of the overlay's fade, when the button starts to accept taps, until the first
// tap hides the overlay.
bool ActionTapBattle::WaitingForFirstTap() const {
  const Image* overlay = parts_.tapToAttack.Get();
  const Button* button = parts_.tapToAttackButton.Get();
  return !m_stop && overlay && overlay->GetObject().ActiveInHierarchy() && button && button->Interactable();
}

// The first tap switches the input object on and OnFinish switches it off, so its active state
// marks the duel itself.
bool ActionTapBattle::Dueling() const {
  const Object* input = parts_.inputTapBattle.Get();
  return !m_stop && input && input->ActiveInHierarchy();
}

void ActionTapBattle::SetTargetActionTapBattle(BluePlayer* player, RedEnemy* enemy) {
  m_player = Ref<BluePlayer>(player);
  m_enemi = Ref<RedEnemy>(enemy);
}

// ---- Opening --------------------------------------------------------------------------------------

void ActionTapBattle::OnInit() {
  // An earlier boss cycle has to be stopped before m_stop goes back to false, or it would carry on
  // beside the new one.
  StopAllSequences();
  StopTweens();
  TapBattleController::timeAttack = 0.0f;
  TapBattleController::completeActionBattle = false;
  m_stop = false;
  m_fillValue = 0.5f;
  m_baseAttackBattle = {};
  if (Image* hero = parts_.barHero.Get()) {
    hero->SetFillAmount(m_fillValue);
    m_baseSizeBar = hero->GetObject().Transform().Size().x;
  }
  if (Image* boss = parts_.barBoss.Get()) boss->SetFillAmount(1.0f);
  if (Object* icon = parts_.iconBattle.Get()) icon->Transform().anchoredPosition.x = 0.0f;
  SlidePanel(true);
  ShowOverlay();
  TapBattleController::ShakeTapBattle();
}

void ActionTapBattle::ShowOverlay() {
  Image* overlay = parts_.tapToAttack.Get();
  if (!overlay) return;
  Button* button = parts_.tapToAttackButton.Get();
  // Taps are refused during the fade; the delayed call below lasts as long as the fade and lets
  // them in.
  if (button) button->SetInteractable(false);
  overlay->SetAlpha(0.0f);
  overlay->GetObject().SetActive(true);
  overlayTween_ = tween::Fade(overlay->GetObject(), kOverlayAlpha, kOverlaySeconds).SetEase(Ease::Linear);
  Ref<Button> ready(button);
  overlayReady_ = tween::DelayedCall(overlay->GetObject(), kOverlaySeconds, [ready] {
    if (ready) ready->SetInteractable(true);
  });
}

void ActionTapBattle::SlidePanel(bool in) {
  Object* panel = parts_.objectBattle.Get();
  if (!panel) return;
  slideTween_.Kill();
  // The resting height is read only once, since later the panel may be hidden or halfway through a
  // slide.
  if (!panelPlaced_) {
    panelY_ = panel->Transform().anchoredPosition.y;
    panelPlaced_ = true;
  }
  if (in) {
    panel->SetActive(true);
    // The panel enters from its mirrored height: one resting at 300 starts at -300, and it leaves
    // the same way.
    panel->Transform().anchoredPosition.y = -panelY_;
    slideTween_ = tween::AnchorPosY(*panel, panelY_, kSlideSeconds);
    return;
  }
  Ref<Object> hide(panel);
  slideTween_ = tween::AnchorPosY(*panel, -panelY_, kSlideSeconds).SetEase(Ease::Linear).OnComplete([hide] {
    if (hide) hide->SetActive(false);
  });
}

void ActionTapBattle::TapToAttackOnclick() {
  AudioManager::Instance().Play(GameConstant::AUDIO_CLICK);
  // A click after the decision still sounds but starts nothing.
  if (m_stop) return;
  TapBattleController::TapToAttack();
  TapBattleController::StopShakeTapBattle();
  if (Object* input = parts_.inputTapBattle.Get()) input->SetActive(true);
  if (Image* overlay = parts_.tapToAttack.Get()) overlay->GetObject().SetActive(false);
  StartSequence(IBossCycle());
}

HeroTapDuel* ActionTapBattle::Duel() const {
  BluePlayer* hero = m_player.Get();
  return hero ? hero->GetObject().GetComponent<HeroTapDuel>() : nullptr;
}

void ActionTapBattle::TapToAttackActionTapBattle() const {
  if (HeroTapDuel* duel = Duel()) duel->Release();
}

// ---- The duel ---------------------------------------------------------------------------------------

Sequence ActionTapBattle::IBossCycle() {
  // Cycles keep to the clock from the first one, so frame rounding never stretches the duel.
  double cycleStart = Time().time;
  while (!m_stop) {
    if (RedEnemy* boss = m_enemi.Get()) boss->AttackTapBattle();
    // With a cycle of 2 s the blow falls 1.4 s after cycleStart and the cycle ends at 2 s, each
    // less the slack.
    const double blowAt = cycleStart + double(kBossBlowAt * m_timeBossAttack) - kClockSlack;
    const double cycleEnd = cycleStart + double(m_timeBossAttack) - kClockSlack;
    while (Time().time < blowAt) co_await NextFrame();
    HeroTapDuel* duel = Duel();
    // timeAttack is a moment on the clock: while it lies ahead the hero is not hit, and a blow
    // that lands pushes it TIME_DELAY further.
    if (duel && TapBattleController::timeAttack <= Now()) {
      duel->StopStriking();
      TapBattleController::timeAttack = Now() + InputTapBattle::TIME_DELAY;
      duel->TakeHit();
    }
    while (Time().time < cycleEnd) co_await NextFrame();
    // Moves on by the cycle's length, not to the current time: a 2 s cycle noticed at 2.01 is
    // still followed by one counted from 2.
    cycleStart += double(m_timeBossAttack);
    if (m_stop) break;
    TapBattleController::UpdateAmountTapBattle(kBossAmount);
    // The update just made can itself decide the duel; without this second test the fighters would
    // strike once more after the end.
    if (m_stop) break;
    if (HeroTapDuel* fighter = Duel()) fighter->Strike();
    ShowBossHit();
  }
}

void ActionTapBattle::OnUpdateAmountTapBattle(float amount) {
  if (m_stop) return;
  m_fillValue = ClampBalance(m_fillValue + amount);
  // A positive amount favours the hero, so the boss shows the hit; any other makes the hero bleed.
  if (amount > 0.0f) {
    ShowBossHit();
  } else {
    ShowHeroBlood();
  }
  // Older tweens would keep pulling towards an outdated balance, so they go before new ones start
  // from where the bar and icon are now.
  barTween_.Kill();
  iconTween_.Kill();
  if (Image* hero = parts_.barHero.Get())
    barTween_ = tween::Fill(hero->GetObject(), m_fillValue, m_duration).SetEase(Ease::Linear);
  // The icon follows the edge of the fill, measured from the middle: with a bar 400 wide, a
  // balance of 0.75 puts it at (0.75 - 0.5) * 400 = 100.
  if (Object* icon = parts_.iconBattle.Get())
    iconTween_ = tween::AnchorPosX(*icon, (m_fillValue - 0.5f) * m_baseSizeBar, m_duration).SetEase(Ease::Linear);
  if (m_fillValue != MAX_AMOUNT && m_fillValue != MIN_AMOUNT) return;
  // Set before the events go out, so an amount sent by one of their handlers is ignored. The
  // result is announced first and the finish, which closes the panel, after it.
  m_stop = true;
  TapBattleController::completeActionBattle = true;
  if (m_fillValue == MAX_AMOUNT) {
    TapBattleController::WinTapBattle();
  } else {
    TapBattleController::FailTapBattle();
  }
  TapBattleController::FinishTapBattle();
}

void ActionTapBattle::ShowBossHit() {
  RedEnemy* boss = m_enemi.Get();
  if (!boss) return;
  boss->HitTapBattle();
  // Quick hits restart the blood instead of running several sequences at once.
  boss->StopSequence(bossBlood_);
  bossBlood_ = boss->StartSequence(boss->IBloodTapBattle());
}

void ActionTapBattle::ShowHeroBlood() {
  HeroTapDuel* duel = Duel();
  if (!duel) return;
  duel->StopSequence(heroBlood_);
  heroBlood_ = duel->StartSequence(duel->IBleed());
}

// ---- The end ------------------------------------------------------------------------------------------

void ActionTapBattle::OnWin() {
  StopAllSequences();
  if (HeroTapDuel* duel = Duel()) duel->FightOn();
}

void ActionTapBattle::OnFail() {
  StopAllSequences();
  // The death runs on the hero's duel component, so the StopAllSequences in OnFinish right after
  // does not cut it off.
  if (HeroTapDuel* duel = Duel()) duel->StartSequence(duel->IDie());
}

void ActionTapBattle::OnFinish() {
  if (Object* input = parts_.inputTapBattle.Get()) input->SetActive(false);
  if (Image* overlay = parts_.tapToAttack.Get()) overlay->GetObject().SetActive(false);
  SlidePanel(false);
  StopAllSequences();
  StopBloods();
}

// The blood sequences belong to the fighters, so stopping this component's own sequences does not
// reach them.
void ActionTapBattle::StopBloods() {
  if (RedEnemy* boss = m_enemi.Get()) boss->StopSequence(bossBlood_);
  if (HeroTapDuel* duel = Duel()) duel->StopSequence(heroBlood_);
}

// The panel's slide is left out; SlidePanel kills it before starting another.
void ActionTapBattle::StopTweens() {
  for (TweenRef* tween : {&barTween_, &iconTween_, &overlayTween_, &overlayReady_}) tween->Kill();
}

void ActionTapBattle::RemapReferences(const CloneMap& map) {
  parts_.objectBattle = map.Map(parts_.objectBattle);
  parts_.barHero = map.Map(parts_.barHero);
  parts_.barBoss = map.Map(parts_.barBoss);
  parts_.iconBattle = map.Map(parts_.iconBattle);
  parts_.tapToAttack = map.Map(parts_.tapToAttack);
  parts_.tapToAttackButton = map.Map(parts_.tapToAttackButton);
  parts_.inputTapBattle = map.Map(parts_.inputTapBattle);
}

}  // namespace kf
