// The scene "Merge" played headless with the finger: buying, merging and swapping, the fight and
// its end screens, and what is saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/level_config.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "modes/merge/board_ui.h"
#include "modes/merge/data/merge_content.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_end_screens.h"
#include "modes/merge/merge_enemy.h"
#include "modes/merge/merge_game_play.h"
#include "modes/merge/merge_scene.h"
#include "modes/merge/merge_simulator.h"
#include "services/ad_types.h"
#include "services/ads_manager.h"
#include "support/test_world.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;

/// A level of the given enemy and player cells (the rest empty).
BoardConfig Board(std::vector<BlockConfig> enemies, std::vector<BlockConfig> players) {
  // Resizing pads a short list with default, empty cells up to a full half, so a test names just
  // the cells it cares about. A cell's place in the list is its index on the board.
  enemies.resize(kHalfCells);
  players.resize(kHalfCells);
  // The player's groups come first in the aggregate, the opposite of this function's parameter
  // order.
  return {GroupsOf(players), GroupsOf(enemies)};
}

const BlockConfig kSword1{"sword-man", 1};
const BlockConfig kSword2{"sword-man", 2};
const BlockConfig kArcher2{"archer", 2};

// Opens the merge scene on levels a test writes itself. SetLevels puts them into MainModel as
// JSON, Open builds a world whose scene reads them, and MergePlayer acts in it. Progress lives in
// MainModel's statics and the store, not in the world, so a test can call Open again to see what
// carried over.
class MergeSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The statics are cleared first, then the new store is attached, and only then is the game
    // loaded, so that LoadGame reads this test's empty store. The fixed seed keeps the random
    // draws the same in every run.
    MainModel::ResetForTests();
    GameController::ResetForTests();
    MergeController::ResetForTests();
    MainModel::SetStore(store);
    MainModel::LoadGame();
    Rng().Seed(3);
  }
  void TearDown() override {
    // The player works on the world it was given, so it has to go first.
    player.reset();
    world.reset();
  }

  void SetLevels(std::vector<BoardConfig> levels) {
    MainModel::mergeConfig.clear();
    // Levels go through ToJson so that the scene parses them as it parses files. The order of the
    // list is the level order.
    for (const BoardConfig& level : levels) MainModel::mergeConfig.push_back(ToJson(level));
  }

  void Open(bool editor = false) {
    // The old player refers to the old world, which the next line destroys.
    player.reset();
    world = std::make_unique<test::TestWorld>();
    world->platform().services.isEditor = editor;
    World& w = world->world();
    w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    w.Scenes().Register(std::string(gc::SCENE_MERGE), BuildMergeScene);
    w.Scenes().Register(std::string(gc::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
    w.Scenes().Load(std::string(gc::SCENE_MERGE));
    player = std::make_unique<MergePlayer>(w);
    // A troop puts on its skin some frames after it is created. Stepping past that delay, with a
    // few frames to spare, means tests find the troops fully dressed.
    player->Step(MergeEnemy::kSkinDelayFrames + 3);
  }

  // Counts cells within the player's half, starting at 0. The result is null for an empty cell.
  MergeEnemy* PlayerTroop(int index) const {
    return player->Scene()->Board()->PlayerBlocks()[size_t(index)]->Enemy();
  }
  Object* Find(std::string_view name) { return world->Find(name); }
  /// "btn-fight" or "btn-troop-archer/ads-reward".
  bool Shown(std::string_view path) {
    // Without a slash the substr below takes the whole name. With one, the child is looked up
    // under the named object, which matters because both troop buttons have a child called
    // "ads-reward".
    const size_t slash = path.find('/');
    const Object* object = Find(path.substr(0, slash));
    if (object && slash != std::string_view::npos) object = object->Find(path.substr(slash + 1));
    return object && object->ActiveInHierarchy();
  }
  // A missing child or text reads as an empty string, so a comparison fails without a crash.
  std::string TextOf(const Object& button, std::string_view child) {
    const Object* object = button.Find(child);
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
  }

  // Shared with MainModel and kept outside the world, so saved data outlives the worlds that Open
  // replaces.
  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  std::unique_ptr<test::TestWorld> world;
  // Declared after the world, so it is also destroyed before it.
  std::unique_ptr<MergePlayer> player;
};

TEST_F(MergeSceneTest, ANewPlayerBuysBothFirstTroopsFreeAndTheButtonsGoWhenTheHalfIsFull) {
  SetLevels({Board({kSword1}, {kSword1})});
  Open();
  for (const char* button : {"btn-troop-sword-man", "btn-troop-archer"}) {
    ASSERT_TRUE(Shown(button));
    EXPECT_EQ(TextOf(*Find(button), "price"), "Free");
  }
  EXPECT_TRUE(player->Buy(MergeEnemyType::SwordMan));
  // The sword man now costs gold the player does not have; the archer is still free.
  EXPECT_EQ(MainModel::troopSwordManMerge, ShippedTuning().troop.defaultTroop);
  EXPECT_EQ(player->Scene()->BuyType(MergeEnemyType::SwordMan), BoughtType::WatchAds);
  EXPECT_EQ(player->Scene()->BuyType(MergeEnemyType::Archer), BoughtType::Enough);
  EXPECT_TRUE(Shown("btn-troop-sword-man/ads-reward"));
  EXPECT_TRUE(player->Buy(MergeEnemyType::Archer));
  // Bought troops take the first empty cells at level 1. Cell 0 holds the level's own sword man,
  // so they land in 1 and 2.
  EXPECT_EQ(player->PlayerHalf()[1], "sword-man:1");
  EXPECT_EQ(player->PlayerHalf()[2], "archer:1");

  // Assigning the field tells nobody, so the controller is called afterwards to bring the scene up
  // to date before the remaining cells are bought full.
  MainModel::totalGold = 1000000;
  MergeController::UpdateGold();
  MergeController::Init();
  while (player->PlayerTroops() < kHalfCells) ASSERT_TRUE(player->Buy(MergeEnemyType::Archer));
  EXPECT_FALSE(Shown("btn-troop-sword-man"));
  EXPECT_FALSE(Shown("btn-troop-archer"));
}

TEST_F(MergeSceneTest, ShortOfGoldTheTroopComesWithTheVideoWithoutSpendingOrRaisingThePrice) {
  SetLevels({Board({kSword1}, {})});
  // 40 gold against a price of 51 leaves the video as the way to get the archer, so the button
  // reads "Free" and shows the ad mark in place of the gold icon.
  MainModel::totalGold = 40;
  MainModel::troopArcherMerge = 34;  // 51 gold
  Open();
  const Object& button = *Find("btn-troop-archer");
  EXPECT_EQ(TextOf(button, "price"), "Free");
  EXPECT_TRUE(Shown("btn-troop-archer/ads-reward"));
  EXPECT_FALSE(Shown("btn-troop-archer/icon-gold"));
  EXPECT_FALSE(player->Buy(MergeEnemyType::Archer));  // a video is asked for; none plays here
  // Delivers the reward by hand, with the data that goes with the request. Type 1 yields an archer
  // here, and because the purchase is marked WatchAds the 51 is not taken and the price base stays
  // at 34.
  AdsManager::Instance(&world->world())
      .PerformReward(std::string(gc::ADS_TROOP_HERO_MODE_MERGE),
                     std::map<std::string, int32_t>{{"type", 1}, {"bought", int32_t(BoughtType::WatchAds)}, {"gold", 51}});
  EXPECT_EQ(player->PlayerHalf()[0], "archer:1");
  EXPECT_EQ(MainModel::totalGold, 40);
  EXPECT_EQ(MainModel::troopArcherMerge, 34);
}

TEST_F(MergeSceneTest, DroppingATroopMergesEqualsAndSwapsTheRest) {
  // The last two columns are what cells 0 and 1 hold after cell 0 is dropped on cell 1. An empty
  // third column means the dragged troop left nothing behind, as in a merge or a move to a free
  // cell.
  const struct {
    const char* name;
    BlockConfig dragged;
    BlockConfig onto;
    std::string from;
    std::string to;
  } cases[] = {
      {"merge", kSword2, kSword2, "", "sword-man:3"},
      {"other kind", kSword2, kArcher2, "archer:2", "sword-man:2"},
      {"other level", kSword2, {"sword-man", 3}, "sword-man:3", "sword-man:2"},
      {"level five", {"archer", 5}, {"archer", 5}, "archer:5", "archer:5"},
      {"empty cell", kSword2, {}, "", "sword-man:2"},
  };
  for (const auto& c : cases) {
    // The fixture is set up and torn down by hand around each case, so no army or progress from
    // one case reaches the next.
    SetUp();
    SetLevels({Board({kSword1}, {c.dragged, c.onto})});
    Open();
    // Remembered before the drop to show that a swap moves the same two objects and builds no new
    // ones.
    const MergeEnemy* dragged = PlayerTroop(0);
    const MergeEnemy* onto = PlayerTroop(1);
    player->Drag(0, 1);
    player->Step();
    EXPECT_EQ(player->PlayerHalf()[0], c.from) << c.name;
    EXPECT_EQ(player->PlayerHalf()[1], c.to) << c.name;
    if (!c.from.empty()) {
      EXPECT_EQ(PlayerTroop(0), onto) << c.name;
      EXPECT_EQ(PlayerTroop(1), dragged) << c.name;
    }
    if (std::string(c.name) == "merge") {
      const MergeEnemy* merged = PlayerTroop(1);
      // The merged troop has its new stats right after the drop, but its new skin follows after
      // the delay, hence the extra frames before the look is checked.
      EXPECT_EQ(merged->Health(), StatsFor(ShippedTuning().Unit(MergeEnemyType::SwordMan), 3).health);
      player->Step(MergeEnemy::kSkinDelayFrames + 1);
      EXPECT_EQ(merged->GetFigure().WornSkin(), "3");
    }
    TearDown();
  }
}

TEST_F(MergeSceneTest, ATroopDroppedOnTheEnemyHalfOrOffTheBoardGoesBackToItsCell) {
  SetLevels({Board({kSword1}, {kSword2})});
  Open();
  const Object* cell = &PlayerTroop(0)->GetBlock()->GetObject();
  const Vec2 from = cell->Transform().WorldPosition();
  const Object* enemyCell = player->Scene()->Board()->Cells()[7].Get();
  // Three places that are no player cell: cell 7 of the enemy half and the strips above and below
  // the board.
  for (const Vec2 to : {enemyCell->Transform().WorldPosition(), Find("merge-top")->Transform().WorldPosition(),
                        Find("merge-bottom")->Transform().WorldPosition()}) {
    // Raw input is queued here because Drag takes player cell indices and cannot aim elsewhere.
    // Press, six moves and release get a frame each, so the troop is really carried to the target
    // before it is let go.
    InputRouter& input = world->world().Input();
    input.Queue(InputRouter::RawKind::Press, from);
    player->Step();
    for (int i = 1; i <= 6; ++i) {
      input.Queue(InputRouter::RawKind::Move, Vec2::Lerp(from, to, float(i) / 6.0f));
      player->Step();
    }
    input.Queue(InputRouter::RawKind::Release, to);
    player->Step();
    const MergeEnemy* troop = PlayerTroop(0);
    ASSERT_NE(troop, nullptr);
    // Parent, drag flag and position are all checked: a troop could return to its cell in the
    // hierarchy and still be drawn where it was dropped. The distance must be exactly 0.
    EXPECT_EQ(troop->GetObject().Parent(), cell);
    EXPECT_FALSE(troop->IsDragging());
    EXPECT_EQ(Vec2::Distance(troop->GetObject().Transform().WorldPosition(), from), 0.0f);
  }
}

TEST_F(MergeSceneTest, ALevelFiveTroopHasLevelFourStatsAndItsOwnLook) {
  SetLevels({Board({kSword1}, {{"archer", 5}})});
  Open();
  const MergeEnemy* troop = PlayerTroop(0);
  const MergeTuning tuning = ShippedTuning();
  const MergeUnit& archer = tuning.Unit(MergeEnemyType::Archer);
  // Entry 4 is the last row of stats, shared by levels 4 and 5. The skin is what tells the two
  // apart.
  EXPECT_EQ(troop->MaxHealth(), archer.stats[4].health);
  EXPECT_EQ(troop->Damage(), archer.stats[4].damage);
  EXPECT_EQ(troop->GetFigure().WornSkin(), "5");
}

TEST_F(MergeSceneTest, AnEmptyEnemyHalfIsWonAndTheWinScreenOpensThreeSecondsLater) {
  SetLevels({Board({}, {kSword1})});
  Open();
  player->TapObject(*Find("btn-fight"));
  player->StepSeconds(0.8f);
  EXPECT_TRUE(MergeGamePlay::isFinish);
  // rfind from position 0 tests for a prefix, so any animation whose name begins with "win" is
  // accepted.
  EXPECT_EQ(PlayerTroop(0)->GetFigure().Current().rfind("win", 0), 0u);
  EXPECT_FALSE(Shown("MergeWinUI"));
  // 0.8 + 2.5 = 3.3 s since the tap, just past the three seconds the screen waits.
  player->StepSeconds(2.5f);
  EXPECT_TRUE(Shown("MergeWinUI"));
  EXPECT_FALSE(Shown("MergeLoseUI"));
}

TEST_F(MergeSceneTest, StandOffReach) {
  SetLevels({Board({kSword1}, {kSword1, {"archer", 1}})});
  Open();
  MergeEnemy* sword = PlayerTroop(0);
  MergeEnemy* archer = PlayerTroop(1);
  // Both signs are tried because the reach counts the same above and below. A height gap of 0.06
  // is too much for the sword man and 0.03 is not. The archer goes by its range instead, and a
  // distance equal to the range is still inside.
  for (const float y : {0.06f, -0.06f}) {
    EXPECT_FALSE(sword->IsTargetInRange({0.0f, y})) << y;
    EXPECT_TRUE(sword->IsTargetInRange({0.0f, y * 0.5f})) << y;
    archer->SetRangeAttack(0.06f);
    EXPECT_TRUE(archer->IsTargetInRange({0.0f, y})) << y;
  }
}

TEST_F(MergeSceneTest, SwordMenStrikeLevelWithTheirTargetAndArchersShootArrowsThatLand) {
  SetLevels({Board({{"sword-man", 2}, {}, {}, {}, {"archer", 1}}, {{}, {}, {"sword-man", 2}, {}, {}, {}, {"archer", 1}})});
  Open();
  player->TapObject(*Find("btn-fight"));
  int strikes = 0;
  int arrowsSeen = 0;
  // The state of each troop in the previous frame, needed to catch the one frame in which a walk
  // turns into an attack. A troop seen for the first time counts as idle.
  std::map<const MergeEnemy*, MergeEnemy::State> before;
  // Ends with the fight, or after 1800 frames if it does not finish; the check after the loop
  // tells the two apart.
  for (int frame = 0; frame < 60 * 30 && !MergeGamePlay::isFinish; ++frame) {
    // Fetched anew each frame, because troops can fall and go while the fight runs.
    std::vector<MergeEnemy*> troops = player->Scene()->Board()->Troops();
    for (MergeEnemy* troop : troops) {
      const MergeEnemy* target = troop->Target();
      const MergeEnemy::State was = before.count(troop) ? before[troop] : MergeEnemy::State::Idle;
      before[troop] = troop->GetState();
      // A sword man reaching its stand-off point: the walk ends in the attack.
      const bool reached = was == MergeEnemy::State::Moving && troop->GetState() == MergeEnemy::State::Attack;
      if (troop->enemyType != MergeEnemyType::SwordMan || !reached || !target) continue;
      const Vec2 gap = target->Position() - troop->Position();
      // At the moment of arrival the sword man must be almost level with its target, and to the
      // side no further than 0.6 plus its range. The 0.03 leaves room for the distance walked
      // within one frame.
      EXPECT_LE(std::abs(gap.y), kSwordManReachY + 0.03f);
      EXPECT_LE(std::abs(gap.x), 0.6f + troop->RangeAttack() + 0.03f);
      ++strikes;
    }
    for (MergeEnemy* troop : troops)
      for (const auto& child : troop->GetObject().Children())
        if (child->Name().rfind("arrow", 0) == 0 && child->ActiveSelf()) ++arrowsSeen;
    player->Step();
  }
  EXPECT_TRUE(MergeGamePlay::isFinish);
  EXPECT_GT(strikes, 0);
  EXPECT_GT(arrowsSeen, 0);
  // Arrows still in the air get a second to land; after that no troop may have an active one among
  // its children.
  player->StepSeconds(1.0f);
  for (MergeEnemy* troop : player->Scene()->Board()->Troops())
    for (const auto& child : troop->GetObject().Children()) EXPECT_FALSE(child->Name().rfind("arrow", 0) == 0 && child->ActiveSelf());
}

TEST_F(MergeSceneTest, ATroopWhoseTargetIsGoneWalksToTheNextOne) {
  SetLevels({Board({kSword1, {}, {}, {}, kSword1}, {kSword1})});
  Open();
  BoardUI& board = *player->Scene()->Board();
  const std::vector<MergeEnemy*> troops = board.Troops();
  ASSERT_EQ(troops.size(), 3u);
  // Enemy troops come first in the list, so the player's sword man is the third.
  MergeEnemy* first = troops[0];
  MergeEnemy* second = troops[1];
  MergeEnemy* sword = troops[2];
  // The troops are readied without the fight button, so that the test can choose the sword man's
  // target itself.
  for (MergeEnemy* troop : troops) troop->PrepareForFight();
  sword->SetTarget(first);
  player->StepSeconds(0.6f);  // on its way
  ASSERT_EQ(sword->Target(), first);
  first->GetObject().Destroy();
  // Two frames are enough for the loss to be noticed and the remaining enemy chosen. The walk to
  // it begins after a short wait of its own, which is why the state is checked 0.6 s later.
  player->Step(2);
  EXPECT_EQ(sword->Target(), second);
  player->StepSeconds(0.6f);  // the walk's first wait
  EXPECT_EQ(sword->GetState(), MergeEnemy::State::Moving);
}

TEST_F(MergeSceneTest, TheArmyIsSavedAtTheFightAndReplacesTheLevelsOwnFromThenOn) {
  SetLevels({Board({kSword1}, {kSword2, kSword2}), Board({kSword1}, {kArcher2})});
  Open();
  // Two sword men of level 2 merge into one of level 3 in cell 1 and leave cell 0 empty. This
  // differs from both levels' own armies, so it can be recognised in the save and in the next
  // scene.
  ASSERT_TRUE(player->Drag(0, 1));
  ASSERT_EQ(player->Fight(), MergeOutcome::Win);
  ASSERT_TRUE(MainModel::troopPlayerMerge);
  const std::optional<PlayerConfig> saved = ReadPlayerConfig(*MainModel::troopPlayerMerge);
  ASSERT_TRUE(saved);
  // Empty cells are saved too, so each troop keeps its place.
  EXPECT_EQ(saved->blocks.size(), size_t(kHalfCells));
  EXPECT_EQ(saved->blocks[1], (BlockConfig{"sword-man", 3}));
  ASSERT_TRUE(player->LeaveEndScreen());
  player->Step(MergeEnemy::kSkinDelayFrames + 3);
  EXPECT_EQ(MainModel::levelMergePlaying, 1);
  // The second level has an archer of its own in cell 0. Finding the cell empty shows that the
  // saved army replaces that half and is not laid over it.
  EXPECT_EQ(player->PlayerHalf()[0], "");
  EXPECT_EQ(player->PlayerHalf()[1], "sword-man:3");
}

TEST_F(MergeSceneTest, LeavingMidFightSavesTheArmyWithoutTheFallen) {
  SetLevels({Board({{"sword-man", 4}, {"sword-man", 4}}, {kSword1, {"archer", 0}, kSword1})});
  Open();
  player->TapObject(*Find("btn-fight"));
  // Runs until the first player troop falls, with a limit of 3600 frames. The assertion after it
  // makes sure that the limit was not what ended the loop.
  for (int frames = 0; player->PlayerTroops() == 3 && frames < 60 * 60; ++frames) player->Step();
  ASSERT_LT(player->PlayerTroops(), 3);
  // Taken before the tap on home, as this is the number of troops the save has to contain.
  const int standing = player->PlayerTroops();
  player->TapObject(*Find("btn-home"));
  const std::optional<PlayerConfig> saved = ReadPlayerConfig(*MainModel::troopPlayerMerge);
  ASSERT_TRUE(saved);
  int troops = 0;
  for (const BlockConfig& block : saved->blocks) troops += block.Empty() ? 0 : 1;
  EXPECT_EQ(troops, standing);
  player->StepSeconds(1.0f);
  EXPECT_EQ(world->world().Scenes().ActiveName(), "Home");
}

TEST_F(MergeSceneTest, TheBackKeyLeavesForHomeAsTheHomeButtonDoes) {
  SetLevels({Board({{"sword-man", 1}}, {kSword1})});
  Open();
  AppEvents::Global().onBack();
  // Checked before any further frame is stepped, so the army must be saved in the key handler
  // itself and not at the end of the fade.
  ASSERT_TRUE(MainModel::troopPlayerMerge) << "the army is saved on the way home";
  player->StepSeconds(1.0f);
  EXPECT_EQ(world->world().Scenes().ActiveName(), "Home");
}

TEST_F(MergeSceneTest, NoButtonOfTheBoardOrItsEndScreensLiesUnderTheBanner) {
  SetLevels({Board({}, {kSword1})});
  Open();
  // The helper returns the offending buttons, and comparing with an empty list makes a failure
  // print them. The end screens are examined along with the board's buttons though neither is open
  // yet.
  for (const char* screen : {"hud", "MergeWinUI", "MergeLoseUI"})
    EXPECT_EQ(test::ButtonsInBottomStrip(*Find(screen), kBannerStripHeight), std::vector<std::string>{}) << screen;
}

TEST_F(MergeSceneTest, TheBackKeyOnAnEndScreenTakesItsWayOnOnceItShows) {
  SetLevels({Board({}, {kSword1}), Board({}, {kSword1})});
  Open();
  ASSERT_EQ(player->Fight(), MergeOutcome::Win);
  ASSERT_TRUE(Shown("MergeWinUI"));
  // Read while the screen is still there. The player began with no gold, so the total after
  // leaving must equal this amount.
  const int32_t paid = player->EndScreen()->Gold();
  // The tuning value is in milliseconds. The key is pressed once the next button is due, with 0.2
  // s to spare.
  player->StepSeconds(MainModel::tuning.timeWaitShowNextButton / 1000.0f + 0.2f);
  AppEvents::Global().onBack();
  player->StepSeconds(1.5f);
  EXPECT_EQ(world->world().Scenes().ActiveName(), gc::SCENE_MERGE);
  EXPECT_FALSE(Shown("MergeWinUI"));
  EXPECT_EQ(MainModel::levelMergePlaying, 1);
  EXPECT_EQ(MainModel::totalGold, paid);
}

TEST_F(MergeSceneTest, ALossPaysAQuarterOfTheRewardAndReplaysTheLevel) {
  // Two enemies of level 5 against a single archer of level 0 make the loss certain.
  SetLevels({Board({{"sword-man", 5}, {"archer", 5}}, {{"archer", 0}})});
  MainModel::totalGold = 10;
  Open();
  ASSERT_EQ(player->Fight(), MergeOutcome::Lose);
  EXPECT_EQ(player->EndScreen()->Gold(), ShippedTuning().reward.defaultReward / 4);
  ASSERT_TRUE(player->LeaveEndScreen());
  EXPECT_EQ(MainModel::totalGold, 10 + ShippedTuning().reward.defaultReward / 4);
  // Neither the level nor the remembered reward moves. A later win is therefore reckoned as if
  // this fight had not been paid.
  EXPECT_EQ(MainModel::levelMergePlaying, 0);
  EXPECT_EQ(MainModel::levelMerge, 0);
  EXPECT_EQ(MainModel::rewardMerge, 0);
}

TEST_F(MergeSceneTest, ATakenBonusIsTheWholePayoutAndTheNextWinIsReckonedFromTheReward) {
  SetLevels({Board({}, {kSword1}), Board({}, {kSword1})});
  // Opened with isEditor set, unlike the other tests. Here the tap on the bonus button leads to
  // the payout without a reward delivered by hand.
  Open(true);
  ASSERT_EQ(player->Fight(), MergeOutcome::Win);
  EXPECT_EQ(MainModel::levelMerge, 1);
  GameController::UpdateBonusGoldWatchAds(3);
  // The first win pays 100, and the factor of 3 makes it 300.
  EXPECT_EQ(player->EndScreen()->BonusGold(), 300);
  player->TapObject(*Find("btn-bonus-gold"));
  player->StepSeconds(6.0f);
  // 300 and not 400: the bonus replaces the plain reward. The remembered reward stays at 100, so
  // the following win grows from that and not from the tripled sum.
  EXPECT_EQ(MainModel::totalGold, 300);
  EXPECT_EQ(MainModel::levelMergePlaying, 1);
  EXPECT_EQ(MainModel::rewardMerge, 100);
  EXPECT_FALSE(Shown("MergeWinUI"));
}

TEST_F(MergeSceneTest, LevelElevenPlaysTheFirstFileAndBadContentGivesNotesNotACrash) {
  BoardConfig shortLevel = Board({kSword1}, {});
  // One row of five where a half has fifteen cells, which produces the note looked for below. The
  // level counter is 10, so 10 % 10 = 0 plays this record while the scene shows level 11.
  shortLevel.player = GroupsOf({kArcher2});
  std::vector<BoardConfig> levels(10, Board({}, {}));
  levels[0] = shortLevel;
  SetLevels(levels);
  MainModel::SetMergeLevelPlaying(10);
  test::LogCapture log;
  Open();
  EXPECT_EQ(player->Scene()->LevelShown(), 11);
  EXPECT_EQ(player->PlayerHalf()[0], "archer:2");
  EXPECT_TRUE(log.Contains("NOTE FOR DESIGNER"));

  // A saved army of the wrong size is kept as far as it goes.
  PlayerConfig saved;
  saved.blocks = {kSword2};
  MainModel::UpdateTroopPlayerMerge(ToJson(saved));
  // Both halves are now of the wrong type, a number and a string where arrays belong. The enemies
  // read as missing, and the player's half comes from the saved army, padded from one cell to a
  // full half.
  MainModel::mergeConfig[0] = nlohmann::json::parse(R"({"enemys": 3, "player": [{"rows": "x"}]})");
  // Emptied so that the messages checked next can only come from the second opening.
  log.Clear();
  Open();
  EXPECT_EQ(player->PlayerHalf()[0], "sword-man:2");
  EXPECT_EQ(player->PlayerHalf().size(), size_t(kHalfCells));
  EXPECT_TRUE(log.Contains("the saved army has 1 cells"));
  EXPECT_TRUE(log.Contains("is not an array"));
}

TEST_F(MergeSceneTest, TheSameBoardGivesTheSameFightEveryRun) {
  MergeSimulationOptions options;
  options.level = 8;
  options.actions = *ParseMergeActions("buy:sword,buy:archer,fight");
  const MergeSimulationReport first = SimulateMerge(options);
  const MergeSimulationReport second = SimulateMerge(options);
  // Two fights that both ran out of time would also be equal, so the first must have been decided
  // for the comparison to mean anything.
  EXPECT_NE(first.outcome, MergeOutcome::Undecided);
  EXPECT_EQ(first.outcome, second.outcome);
  EXPECT_EQ(first.survivors, second.survivors);
  EXPECT_EQ(first.gold, second.gold);
}

}  // namespace
}  // namespace kf::merge

