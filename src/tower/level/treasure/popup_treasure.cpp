/*
 * Runs the treasure popup: deals prizes to the chests, spends keys on them and decides which
 * buttons are offered. The first enable sets everything up; chest taps then go through
 * ItemOnClick, which lowers the key count and raises the opened count. Those two counts drive the
 * rest: at zero keys the back button appears, and the free-keys button joins it while chests
 * remain. The free-keys event refills the keys and play goes on with the same chests.
 */
#include "tower/level/treasure/popup_treasure.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/level/meters/key_count.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

void ShowButton(const Ref<Button>& button, bool shown) {
  if (button) button->GetObject().SetActive(shown);
}

}  // namespace

void PopupTreasure::Awake() {
  connections_ += GameController::onGetFreeKeys.Subscribe([this] { GetFreeKeys(); });
  if (parts_.btnBack) connections_ += parts_.btnBack->onClick.Subscribe([this] { CloseOnClick(); });
  if (parts_.btnFreeKeys) connections_ += parts_.btnFreeKeys->onClick.Subscribe([this] { GetFreeKeysOnClick(); });
  for (size_t i = 0; i < parts_.items.size(); ++i) {
    Button* button = parts_.items[i] ? parts_.items[i]->GetButton() : nullptr;
    // The index is captured by value and matches the slot in items; empty slots are skipped
    // without shifting the others.
    if (button) connections_ += button->onClick.Subscribe([this, i] { ItemOnClick(int32_t(i)); });
  }
}

void PopupTreasure::OnEnable() {
  // Dealing happens once per popup, so hiding and showing it again keeps the prizes, the opened
  // chests and the keys left.
  if (setUp_) return;
  setUp_ = true;
  SetUp();
}

void PopupTreasure::OnDisable() { MainModel::SetKeyCount(0); }

void PopupTreasure::SetUp() {
  // Starts from the full set, not from the saved key count.
  _nKeys = GC::MAX_KEY_COUNT;
  _nChestOpened = 0;
  if (parts_.totalGold) ShowNumber(*parts_.totalGold, MainModel::totalGold);
  if (parts_.totalDiamond) ShowNumber(*parts_.totalDiamond, MainModel::totalDiamond);

  _skinTreasure = MainModel::GetCurrentTreasureSkin();
  SkeletonAnimation* figure = parts_.skinSkeleton.Get();
  // The same sign test picks the best prize in DealPrizes, so the prize on show is the one in the
  // bag.
  if (_skinTreasure < 0) {
    if (figure) figure->GetObject().SetActive(false);
    SetActive(parts_.prizeDiamonds, true);
  } else {
    SetActive(parts_.prizeDiamonds, false);
    if (figure) {
      SkeletonExtensions::SetSkin(*figure, std::to_string(_skinTreasure));
      if (AnimationState* state = figure->State()) {
        connections_ += state->onComplete.Subscribe([figure = parts_.skinSkeleton](const TrackEntry& entry) {
          // Returns to the idle loop after the one-shot "win". The name test keeps completions of
          // "idle" from restarting it.
          if (entry.Name() == "win" && figure) figure->SetAnimation(0, "idle", true);
        });
      }
    }
  }
  DealPrizes();
}

// Draws without replacement from a bag of 6 + 2 + 1 = 9 prizes, so the mix is fixed and only the
// places vary. In the full bag, positions 0 to 5 are gold, 6 and 7 diamonds and 8 the best prize:
// a first draw of 7 gives diamonds.
void PopupTreasure::DealPrizes() {
  std::vector<ChestType> bag(6, ChestType::Gold);
  bag.insert(bag.end(), 2, ChestType::Diamond);
  bag.push_back(_skinTreasure >= 0 ? ChestType::Skin : ChestType::DiamondBestPrize);
  for (const Ref<ItemChest>& item : parts_.items) {
    if (!item || bag.empty()) continue;
    // Relies on Range leaving out its upper bound, or the index could run past the bag. By the
    // same rule gold below is 100, 200, 300 or 400, and ordinary diamonds 1 or 2.
    const size_t drawn = size_t(Rng().Range(0, int(bag.size())));
    const ChestType type = bag[drawn];
    bag.erase(bag.begin() + std::ptrdiff_t(drawn));
    switch (type) {
      case ChestType::Gold: item->Setup(type, Rng().Range(1, 5) * 100); break;
      case ChestType::Diamond: item->Setup(type, Rng().Range(1, 3)); break;
      case ChestType::Skin: item->Setup(type, _skinTreasure); break;
      case ChestType::DiamondBestPrize: item->Setup(type, kBestPrizeDiamonds); break;
    }
  }
}

