/*
 * Builds the whole popup as a tree of nodes and gathers a Ref to each part the logic will drive in
 * a parts struct, which is moved into the component that runs it. The same pattern is used twice:
 * Chest does it for one chest, and BuildPopupTreasure for the popup around them. The money box has
 * to come before the chests, because every chest keeps a Ref to it. PopupTreasure is added last,
 * when its parts are complete.
 */
#include "tower/level/treasure/treasure_prefab.h"

#include <string>

#include "core/game_constant.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/level/meters/meter_prefabs.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/treasure/item_chest.h"
#include "tower/level/treasure/popup_treasure.h"
#include "ui/money_box.h"
#include "ui/widgets.h"

namespace kf {

namespace {

namespace GC = GameConstant;
using namespace ui;

constexpr Vec2 kChestSize{220.0f, 200.0f};
// Measured from centre to centre, so chests of 220 by 200 stand 30 units apart sideways and 50
// units apart between rows.
constexpr float kChestSpacing = 250.0f;

// Returns the object it was given, so a node can be created, hidden and bound to a name in one
// expression.
Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

ItemChest& Chest(Object& grid, int index, Object& moneyInfo) {
  // Counts along each row from the top left, with the middle chest at the origin: index 0 gives
  // (-250, 250), and index 5 gives column 2, row 1, so (250, 0).
  const Vec2 at{kChestSpacing * float(index % 3 - 1), -kChestSpacing * float(index / 3 - 1)};
  Object& holder = AddNode(grid, "chest-" + std::to_string(index), at, kChestSize);
  ItemChestParts parts;
  SkeletonGraphic& figure = AddFigure(holder, "chest", "chest", "idle", {0.0f, -80.0f}, {180.0f, 150.0f});
  parts.skeleton = Ref<SkeletonAnimation>(figure);
  ImageDef hit;
  hit.color = Color::Clear();  // the whole chest takes the tap, even before its figure loads
  holder.AddComponent<Image>(hit);
  parts.button = Ref<Button>(holder.AddComponent<Button>());
  // Both labels start empty and share one spot, so only one of them should be shown at a time.
  parts.rewardGold = Ref<Text>(AddLabel(holder, "reward-gold", "", {0.0f, 10.0f}, {200.0f, 70.0f}, 52.0f));
  parts.rewardDiamond = Ref<Text>(AddLabel(holder, "reward-diamond", "", {0.0f, 10.0f}, {200.0f, 70.0f}, 52.0f));
  Hidden(parts.rewardGold->GetObject());
  Hidden(parts.rewardDiamond->GetObject());
  SkeletonGraphic& skin = AddFigure(holder, "reward-skin", "hero", "idle", {0.0f, -90.0f}, {140.0f, 190.0f});
  parts.rewardSkin = Ref<SkeletonAnimation>(skin);
  Hidden(skin.GetObject());
  parts.audio = Ref<AudioSource>(holder.AddComponent<AudioSource>(std::string(GC::AUDIO_TREASURE_OPEN)));
  parts.moneyInfo = Ref<Object>(moneyInfo);
  Object& coin = Hidden(AddNode(holder, "icon-gold", {}, {60.0f, 60.0f}));
  SetPicture(coin, "items/coin");
  Object& diamond = Hidden(AddNode(holder, "icon-diamond", {}, {60.0f, 60.0f}));
  SetPicture(diamond, "items/diamond");
  parts.iconGold = Ref<Object>(coin);
  parts.iconDiamond = Ref<Object>(diamond);
  return holder.AddComponent<ItemChest>(std::move(parts));
}

}  // namespace

PopupTreasure& BuildPopupTreasure(Object& parent, Object& winScreen) {
  Object& popup = AddPopup(parent, "popup-treasure", {1000.0f, 1500.0f});
  popup.SetTag(std::string(GC::TAG_TREASURE));
  // Everything below hangs from this child, so AddPopup has to supply it under exactly this name.
  Object& content = *popup.Find("content");
  PopupTreasureParts parts;
  parts.winScreen = Ref<Object>(winScreen);

  const MoneyBox money = AddMoneyBox(
      content, {.position = {0.0f, 560.0f}, .goldX = -180.0f, .diamondX = 180.0f, .frameSize = {320.0f, 90.0f},
                .iconSize = 70.0f, .fontSize = 44.0f});
  Object& moneyInfo = *money.box;
  parts.totalGold = Ref<Text>(money.gold.text);
  parts.totalDiamond = Ref<Text>(money.diamond.text);

  Object& prize = AddNode(content, "best-prize", {0.0f, 360.0f}, {400.0f, 260.0f});
  AddLabel(prize, "title", "Best prize", {0.0f, 110.0f}, {400.0f, 60.0f}, 44.0f);
  Object& glow = Hidden(AddNode(prize, "effect-best-prize", {}, {340.0f, 340.0f}));
  SetPicture(glow, "ui/rays");
  parts.effectBestPrize = Ref<Object>(glow);
  parts.skinSkeleton = Ref<SkeletonAnimation>(AddFigure(prize, "skin", "hero", "idle", {0.0f, -110.0f}, {160.0f, 220.0f}));
  // The skin figure above is not hidden but this pile is, so the prize starts out as a skin.
  Object& diamonds = Hidden(AddNode(prize, "prize-diamonds", {}, {180.0f, 160.0f}));
  SetPicture(diamonds, "items/diamond-pile");
  parts.prizeDiamonds = Ref<Object>(diamonds);

  Object& grid = AddNode(content, "chests", {0.0f, -120.0f}, {3.0f * kChestSpacing, 3.0f * kChestSpacing});
  // The position in items equals the grid index. A tenth chest would land in a fourth row at y =
  // -500, outside the 750-unit panel.
  for (int i = 0; i < GC::COUNT_CHEST; ++i) parts.items.emplace_back(Chest(grid, i, moneyInfo));

  parts.keyCount = Ref<KeyCount>(BuildKeyCountMeter(content, {0.0f, -560.0f}));
  Button& back = AddLabelledButton(content, "button-back", "ui/button-orange", "Continue", {-220.0f, -640.0f}, {380.0f, 130.0f});
  Button& freeKeys = AddLabelledButton(content, "button-free-keys", "ui/button-green", "+3 keys", {220.0f, -640.0f}, {380.0f, 130.0f});
  SetPicture(AddNode(freeKeys.GetObject(), "icon", {-140.0f, 0.0f}, {64.0f, 64.0f}), "icons/ads");
  Hidden(back.GetObject());
  Hidden(freeKeys.GetObject());
  parts.btnBack = Ref<Button>(back);
  parts.btnFreeKeys = Ref<Button>(freeKeys);

  return popup.AddComponent<PopupTreasure>(std::move(parts));
}

}  // namespace kf
