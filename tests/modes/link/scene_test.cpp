// The link scene played with the finger: the chain's rules, the power display, the fight and its
// verdict, the buttons and their adverts, the tutorial hand.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/game_constant.h"
#include "core/link_game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/platform/app_events.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "link_fixture.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/data/link_rules.h"
#include "modes/link/link_actors.h"
#include "services/scripted_ad_provider.h"

namespace kf::test {
namespace {

/// A start cell at the top left of an open 3 x 3 board, soldiers of 5 against a boss of 12.
CellGameData OpenBoard(int heroPower = 5, int boss = 12) {
  // In the rows, 2 marks a start cell, 1 a soldier cell and 0 a cell the chain does not enter.
  // Every chained cell, the start included, is worth heroPower, so three cells at the default 5
  // make 15 and beat the default boss of 12, while two make 10 and do not.
  return Board(heroPower, boss, {{2, 1, 1}, {1, 1, 1}, {1, 1, 1}});
}

// Copies the chain into plain pointers so that a whole path, order included, can be compared in
// one EXPECT_EQ with addresses taken from CellAt.
std::vector<const Cell*> ChainOf(const CellGameScene& scene) {
  std::vector<const Cell*> chain;
  for (const Cell* cell : scene.Chain()) chain.push_back(cell);
  return chain;
}

// A missing or inactive glow counts as not highlighted, whatever its colour. The channels are
// compared within 0.001 because they are floats; alpha is left out of the comparison.
bool Highlighted(const Cell& cell, Color color) {
  const Image* glow = cell.spriteColor.Get();
  if (!glow || !glow->GetObject().ActiveSelf()) return false;
  const Color c = glow->GetColor();
  return std::abs(c.r - color.r) < 1e-3f && std::abs(c.g - color.g) < 1e-3f && std::abs(c.b - color.b) < 1e-3f;
}

// Reads the name of the animation on track 0. If the boss, its figure, the state or the entry is
// missing the result is an empty string, so a comparison with "die" fails instead of crashing.
std::string BossAnimation(World& world) {
  const CellGameEmeny* boss = world.FindComponent<CellGameEmeny>(true);
  SkeletonAnimation* figure = boss ? boss->Skeleton() : nullptr;
  const TrackEntry* entry = figure && figure->State() ? figure->State()->GetCurrent(0).get() : nullptr;
  return entry ? entry->Name() : std::string();
}

// A missing hand reads as fully transparent, so the checks for an alpha above 0.99 fail on it too.
float HandAlpha(World& world) {
  Object* hand = world.FindObject("hand-tutorial", true);
  const SkeletonAnimation* figure = hand ? hand->GetComponent<SkeletonAnimation>() : nullptr;
  return figure ? figure->GetColor().a : 0.0f;
}

using LinkChain = LinkSceneTest;
using LinkFight = LinkSceneTest;
using LinkButtons = LinkSceneTest;

// Five records and a counter of 7: 7 % 5 = 2, and record 2 was built with a hero power of 3. The
// counter itself stays 7; the modulo picks the record and does not lower the level.
TEST_F(LinkChain, PlaysTheRecordAtTheCounterModuloTheRecords) {
  std::vector<CellGameData> records;
  for (int i = 0; i < 5; ++i) records.push_back(Board(i + 1, 10, {{2, 1}}));
  Open(records, 7);
  EXPECT_EQ(scene().CurrentLevel(), 7);
  EXPECT_EQ(scene().Config().heroPower, 3);
}

// No cell here is a 2, so the press opens no chain and the move has nothing to extend. The second
// of stepping after the lift shows that releasing an empty chain starts no fight and leaves touch
// and buttons free.
TEST_F(LinkChain, BeginsOnlyOnAStartCell) {
  Open({Board(5, 12, {{1, 1, 1}, {1, 1, 1}})});
  PressOn(0, 0);
  MoveOnto(0, 1);
  EXPECT_TRUE(scene().Chain().empty());
  Lift();
  world->StepSeconds(1.0f);
  EXPECT_TRUE(scene().CanTouch());
  EXPECT_FALSE(scene().ButtonsLocked());
}

// Both side neighbours of the start are 0, so the chain cannot grow past one cell however the
// finger moves.
TEST_F(LinkChain, ALoneStartCellCancelsOnRelease) {
  Open({Board(5, 12, {{2, 0, 1}, {0, 1, 1}})});
  PressOn(0, 0);
  EXPECT_TRUE(Highlighted(CellAt(0, 0), Cell::kSelectColor));
  MoveOnto(0, 1);
  MoveOnto(1, 0);
  EXPECT_EQ(scene().Chain().size(), 1u);
  // The display starts counting about half a second after the press. Waiting 0.8 s makes sure it
  // is above 0, so the count back to 0 checked below has something to undo.
  world->StepSeconds(0.8f);
  EXPECT_GT(scene().ShownPower(), 0.0f);
  // Chain, touch and the start colour are restored at once on release, but the number needs frames
  // to run down, which is why it is checked a second later.
  Lift();
  EXPECT_TRUE(scene().Chain().empty());
  EXPECT_TRUE(scene().CanTouch());
  EXPECT_TRUE(Highlighted(CellAt(0, 0), Cell::kStartColor));
  world->StepSeconds(1.0f);
  EXPECT_EQ(scene().ShownPower(), 0.0f) << "the number counts back to 0";
}

// Here the lift comes before the delayed count has begun. The 1.5 s outlasts that delay, so a
// count still pending after the release would show up as a number above 0.
TEST_F(LinkChain, ALiftSoonAfterThePressStillCountsBackToZero) {
  Open({OpenBoard()});
  PressOn(0, 0);
  Lift();
  world->StepSeconds(1.5f);
  EXPECT_EQ(scene().PowerTarget(), 0.0f);
  EXPECT_EQ(scene().ShownPower(), 0.0f);
}

// The same cell (1,1) is refused from (0,0) and accepted from (0,1), which proves that the step
// decides and not the cell. ChainOf then checks the order as well as the length.
TEST_F(LinkChain, DiagonalsNeverLink) {
  Open({OpenBoard()});
  PressOn(0, 0);
  MoveOnto(1, 1);
  EXPECT_EQ(scene().Chain().size(), 1u);
  MoveOnto(0, 1);
  MoveOnto(1, 1);
  EXPECT_EQ(ChainOf(scene()), (std::vector<const Cell*>{&CellAt(0, 0), &CellAt(0, 1), &CellAt(1, 1)}));
}

TEST_F(LinkChain, StepsBackOnlyOntoTheSecondToLastCell) {
  // The chain grows to four cells, worth 4 x 5 = 20. Going back to (0,2) removes (1,2) and leaves
  // 3 x 5 = 15.
  Open({OpenBoard()});
  Draw({{0, 0}, {0, 1}, {0, 2}, {1, 2}});
  ASSERT_EQ(scene().Chain().size(), 4u);
  MoveOnto(0, 1);  // two cells back: nothing
  EXPECT_EQ(scene().Chain().size(), 4u);
  MoveOnto(0, 0);
  EXPECT_EQ(scene().Chain().size(), 4u);
  MoveOnto(0, 2);  // the second-to-last: the last goes
  EXPECT_EQ(scene().Chain().size(), 3u);
  EXPECT_EQ(scene().PowerTarget(), 15.0f) << "a step back sets the target at once";
  EXPECT_TRUE(Highlighted(CellAt(0, 2), Cell::kSelectColor));
  // A cell that leaves the chain loses its glow, while the new last cell keeps the select colour.
  EXPECT_FALSE(CellAt(1, 2).spriteColor->GetObject().ActiveSelf());
  // With three cells left, (0,1) is the second-to-last and drops (0,2); then (0,0) drops (0,1).
  // Nothing stands before the start cell, so it cannot be dropped this way.
  MoveOnto(0, 1);
  MoveOnto(0, 0);
  EXPECT_EQ(scene().Chain().size(), 1u) << "the first cell stays";
}

TEST_F(LinkChain, SoldiersWearTheirPowersTier) {
  // The values sit on both sides of the tier edges: 3 is tier 0 and 4 is tier 1, and below 8 and 9
  // part tiers 1 and 2, 18 and 19 tiers 3 and 4. Negative powers fall into tier 0.
  const std::pair<int, const char*> cases[] = {{3, "0"}, {4, "1"}, {100, "4"}};
  for (const auto& [power, skin] : cases) {
    Open({Board(power, 1, {{2, 1}})});
    const HeroCell* soldier = CellAt(0, 1).GetObject().GetComponentInChildren<HeroCell>(true);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->SkinName(), skin) << power;
    EXPECT_EQ(soldier->powerText->GetText(), std::to_string(power));
    Restart();
  }
  for (const auto& [power, skin] : {std::pair{0, "0"}, {8, "1"}, {9, "2"}, {18, "3"}, {19, "4"}, {-7, "0"}})
    EXPECT_EQ(HeroCell::SkinTier(power), skin) << power;
}

// With a single column the cell must sit at no horizontal offset from its parent. The check covers
// x alone.
TEST_F(LinkChain, AOneByOneBoardIsCentred) {
  Open({Board(5, 1, {{2}})});
  const Object* board = world->Find("Parent Cell Game");
  ASSERT_NE(board, nullptr);
  EXPECT_FLOAT_EQ(CentreOf(0, 0).x, board->Transform().WorldPosition().x);
}

TEST_F(LinkChain, TheDisplayCountsAUnitAFrameAndShakesOnEachChange) {
  // Two cells of 30 give a target of 60, large enough that the display is still counting half a
  // second after the draw.
  Open({OpenBoard(30, 200)});
  Draw({{0, 0}, {0, 1}});
  world->StepSeconds(0.5f);
  EXPECT_TRUE(scene().Shaking());
  EXPECT_EQ(scene().PowerTarget(), 60.0f);
  // The value is read in mid-count, so one more frame must add exactly 1. Whole numbers this small
  // are exact in a float, which makes plain equality valid.
  const float before = scene().ShownPower();
  world->Step();
  EXPECT_EQ(scene().ShownPower(), before + 1.0f);
  // 1.2 s gives the count enough frames for the units that are left. Once the number rests on its
  // target the shaking has to end too.
  world->StepSeconds(1.2f);
  EXPECT_EQ(scene().ShownPower(), 60.0f);
  EXPECT_FALSE(scene().Shaking());
}

// ---- The fight --------------------------------------------------------------------------------------------

TEST_F(LinkFight, AReleaseRightAfterTheLastAppendCatchesUpBeforeTheDrain) {
  // The boss of 25 lies between the two possible totals: 2 x 10 = 20 would lose and 3 x 10 = 30
  // wins. A win at the end therefore proves that the late third cell was counted.
  Open({OpenBoard(10, 25)});
  Draw({{0, 0}, {0, 1}}, 1.0f);
  // The full second lets the display settle on 20 before the third cell is added. The lift follows
  // 0.1 s later, while the number still stands at that older target.
  world->StepSeconds(1.0f);
  MoveOnto(0, 2);
  world->StepSeconds(0.1f);
  Lift();
  // Releasing a chain of two or more cells starts the fight, and touch is refused from that
  // moment.
  EXPECT_FALSE(scene().CanTouch());
  EXPECT_EQ(scene().ShownPower(), 20.0f) << "the target as it stood before the last append";
  world->StepSeconds(3.0f);
  EXPECT_EQ(scene().ShownPower(), 30.0f) << "caught up before the drain";
  ASSERT_TRUE(RunToVerdict());
  EXPECT_TRUE(scene().Won());
}

TEST_F(LinkFight, ThirtyAgainstTwentyWinsWithTenLeftAndPassesTheLevel) {
  // Two records and level 2: 2 % 2 = 0 picks the hero power of 10. After the win the level is 3,
  // and 3 % 2 = 1 picks the record with 7, so the power read at the end identifies the scene as
  // the next one.
  Open({OpenBoard(10, 20), OpenBoard(7, 20)}, 2);
  Draw({{0, 0}, {0, 1}, {0, 2}});
  world->StepSeconds(1.0f);
  Lift();
  // The first part covers the wait before the drain and the second the drain itself. Both numbers
  // fall by the boss's 20: 30 - 20 = 10 is left and the boss stands at 0.
  world->StepSeconds(3.5f + 2.05f);
  EXPECT_EQ(scene().ShownPower(), 10.0f);
  EXPECT_EQ(scene().ShownBossPower(), 0.0f);
  ASSERT_TRUE(RunToVerdict());
  EXPECT_TRUE(scene().Won());
  world->StepSeconds(2.1f);
  ASSERT_TRUE(Shown("screen-win"));
  EXPECT_EQ(MainModel::linkGameLevel, 3) << "the win screen passes the level";
  // The button can appear later than the screen it belongs to, so frames are stepped until it
  // shows, at most 600 to keep the test from hanging.
  for (int frames = 600; frames > 0 && !Shown("btn-next"); --frames) world->Step();
  TapOn("btn-next");
  world->StepSeconds(2.5f);
  EXPECT_EQ(linkScenesBuilt, 2);
  EXPECT_EQ(scene().Config().heroPower, 7) << "the next record";
}

TEST_F(LinkFight, ATieLosesWhileTheBossPlaysItsDeath) {
  // Two cells of 5 against 10 drain both sides to 0 together. A win needs something left over, so
  // this is a loss even though the boss, at 0, plays "die". The level is not passed.
  Open({OpenBoard(5, 10)});
  Draw({{0, 0}, {0, 1}});
  world->StepSeconds(1.0f);
  Lift();
  ASSERT_TRUE(RunToVerdict());
  EXPECT_FALSE(scene().Won());
  EXPECT_EQ(BossAnimation(world->world()), "die");
  EXPECT_EQ(scene().ShownPower(), 0.0f);
  world->StepSeconds(2.1f);
  EXPECT_TRUE(Shown("screen-lose"));
  EXPECT_FALSE(Shown("screen-win"));
  EXPECT_EQ(MainModel::linkGameLevel, 1);
}

TEST_F(LinkFight, OneMoreThanTheBossWinsWhateverTheRounding) {
  // A tenth of 23 is no exact float: ten steps of it must still leave exactly 1.
  std::vector<std::vector<int>> rows(6, std::vector<int>(4, 1));
  rows[0][0] = 2;
  // 6 x 4 cells of 1 make 24 against 23.
  Open({Board(1, 23, rows)});
  PressOn(0, 0);
  for (int r = 0; r < 6; ++r) {
    for (int i = 0; i < 4; ++i) {
      // Even rows run left to right and odd rows right to left, so each step goes to a side
      // neighbour: (0,3) is followed by (1,3). Plain row order would jump from (0,3) to (1,0),
      // which does not link. The condition below skips (0,0), already taken by the press.
      const int c = r % 2 == 0 ? i : 3 - i;
      if (r > 0 || c > 0) MoveOnto(r, c);
    }
  }
  ASSERT_EQ(scene().Chain().size(), 24u);
  world->StepSeconds(1.0f);
  Lift();
  ASSERT_TRUE(RunToVerdict());
  EXPECT_TRUE(scene().Won());
  // Compared exactly on purpose: a remainder of 0.9999 would still win but would break this check.
  EXPECT_EQ(scene().ShownPower(), 1.0f);
}

TEST_F(LinkFight, TheDisplayCountsTheCheckedReachBeforeTheDrainEvenOnAQuickRelease) {
  // Two cells drawn in two frames and let go at once: the display starts from 0 half a second
  // later. A worth within the reach the level check allows is shown in full when the drain
  // begins, and beats a boss one short of it; a few units beyond the reach it is not.
  const int reach = link_rules::kDisplayReach;
  // The first worth is twice reach / 2, no more than the reach; the second is 5 or 6 above it,
  // depending on whether the reach is odd. The boss is one short of the worth, so a display
  // lagging by a single unit ties, and a tie loses.
  const std::pair<int, bool> cases[] = {{reach / 2, true}, {reach / 2 + 3, false}};
  for (const auto& [heroPower, wins] : cases) {
    Open({Board(heroPower, 2 * heroPower - 1, {{2, 1}})});
    PressOn(0, 0);
    MoveOnto(0, 1);
    Lift();
    ASSERT_TRUE(RunToVerdict());
    EXPECT_EQ(scene().Won(), wins) << "soldiers of " << heroPower;
    Restart();
  }
}

TEST_F(LinkFight, PowersAtTheLimitsOfTheirNumbersStayDefined) {
  // Content the check refuses, played anyway: the numbers wrap as power does, nothing overflows.
  Open({Board(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), {{2, 1, 1}})});
  // In 32-bit wrapping arithmetic two such soldiers come to -2 and three to 2147483645. Which side
  // wins is not asserted, just that the fight reaches a verdict with such numbers.
  Draw({{0, 0}, {0, 1}, {0, 2}}, 0.1f);
  Lift();
  EXPECT_TRUE(RunToVerdict(20.0f));
}

