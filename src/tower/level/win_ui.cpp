/*
 * Takes the mode's payout into fields, draws the screen from the old totals, adds the winnings and
 * stores the result, so the flying coins only animate money that is already counted. The end of
 * the gold flight brings up the bonus button and, outside the tutorial, the next button after a
 * delay. The bonus is paid out on the onBonusGold event, not directly by its click handler, and
 * ends by leaving the screen. bonusPaid_ lets the bonus be taken once, and leaving_ makes the
 * buttons that leave ignore further taps.
 */
#include "tower/level/win_ui.h"

#include "tower/level/end_screens.h"

#include <utility>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/level_milestone.h"
#include "tower/level/meters/process_unlock_boss_girl.h"
#include "tower/cut_scene_controller.h"
#include "services/ads_manager.h"
#include "services/user_property_manager.h"
#include "ui/counting_number.h"
#include "ui/leave_scene.h"
#include "ui/money_flight.h"
#include "ui/scene_fader.h"
#include "ui/widget_animation.h"
#include "tower/cut_scene_controller.h"
#include "tower/level/arrow_spin_bonus_gold.h"
#include "tower/target.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

// Like the two helpers below, this skips an empty Ref, so a screen can be built without some of
// its texts or buttons.
void ShowText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void ShowNumberOn(const Ref<Text>& text, int32_t value) {
  if (text) ShowNumber(*text, value);
}

void ShowButton(const Ref<Button>& button, bool show) {
  if (button) button->GetObject().SetActive(show);
}

Vec2 WorldOf(const Ref<Object>& object) { return object ? object->Transform().WorldPosition() : Vec2{}; }

/// The skin the end screens show: the worn one, or the free special skin on the first levels.
std::string ShownSkin(const EndScreenRules& rules, int32_t levelPlaying) {
  // The limit itself is excluded: with levelShowFreeMeme at 3, levels 0 to 2 show the free skin
  // and level 3 shows the worn one.
  if (rules.firstLevelExtras && levelPlaying < MainModel::tuning.levelShowFreeMeme) return std::string(gc::MEME_SKIN);
  return MainModel::usedSkin;
}

}  // namespace

void WinUI::Awake() {
  connections_ += GameController::onBonusGold.Subscribe([this] { BonusGold(); });
  connections_ += GameController::onUseFreeSkin.Subscribe([this](const std::string& skin) { ChangeSkin(skin); });
  connections_ += GameController::onUpdateBonusGoldWatchAds.Subscribe([this](int32_t multiple) { UpdateBonusGoldWatchAds(multiple); });
  connections_ += GameController::onLeadToBossCollection.Subscribe([this] { OnLeadToBossCollection(); });
  // Pairs each button with its handler so that one loop can test and subscribe them all. The
  // lambda copies the member pointer, because this array is gone once Awake returns.
  const std::pair<Ref<Button>*, void (WinUI::*)()> buttons[] = {
      {&parts_.btnNext, &WinUI::NextLevelOnClick},       {&parts_.btnBonusGold, &WinUI::WatchAdsRewardOnClick},
      {&parts_.btnHome, &WinUI::HomeOnClick},            {&parts_.btnArena, &WinUI::ArenaOnClick},
      {&parts_.btnLink, &WinUI::LinkGameOnclick},        {&parts_.btnSelectMode, &WinUI::OpenSelectModeOnclick},
  };
  for (const auto& [button, action] : buttons)
    if (*button) connections_ += (*button)->onClick.Subscribe([this, action] { (this->*action)(); });
}

// The subscribed lambdas hold a plain pointer to this screen, so they must be dropped before it
// goes away.
void WinUI::OnDestroy() { connections_.Clear(); }

// The order matters: OnInit reads the stored totals, OnDisplayUI shows them and then adds the
// winnings, and OnUpdateUserInfo stores the sums. With 100 gold stored and 30 won, the label
// starts at 100 while 130 is saved; storing before displaying would save 100.
void WinUI::Start() {
  OnInit();
  OnDisplayUI();
  OnUpdateUserInfo();
  Audio().Stop(gc::AUDIO_MUSIC_1);
  Audio().Play(gc::AUDIO_WIN);
}

