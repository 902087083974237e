/*
 * Builds the merge mode's win and lose screens and pays out the fight's gold. Start works out the
 * reward, then the player leaves in one of two ways: the thanks button pays the plain reward, or
 * the bonus button leads to OnBonusGold and a coin animation. `leaving_` closes both ways once one
 * is taken. On a win, both pass through SetLevel before the scene reloads; a loss leaves the level
 * as it is, so the same one is played again.
 */
#include "modes/merge/merge_end_screens.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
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
#include "ui/widgets.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_resources.h"
#include "services/ads_manager.h"
#include "services/user_property_manager.h"
#include "tower/level/end_screens.h"
#include "tower//data/int32_math.h"
#include "tower/level/arrow_spin_bonus_gold.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;
using namespace ui;

void Sound(std::string_view name) {
  if (AudioManager::HasInstance()) AudioManager::Instance().Play(name);
}

// Reads the leading digits of a label, so the label counted up from must hold a bare number. A
// missing label reads as 0.
int32_t ShownNumber(const Text* text) {
  return text ? int32_t(std::strtol(text->GetText().c_str(), nullptr, 10)) : 0;
}

}  // namespace

void MergeEndScreen::Awake() {
  // The subscriptions capture `this` and are kept in `connections_`, which OnDestroy clears so
  // that no event reaches a destroyed screen.
  connections_ += GameController::onBonusGold.Subscribe([this] { OnBonusGold(); });
  connections_ += GameController::onUpdateBonusGoldWatchAds.Subscribe([this](int32_t multiple) { UpdateBonusGoldWatchAds(multiple); });
  if (Button* thanks = parts_.buttonThanks.Get()) connections_ += thanks->onClick.Subscribe([this] { ThanksOnclick(); });
  if (Button* bonus = parts_.btnBonusGold.Get()) connections_ += bonus->onClick.Subscribe([this] { WatchAdsRewardOnClick(); });
}

void MergeEndScreen::Start() {
  const MergeResources* resources = MergeResources::Instance();
  // Without the resources the zero record makes the reward 0, and the screen still works.
  const MergeReward reward = resources ? resources->RewardUnit() : MergeReward{};
  m_gold = win_ ? WinReward(reward, MainModel::rewardMerge) : LoseReward(reward, MainModel::rewardMerge);
  m_totalGold = MainModel::totalGold;
  if (Text* text = parts_.textReward.Get()) text->SetText(Concat("You earned: ", m_gold));
  if (Text* text = parts_.textGoldTotal.Get()) text->SetText(std::to_string(m_totalGold));
  if (Text* text = parts_.textGoldBonus.Get()) text->SetText(std::to_string(m_bonusGold));
  // The win is recorded as soon as the screen starts, whichever button follows. The level being
  // played moves on later, in SetLevel.
  if (win_) MergeController::UnlockNewLevel();
  StartSequence(IShowThanks());
  if (AudioManager::HasInstance()) {
    AudioManager::Instance().Stop(gc::AUDIO_LINK_MUSIC);
    AudioManager::Instance().Play(win_ ? gc::AUDIO_WIN : gc::AUDIO_LOSE);
  }
}

void MergeEndScreen::OnDestroy() {
  connections_.Clear();
  // Both ways out write their gold and level before they ask for the reload, so this save includes
  // them.
  MainModel::SaveGame();
}

Sequence MergeEndScreen::IShowThanks() {
  // The setting is in milliseconds and Wait takes seconds. The button is built hidden and appears
  // only after this delay.
  co_await Wait(MainModel::tuning.timeWaitShowNextButton / 1000.0f);
  if (Button* thanks = parts_.buttonThanks.Get()) thanks->GetObject().SetActive(true);
}