// ---- Buttons, skip and the tutorial -----------------------------------------------------------------------

TEST_F(LinkButtons, HomeFadesOutShowsTheInterstitialAndLocksTheOthers) {
  InstallAds();
  Open({OpenBoard()}, 3);
  // The tap on replay falls into the fade that home began. It must have no effect: one scene built
  // and one interstitial, the home one, in the list.
  TapOn("link-home");
  EXPECT_TRUE(scene().ButtonsLocked());
  TapOn("link-replay");
  world->StepSeconds(1.2f);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_EQ(linkScenesBuilt, 1);
  EXPECT_EQ(ads->interstitialsShown, std::vector<std::string>{std::string(GameConstant::ADS_BACK_HOME_MODE_LINK)});
}

TEST_F(LinkButtons, TheBackKeyGoesHomeAsTheHomeButtonDoes) {
  InstallAds();
  Open({OpenBoard()}, 3);
  // Raised straight on the application events, with no button involved. The same placement and the
  // same target scene show that both ways share one outcome.
  AppEvents::Global().onBack();
  world->StepSeconds(1.2f);
  EXPECT_EQ(ActiveScene(), "Home");
  EXPECT_EQ(ads->interstitialsShown, std::vector<std::string>{std::string(GameConstant::ADS_BACK_HOME_MODE_LINK)});
}

