/*
 * Fills, shows and empties a capped store of gold, and drives the popup through which it is broken
 * open. Start works out the new amount once and then picks one of three entrances: plain display
 * at home, a big presentation, or the flying coins, with Present leading into Accumulate. A tap
 * only opens the popup and its open button only requests a reward; the break starts when
 * GameController::onOpenPiggyBank fires. OpenPiggyBank then plays the breaking animation, and
 * OnBroken empties the bank, credits the gold and starts the payout coins. The amount, its 0 to 1
 * fraction and the breaking flag are shared by all these steps.
 */
#include "tower/level/meters/piggy_bank_progress.h"

#include <algorithm>
#include <memory>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

// The number gives way to a word at the cap: with a cap of 2000, 1999 shows as "1999" and 2000 as
// "Full".
std::string HeldText(int32_t gold) { return gold >= GC::FULL_PIGGY_BANK ? std::string("Full") : std::to_string(gold); }

}  // namespace

void PiggyBankProgress::Awake() {
  connections_ += GameController::onOpenPiggyBank.Subscribe([this] { OpenPiggyBank(); });
  if (parts_.pigButton) connections_ += parts_.pigButton->onClick.Subscribe([this] { PiggyBankOnClick(); });
  if (parts_.btnClose) connections_ += parts_.btnClose->onClick.Subscribe([this] { CloseOnClick(); });
  if (parts_.btnOpen) connections_ += parts_.btnOpen->onClick.Subscribe([this] { OpenPigOnClick(); });
}

bool PiggyBankProgress::isFull() const { return _goldAccumulated >= GC::FULL_PIGGY_BANK; }

void PiggyBankProgress::Start() {
  if (!MainModel::IsShowPiggyBank()) {
    // Returning here leaves shown_ false, which makes OpenPiggyBank ignore the event for a bank
    // that was never set up.
    GetObject().SetActive(false);
    return;
  }
  shown_ = true;
  const int32_t saved = MainModel::piggyBankGold;
  // The sum is made in 64 bits so that a large earning cannot overflow before the clamp. With a
  // cap of 2000, 1950 held plus 150 from the level gives 2100, which is cut to 2000, and _value
  // becomes 1.
  int64_t gold = saved;
  if (!parts_.inHome) gold += int64_t(GameController::s_goldEarned) + GC::PLUS_GOLD;
  _goldAccumulated = int32_t(std::clamp<int64_t>(gold, 0, GC::FULL_PIGGY_BANK));
  _value = float(_goldAccumulated) / float(GC::FULL_PIGGY_BANK);
  // The new amount is handed over before any animation starts, so it does not depend on the coins
  // finishing their flight.
  GameController::UpdatePiggyBank(_goldAccumulated);
  // Taken from the amount before this level's gold. A bank that this level fills still gets its
  // coins; only one that was already full skips them.
  savedWasFull_ = saved >= GC::FULL_PIGGY_BANK;

  if (parts_.inHome) {
    ShowHeld();
  } else if (MainModel::levelPlaying == MainModel::tuning.levelShowPiggyBank) {
    Present();
  } else {
    Accumulate();
  }
}

// The last step of each entrance. The badge and the full loop are added only at the cap; below it
// the pig keeps the animation it has.
void PiggyBankProgress::ShowFrame() {
  SetActive(parts_.textFrame, true);
  if (!isFull()) return;
  SetActive(parts_.iconNoti, true);
  PlayLoop(parts_.pig.Get(), GC::ANIM_PIGGY_BANK_FULL);
}

void PiggyBankProgress::ShowHeld() {
  if (parts_.textGoldAccumulated) parts_.textGoldAccumulated->SetText(HeldText(_goldAccumulated));
  if (parts_.progress) parts_.progress->SetFillAmount(_value);
  ShowFrame();
}

// The authored place and scale are read before they are overwritten, because they are the targets
// of the tweens. A bank of scale 0.6 starts at 1.6 and shrinks back while it moves home; the
// filling waits for the scale tween to end.
void PiggyBankProgress::Present() {
  Object& bank = GetObject();
  const Vec2 place = bank.Transform().anchoredPosition;
  const Vec2 scale = bank.Transform().localScale;
  bank.Transform().anchoredPosition = kPresentedAt;
  bank.Transform().localScale = scale + Vec2{1.0f, 1.0f};
  tween::AnchorPos(bank, place, 1.0f);
  tween::Scale(bank, scale, 1.0f).OnComplete([self = Ref<PiggyBankProgress>(this)] {
    if (self) self->Accumulate();
  });
}

// The text shows the final amount at once, while the bar runs from empty to _value over a second.
void PiggyBankProgress::Accumulate() {
  if (parts_.textGoldAccumulated) parts_.textGoldAccumulated->SetText(HeldText(_goldAccumulated));
  if (parts_.progress) {
    parts_.progress->SetFillAmount(0.0f);
    tween::Fill(parts_.progress->GetObject(), _value, 1.0f);
  }
  if (savedWasFull_) {
    ShowFrame();
    return;
  }
  StartSequence(IFlyCoinsIn());
}

