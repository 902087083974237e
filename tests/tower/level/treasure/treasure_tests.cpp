// The treasure popup: the deal of nine prizes, keys and free keys, payouts and the way back.

#include <algorithm>
#include <map>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/key_count.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "tower/level/treasure/item_chest.h"
#include "tower/level/treasure/popup_treasure.h"
#include "tower/level/treasure/treasure_prefab.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// The fixture starts with three keys and a queue of two skins, then opens the real popup through
// the controller. Tests tap chests by index and compare the popup's own counters with MainModel,
// the recorded analytics and audio calls, and what is visible on screen.
class TreasureTest : public MeterTest {
 protected:
  TreasureTest() {
    // currentTreasureSkinIndex points into this queue: 0 offers 31, 1 offers 45, and 2 is past the
    // end, so no skin is left.
    MainModel::treasureSkins = {31, 45};
    MainModel::keyCount = 3;
  }

  /// Builds the popup into the level screen and opens it, as a win with three keys does.
  PopupTreasure& Open() {
    winScreen = &game.root().CreateChild("win-screen");
    // Hidden from the start, so a test can tell that the back button brought it up.
    winScreen->SetActive(false);
    popup = &BuildPopupTreasure(game.root(), *winScreen);
    popups->Register(PopupType::Treasure, popup->GetObject());
    GameController::OpenPopup(PopupType::Treasure);
    game.Step();
    return *popup;
  }
  Object& Part(std::string_view path) { return *popup->GetObject().Find(path); }
  Object& Chest(int index) { return Part("content/chests/chest-" + std::to_string(index)); }
  bool Shown(std::string_view path) { return Part(path).ActiveInHierarchy(); }
  /// Opens the chests in order until `count` are open, tapping each.
  void OpenChests(int from, int to) {
    // From is included and to is not: OpenChests(0, 3) taps chests 0, 1 and 2. A tap without a key
    // is still made, and the chest is expected to stay shut.
    for (int i = from; i < to; ++i) TapOn(Chest(i));
  }
  std::vector<int> Opened() {
    std::vector<int> opened;
    for (size_t i = 0; i < popup->Items().size(); ++i)
      if (popup->Items()[i]->IsOpened()) opened.push_back(int(i));
    return opened;
  }

  Object* winScreen = nullptr;
  PopupTreasure* popup = nullptr;
};

TEST_F(TreasureTest, EveryDealHoldsSixGoldTwoDiamondAndOneBestPrize) {
  for (const bool queueUsedUp : {false, true}) {
    // 2 is past the end of the two skins, so the best prize must fall back to diamonds.
    MainModel::currentTreasureSkinIndex = queueUsedUp ? 2 : 1;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(testing::Message() << "queue used up " << queueUsedUp << ", seed " << seed);
      // Seeded before Open, because the prizes are dealt while the popup opens. A failing seed can
      // then be replayed from the trace.
      Rng().Seed(seed);
      Open();
      std::map<ChestType, std::vector<int32_t>> prizes;
      // Grouping by type makes the check independent of the order of the chests. A type that was
      // not dealt reads as an empty list, so its size check fails cleanly.
      for (const Ref<ItemChest>& chest : popup->Items()) prizes[chest->Type()].push_back(chest->Value());
      ASSERT_EQ(prizes[ChestType::Gold].size(), 6u);
      for (const int32_t gold : prizes[ChestType::Gold]) EXPECT_TRUE(gold % 100 == 0 && gold >= 100 && gold <= 400) << gold;
      ASSERT_EQ(prizes[ChestType::Diamond].size(), 2u);
      for (const int32_t diamonds : prizes[ChestType::Diamond]) EXPECT_TRUE(diamonds == 1 || diamonds == 2) << diamonds;
      if (queueUsedUp) {
        EXPECT_EQ(prizes[ChestType::DiamondBestPrize], std::vector<int32_t>{5});
        EXPECT_TRUE(prizes[ChestType::Skin].empty());
      } else {
        EXPECT_EQ(prizes[ChestType::Skin], std::vector<int32_t>{45});
        EXPECT_TRUE(prizes[ChestType::DiamondBestPrize].empty());
      }
      EXPECT_EQ(Shown("content/best-prize/prize-diamonds"), queueUsedUp);
      EXPECT_EQ(Shown("content/best-prize/skin"), !queueUsedUp);
      GameController::ClosePopup(PopupType::Treasure);
      game.Step();
      // The next round deals into a new popup, so this one is closed and removed first.
      popup->GetObject().Destroy();
      game.Step();
    }
  }
}