TEST_F(LinkButtons, ReplayReloadsTheScene) {
  InstallAds();
  Open({OpenBoard()}, 3);
  // Two scenes built means the first load and one reload; the placement differs from the one used
  // for going home.
  TapOn("link-replay");
  world->StepSeconds(1.2f);
  EXPECT_EQ(linkScenesBuilt, 2);
  EXPECT_EQ(ads->interstitialsShown, std::vector<std::string>{std::string(GameConstant::ADS_REPLAY_LEVEL_MODE_LINK)});
}

TEST_F(LinkButtons, TheFightLocksHomeReplayAndSkip) {
  InstallAds();
  Open({OpenBoard()});
  Draw({{0, 0}, {0, 1}});
  // The lift with two cells begins the fight, so the taps below land on locked buttons. Waiting
  // 1.5 s, longer than the 1.2 s in which a working button changes the scene, would reveal a load
  // that merely came late.
  Lift();
  for (const char* button : {"link-home", "link-replay", "link-skip"}) TapOn(button);
  world->StepSeconds(1.5f);
  EXPECT_EQ(ActiveScene(), GameConstant::SCENE_LINK_GAME);
  EXPECT_EQ(linkScenesBuilt, 1);
  EXPECT_TRUE(ads->interstitialsShown.empty());
  EXPECT_TRUE(ads->rewardedShown.empty());
}