namespace kf::merge {
namespace {

/// A plain player: buys whatever the gold allows, merges every equal pair, and fights.
void PlayPlainly(MergePlayer& player) {
  // Repeats until a pass neither buys nor merges. It comes to an end because each purchase costs
  // gold unless it is free, and each merge leaves one troop fewer.
  for (bool changed = true; changed;) {
    changed = false;
    for (const MergeEnemyType kind : {MergeEnemyType::SwordMan, MergeEnemyType::Archer})
      while (player.CanBuyWithGold(kind) && player.Buy(kind)) changed = true;
    // A snapshot of the half, out of date after the first merge. Both loops stop as soon as
    // changed is set, and the next pass takes a new one.
    const std::vector<std::string> half = player.PlayerHalf();
    for (size_t a = 0; a < half.size() && !changed; ++a) {
      for (size_t b = a + 1; b < half.size() && !changed; ++b) {
        // The text is kind:level, so its last character is the level digit. The size test keeps
        // back() away from an empty cell.
        const bool belowFive = half[a].size() > 2 && half[a].back() != '5';
        // Equal texts mean the same kind and level, so the drag merges: two of "sword-man:1"
        // become one "sword-man:2" in cell b.
        if (!half[a].empty() && half[a] == half[b] && belowFive) changed = player.Drag(int(a), int(b));
      }
    }
  }
}

TEST(MergeCampaign, APlainPlayerWinsTheFirstLevelsAndLeansOnTheArmyLater) {
  // No fixture here, so the statics are reset by hand, once for the whole campaign. Gold, prices
  // and the saved army must carry over from level to level.
  MainModel::ResetForTests();
  GameController::ResetForTests();
  MergeController::ResetForTests();
  MainModel::SetStore(std::make_shared<PreferenceStore>());
  MainModel::LoadGame();
  LevelConfig files;
  files.FillFrom(MainModel::GetAssets());
  MainModel::LoadMergeConfig(files.merges);
  ASSERT_EQ(MainModel::mergeConfig.size(), size_t(kMergeLevelCount));
  std::string table = "| level | outcome | army strength | enemy strength | gold after |\n|---|---|---|---|---|\n";
  std::vector<bool> won;
  for (int level = 1; level <= kMergeLevelCount; ++level) {
    // The level is set from the loop, so a lost level is not replayed and the campaign moves on
    // whatever the outcome. Each level gets a new world; the progress stays in MainModel.
    MainModel::SetMergeLevelPlaying(level - 1);
    test::TestWorld world;
    world.world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world.world().Scenes().Register(std::string(gc::SCENE_MERGE), BuildMergeScene);
    world.world().Scenes().Load(std::string(gc::SCENE_MERGE));
    MergePlayer player(world.world());
    player.Step(MergeEnemy::kSkinDelayFrames + 3);
    PlayPlainly(player);
    // Taken after the shopping and before the fight, when no troop has fallen yet. Blue is the
    // player's side.
    std::vector<BlockConfig> army;
    for (const MergeEnemy* troop : player.Scene()->Board()->Troops())
      if (troop->teamType == TeamEnemyType::Blue) army.push_back({std::string(KindText(troop->enemyType)), troop->Level()});
    std::vector<std::string> ignored;
    const int32_t enemy = ArmyStrength(CellsOf(ReadBoardConfig(MainModel::mergeConfig[size_t(level - 1)], ignored).enemys));
    const MergeOutcome outcome = player.Fight();
    ASSERT_NE(outcome, MergeOutcome::Undecided) << level;
    // Leaving the screen pays the gold, which the next level's purchases and the table row below
    // depend on.
    ASSERT_TRUE(player.LeaveEndScreen());
    won.push_back(outcome == MergeOutcome::Win);
    table += Concat("| ", level, " | ", won.back() ? "win" : "lose", " | ", ArmyStrength(army), " | ", enemy, " | ",
                    MainModel::totalGold, " |\n");
  }
  std::cout << table;
  // Bounds the difficulty from both sides: the first three levels must be won by this simple play,
  // and at least one later level must be lost.
  EXPECT_TRUE(won[0] && won[1] && won[2]) << table;
  EXPECT_FALSE(std::all_of(won.begin(), won.end(), [](bool w) { return w; })) << table;
}

}  // namespace
}  // namespace kf::merge