// ---- Opening --------------------------------------------------------------------------------------

void WinUI::OnInit() {
  // A mode that sets no payout callback gets a default WinPayout.
  const WinPayout payout = rules_.payout ? rules_.payout() : WinPayout{};
  _levelPlaying = payout.level;
  _levelUnlocked = payout.levelUnlocked;
  _isLevelBonus = payout.bonusLevel;
  _isTutorial = payout.tutorial;
  _isLevelChallenge = payout.challenge;
  _plusGold = payout.gold;
  _plusDiamond = payout.diamond;
  _bonusGold = payout.bonusOffer;
  _totalGold = MainModel::totalGold;
  _totalDiamond = MainModel::totalDiamond;
  _currentSkin = ShownSkin(rules_, _levelPlaying);
  m_skinBossGirl = MainModel::GetSkinCollectionBossGirl();
  m_isUnlockBossGirl = rules_.bossGirlMeter && ProcessUnlockBossGirl::ShownFor(_levelPlaying, m_skinBossGirl);
}

void WinUI::OnDisplayUI() {
  SetActive(parts_.effectWin, true);
  ShowSkin();
  // Levels are counted from zero, so level 0 is shown as "Level 1".
  ShowText(parts_.textLevel, Concat("Level ", _levelPlaying + 1));
  ShowNumberOn(parts_.textGoldTotal, _totalGold);
  ShowNumberOn(parts_.textDiamondTotal, _totalDiamond);
  ShowText(parts_.textGoldPlus, Concat("+", GroupedNumber(_plusGold)));
  ShowText(parts_.textDiamondPlus, Concat("+", GroupedNumber(_plusDiamond)));
  ShowNumberOn(parts_.textGoldBonus, _bonusGold);

  const TuningValues& tuning = MainModel::tuning;
  // These checks only switch things off; whatever passes them keeps the state it was authored
  // with.
  if (_levelUnlocked < tuning.levelShowReward) SetActive(parts_.iconAds, false);
  if (_levelUnlocked < tuning.levelUnlockFeatureArena || !rules_.offersOtherModes) ShowButton(parts_.btnArena, false);
  if (!rules_.offersOtherModes) {
    ShowButton(parts_.btnLink, false);
    ShowButton(parts_.btnSelectMode, false);
  }
  if (rules_.firstLevelExtras && (_levelPlaying == 0 || _levelPlaying == 1)) ShowButton(parts_.btnHome, false);
  // The tutorial steers the player to the bonus: home stops reacting, the hand on the bonus button
  // appears, and OnCoinFlightDone never brings up the next button.
  if (_isTutorial) {
    if (parts_.btnHome) parts_.btnHome->SetInteractable(false);
    if (parts_.btnBonusGold) SetActive(Ref<Object>(parts_.btnBonusGold->GetObject().Find("tutorial")), true);
    if (parts_.levelProcess) parts_.levelProcess->GetObject().SetActive(false);
  } else if (parts_.levelProcess) {
    parts_.levelProcess->GetObject().SetActive(true);
    parts_.levelProcess->Show(_levelPlaying);
  }
  if (m_isUnlockBossGirl && parts_.unlockBossGirl) {
    parts_.unlockBossGirl->GetObject().SetActive(true);
    parts_.unlockBossGirl->UpdateUI(m_skinBossGirl, _levelPlaying);
  }
  if (rules_.towerProgressExtras && MainModel::IsShowRating()) GameController::OpenPopup(PopupType::RateUs);

  // Must follow the labels above, which show the totals before the win, and precede the flights,
  // which take these fields as the values to end on.
  _totalGold += _plusGold;
  _totalDiamond += _plusDiamond;
  StartSequence(ICoinFlight());
  StartSequence(IDiamondFlight());
  if (m_isUnlockBossGirl) CutSceneController::LoadAnimProcessCollectionGirl();
  // Opens on the last level for which ShownSkin still gives the free skin: level 2 when the limit
  // is 3.
  if (rules_.firstLevelExtras && _levelPlaying == tuning.levelShowFreeMeme - 1) GameController::OpenPopup(PopupType::FreeSkinMeme);
}

