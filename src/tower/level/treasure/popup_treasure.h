#pragma once
// The treasure popup, opened instead of the win screen when a level is won holding three keys:
// nine closed chests and a best prize (the next skin of the treasure-skin queue, or 5 diamonds
// once the queue is used up). Each chest costs a key; three keys at the start and three more
// for each free-keys video, up to all nine chests. When the keys run out the back button shows,
// and while chests remain so does the free-keys button. Going back shows the win screen; the
// saved key count starts again from none.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "tower/level/treasure/item_chest.h"

namespace kf {

class Button;
class KeyCount;
class Object;
class SkeletonAnimation;
class Text;

/// The popup's parts; the back and free-keys buttons are authored hidden.
struct PopupTreasureParts {
  Ref<Object> winScreen;
  Ref<Button> btnBack;
  Ref<Button> btnFreeKeys;
  std::vector<Ref<ItemChest>> items;
  Ref<KeyCount> keyCount;
  Ref<SkeletonAnimation> skinSkeleton;
  Ref<Object> prizeDiamonds;
  Ref<Object> effectBestPrize;
  Ref<Text> totalGold;
  Ref<Text> totalDiamond;
};

class PopupTreasure final : public Cloneable<PopupTreasure> {
 public:
  static constexpr int32_t kBestPrizeDiamonds = 5;

  PopupTreasure() = default;
  explicit PopupTreasure(PopupTreasureParts parts) : parts_(std::move(parts)) {}

  /// A chest pressed; with no key left only the click sounds.
  void ItemOnClick(int32_t index);
  /// Asks for three more keys: a rewarded video at "ads_free_keys" (at once in a development run).
  void GetFreeKeysOnClick();
  void CloseOnClick();
  /// The free-keys reward: three keys again.
  void GetFreeKeys();

  int32_t KeysLeft() const { return _nKeys; }
  int32_t ChestsOpened() const { return _nChestOpened; }
  /// The best prize's skin id, or -1 when it is the diamonds.
  int32_t SkinTreasure() const { return _skinTreasure; }
  const std::vector<Ref<ItemChest>>& Items() const { return parts_.items; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetUp();
  void DealPrizes();

  PopupTreasureParts parts_;
  int32_t _nKeys = 0;
  int32_t _nChestOpened = 0;
  int32_t _skinTreasure = -1;
  bool setUp_ = false;
  ConnectionSet connections_;
};

}  // namespace kf