namespace kf::merge {
namespace {

TEST(MergeSimulator, PrintsALineAnActionAndTheOutcomeLast) {
  std::ostringstream out;
  // Levels count from 1 on the command line, so this is the first one. Three actions and the
  // outcome give four lines.
  ASSERT_EQ(RunMergeSimulate({"--level", "1", "--actions", "buy:sword,merge:0>2,fight"}, out), 0);
  std::vector<nlohmann::json> lines;
  std::istringstream text(out.str());
  // Each line is parsed on its own, so every one must be a complete JSON document.
  for (std::string line; std::getline(text, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u) << out.str();
  EXPECT_EQ(lines[0]["board"][0], "sword-man:1");
  EXPECT_EQ(lines[1]["board"][2], "sword-man:2");
  EXPECT_EQ(lines[1]["board"].size(), size_t(kHalfCells));
  EXPECT_EQ(lines[3]["outcome"], "win");
  EXPECT_EQ(lines[3]["reward"], ShippedTuning().reward.defaultReward);
  // Gold equals the reward because the player starts with none and the one sword man bought was
  // free.
  EXPECT_EQ(lines[3]["gold"], ShippedTuning().reward.defaultReward);

  std::ostringstream ignored;
  // A level below 1, an unknown troop, a merge without the ">" and an option without its value are
  // all refused with 2.
  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
           {"--level", "0"}, {"--actions", "buy:knight"}, {"--actions", "merge:1-2"}, {"--level"}}) {
    EXPECT_EQ(RunMergeSimulate(bad, ignored), 2) << bad[0];
  }
}

}  // namespace
}  // namespace kf::merge