void MergeEndScreen::ThanksOnclick() {
  if (leaving_) return;
  Sound(gc::AUDIO_CLICK);
  if (win_) {
    // The ad call comes before SetLevel so that it is given the number of the level just won, not
    // the next one.
    AdsManager::Instance().ShowInterstitial(gc::ADS_COMPLETE_LEVEL_MODE_MERGE, MainModel::levelMergePlaying);
    SetLevel(m_gold);
  } else {
    MainModel::GainMoney(m_gold, 0);
  }
  Leave();
}

// `gold` is what gets paid now, while the reward base always takes `m_gold`. After a bonus payout
// `gold` is 0, yet the next win still grows from this level's reward.
void MergeEndScreen::SetLevel(int32_t gold) const {
  MainModel::SetMergeLevelPlaying(int32::Add(MainModel::levelMergePlaying, 1));
  MainModel::GainMoney(gold, 0);
  MainModel::UpdateRewardMerge(m_gold);
}

void MergeEndScreen::Leave() {
  leaving_ = true;
  ReloadCurrentScene();
}

void MergeEndScreen::WatchAdsRewardOnClick() {
  if (leaving_) return;
  Sound(gc::AUDIO_CLICK);
  ArrowSpinBonusGold* arrow = parts_.arrowSpinBonusGold.Get();
  // The editor grants the bonus directly instead of asking for a video.
  if (GetWorld().Platform().isEditor) {
    GameController::BonusGold(m_bonusGold);
    UserPropertyManager::TotalEarn(MainModel::maximumGold);
    if (arrow) arrow->Stop();
    return;
  }
  // The arrow stops only when the call reports success; otherwise it goes on turning and the
  // button can be pressed again. `leaving_` is not set here but in OnBonusGold, once the bonus is
  // granted.
  if (AdsManager::Instance().ShowVideoReward(gc::ADS_BONUS_GOLD, m_bonusGold) && arrow) arrow->Stop();
}

void MergeEndScreen::UpdateBonusGoldWatchAds(int32_t multiple) {
  // The bonus is the whole reward times the wheel's multiple: 150 gold at 3 shows 450.
  m_bonusGold = int32::Mul(multiple, m_gold);
  if (Text* text = parts_.textGoldBonus.Get()) text->SetText(std::to_string(m_bonusGold));
}

void MergeEndScreen::OnBonusGold() {
  // A second bonus event, or one after the thanks button, is ignored here, so the payout cannot
  // start twice.
  if (leaving_) return;
  // This changes the screen's own copy of the total, the figure the coin animation counts up to.
  m_totalGold = int32::Add(m_totalGold, m_bonusGold);
  if (Button* bonus = parts_.btnBonusGold.Get()) {
    if (Image* picture = bonus->TargetImage()) picture->SetPicture(parts_.spriteBtnDisable);
    bonus->SetInteractable(false);
  }
  if (Button* thanks = parts_.buttonThanks.Get()) thanks->SetInteractable(false);
  leaving_ = true;
  StartSequence(IBonusPayout());
}

Sequence MergeEndScreen::IBonusPayout() {
  // If the coin template or the landing place is missing, the animation ends at once, and the
  // level change and reload below still happen.
  co_await IPlayBonusGoldAdsAnim(kBonusCoins);
  // The bonus was the whole payout: on to the next level with no further gold.
  if (win_) SetLevel(0);
  co_await Wait(kLeaveDelay);
  ReloadCurrentScene();
}