// Coins start half a second apart and each flies for half a second, so one lands about when the
// next sets off. The frame appears after the fifth wait, 2.5 seconds in.
Sequence PiggyBankProgress::IFlyCoinsIn() {
  for (int32_t i = 0; i < kAccumulatedCoins; ++i) {
    Object* coinTemplate = parts_.objectGoldAccumulated.Get();
    Object* end = parts_.objectGoldAccumulatedEndPosition.Get();
    if (coinTemplate && end && coinTemplate->Parent()) {
      Object& coin = GetWorld().Instantiate(*coinTemplate, *coinTemplate->Parent());
      coin.SetActive(true);
      tween::Scale(coin, 0.3f, 0.5f);
      tween::Move(coin, end->Transform().WorldPosition(), 0.5f).OnComplete([self = Ref<PiggyBankProgress>(this), coin = Ref<Object>(coin)] {
        // The coin is destroyed even when the bank has gone in the meantime, so it is checked
        // apart from self.
        if (coin) coin->Destroy();
        if (self) self->Vibrate();
      });
    } else {
      // Without a template, its parent or an end point the pig still shakes at the same pace, and
      // the sequence still reaches ShowFrame.
      Vibrate();
    }
    co_await Wait(0.5f);
  }
  ShowFrame();
}

void PiggyBankProgress::Vibrate() {
  pigAnimation_ = PlayOnceThen(parts_.pig.Get(), GC::ANIM_PIGGY_BANK_VIBRATE, [this] {
    PlayLoop(parts_.pig.Get(), GC::ANIM_PIGGY_BANK_IDLE);
  });
}

// The home screen and the level each have their own popup entry point, so inHome must match the
// scene the bank stands in.
void PiggyBankProgress::OpenPopup(bool open) const {
  if (parts_.inHome) {
    open ? MainController::OpenPopup(PopupType::PiggyBank) : MainController::ClosePopup(PopupType::PiggyBank);
  } else {
    open ? GameController::OpenPopup(PopupType::PiggyBank) : GameController::ClosePopup(PopupType::PiggyBank);
  }
}

// Sets up the whole popup on each tap, since the same widgets serve both the filling and the full
// state.
void PiggyBankProgress::PiggyBankOnClick() {
  OpenPopup(true);
  if (parts_.progressPopup) parts_.progressPopup->SetValue(_value);
  if (parts_.textPopup) parts_.textPopup->SetText(std::to_string(_goldAccumulated) + "/" + std::to_string(GC::FULL_PIGGY_BANK));
  SetActive(parts_.content1, !isFull());
  SetActive(parts_.content2, isFull());
  Button* open = parts_.btnOpen.Get();
  Object* icon = open ? open->GetObject().Find("icon") : nullptr;
  Object* label = open ? open->GetObject().Find("text") : nullptr;
  // The live picture is recorded before DisableButton below can replace it, and only while nothing
  // is recorded. Otherwise a second tap on a filling bank would store the disabled picture as the
  // live one.
  if (open && openPicture_.empty() && open->TargetImage()) openPicture_ = open->TargetImage()->Picture();
  // A reveal still waiting from an earlier tap would otherwise bring the close button back too
  // soon on this opening.
  StopSequence(closeShowing_);
  if (!isFull()) {
    if (open) WidgetExtensions::DisableButton(*open, parts_.imgDisable);
    if (icon) icon->SetActive(false);
    // With the icon hidden, the label moves to x = 0.
    if (label) label->Transform().anchoredPosition.x = 0.0f;
    if (parts_.btnClose) parts_.btnClose->GetObject().SetActive(true);
    if (parts_.pigPopup) {
      parts_.pigPopup->SetPicture(parts_.imgPigNormal);
      parts_.pigPopup->SetNativeSize();
    }
    return;
  }
  if (open) {
    WidgetExtensions::EnableButton(*open, openPicture_);
    PlayWidgetAnimation(&open->GetObject(), "pulse");
  }
  if (icon) icon->SetActive(true);
  if (parts_.pigPopup) {
    parts_.pigPopup->SetPicture(parts_.imgPigFull);
    parts_.pigPopup->SetNativeSize();
  }
  // On a full bank the close button stays away for the two seconds that IShowClose waits.
  if (parts_.btnClose) parts_.btnClose->GetObject().SetActive(false);
  closeShowing_ = StartSequence(IShowClose());
}

Sequence PiggyBankProgress::IShowClose() {
  co_await Wait(2.0f);
  if (parts_.btnClose) parts_.btnClose->GetObject().SetActive(true);
}

void PiggyBankProgress::CloseOnClick() { OpenPopup(false); }

// Nothing is broken or paid here; that waits for the event subscribed in Awake.
void PiggyBankProgress::OpenPigOnClick() {
  TrackingManager::OpenPiggyBank();
  AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_OPEN_PIGGY_BANK);
}

void PiggyBankProgress::OpenPiggyBank() {
  // Only a full bank breaks: nothing else may pay its 2000 gold.
  if (!shown_ || !isFull() || breaking_) return;
  breaking_ = true;
  OpenPopup(false);
  pigAnimation_ = PlayOnceThen(parts_.pig.Get(), GC::ANIM_PIGGY_BANK_BROKEN, [this] { OnBroken(); });
}