void WinUI::OnUpdateUserInfo() {
  MainModel::UpdateMoneyInfo(_totalGold, _totalDiamond);
  UserPropertyManager::TotalEarn(MainModel::maximumGold);
  // Hands back the values taken in OnInit instead of asking for the payout again, so the mode
  // records the same win that the screen shows. The bonus offer is the one standing now, before
  // the arrow changes it.
  if (rules_.commitWin)
    rules_.commitWin({.level = _levelPlaying,
                      .levelUnlocked = _levelUnlocked,
                      .gold = _plusGold,
                      .diamond = _plusDiamond,
                      .bonusOffer = _bonusGold,
                      .bonusLevel = _isLevelBonus,
                      .tutorial = _isTutorial,
                      .challenge = _isLevelChallenge});
}

void WinUI::ShowSkin() const {
  SkeletonAnimation* figure = parts_.character.Get();
  if (!figure) return;
  SkeletonExtensions::SetMixSkin(*figure, _currentSkin, gc::SKIN_DEFAULT_WEAPON);
}

// ---- Flying money ---------------------------------------------------------------------------------

Object* WinUI::Launch(const Ref<Object>& templ, Vec2 from) const {
  // Callers must expect null, which comes back when the template or the parent for the copies is
  // missing. The copy is switched on explicitly because its template is kept inactive.
  if (!templ || !parts_.canvas) return nullptr;
  Object& copy = GetWorld().Instantiate(*templ, *parts_.canvas);
  copy.SetActive(true);
  copy.Transform().SetWorldPosition(from);
  return &copy;
}

// Ten coins stand for any amount of gold, and the label counts up to the new total over one
// second.
Sequence WinUI::ICoinFlight() {
  return ui::IFlyMoney(*this, {.icon = parts_.objectGold,
                               .target = parts_.totalGoldPosition,
                               .layer = parts_.canvas,
                               .total = parts_.textGoldTotal,
                               .count = kCoins,
                               .totalValue = _totalGold,
                               .seconds = kCoinFlight,
                               .interval = kCoinInterval,
                               .countSeconds = kCountSeconds,
                               .landed = [this] { OnCoinFlightDone(); }});
}

void WinUI::OnCoinFlightDone() {
  // Every coin after the last launch arrives with the same news; the screen moves on once.
  if (coinFlightDone_) return;
  // Set before anything is started, so later landings cannot start a second IShowNext.
  coinFlightDone_ = true;
  SetActive(parts_.spinBonusGold, true);
  ShowButton(parts_.btnBonusGold, true);
  // The tuning value is in milliseconds, and the float divisor keeps the fraction: 2500 becomes
  // 2.5 seconds.
  if (!_isTutorial) StartSequence(IShowNext(MainModel::tuning.timeWaitShowNextButton / 1000.0f));
}

Sequence WinUI::IShowNext(float seconds) {
  co_await Wait(seconds);
  // Tested after the wait, not before it, since the button may have gone in the meantime.
  if (!parts_.btnNext) co_return;
  parts_.btnNext->GetObject().SetActive(true);
  parts_.btnNext->SetInteractable(true);
}

// Unlike the gold, this sends one icon per diamond won and has no landed callback, so the rest of
// the screen never waits for it.
Sequence WinUI::IDiamondFlight() {
  return ui::IFlyMoney(*this, {.icon = parts_.objectDiamond,
                               .target = parts_.totalDiamondPosition,
                               .layer = parts_.canvas,
                               .total = parts_.textDiamondTotal,
                               .count = _plusDiamond,
                               .totalValue = _totalDiamond,
                               .seconds = kCoinFlight,
                               .interval = kCoinInterval,
                               .countSeconds = 0.0f});
}

// ---- The bonus ----------------------------------------------------------------------------------------

