// The collection popup of the home screen: nine boss girls in their frames and two
// placeholders, the watch button of a pending boss girl, and how the unlocked ones live in their
// frames (walking, or emoting for the newer figure set). Also the home screen's progress bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "home/collection/boss_girl_collection.h"
#include "home/collection/boss_ui.h"
#include "home/collection/item_boss.h"
#include "home/collection/progress_collection_boss_ui.h"
#include "collection_fixture.h"

namespace kf::test {
namespace {

// The figure and her wandering are two components of the same child, "boss-girl", which
// placeholders have too, so this also works on an empty frame.
SkeletonAnimation& FigureOf(ItemBoss& frame) { return *frame.GetObject().Find("boss-girl")->GetComponent<SkeletonAnimation>(); }
BossUi& WanderOf(ItemBoss& frame) { return *frame.GetObject().Find("boss-girl")->GetComponent<BossUi>(); }
bool WatchShown(ItemBoss& frame) { return frame.GetObject().Find("btn-watch")->ActiveInHierarchy(); }
bool UnlockTextShown(ItemBoss& frame) { return frame.GetObject().Find("text-unlock-level")->ActiveInHierarchy(); }
// White is the tint that leaves a picture's own colours unchanged; locked and pending figures
// carry another one.
bool Coloured(ItemBoss& frame) { return FigureOf(frame).GetColor() == Color::White(); }

class CollectionPopupTest : public CollectionTest {};

// One opening covers the three states: skin 1 is unlocked (frame 0), skin 3 is pending (frame 1)
// and skin 4 is untouched (frame 2). The nine girls are checked against the order of
// COLLECT_BOSS_GIRL, so a frame's index is also her place in the unlocking order.
TEST_F(CollectionPopupTest, NineBossGirlsInOrderThenTwoBlackPlaceholders) {
  MainModel::AddUnlockCollectionBoss(1);
  MainModel::AddCollectionBoss(3);
  OpenCollection();
  world->Step(5);
  const std::vector<ItemBoss*> frames = Frames();
  ASSERT_EQ(frames.size(), 11u);
  for (int i = 0; i < GameConstant::COLLECT_BOSS_COUNT; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(frames[size_t(i)]->Empty());
    EXPECT_EQ(frames[size_t(i)]->Skin(), GameConstant::COLLECT_BOSS_GIRL[size_t(i)]);
    // Position 0 gives level 6 and position 8 gives level 46.
    EXPECT_EQ(TextIn(frames[size_t(i)]->GetObject(), "text-unlock-level"), Concat("Unlock at level ", 5 * (i + 1) + 1))
        << "her meter fills on winning level 5 x position counted from 0, which the player reads one higher";
  }
  for (ItemBoss* placeholder : {frames[9], frames[10]}) {
    EXPECT_TRUE(placeholder->Empty());
    EXPECT_EQ(FigureOf(*placeholder).GetColor(), Color::Black());
    EXPECT_EQ(FigureOf(*placeholder).TimeScale(), 0.0f);
    EXPECT_FALSE(WatchShown(*placeholder));
  }

  // Unlocked, pending and still ahead.
  EXPECT_TRUE(Coloured(*frames[0]));
  // Being unlocked shows in several places at once: her colours, her wandering, and neither the
  // level text nor the watch button.
  EXPECT_TRUE(WanderOf(*frames[0]).Enabled());
  EXPECT_FALSE(UnlockTextShown(*frames[0]));
  EXPECT_FALSE(WatchShown(*frames[0]));
  EXPECT_FALSE(Coloured(*frames[1]));
  // A pending girl is still uncoloured, but the watch button takes the place of the level text.
  EXPECT_TRUE(WatchShown(*frames[1]));
  EXPECT_FALSE(UnlockTextShown(*frames[1]));
  EXPECT_FALSE(Coloured(*frames[2]));
  // A time scale of 0 freezes her animation, and with the wandering disabled as well she neither
  // moves nor plays.
  EXPECT_EQ(FigureOf(*frames[2]).TimeScale(), 0.0f);
  EXPECT_FALSE(WanderOf(*frames[2]).Enabled());
  EXPECT_FALSE(WatchShown(*frames[2]));
  EXPECT_TRUE(UnlockTextShown(*frames[2]));

  // Opening it again builds the same eleven, not eleven more.
  TapOn(*Find("PopupCollectionBoss")->Find("content/btn-close"));
  // Gives the popup time to close before the home button is tapped again.
  world->StepSeconds(0.3f);
  TapOn(*Find("btn-collection-boss"));
  world->StepSeconds(0.3f);
  EXPECT_EQ(Frames().size(), 11u);
}

// Follows one pending girl from the tap on her watch button through the finished video to her
// first steps, with the popup open all the while.
TEST_F(CollectionPopupTest, WatchingFromAPendingFrameColoursHerAndSetsHerWalkingAtOnce) {
  MainModel::AddCollectionBoss(3);
  OpenCollection();
  world->Step(5);
  // Frame 1 holds skin 3. The same reference is used after the video, so the checks below show
  // that the frame is updated in place and not rebuilt.
  ItemBoss& frame = *Frames()[1];
  ASSERT_TRUE(WatchShown(frame));
  TapOn(*frame.GetObject().Find("btn-watch"));
  ASSERT_TRUE(ads->VideoOnScreen());
  // True ends the video with its reward; up to here the test has only shown that the tap started
  // it.
  ads->FinishVideo(true);
  world->Step();

  // Despite its name this answers true while she is still to be unlocked, so a successful unlock
  // turns it false.
  EXPECT_FALSE(MainModel::IsCollectionBossGirl(3));
  EXPECT_FALSE(IsPendingBossGirl(3));
  const auto reward = std::find(analytics->sent.begin(), analytics->sent.end(), "REWARD_COLLECT_BOSS_");
  // The end is ruled out first, since stepping past it to read the next event would be invalid.
  // The watch event must follow the reward event directly.
  ASSERT_NE(reward, analytics->sent.end());
  ASSERT_NE(reward + 1, analytics->sent.end());
  EXPECT_EQ(*(reward + 1), "WATCH_AD_COLLECT_BOSS");
  EXPECT_TRUE(frame.Unlocked());
  EXPECT_TRUE(Coloured(frame));
  EXPECT_EQ(FigureOf(frame).TimeScale(), 1.0f);
  EXPECT_FALSE(WatchShown(frame));
  EXPECT_FALSE(UnlockTextShown(frame));
  ASSERT_TRUE(WanderOf(frame).Enabled());
  bool walked = false;
  // She may stand for a while before she sets off, so up to 8 seconds are allowed; the loop stops
  // at the first step that moves her off x = 0.
  for (int step = 0; step < 60 * 8 && !walked; ++step) {
    world->Step();
    walked = FigureOf(frame).GetObject().Transform().anchoredPosition.x != 0.0f;
  }
  EXPECT_TRUE(walked);
}

TEST_F(CollectionPopupTest, TheNewerBossGirlsNeverWalkButEmoteAndTheOthersWalkWithinTheirFrames) {
  // With all nine unlocked, both figure sets are alive in the same popup and can be watched in one
  // run.
  for (const int skin : GameConstant::COLLECT_BOSS_GIRL) MainModel::AddUnlockCollectionBoss(skin);
  OpenCollection();
  world->Step(5);
  const std::vector<ItemBoss*> frames = Frames();
  std::vector<std::set<std::string>> played(frames.size());
  std::vector<float> farthest(frames.size(), 0.0f);
  // 25 seconds, or 1500 steps, sampled at each step so that neither a short animation nor the
  // farthest point of a walk is missed.
  for (int step = 0; step < 60 * 25; ++step) {
    world->Step();
    for (size_t i = 0; i < GameConstant::COLLECT_BOSS_COUNT; ++i) {
      SkeletonAnimation& figure = FigureOf(*frames[i]);
      // A figure may have no animation state yet, or nothing playing on track 0; such a step adds
      // no name.
      if (AnimationState* state = figure.State())
        if (const auto entry = state->GetCurrent(0)) played[i].insert(entry->Name());
      // The absolute value covers walks to the left and to the right of the frame's middle.
      farthest[i] = std::max(farthest[i], std::abs(figure.GetObject().Transform().anchoredPosition.x));
    }
  }
  std::set<std::string> emotes;
  for (size_t i = 0; i < GameConstant::COLLECT_BOSS_COUNT; ++i) {
    const int skin = frames[i]->Skin();
    SCOPED_TRACE(skin);
    const BossUi& wander = WanderOf(*frames[i]);
    // The skin number decides the set: numbers above MAX_COLLECTION_BOSS_GIRL_OLD belong to the
    // newer figures, which must stay at exactly x = 0.
    if (skin > GameConstant::MAX_COLLECTION_BOSS_GIRL_OLD) {
      EXPECT_TRUE(wander.IsNewSkin());
      EXPECT_EQ(farthest[i], 0.0f);
      EXPECT_FALSE(played[i].contains("walk"));
      // The emotes of the newer girls are pooled, so the last check needs just one of them to have
      // played "thanks" or "help".
      emotes.insert(played[i].begin(), played[i].end());
    } else {
      EXPECT_FALSE(wander.IsNewSkin());
      EXPECT_TRUE(played[i].contains("walk"));
      EXPECT_GT(farthest[i], 0.0f);
      // The 0.01 allows for rounding at the edge of the walk.
      EXPECT_LE(farthest[i], wander.SizeExtent() + 0.01f) << "she stays inside her frame";
    }
  }
  EXPECT_TRUE(emotes.contains("thanks") || emotes.contains("help"));
}

/// The home screen with `level` reached and `playing` next, once its bar has settled.
const ProgressCollectionBossUI& OpenHomeBar(TestWorld& world, int32_t level, int32_t playing) {
  // Both values are set before the load so that the bar is built from them. The returned reference
  // lasts only as long as this home scene.
  MainModel::level = level;
  MainModel::SetLevelPlaying(playing);
  world.world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  world.Step(2);
  world.StepSeconds(1.1f);
  return *world.Find("progress-collection-boss")->GetComponent<ProgressCollectionBossUI>();
}

TEST_F(CollectionPopupTest, TheHomeBarPreviewsTheNextBossGirlAndOpensTheCollection) {
  // Level 5 filled the first girl's meter and level 6 is the one win since, so the bar stands at 1
  // of 5, 20%, towards skin 3, the girl of level 10.
  const ProgressCollectionBossUI& bar = OpenHomeBar(*world, 7, 7);
  ASSERT_TRUE(bar.Shown());
  EXPECT_EQ(bar.BossGirl(), 3);
  EXPECT_EQ(TextIn(bar.GetObject(), "text-percent"), "20%");
  Object& track = *bar.GetObject().Find("track");
  // At 20% the first tower is lit and the second is not.
  EXPECT_EQ(track.Find("tower-0")->GetComponent<Image>()->Picture(), "collection/tower-on");
  EXPECT_EQ(track.Find("tower-1")->GetComponent<Image>()->Picture(), "collection/tower-off");
  TapOn(bar.GetObject());
  world->StepSeconds(0.3f);
  EXPECT_TRUE(PopupOpen(PopupType::CollectionBoss));
}

// Here the level reached is already 8 while the level playing is still 7. Levels 6 and 7 both
// count as won, giving 2 of 5, or 40%, where 7 and 7 gave 20%.
TEST_F(CollectionPopupTest, HomeFromAWinScreenShowsTheBarWhereTheWinScreenLeftIt) {
  // Level 7 (index 7) won, its win screen's meter at 40%, and home rather than next.
  const ProgressCollectionBossUI& bar = OpenHomeBar(*world, 8, 7);
  ASSERT_TRUE(bar.Shown());
  EXPECT_EQ(bar.BossGirl(), 3);
  EXPECT_EQ(TextIn(bar.GetObject(), "text-percent"), "40%");
}

}  // namespace
}  // namespace kf::test