TEST_F(LinkButtons, AGrantedSkipPassesTheLevelAndReloadsOnce) {
  InstallAds();
  // 4 % 2 = 0 plays the record with 2. The granted skip moves the level to 5, and 5 % 2 = 1 brings
  // the record with 9.
  Open({OpenBoard(2, 5), OpenBoard(9, 5)}, 4);
  TapOn("link-skip");
  // The video must be running before it can be finished, so the test stops here if none was asked
  // for. Nothing is passed until FinishVideo(true) reports the reward.
  ASSERT_EQ(ads->rewardedShown, std::vector<std::string>{std::string(GameConstant::ADS_SKIP_MODE_LINK)});
  ads->FinishVideo(true);
  world->StepSeconds(1.5f);
  EXPECT_EQ(MainModel::linkGameLevel, 5);
  EXPECT_EQ(linkScenesBuilt, 2);
  EXPECT_EQ(scene().Config().heroPower, 9);
}

TEST_F(LinkButtons, ASkipFromTheLoseScreenReloadsOnce) {
  InstallAds();
  // Two cells of 5 against 100 are a certain loss, the quickest way to the lose screen.
  Open({OpenBoard(5, 100)});
  Draw({{0, 0}, {0, 1}});
  Lift();
  ASSERT_TRUE(RunToVerdict());
  world->StepSeconds(2.1f);
  ASSERT_TRUE(Shown("screen-lose"));
  // The controller is called directly, without a button or a video. A count of 2 afterwards means
  // one reload, although the lose screen is open at the time.
  LinkGameController::SkipLevel();
  world->StepSeconds(2.5f);
  EXPECT_EQ(linkScenesBuilt, 2);
  EXPECT_EQ(MainModel::linkGameLevel, 2);
}