void WinUI::WatchAdsRewardOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (bonusPaid_ || leaving_) return;
  if (GetWorld().Platform().isEditor || _levelUnlocked < MainModel::tuning.levelShowReward) {
    GameController::BonusGold(_bonusGold);
    UserPropertyManager::TotalEarn(MainModel::maximumGold);
    if (parts_.arrowSpinBonusGold) parts_.arrowSpinBonusGold->Stop();
    if (_isTutorial && parts_.btnBonusGold) SetActive(Ref<Object>(parts_.btnBonusGold->GetObject().Find("tutorial")), false);
    return;
  }
  // The arrow stops only if ShowVideoReward returns true. Otherwise it keeps swinging, the offer
  // can still change and the button can be tapped again.
  if (AdsManager::Instance().ShowVideoReward(rules_.bonusReward, AdData(_bonusGold)) && parts_.arrowSpinBonusGold)
    parts_.arrowSpinBonusGold->Stop();
}

void WinUI::UpdateBonusGoldWatchAds(int32_t multiple) {
  // Once the bonus is paid, the offer has to stay equal to the amount added to the total. Before
  // that, it is the multiplier times the level's gold: 3 times 40 offers 120.
  if (bonusPaid_) return;
  _bonusGold = multiple * _plusGold;
  ShowNumberOn(parts_.textGoldBonus, _bonusGold);
}

// Adds the bonus only to this screen's own total, the number the label will count up to; MainModel
// is not written here.
void WinUI::BonusGold() {
  if (bonusPaid_) return;
  bonusPaid_ = true;
  _totalGold += _bonusGold;
  if (Button* button = parts_.btnBonusGold.Get()) {
    WidgetExtensions::DisableButton(*button, parts_.spriteBtnDisable);
    if (auto* animation = button->GetObject().GetComponent<WidgetAnimation>()) animation->SetEnabled(false);
  }
  // Keeps taps from leaving the screen halfway, as IBonusPayout does the leaving itself.
  SetActive(parts_.blockInput, true);
  StartSequence(IBonusPayout());
}

// Works in two passes: the coins first scatter around the bonus icon, one per frame, then fly to
// the total 0.1 seconds apart. With all 20 coins the last sets off about 1.9 seconds after the
// first and lands at about 2.4, while the 1.5-second count that starts with the first landing at
// 0.5 is done by about 2.0.
Sequence WinUI::IBonusPayout() {
  const Vec2 from = WorldOf(parts_.objectGoldAds);
  const Vec2 to = WorldOf(parts_.totalGoldPosition);
  std::vector<Ref<Object>> coins;
  for (int i = 0; i < kBonusCoins; ++i) {
    Object* coin = Launch(parts_.objectGoldAds, from);
    if (!coin) continue;
    coins.emplace_back(coin);
    const Vec2 drift{float(Rng().Range(-90, 90)), float(Rng().Range(-45, 45))};
    tween::Move(*coin, from + drift, kCoinFlight);
    co_await NextFrame();
  }
  // Gives the last coin time to finish drifting before the second move is put on it.
  co_await Wait(kCoinFlight);
  int launched = 0;
  // The completion callback can run after this screen is gone, so it holds Refs and tests them
  // instead of using this.
  const Ref<WinUI> self(this);
  for (const Ref<Object>& coin : coins) {
    if (!coin) continue;
    tween::Move(*coin, to, kCoinFlight).OnComplete([self, coin] {
      if (!self || !coin) return;
      // Every landing is counted, but only the first one starts the label counting, after stopping
      // any count still held in goldCount_.
      if (self->bonusArrived_++ == 0) {
        self->StopSequence(self->goldCount_);
        self->goldCount_ = self->StartSequence(ICountUp(self->parts_.textGoldTotal, self->_totalGold, 1, kBonusCountSeconds, &self->Time()));
      }
      coin->Destroy();
      Audio().Play(gc::AUDIO_COLLECT_COIN);
    });
    // Counts only the coins really sent, which is what the wait below compares against. No pause
    // follows the last coin.
    if (++launched < int(coins.size())) co_await Wait(kCoinInterval);
  }
  // With no coins at all, because the template or canvas is missing, this is 0 >= 0 and the screen
  // moves straight on.
  co_await WaitUntil([this, launched] { return bonusArrived_ >= launched; });
  // Runs before the fade is started, so the mode has made its choice by the time the scene is
  // loaded again.
  if (rules_.playNext) rules_.playNext(_levelPlaying);
  Leave([] { ReloadCurrentScene(); });
}