TEST_F(TreasureTest, TheBackAndFreeKeysButtonsFollowTheKeys) {
  struct Step {
    int openUpTo;
    bool freeKeysFirst;
    bool back;
    bool freeKeys;
  };
  // Three keys open three chests, after which both buttons appear. Free keys hide them again until
  // the next three are spent. After the ninth chest nothing is left to open, so only the way back
  // remains.
  const Step steps[] = {
      {2, false, false, false},
      {3, false, true, true},
      {3, true, false, false},
      {6, false, true, true},
      {6, true, false, false},
      {9, false, true, false},
  };
  Open();
  int opened = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.openUpTo << (step.freeKeysFirst ? " after free keys" : ""));
    if (step.freeKeysFirst) {
      TapOn(Part("content/button-free-keys"));
      provider->FinishVideo(true);
      EXPECT_EQ(popup->KeysLeft(), 3);
      EXPECT_TRUE(Shown("content/key-count/layout"));
    }
    OpenChests(opened, step.openUpTo);
    // Carried over to the next row, so just the chests not yet opened are tapped: after 2, the row
    // for 3 taps chest 2 alone.
    opened = step.openUpTo;
    EXPECT_EQ(popup->ChestsOpened(), opened);
    EXPECT_EQ(Shown("content/button-back"), step.back);
    EXPECT_EQ(Shown("content/button-free-keys"), step.freeKeys);
    if (step.freeKeys) {
      EXPECT_FALSE(Shown("content/key-count/layout"));
    }
  }
  // One video after the third chest and one after the sixth.
  EXPECT_EQ(analytics->Count("WATCH_AD_X3_KEYS"), 2);
}