TEST_F(LinkButtons, TheTutorialHandShowsOnLevelZeroUntilTheFirstPress) {
  Open({OpenBoard()}, 0);
  EXPECT_TRUE(scene().Tutorial());
  world->StepSeconds(0.1f);
  EXPECT_TRUE(Shown("hand-tutorial"));
  // Now 0.3 s into the first stroke. Adding 3.6 s, two loops of 1.8 s, reaches the same phase of
  // the third, so the two alpha readings are comparable.
  world->StepSeconds(0.2f);
  EXPECT_GT(HandAlpha(world->world()), 0.99f) << "the first stroke";
  // Later strokes show as plainly as the first: the hand loops every 1.8 s.
  world->StepSeconds(3.6f);
  EXPECT_TRUE(Shown("hand-tutorial"));
  EXPECT_GT(HandAlpha(world->world()), 0.99f) << "the third stroke";
  world->Tap({0.0f, -930.0f});
  EXPECT_FALSE(scene().Tutorial());
  // Longer than one loop of the hand, so a loop left running would have brought it back by now.
  // The same 3 s is given to level 1, where the hand must not appear at all.
  world->StepSeconds(3.0f);
  EXPECT_FALSE(Shown("hand-tutorial"));
  Restart();
  Open({OpenBoard()}, 1);
  world->StepSeconds(3.0f);
  EXPECT_FALSE(scene().Tutorial());
  EXPECT_FALSE(Shown("hand-tutorial"));
}

}  // namespace
}  // namespace kf::test