// ---- Leaving ------------------------------------------------------------------------------------------

void WinUI::Leave(std::function<void()> then) {
  // Set before the fade begins, so a tap during it finds the screen already leaving.
  leaving_ = true;
  LeaveThroughFade(parts_.fading, _fadeDuration, std::move(then));
}

void WinUI::NextLevelOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  // The mode's own placement takes precedence. Only without one does the general rule for
  // completed levels decide, and if that says no, no interstitial is requested.
  if (!rules_.nextInterstitial.empty()) {
    AdsManager::Instance().ShowInterstitial(rules_.nextInterstitial, _levelPlaying);
  } else if (MainModel::IsShowInterCompleteLevel()) {
    AdsManager::Instance().ShowInterstitial(gc::ADS_COMPLETE_LEVEL, _levelPlaying);
  }
  if (rules_.playNext) rules_.playNext(_levelPlaying);
  Leave([] { ReloadCurrentScene(); });
}

void WinUI::HomeOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  const std::string_view placement = rules_.winHomeInterstitial;
  const int32_t level = _levelPlaying;
  // Captures copies instead of this, so the action does not depend on the screen when it finally
  // runs.
  Leave([placement, level] { LeaveForHome(placement, level, MainModel::tuning.levelShowInterBackWin); });
}

void WinUI::ArenaOnClick() { LeaveForMode(gc::SCENE_ARENA, &MainController::OpenArena); }

void WinUI::LinkGameOnclick() { LeaveForMode(gc::SCENE_LINK_GAME, &MainController::OpenCellGame); }

void WinUI::LeaveForMode(std::string_view scene, void (*open)()) {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  SceneFader* fader = parts_.fading ? parts_.fading->GetObject().GetComponent<SceneFader>() : nullptr;
  // Takes the answer instead of simply setting true: when the mode cannot be entered yet the flag
  // stays false, and the other buttons keep working.
  leaving_ = LeaveForModeScene(fader, GetWorld(), scene, open);
}

// A popup does not leave the screen, so leaving_ is neither tested nor set.
void WinUI::OpenSelectModeOnclick() {
  Audio().Play(gc::AUDIO_CLICK);
  GameController::OpenPopup(PopupType::SelectMode);
}

// Changes only the figure on this screen; the skin kept in MainModel is not touched here.
void WinUI::ChangeSkin(const std::string& skin) {
  _currentSkin = skin;
  ShowSkin();
}

void WinUI::OnLeadToBossCollection() {
  Audio().Play(gc::AUDIO_CLICK);
  GameController::OpenPopup(PopupType::MyCards);
}

// Covers every Ref in WinUIParts. A Ref added there has to be added here too, or a clone would go
// on driving the widget of the screen it was copied from.
void WinUI::RemapReferences(const CloneMap& map) {
  parts_.fading = map.Map(parts_.fading);
  for (Ref<Text>* text : {&parts_.textLevel, &parts_.textGoldTotal, &parts_.textDiamondTotal, &parts_.textGoldPlus,
                          &parts_.textDiamondPlus, &parts_.textGoldBonus})
    *text = map.Map(*text);
  for (Ref<Button>* button :
       {&parts_.btnBonusGold, &parts_.btnHome, &parts_.btnNext, &parts_.btnArena, &parts_.btnLink, &parts_.btnSelectMode})
    *button = map.Map(*button);
  for (Ref<Object>* object : {&parts_.iconAds, &parts_.objectGold, &parts_.objectDiamond, &parts_.objectGoldAds,
                              &parts_.totalGoldPosition, &parts_.totalDiamondPosition, &parts_.canvas, &parts_.effectWin,
                              &parts_.spinBonusGold, &parts_.blockInput})
    *object = map.Map(*object);
  parts_.character = map.Map(parts_.character);
  parts_.arrowSpinBonusGold = map.Map(parts_.arrowSpinBonusGold);
  parts_.keyCount = map.Map(parts_.keyCount);
  parts_.levelProcess = map.Map(parts_.levelProcess);
  parts_.unlockBossGirl = map.Map(parts_.unlockBossGirl);
}

}  // namespace kf
