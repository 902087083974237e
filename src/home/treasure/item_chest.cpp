/*
 * Opens a treasure chest once and pays out what Setup stored in it. Open starts the lid animation
 * and, beside it, a timed sequence that ends in PayOut. PayOut books the reward through
 * GameController, shows it on the chest and, for gold and diamonds, sends icons flying to the
 * money display. The flights outlast the call that starts them, so they hold Refs and check them
 * again before each use.
 */
#include "home/treasure/item_chest.h"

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
#include "home/meters/widget_motion.h"
#include "services/user_property_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

// An empty box gives null, so a chest without a money display passes through here and through
// TextAt without a special case.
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

void ItemChest::Setup(ChestType type, int32_t value) {
  _type = type;
  _value = value;
}

void ItemChest::Open() {
  // The flag makes a second call do nothing, so one chest cannot pay twice through Open.
  if (opened_) return;
  opened_ = true;
  if (parts_.button) parts_.button->SetInteractable(false);
  // The callback holds its own Ref to the figure and not the chest, so it needs no chest to be
  // alive when the animation ends.
  opening_ = PlayOnceThen(parts_.skeleton.Get(), "open", [figure = parts_.skeleton] {
    if (figure) figure->GetObject().SetActive(false);
  });
  StartSequence(IPayOut());
}

Sequence ItemChest::IPayOut() {
  // The payout follows a fixed delay and does not wait for the animation's callback.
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
      // Called before MainModel::totalGold is read below, so the total handed to the flight
      // already reflects what this call books.
      GameController::OpenMoneyTreasure(_value, true);
      StartSequence(IFlyIcons(parts_.iconGold, Ref<Object>(Part(parts_.moneyInfo, "gold/icon-total-gold")),
                              TextAt(parts_.moneyInfo, "gold/text-gold"), kGoldIcons, MainModel::totalGold));
      UserPropertyManager::TotalEarn(MainModel::maximumGold);
      break;
    case ChestType::Skin:
      if (SkeletonAnimation* figure = parts_.rewardSkin.Get()) {
        figure->GetObject().SetActive(true);
        // For a skin chest the value is the skin's name in digits: 7 selects skin "7".
        SkeletonExtensions::SetSkin(*figure, std::to_string(_value));
      }
      GameController::OpenSkinTreasure(std::to_string(_value));
      break;
    case ChestType::Diamond:
    case ChestType::DiamondBestPrize:
      if (parts_.rewardDiamond) {
        parts_.rewardDiamond->SetText(Concat("+", _value));
        parts_.rewardDiamond->GetObject().SetActive(true);
      }
      GameController::OpenMoneyTreasure(_value, false);
      // Diamonds send one icon for each unit, so a value of 5 launches five; gold sends kGoldIcons
      // whatever the amount.
      StartSequence(IFlyIcons(parts_.iconDiamond, Ref<Object>(Part(parts_.moneyInfo, "diamond/icon-total-diamond")),
                              TextAt(parts_.moneyInfo, "diamond/text-diamond"), _value, MainModel::totalDiamond));
      break;
  }
  if (MainModel::soundState == 1 && parts_.audio) parts_.audio->Play();
}

Sequence ItemChest::IFlyIcons(Ref<Object> icon, Ref<Object> target, Ref<Text> totalText, int32_t count, int32_t total) {
  // With nothing to fly, the total is still written at once, so the display does not stay at the
  // old number.
  if (!icon || !target || count <= 0) {
    if (totalText) ShowNumber(*totalText, total);
    co_return;
  }
  struct Flight {
    int32_t launched = 0;
    int32_t count = 0;
    bool counting = false;
    SequenceHandle countUp;
  };
  // Shared by all the landing callbacks, because the last icons land after this sequence has ended
  // and its locals are gone.
  auto flight = std::make_shared<Flight>();
  flight->count = count;
  Object& parent = IconParent(GetObject());
  const Ref<ItemChest> self(this);
  for (int32_t i = 0; i < count; ++i) {
    // Checked on every pass, as the icon or its target may be destroyed during the wait.
    if (!icon || !target) break;
    Object& copy = GetWorld().Instantiate(*icon, parent);
    copy.Transform().SetWorldPosition(icon->Transform().WorldPosition());
    copy.SetActive(true);
    ++flight->launched;
    tween::Move(copy, target->Transform().WorldPosition(), kIconFlightSeconds)
        .OnComplete([self, flight, totalText, total, copy = Ref<Object>(copy)] {
          // The copy is destroyed before the chest is checked, so no icon is left behind when the
          // chest has gone.
          if (copy) copy->Destroy();
          if (!self) return;
          AudioManager::Instance(&self->GetWorld()).Play(GC::AUDIO_COLLECT_COIN);
          if (!totalText) return;
          // Compares the icons launched so far, not landed, with the plan. A landing during the
          // launches starts the count-up once; any landing after the last launch stops it and
          // writes the final total. A single icon has 1 >= 1 and skips the count-up.
          if (flight->launched >= flight->count) {
            // The last icon is on its way: the total is shown as it is, never counted back down.
            self->StopSequence(flight->countUp);
            ShowNumber(*totalText, total);
          } else if (!flight->counting) {
            flight->counting = true;
            flight->countUp = self->StartSequence(ICountUp(totalText, total, 1, 1.0f, &self->Time()));
          }
        });
    co_await Wait(kIconInterval);
  }
}

// Gives a cloned chest its own parts, so opening it does not animate or pay out on the original's
// nodes.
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