// Clones the coin template once a frame, scatters the clones, then sends them one by one to the
// gold icon. It returns one interval after the last launch, not after the last landing, so the
// caller's delay has to cover the rest of the flight.
Sequence MergeEndScreen::IPlayBonusGoldAdsAnim(int coins) {
  const Object* templ = parts_.objectGoldAds.Get();
  const Object* landing = parts_.totalGoldPosition.Get();
  if (!templ || !landing) co_return;
  flightDone_ = false;
  counting_ = false;
  std::vector<Ref<Object>> flying;
  for (int i = 0; i < coins; ++i) {
    Object& coin = GetWorld().Instantiate(*templ, GetObject());
    coin.Transform().anchoredPosition = templ->Transform().anchoredPosition;
    // The template is kept inactive, so each clone has to be switched on.
    coin.SetActive(true);
    const Vec2 spread{float(Rng().Range(-90, 90)), float(Rng().Range(-45, 45))};
    tween::AnchorPos(coin, coin.Transform().anchoredPosition + spread, kCoinSpread);
    flying.emplace_back(&coin);
    co_await NextFrame();
  }
  // Held as a Ref and looked up again after each wait, because the object may be gone by the time
  // the sequence resumes.
  const Ref<Object> target(const_cast<Object*>(landing));
  for (const Ref<Object>& coin : flying) {
    co_await Wait(kCoinInterval);
    Object* object = coin.Get();
    const Object* to = target.Get();
    if (!object || !to) continue;
    tween::Move(*object, to->Transform().WorldPosition(), kCoinFlight).OnComplete([this, coin] {
      // Only the first coin to land starts the count; the others would run rival counts on the
      // same label.
      if (!counting_) {
        counting_ = true;
        StartSequence(IPlayAnimIncreaseNumber(m_totalGold, 1, kCountSeconds));
      }
      // Once every coin has been sent, each landing writes the final total, so the label ends
      // right even if the count falls short.
      if (flightDone_) {
        if (Text* text = parts_.textGoldTotal.Get()) text->SetText(std::to_string(m_totalGold));
      }
      if (Object* landed = coin.Get()) landed->Destroy();
      Sound(gc::AUDIO_COLLECT_COIN);
    });
  }
  co_await Wait(kCoinInterval);
  flightDone_ = true;
}

// Counts the label from the number it shows up to `to` in about `duration` seconds. It does
// nothing when the label already shows that much or more.
Sequence MergeEndScreen::IPlayAnimIncreaseNumber(int32_t to, int32_t step, float duration) {
  Text* text = parts_.textGoldTotal.Get();
  int32_t number = ShownNumber(text);
  if (!text || to <= number) co_return;
  const float frame = Time().deltaTime > 0.0f ? Time().deltaTime : 1.0f / 60.0f;
  float interval = duration / float(to - number) * float(step);
  // One wait cannot be shorter than a frame, so large gaps take bigger steps instead. For 600 gold
  // in 1 second at 60 frames a second, the interval of 1/600 is raised to 1/60 and the step
  // becomes 10.
  if (interval < frame) {
    interval = frame;
    step = int32_t(std::trunc(frame * float(std::abs(to - number)) / duration));
  }
  // A step of 0 would keep the loop below running for ever.
  step = std::max(step, 1);
  const Ref<Text> label(text);
  while (number < to) {
    // Compared before adding, so the last step lands exactly on `to`: with 695 shown, a step of 10
    // and a target of 700, it goes to 700.
    number = number > to - step ? to : number + step;
    if (Text* shown = label.Get()) shown->SetText(std::to_string(number));
    co_await Wait(interval);
  }
}

// After a clone the references still name the original's nodes; each is exchanged for its copy. A
// new node reference in the parts needs a line here, or the copy would drive the original's
// widget.
void MergeEndScreen::RemapReferences(const CloneMap& map) {
  MergeEndScreenParts& p = parts_;
  p.textReward = map.Map(p.textReward);
  p.textGoldBonus = map.Map(p.textGoldBonus);
  p.textGoldTotal = map.Map(p.textGoldTotal);
  p.arrowSpinBonusGold = map.Map(p.arrowSpinBonusGold);
  p.btnBonusGold = map.Map(p.btnBonusGold);
  p.objectGoldAds = map.Map(p.objectGoldAds);
  p.buttonThanks = map.Map(p.buttonThanks);
  p.totalGoldPosition = map.Map(p.totalGoldPosition);
}

// ---- The screens as scene content ---------------------------------------------------------------

