/*
 * Plays one chest from closed to paid out. Setup stores the prize, Open starts the opening
 * animation and a separate timed sequence, and PayOut then shows the prize, reports it to
 * GameController and, for gold or diamonds, sends icons to the money box. The opened and paid
 * flags are set at different moments, so between them a chest is open with its prize still
 * pending.
 */
#include "tower/level/treasure/item_chest.h"

#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/money_flight.h"
#include "ui/widget_animation.h"
#include "services/user_property_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

// A null box or an unknown path gives null, which TextAt turns into an empty Ref.
Object* Part(const Ref<Object>& box, std::string_view path) { return box ? box->Find(path) : nullptr; }

Ref<Text> TextAt(const Ref<Object>& box, std::string_view path) {
  Object* object = Part(box, path);
  return Ref<Text>(object ? object->GetComponent<Text>() : nullptr);
}

/// Where flying icons are made: the scene's treasure popup, else the chest itself.
Object& IconParent(Object& chest) {
  if (Object* treasure = chest.GetWorld().FindWithTag(GC::TAG_TREASURE)) return *treasure;
  return chest;
}

}  // namespace

// Has to come before Open: PayOut reads both values only when the delay is over. A chest never
// dealt a prize holds the defaults, Gold and 0.
void ItemChest::Setup(ChestType type, int32_t value) {
  _type = type;
  _value = value;
}

void ItemChest::Open() {
  if (opened_) return;
  // Set before anything else starts, so a second call returns above and cannot start a second
  // payout.
  opened_ = true;
  if (parts_.button) parts_.button->SetInteractable(false);
  // The callback holds its own Ref to the figure instead of `this`, and checks it in case the
  // figure has gone.
  opening_ = PlayOnceThen(parts_.skeleton.Get(), "open", [figure = parts_.skeleton] {
    if (figure) figure->GetObject().SetActive(false);
  });
  StartSequence(IPayOut());
}

Sequence ItemChest::IPayOut() {
  // Timed from Open, not from the end of the animation, so the payout does not depend on the
  // skeleton being there or on how long "open" lasts.
  co_await Wait(kPayOutDelaySeconds);
  PayOut();
}

void ItemChest::PayOut() {
  paid_ = true;
  switch (_type) {
    case ChestType::Gold:
      if (parts_.rewardGold) {
        parts_.rewardGold->SetText(Concat("+", _value));
        parts_.rewardGold->GetObject().SetActive(true);
      }
      // Comes before the flight because MainModel::totalGold is read afterwards, as the figure the
      // counter ends on.
      GameController::OpenMoneyTreasure(_value, true);
      // The number of icons is fixed at ten whatever the amount: 100 and 400 gold look alike in
      // flight.
      StartSequence(IFlyIcons(parts_.iconGold, Ref<Object>(Part(parts_.moneyInfo, "gold/icon")),
                              TextAt(parts_.moneyInfo, "gold/text"), kGoldIcons, MainModel::totalGold));
      UserPropertyManager::TotalEarn(MainModel::maximumGold);
      break;
    case ChestType::Skin:
      if (SkeletonAnimation* figure = parts_.rewardSkin.Get()) {
        figure->GetObject().SetActive(true);
        SkeletonExtensions::SetSkin(*figure, std::to_string(_value));
      }
      GameController::OpenSkinTreasure(std::to_string(_value));
      break;
    case ChestType::Diamond:
    // The best prize differs from an ordinary diamond chest only in its value. One icon flies per
    // diamond, so a prize of 5 sends five.
    case ChestType::DiamondBestPrize:
      if (parts_.rewardDiamond) {
        parts_.rewardDiamond->SetText(Concat("+", _value));
        parts_.rewardDiamond->GetObject().SetActive(true);
      }
      GameController::OpenMoneyTreasure(_value, false);
      StartSequence(IFlyIcons(parts_.iconDiamond, Ref<Object>(Part(parts_.moneyInfo, "diamond/icon")),
                              TextAt(parts_.moneyInfo, "diamond/text"), _value, MainModel::totalDiamond));
      break;
  }
  if (MainModel::soundState == 1 && parts_.audio) parts_.audio->Play();
}

Sequence ItemChest::IFlyIcons(Ref<Object> icon, Ref<Object> target, Ref<Text> totalText, int32_t count, int32_t total) {
  // Not a coroutine itself: it returns the sequence IFlyMoney makes, and StartSequence in PayOut
  // runs that one.
  return ui::IFlyMoney(*this, {.icon = std::move(icon),
                               .target = std::move(target),
                               .layer = Ref<Object>(IconParent(GetObject())),
                               .total = std::move(totalText),
                               .count = count,
                               .totalValue = total,
                               .seconds = kIconFlightSeconds,
                               .interval = kIconInterval});
}

// After cloning, points the copy at its own parts; a Ref added to ItemChestParts needs a line here
// too.
void ItemChest::RemapReferences(const CloneMap& map) {
  parts_.skeleton = map.Map(parts_.skeleton);
  parts_.button = map.Map(parts_.button);
  parts_.rewardGold = map.Map(parts_.rewardGold);
  parts_.rewardDiamond = map.Map(parts_.rewardDiamond);
  parts_.rewardSkin = map.Map(parts_.rewardSkin);
  parts_.audio = map.Map(parts_.audio);
  parts_.moneyInfo = map.Map(parts_.moneyInfo);
  parts_.iconGold = map.Map(parts_.iconGold);
  parts_.iconDiamond = map.Map(parts_.iconDiamond);
}

}  // namespace kf
