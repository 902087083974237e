#pragma once
// One of the nine treasure chests: dealt a prize (gold, diamonds, a skin, or the five-diamond
// best prize), opened once with a key, and paying out a second after it opens: the prize label
// or figure appears, the progress store is credited, and gold or diamond icons fly into the
// money box, whose total counts up.

#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class AudioSource;
class Button;
class Object;
class SkeletonAnimation;
class Text;

enum class ChestType : int32_t { Gold = 0, Diamond = 1, Skin = 2, DiamondBestPrize = 3 };

/// `moneyInfo` is the popup's money box (ui::AddMoneyBox), with "gold/icon", "gold/text",
/// "diamond/icon" and "diamond/text". The icon templates are inactive.
struct ItemChestParts {
  Ref<SkeletonAnimation> skeleton;
  Ref<Button> button;
  Ref<Text> rewardGold;
  Ref<Text> rewardDiamond;
  Ref<SkeletonAnimation> rewardSkin;
  Ref<AudioSource> audio;
  Ref<Object> moneyInfo;
  Ref<Object> iconGold;
  Ref<Object> iconDiamond;
};

class ItemChest final : public Cloneable<ItemChest> {
 public:
  static constexpr float kPayOutDelaySeconds = 1.0f;
  static constexpr int32_t kGoldIcons = 10;
  static constexpr float kIconInterval = 0.1f;
  static constexpr float kIconFlightSeconds = 0.5f;

  ItemChest() = default;
  explicit ItemChest(ItemChestParts parts) : parts_(std::move(parts)) {}

  void Setup(ChestType type, int32_t value);
  /// Plays the chest open and pays out a second later; a chest opens only once.
  void Open();

  ChestType Type() const { return _type; }
  /// Gold amount, diamond count or skin id.
  int32_t Value() const { return _value; }
  bool IsOpened() const { return opened_; }
  bool HasPaidOut() const { return paid_; }
  Button* GetButton() const { return parts_.button.Get(); }

  void RemapReferences(const CloneMap& map) override;

 private:
  Sequence IPayOut();
  void PayOut();
  /// Flies `count` copies of `icon` to the money box's `box` total and counts it up to `total`.
  Sequence IFlyIcons(Ref<Object> icon, Ref<Object> target, Ref<Text> totalText, int32_t count, int32_t total);

  ItemChestParts parts_;
  ChestType _type = ChestType::Gold;
  int32_t _value = 0;
  bool opened_ = false;
  bool paid_ = false;
  Connection opening_;
};

}  // namespace kf