// Runs once the breaking animation has ended. The flag is dropped and the amount zeroed in the
// same call, so no event can find a bank that is still full and no longer breaking.
void PiggyBankProgress::OnBroken() {
  breaking_ = false;
  SetActive(parts_.effectOpenPig, true);
  if (parts_.pig) parts_.pig->GetObject().SetActive(false);
  SetActive(parts_.textFrame, false);
  _goldAccumulated = 0;
  _value = 0.0f;
  if (parts_.textGoldAccumulated) parts_.textGoldAccumulated->SetText("0");
  if (parts_.progress) parts_.progress->SetFillAmount(0.0f);
  SetActive(parts_.iconNoti, false);
  PlayLoop(parts_.pig.Get(), GC::ANIM_PIGGY_BANK_IDLE);
  GameController::UpdatePiggyBank(0);
  // The gold is credited here in one sum, before a coin flies. IPayOut is display only, and
  // leaving it early costs the player nothing.
  MainModel::GainMoney(GC::FULL_PIGGY_BANK, 0);
  UserPropertyManager::TotalEarn(MainModel::maximumGold);
  StartSequence(IPayOut());
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_VICTORY);
}

// The coins burst out one per frame and scatter around the bank, then leave for the gold total a
// tenth of a second apart.
Sequence PiggyBankProgress::IPayOut() {
  Object* coinTemplate = parts_.objectGold.Get();
  // Without a canvas the coins are made under the bank itself.
  Object* canvas = parts_.canvas ? parts_.canvas.Get() : &GetObject();
  if (!coinTemplate || !parts_.totalGoldPosition) co_return;
  const Vec2 from = GetObject().Transform().WorldPosition();
  std::vector<Ref<Object>> coins;
  for (int32_t i = 0; i < kPayoutCoins; ++i) {
    Object& coin = GetWorld().Instantiate(*coinTemplate, *canvas);
    coin.Transform().SetWorldPosition(from);
    coin.SetActive(true);
    const Vec2 scatter{float(Rng().Range(-90, 90)), float(Rng().Range(-45, 45))};
    tween::Move(coin, from + scatter, 0.5f);
    coins.emplace_back(coin);
    co_await NextFrame();
  }
  // Matches the length of the scatter tween, so that the last coin has finished spreading before
  // the flights begin.
  co_await Wait(0.5f);
  // Shared by the callbacks of all coins so that only the first arrival starts the count-up. It
  // lives on the heap because the last coins fly for half a second while the sequence ends a tenth
  // of a second after sending them, which would leave a local flag dangling.
  auto arrived = std::make_shared<bool>(false);
  for (const Ref<Object>& coin : coins) {
    // Both are checked for each coin, since either may disappear during the waits.
    if (coin && parts_.totalGoldPosition) {
      tween::Move(*coin, parts_.totalGoldPosition->Transform().WorldPosition(), 0.5f)
          .OnComplete([self = Ref<PiggyBankProgress>(this), coin, arrived] {
            if (!self) return;
            if (!*arrived) {
              *arrived = true;
              self->StartSequence(ICountUp(self->parts_.textTotalGold, MainModel::totalGold, 1, 1.5f, &self->Time()));
            }
            if (coin) coin->Destroy();
            AudioManager::Instance(&self->GetWorld()).Play(GC::AUDIO_COLLECT_COIN);
          });
    }
    co_await Wait(0.1f);
  }
}

// Each Ref in PiggyBankParts needs its line here, or a cloned bank would keep pointing at the
// original's widgets. The picture names and inHome are plain values and need none.
void PiggyBankProgress::RemapReferences(const CloneMap& map) {
  PiggyBankParts& p = parts_;
  p.progress = map.Map(p.progress);
  p.iconNoti = map.Map(p.iconNoti);
  p.textGoldAccumulated = map.Map(p.textGoldAccumulated);
  p.textFrame = map.Map(p.textFrame);
  p.objectGoldAccumulated = map.Map(p.objectGoldAccumulated);
  p.objectGoldAccumulatedEndPosition = map.Map(p.objectGoldAccumulatedEndPosition);
  p.pig = map.Map(p.pig);
  p.pigButton = map.Map(p.pigButton);
  p.effectOpenPig = map.Map(p.effectOpenPig);
  p.btnClose = map.Map(p.btnClose);
  p.btnOpen = map.Map(p.btnOpen);
  p.progressPopup = map.Map(p.progressPopup);
  p.textPopup = map.Map(p.textPopup);
  p.content1 = map.Map(p.content1);
  p.content2 = map.Map(p.content2);
  p.pigPopup = map.Map(p.pigPopup);
  p.textTotalGold = map.Map(p.textTotalGold);
  p.totalGoldPosition = map.Map(p.totalGoldPosition);
  p.objectGold = map.Map(p.objectGold);
  p.canvas = map.Map(p.canvas);
}

}  // namespace kf