namespace {

constexpr Color kWinShade = Color::Hex(0x16203f, 0.93f);
constexpr Color kLoseShade = Color::Hex(0x2a1024, 0.93f);

}  // namespace

// Assembles the screen and hands its references to the win or lose component. The screen is
// returned inactive, so the caller decides when it appears.
Object& BuildMergeEndScreen(Object& parent, bool win) {
  Object& screen = AddFill(parent, win ? "MergeWinUI" : "MergeLoseUI");
  AddShade(screen, "shade", win ? kWinShade : kLoseShade, true);
  MergeEndScreenParts parts;

  if (win) AddPicture(screen, "rays", "ui/rays", {0.0f, 330.0f}, {1000.0f, 1000.0f});
  Image& header = AddPicture(screen, "header", "ui/popup-header", {0.0f, 640.0f}, {760.0f, 195.0f});
  if (!win) header.SetColor(Color::Hex(0xb2b7c3));
  AddLabel(screen, "title", win ? "VICTORY!" : "DEFEATED", {0.0f, 652.0f}, {640.0f, 120.0f}, {.size = 86.0f, .outline = 8.0f});

  // Over the scene's own gold, where the coins have always gone.
  Object& money = AddNode(screen, "gold-total", {330.0f, 850.0f}, {340.0f, 96.0f});
  AddPicture(money, "frame", "ui/frame-money", {}, {340.0f, 96.0f});
  parts.totalGoldPosition = Ref<Object>(AddPicture(money, "icon", "items/coin", {-145.0f, 0.0f}, {96.0f, 96.0f}).GetObject());
  parts.textGoldTotal = Ref<Text>(AddLabel(money, "total", "0", {30.0f, 2.0f}, {250.0f, 84.0f}, {.size = 50.0f, .outline = 5.0f}));

  AddFigure(screen, "troop", win ? "troop-sword" : "troop-sword-enemy", "win1", {0.0f, 160.0f}, {}).GetObject().Transform().localScale = {2.2f, 2.2f};
  parts.textReward = Ref<Text>(AddLabel(screen, "text-reward", "You earned: 0", {0.0f, 90.0f}, {900.0f, 100.0f}, {.size = 66.0f, .color = kGold}));

  parts.arrowSpinBonusGold = Ref<ArrowSpinBonusGold>(AddBonusWheel(screen, {0.0f, -330.0f}));

  Button& bonus = AddWideButton(screen, "btn-bonus-gold", "green", "", {0.0f, -520.0f}, {520.0f, 150.0f});
  AddPicture(bonus.GetObject(), "icon-ads", "icons/ads", {-180.0f, 4.0f}, {100.0f, 100.0f});
  parts.textGoldBonus = Ref<Text>(AddLabel(bonus.GetObject(), "text-gold-bonus", "0", {10.0f, 6.0f}, {240.0f, 90.0f}, {.size = 62.0f}));
  AddPicture(bonus.GetObject(), "icon-coin", "items/coin", {180.0f, 4.0f}, {84.0f, 84.0f});
  parts.btnBonusGold = Ref<Button>(bonus);

  Button& thanks = AddWideButton(screen, "btn-thanks", "orange", win ? "Next" : "Replay", {0.0f, -720.0f}, {400.0f, 130.0f});
  thanks.GetObject().SetActive(false);
  parts.buttonThanks = Ref<Button>(thanks);

  // The hidden template for the flying coins. It sits at the same place as the bonus button, so
  // the coins seem to burst out of it.
  Image& coin = AddPicture(screen, "coin-bonus", "items/coin", {0.0f, -520.0f}, {80.0f, 80.0f});
  coin.GetObject().SetActive(false);
  parts.objectGoldAds = Ref<Object>(coin.GetObject());

  if (win) {
    screen.AddComponent<MergeWinUI>(std::move(parts));
  } else {
    screen.AddComponent<MergeLoseUI>(std::move(parts));
  }
  screen.SetActive(false);
  return screen;
}

}  // namespace kf::merge