TEST_F(TreasureTest, WithNoKeyLeftAChestStaysShut) {
  Open();
  // Four taps with three keys: the fourth finds none left.
  OpenChests(0, 4);
  EXPECT_EQ(Opened(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(popup->KeysLeft(), 0);
}

TEST_F(TreasureTest, NoVideoForFreeKeysLeavesTheWayBackOpen) {
  // The free-keys button is still offered; pressing it brings up a message and no keys.
  provider->rewardedAvailable = false;
  Open();
  OpenChests(0, 3);
  TapOn(Part("content/button-free-keys"));
  EXPECT_EQ(popup->KeysLeft(), 0);
  EXPECT_TRUE(Shown("content/button-back"));
  EXPECT_TRUE(MessageManager::Instance(&game.world()).IsShowing());
}

TEST_F(TreasureTest, EachPrizeIsPaidASecondAfterItsChestOpens) {
  MainModel::GainMoney(1000, 10);
  Rng().Seed(7);
  Open();
  std::map<ChestType, int> firstOf;
  // try_emplace keeps an entry that is already there, so the map ends with the lowest chest index
  // of each type.
  for (int i = 0; i < 9; ++i) firstOf.try_emplace(popup->Items()[size_t(i)]->Type(), i);

  const int gold = firstOf.at(ChestType::Gold);
  const int32_t goldValue = popup->Items()[size_t(gold)]->Value();
  TapOn(Chest(gold));
  // The two waits put the payment between 0.9 and 1.1 seconds after the tap.
  game.StepSeconds(0.9f);
  EXPECT_EQ(MainModel::totalGold, 1000);
  game.StepSeconds(0.2f);
  EXPECT_EQ(MainModel::totalGold, 1000 + goldValue);
  EXPECT_EQ(Part("content/chests/chest-" + std::to_string(gold) + "/reward-gold").GetComponent<Text>()->GetText(),
            "+" + std::to_string(goldValue));
  EXPECT_EQ(analytics->properties["total_earn"], std::to_string(1000 + goldValue));

  Text& total = *Part("content/box-money/gold/text").GetComponent<Text>();
  int32_t shown = 1000;
  // The shown total runs behind MainModel while the coins arrive. It is read on each of 120 frames
  // so that a step backwards would be caught, and must end on the paid sum.
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    const int32_t now = ShownNumber(total);
    EXPECT_GE(now, shown) << "the total never counts back down";
    shown = now;
  }
  EXPECT_EQ(shown, 1000 + goldValue);
  // One collect sound per gold icon.
  EXPECT_EQ(game.platform().audio.PlayCount(GC::AUDIO_COLLECT_COIN), ItemChest::kGoldIcons);

  const int diamond = firstOf.at(ChestType::Diamond);
  const int32_t diamonds = popup->Items()[size_t(diamond)]->Value();
  TapOn(Chest(diamond));
  game.StepSeconds(2.0f);
  EXPECT_EQ(MainModel::totalDiamond, 10 + diamonds);
  EXPECT_EQ(Part("content/box-money/diamond/text").GetComponent<Text>()->GetText(), std::to_string(10 + diamonds));
}

TEST_F(TreasureTest, TheSkinChestDressesTheHeroAndTheNextPopupOffersTheNextSkin) {
  MainModel::currentTreasureSkinIndex = 0;
  Open();
  EXPECT_EQ(popup->SkinTreasure(), 31);
  // The search is sure to end: with a skin left in the queue, every deal holds exactly one skin
  // chest.
  int skin = 0;
  while (popup->Items()[size_t(skin)]->Type() != ChestType::Skin) ++skin;
  TapOn(Chest(skin));
  // Past the payout delay of about one second.
  game.StepSeconds(1.2f);
  const auto& owned = MainModel::unlockedSkins;
  EXPECT_NE(std::find(owned.begin(), owned.end(), "31"), owned.end());
  EXPECT_EQ(MainModel::usedSkin, "31");
  EXPECT_TRUE(Shown("content/best-prize/effect-best-prize"));

  for (int i = 0; i < 9 && popup->KeysLeft() > 0; ++i) {
    // The skin chest is already open. The other taps use up the remaining keys, because the back
    // button does not show while one is left.
    if (i != skin) TapOn(Chest(i));
  }
  TapOn(Part("content/button-back"));
  game.Step();
  EXPECT_TRUE(winScreen->ActiveSelf());
  EXPECT_FALSE(popups->IsOpen(PopupType::Treasure));
  EXPECT_EQ(MainModel::keyCount, 0);

  // MainModel keeps its state between the two popups, so the new one must move on from skin 31 to
  // 45.
  popup->GetObject().Destroy();
  game.Step();
  Open();
  EXPECT_EQ(popup->SkinTreasure(), 45);
}

TEST_F(TreasureTest, AChestIsSilentWhileTheSoundIsOff) {
  // The setting doubles as the expected count: 0 plays with the sound off, 1 with it on.
  for (const int32_t sound : {0, 1}) {
    SCOPED_TRACE(sound);
    MainModel::soundState = sound;
    // Recorded plays would otherwise add up over both rounds.
    game.platform().audio.ClearCalls();
    Open();
    TapOn(Chest(0));
    game.StepSeconds(1.2f);
    EXPECT_EQ(game.platform().audio.PlayCount(GC::AUDIO_TREASURE_OPEN), sound);
    GameController::ClosePopup(PopupType::Treasure);
    game.Step();
    popup->GetObject().Destroy();
    game.Step();
  }
}

}  // namespace
}  // namespace kf::test