void PopupTreasure::ItemOnClick(int32_t index) {
  // The checks come before any key is spent, so a bad index, an empty slot or an opened chest
  // costs nothing.
  if (_nKeys <= 0 || index < 0 || size_t(index) >= parts_.items.size()) return;
  ItemChest* chest = parts_.items[size_t(index)].Get();
  if (!chest || chest->IsOpened()) return;
  chest->Open();
  if (chest->Type() == ChestType::Skin) {
    if (SkeletonAnimation* figure = parts_.skinSkeleton.Get()) figure->SetAnimation(0, "win", false);
    SetActive(parts_.effectBestPrize, true);
  } else if (chest->Type() == ChestType::DiamondBestPrize) {
    SetActive(parts_.effectBestPrize, true);
  }

  // The key display and _nKeys are separate counts and have to be changed together, here and in
  // GetFreeKeys.
  if (parts_.keyCount) parts_.keyCount->UseKey();
  --_nKeys;
  ++_nChestOpened;
  if (_nKeys > 0) return;
  ShowButton(parts_.btnBack, true);
  // With three keys a round and nine chests, this holds after the third and sixth chest; after the
  // ninth only the back button is shown.
  if (_nChestOpened < GC::COUNT_CHEST) {
    ShowButton(parts_.btnFreeKeys, true);
    if (parts_.keyCount) parts_.keyCount->Hide();
  }
}

void PopupTreasure::GetFreeKeysOnClick() {
  // Grants nothing itself; the keys come when onGetFreeKeys fires and GetFreeKeys runs.
  TrackingManager::GetFreeKeys();
  AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_GET_FREE_KEYS);
}

void PopupTreasure::GetFreeKeys() {
  // With every chest open, more keys would only take the way back away.
  if (_nChestOpened >= GC::COUNT_CHEST) return;
  // Sets the count instead of adding to it: with 1 key left the result is 3, not 4. _nChestOpened
  // is kept, since opened chests stay open.
  _nKeys = GC::MAX_KEY_COUNT;
  if (parts_.keyCount) {
    parts_.keyCount->Refill();
    parts_.keyCount->Show();
  }
  ShowButton(parts_.btnBack, false);
  ShowButton(parts_.btnFreeKeys, false);
}

void PopupTreasure::CloseOnClick() {
  GameController::ClosePopup(PopupType::Treasure);
  SetActive(parts_.winScreen, true);
  MainModel::SetKeyCount(0);
}

void PopupTreasure::RemapReferences(const CloneMap& map) {
  parts_.winScreen = map.Map(parts_.winScreen);
  parts_.btnBack = map.Map(parts_.btnBack);
  parts_.btnFreeKeys = map.Map(parts_.btnFreeKeys);
  // Remapped in place, so slot order and the indices given to ItemOnClick still match.
  for (Ref<ItemChest>& item : parts_.items) item = map.Map(item);
  parts_.keyCount = map.Map(parts_.keyCount);
  parts_.skinSkeleton = map.Map(parts_.skinSkeleton);
  parts_.prizeDiamonds = map.Map(parts_.prizeDiamonds);
  parts_.effectBestPrize = map.Map(parts_.effectBestPrize);
  parts_.totalGold = map.Map(parts_.totalGold);
  parts_.totalDiamond = map.Map(parts_.totalDiamond);
}

}  // namespace kf
