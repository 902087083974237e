// The win screen's boss-girl meter: a fifth a level towards the boss girl of the next multiple
// of five, her offer when it is full, and the album that opens once in a player's life after it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "home/collection/boss_girl_collection.h"
#include "home/collection/popup_my_cards.h"
#include "tower/level/meters/process_unlock_boss_girl.h"
#include "collection_fixture.h"

namespace kf::test {
namespace {

class WinScreenMeterTest : public CollectionTest {
 protected:
  std::string Percent() { return TextIn(Meter().GetObject(), "plate/text"); }
  // Looks the button up afresh at each call, so it stays right when a second win has loaded a new
  // level scene. The popup must exist by then.
  Object& FreeBossGirlButton(std::string_view name) { return *Find("PopupFreeBossGirl")->Find(Concat("content/", name)); }
};

// Plays the same full meter twice for one player: the first offer is followed by the album, the
// second is not.
TEST_F(WinScreenMeterTest, LevelFiveFillsBossGirlOneAndTheFirstOfferIsFollowedByTheAlbumOnce) {
  // The last level the meter has counted: 4 of 5 is the 80% it starts from.
  MainModel::processBossGirl = 4;
  WinLevel(5);
  EXPECT_EQ(Meter().Skin(), 1);
  EXPECT_EQ(Percent(), "80%") << "the meter starts where the last win left it";
  // The count takes one second, so 1.2 seconds see it finished.
  world->StepSeconds(1.2f);
  EXPECT_EQ(Percent(), "100%");
  EXPECT_TRUE(IsPendingBossGirl(1));
  // True means she is still to be unlocked.
  EXPECT_TRUE(MainModel::IsCollectionBossGirl(1)) << "pending is not unlocked";
  EXPECT_EQ(MainModel::processBossGirl, 5);
  ASSERT_TRUE(WaitUntilShown("PopupFreeBossGirl", 1.0f));

  EXPECT_FALSE(FreeBossGirlButton("btn-no-thanks").ActiveInHierarchy());
  // The refusal button stays hidden for about three seconds after the offer appears, so the test
  // has to wait before it can tap it.
  world->StepSeconds(3.1f);
  ASSERT_TRUE(FreeBossGirlButton("btn-no-thanks").ActiveInHierarchy());
  EXPECT_FALSE(PopupOpen(PopupType::MyCards));
  TapOn(FreeBossGirlButton("btn-no-thanks"));
  // A tenth of a second falls inside the offer's closing, which shows that the album does not open
  // on top of it.
  world->StepSeconds(0.1f);
  EXPECT_FALSE(PopupOpen(PopupType::MyCards)) << "the album waits for the offer to close";
  world->StepSeconds(0.6f);
  EXPECT_TRUE(PopupOpen(PopupType::MyCards));
  EXPECT_TRUE(MainModel::isFirstUsedMyCards);
  EXPECT_TRUE(IsPendingBossGirl(1)) << "no thanks keeps her for the collection's watch button";

  // Puts the meter back to 80% so that winning level 5 fills it again. isFirstUsedMyCards stays
  // set from the first round, and that is what holds the album back.
  MainModel::processBossGirl = 4;
  WinLevel(5);
  // Long enough for the one-second count and the offer that follows it.
  ASSERT_TRUE(WaitUntilShown("PopupFreeBossGirl", 2.5f));
  world->StepSeconds(3.1f);
  TapOn(FreeBossGirlButton("btn-no-thanks"));
  world->StepSeconds(1.0f);
  EXPECT_FALSE(PopupOpen(PopupType::FreeBossGirl));
  EXPECT_FALSE(PopupOpen(PopupType::MyCards)) << "the album opens by itself only once";
}

TEST_F(WinScreenMeterTest, LevelSevenCountsBossGirlThreeFromTwentyToFortyPercent) {
  // Level 6 is one past the last full meter, so the count starts at 1 of 5 and ends at 2 of 5.
  // Half a second in, it stands midway at 30%.
  MainModel::processBossGirl = 6;
  WinLevel(7);
  EXPECT_EQ(Meter().Skin(), 3);
  EXPECT_EQ(Percent(), "20%");
  world->StepSeconds(0.5f);
  EXPECT_EQ(Percent(), "30%") << "the count is even over its second";
  world->StepSeconds(0.7f);
  EXPECT_EQ(Percent(), "40%");
  // Another second after the count has ended, so that an offer opened by mistake would have had
  // time to show.
  world->StepSeconds(1.0f);
  EXPECT_FALSE(PopupOpen(PopupType::FreeBossGirl));
  EXPECT_FALSE(IsPendingBossGirl(3));
  EXPECT_EQ(MainModel::processBossGirl, 7);
}

TEST_F(WinScreenMeterTest, TheMeterIsHiddenOnceEveryBossGirlIsUnlocked) {
  for (const int skin : GameConstant::COLLECT_BOSS_GIRL) MainModel::AddUnlockCollectionBoss(skin);
  WinLevel(7);
  world->StepSeconds(2.0f);
  EXPECT_FALSE(Shown("unlock-boss-girl"));
  // With no girl left to count towards, the win leaves the meter's progress at the 0 it started
  // from.
  EXPECT_EQ(MainModel::processBossGirl, 0);
}

TEST_F(WinScreenMeterTest, TappingTheMeterOpensTheAlbumWithLockedCardsTitledOnlyWhileAhead) {
  MainModel::AddUnlockCollectionBoss(1);
  // Marks the album as already seen, so only the tap on the meter can open it.
  MainModel::isFirstUsedMyCards = true;
  WinLevel(12);
  EXPECT_EQ(Meter().Skin(), 4) << "levels 5 and 10 are behind: the third boss girl, skin 4";
  world->StepSeconds(1.2f);
  TapOn(*Find("unlock-boss-girl"));
  world->StepSeconds(0.4f);
  ASSERT_TRUE(PopupOpen(PopupType::MyCards));

  const std::vector<ItemCard*> cards = Find("PopupMyCards")->GetComponentsInChildren<ItemCard>(true);
  // One card for each girl, in unlocking order: card 0 is skin 1 of level 5, card 1 skin 3 of
  // level 10, card 2 skin 4 of level 15.
  ASSERT_EQ(cards.size(), 9u);
  auto shown = [](ItemCard& card, std::string_view part) { return card.GetObject().Find(part)->ActiveInHierarchy(); };
  EXPECT_FALSE(shown(*cards[0], "lock"));
  EXPECT_FALSE(shown(*cards[0], "text-title"));
  EXPECT_TRUE(shown(*cards[1], "lock")) << "boss girl 3 of level 10 is still locked";
  EXPECT_FALSE(shown(*cards[1], "text-title")) << "level 10 is behind the player";
  EXPECT_TRUE(shown(*cards[2], "lock"));
  EXPECT_TRUE(shown(*cards[2], "text-title"));
  // Her meter fills on level 15 counted from 0, which the player reads as 16.
  EXPECT_EQ(TextIn(cards[2]->GetObject(), "text-title"), "Unlock level 16") << "the level the win screen of her meter's last fifth shows";
}

TEST_F(WinScreenMeterTest, TheVideoOfTheOfferUnlocksHerEvenWhenItEndsAfterThePopupClosed) {
  MainModel::isFirstUsedMyCards = true;
  // Level 10 is a multiple of five, so this win fills the meter of skin 3 and brings her offer.
  WinLevel(10);
  ASSERT_TRUE(WaitUntilShown("PopupFreeBossGirl", 2.5f));
  EXPECT_EQ(Meter().Skin(), 3);
  world->StepSeconds(0.4f);
  TapOn(FreeBossGirlButton("btn-get"));
  world->StepSeconds(1.0f);
  ASSERT_TRUE(ads->VideoOnScreen());
  // The offer is gone while the video still plays, so the reward below has to reach her without
  // the popup.
  EXPECT_FALSE(PopupOpen(PopupType::FreeBossGirl));
  ads->FinishVideo(true);
  world->Step();
  // False means unlocked: she is no longer to be collected, nor pending.
  EXPECT_FALSE(MainModel::IsCollectionBossGirl(3));
  EXPECT_FALSE(IsPendingBossGirl(3));
}

}  // namespace
}  // namespace kf::test
