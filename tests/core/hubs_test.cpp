// The event hubs: what each operation changes in the progress store, which events it raises and
// in what order, and the scene openers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core_fixture.h"
#include "support/test_world.h"

namespace kf {
namespace {

using Strings = std::vector<std::string>;

// Subscribers push short texts into one shared list, so a test can compare both which events fired
// and their order across different events.
class HubsTest : public test::CoreTest {
 protected:
  /// A tower catalogue whose level i has type types[i].
  static void UseCatalogue(const Strings& types) {
    std::vector<CastleModeConfig> levels(types.size());
    for (size_t i = 0; i < types.size(); ++i) levels[i].levelType = types[i];
    MainModel::levelConfig = CastleLevel(std::move(levels));
  }

  /// Records "name" each time the event fires.
  template <class... Args>
  void Record(Event<Args...>& event, std::string name) {
    // The name is captured by copy because the callback outlives this call. The event's arguments
    // are dropped, so a test that needs them subscribes for itself.
    connections += event.Subscribe([this, name](Args...) { raised.push_back(name); });
  }
  void RecordPopups() {
    // Popup closings go into the same list as the named events, with the popup's number, so a test
    // can see that a popup closes after the event that started play.
    connections += GameController::closePopupEvent.Subscribe(
        [this](PopupType type) { raised.push_back("close " + std::to_string(int(type))); });
  }

  Strings raised;
  // Members are destroyed in reverse order, so the connections go before the list their callbacks
  // push into.
  ConnectionSet connections;
};

TEST_F(HubsTest, SkipAdvancesPastTheLevelPlayedAndPlaysTheNewSavedLevel) {
  UseCatalogue({"normal", "normal", "bonus", "normal", "normal"});
  struct Case {
    int32_t level;
    int32_t playing;
    int32_t background;
    int32_t savedAfter;
    int32_t playingAfter;
    int32_t backgroundAfter;
  };
  // Five levels make 4 the last index. In the third row background 4 wraps to 0. In the fourth the
  // saved level goes from 4 to 5, which has no entry, so play falls back to level 0 while the
  // background moves from 1 to 2.
  const Case cases[] = {
      {1, 1, 0, 2, 2, 0},  // an ordinary level
      {4, 4, 0, 4, 4, 0},  // the last level stays and is replayed
      {2, 2, 4, 3, 3, 0},  // a bonus level always advances, with the next background
      {4, 2, 1, 5, 0, 2},  // a bonus level replayed still advances the saved level, past the catalogue
  };
  for (const Case& c : cases) {
    MainModel::level = c.level;
    MainModel::levelPlaying = c.playing;
    MainModel::backgroundIndex = c.background;
    int skips = 0;
    // Dropped at the end of each round, so a subscriber from an earlier round does not see later
    // skips.
    Connection connection = GameController::onSkipLevel.Subscribe([&] { ++skips; });
    GameController::SkipLevel();
    EXPECT_EQ(MainModel::level, c.savedAfter) << "from level " << c.level;
    EXPECT_EQ(MainModel::levelPlaying, c.playingAfter) << "from level " << c.level;
    EXPECT_EQ(MainModel::backgroundIndex, c.backgroundAfter) << "from level " << c.level;
    EXPECT_EQ(skips, 1);
  }
}

TEST_F(HubsTest, UnlockingRaisesItsEventBeforeTheSavedLevelMoves) {
  UseCatalogue({"normal", "normal", "normal"});
  int32_t seen = -1;
  Connection connection = GameController::onUnlockNewLevel.Subscribe([&] { seen = MainModel::level; });
  GameController::UnlockNewLevel();
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(MainModel::level, 1);
}

TEST_F(HubsTest, PayingForALevelStartsItByItsKindAndClosesThePopupThatAsked) {
  UseCatalogue({"normal", "bonus", "superhard", "boss", "bean", "hard"});
  Record(GameController::onPlayLevelBonus, "bonus");
  Record(GameController::onPlayLevelSuperHard, "superhard");
  Record(GameController::onPlayLevelBoss, "boss");
  Record(GameController::onPlayLevelBean, "bean");
  // Recorded although no row expects it, so a stray start of that fight would break the
  // comparison.
  Record(GameController::onPlayLevelCutSceneGirl, "girl");
  RecordPopups();
  const std::string closeBonus = "close " + std::to_string(int(PopupType::LevelBonus));
  const std::string closeChallenge = "close " + std::to_string(int(PopupType::LevelChallenge));
  struct Case {
    int32_t playing;
    Strings expected;
  };
  const Case cases[] = {
      {1, {"bonus", closeBonus}},
      {2, {"superhard", closeChallenge}},
      {3, {"boss", closeChallenge}},
      {4, {"bean", closeChallenge}},
      {0, {}},  // an ordinary level is recorded as paid and starts nothing
      {5, {}},
  };
  // Level 9 is none of the levels played below, so the last check can tell the played index from
  // the saved one.
  MainModel::level = 9;
  for (const Case& c : cases) {
    raised.clear();
    MainModel::levelPlaying = c.playing;
    GameController::PlayLevelSpecial();
    EXPECT_EQ(raised, c.expected) << "level " << c.playing;
    EXPECT_TRUE(MainModel::IsChallengePaid(c.playing)) << "level " << c.playing;
  }
  // A replayed older level is the one recorded as paid, not the saved frontier level.
  EXPECT_FALSE(MainModel::IsChallengePaid(9));
}

TEST_F(HubsTest, TheBossGirlFightComesBeforeEveryLevelKind) {
  // Level 0 would normally start the bonus event. The flag set below must replace that, not add to
  // it, so the expected list holds no "bonus".
  UseCatalogue({"bonus"});
  Record(GameController::onPlayLevelBonus, "bonus");
  Record(GameController::onPlayLevelCutSceneGirl, "girl");
  RecordPopups();
  MainModel::UpdatePlayLevelBossGirl(true);
  GameController::PlayLevelSpecial();
  EXPECT_EQ(raised, (Strings{"girl", "close " + std::to_string(int(PopupType::LevelCutScene))}));
}

TEST_F(HubsTest, WinningAndLosingStopTheAllyTimerBeforeTheirOwnEvent) {
  // Subscribes directly because the flag matters here: stopping the timer raises the same event as
  // starting it, with false instead of true.
  connections.Add(GameController::onShowSliderTimer.Subscribe(
      [this](bool begin) { raised.push_back(begin ? "timer on" : "timer off"); }));
  Record(GameController::onWinGame, "win");
  Record(GameController::onLoseGame, "lose");
  GameController::WinGame();
  GameController::LoseGame();
  EXPECT_EQ(raised, (Strings{"timer off", "win", "timer off", "lose"}));
  EXPECT_EQ(MainModel::levelCountShowInter, 1);
}

TEST_F(HubsTest, OperationsChangeTheStoreBeforeOrAfterTheirEventAsEachRequires) {
  MainModel::totalGold = 100;
  int32_t goldSeen = -1;
  // The subscriber sees 100 and the store ends at 150, so the gold is added after the event, and a
  // listener that reads the total gets the old one.
  Connection bonus = GameController::onBonusGold.Subscribe([&] { goldSeen = MainModel::totalGold; });
  GameController::BonusGold(50);
  EXPECT_EQ(goldSeen, 100);
  EXPECT_EQ(MainModel::totalGold, 150);
  EXPECT_EQ(MainModel::maximumGold, 150);

  bool ownedWhenRaised = false;
  // Here the store changes first: the skin must already be last in the owned list when the event
  // is raised. Receiving it does not put it on, so usedSkin stays "0".
  Connection freeSkin = GameController::onGetFreeSkin.Subscribe([&] {
    ownedWhenRaised = MainModel::unlockedSkins.back() == "33";
  });
  GameController::GetFreeSkin("33");
  EXPECT_TRUE(ownedWhenRaised);
  EXPECT_EQ(MainModel::usedSkin, "0");

  std::string worn;
  // Joins the skin passed with the skin worn at that moment, so "20/20" shows that the right one
  // was sent and that it was put on before the event.
  Connection useSkin = GameController::onUseFreeSkin.Subscribe([&](std::string skin) { worn = skin + "/" + MainModel::usedSkin; });
  GameController::GetAndGetFreeSkinMeme("20");
  EXPECT_EQ(worn, "20/20");
  EXPECT_EQ(MainModel::unlockedSkins, (Strings{"0", "33", "20"}));
}

TEST_F(HubsTest, ChoosingAWeaponRaisesItThenClosesTheChoice) {
  connections.Add(GameController::onUpgradeChooseYourWeapon.Subscribe(
      [this](int32_t point, int32_t sword) { raised.push_back(std::to_string(point) + "_" + std::to_string(sword)); }));
  RecordPopups();
  GameController::UpgradeChooseYourWeapon(3, 12);
  EXPECT_EQ(raised, (Strings{"3_12", "close " + std::to_string(int(PopupType::ChooseWeapon))}));
}

TEST_F(HubsTest, ChestsAndChallengesKeepTheirRecords) {
  MainModel::treasureSkins = {4, 8};
  GameController::OpenSkinTreasure("4");
  EXPECT_EQ(MainModel::usedSkin, "4");
  EXPECT_EQ(MainModel::GetCurrentTreasureSkin(), 8);
  // The flag picks the currency: true adds 40 gold, false adds 3 diamonds.
  GameController::OpenMoneyTreasure(40, true);
  GameController::OpenMoneyTreasure(3, false);
  EXPECT_EQ(MainModel::totalGold, 40);
  EXPECT_EQ(MainModel::totalDiamond, 3);

  // A challenge is marked as paid and set to Lose as soon as it starts, so one left unfinished
  // reads as a loss until PassLevelChallenge changes it.
  GameController::PlayLevelChallenge(15);
  EXPECT_TRUE(GameController::isPlayChallenge);
  EXPECT_EQ(GameController::challengeResult, ChallengeResult::Lose);
  EXPECT_TRUE(MainModel::IsChallengePaid(15));
  GameController::PassLevelChallenge(15);
  EXPECT_EQ(GameController::challengeResult, ChallengeResult::Win);
  EXPECT_TRUE(MainModel::IsChallengePassed(15));
  GameController::FailLevelChallenge();
  EXPECT_EQ(GameController::challengeResult, ChallengeResult::Lose);
  GameController::PlayLevelNormal();
  EXPECT_FALSE(GameController::isPlayChallenge);
}

TEST_F(HubsTest, BuyingASkinPaysWithoutABalanceCheckAndThenRefreshesTheMoneyBox) {
  MainModel::totalGold = 200;
  SkinInfo skin;
  skin.skin = "12";
  Record(MainController::onBuySkin, "bought");
  Record(MainController::onUpdateMoneyBox, "money box");
  // 200 less 300 leaves -100: the price is taken whatever the balance, so a caller that wants a
  // limit has to check first.
  MainController::BuySkin(skin, 300, true);
  EXPECT_EQ(MainModel::totalGold, -100);
  EXPECT_EQ(raised, (Strings{"bought", "money box"}));

  raised.clear();
  MainModel::totalDiamond = 5;
  MainController::BuySkin(skin, 5, false);
  EXPECT_EQ(MainModel::totalDiamond, 0);
  // No currency is spent when an advert pays, so the money box is not refreshed and a single
  // "bought" is added.
  MainController::WatchAdsBuySkin(skin);
  EXPECT_EQ(raised, (Strings{"bought", "money box", "bought"}));
}

TEST_F(HubsTest, WatchingForABossGirlRaisesTheWatchBeforeTheUpdate) {
  // Subscribed in the opposite order to the one expected, so the order in the list comes from the
  // operation and not from the subscriptions.
  connections.Add(MainController::onUpdateCollectionBoss.Subscribe(
      [this](int32_t skin) { raised.push_back("update " + std::to_string(skin)); }));
  connections.Add(MainController::onWatchCollectionBoss.Subscribe(
      [this](int32_t skin) { raised.push_back("watch " + std::to_string(skin)); }));
  MainController::WatchCollectionBoss(7);
  EXPECT_EQ(raised, (Strings{"watch 7", "update 7"}));
}

TEST_F(HubsTest, HomeOperationsSetTheLevelsAndTrialsTheyStart) {
  UseCatalogue({"normal", "normal", "normal"});
  int32_t playingWhenRaised = -1;
  Connection go = MainController::onGoToIngame.Subscribe([&] { playingWhenRaised = MainModel::levelPlaying; });
  MainController::GoToIngame(2);
  EXPECT_EQ(playingWhenRaised, 2);
  // Three levels end at index 2, so 3 has no entry and play starts at 0. Both times the level is
  // set before the event is raised.
  MainController::GoToIngame(3);
  EXPECT_EQ(playingWhenRaised, 0);

  SkinInfo skin;
  skin.skin = "41";
  Record(MainController::onTrySkinOneLevel, "try");
  MainController::WatchAdsTrySkinOneLevel(skin);
  EXPECT_EQ(MainModel::tryingSkin, "41");
  EXPECT_TRUE(MainModel::isTryingSkin);
  GameController::TrySkinOneLevel();
  EXPECT_FALSE(MainModel::isTryingSkin);
}

TEST_F(HubsTest, TheModeButtonsOpenTheirScenesAndHalloweenPlaysTheSavedLevel) {
  test::TestWorld world;
  for (const char* name : {"Start", "Arena", "LinkGame", "Halloween", "Merge"})
    world.world().Scenes().Register(name, [](Object&) {});
  world.world().Scenes().Load("Start");
  world.Step();
  struct Case {
    void (*open)();
    const char* scene;
  };
  const Case cases[] = {{MainController::OpenArena, "Arena"},
                        {MainController::OpenCellGame, "LinkGame"},
                        {MainController::OpenHalloween, "Halloween"},
                        {MainController::OpenMerge, "Merge"}};
  // The check after the loop expects this 6 in halloweenLevelPlaying: opening that mode copies the
  // saved level, and opening Merge afterwards leaves it alone.
  MainModel::halloweenLevel = 6;
  for (const Case& c : cases) {
    c.open();
    world.Step();
    EXPECT_EQ(world.world().Scenes().ActiveName(), c.scene);
  }
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 6);
}

TEST_F(HubsTest, TheLinkModeAdvancesItsLevelOnASkipAndOnAWin) {
  Record(LinkGameController::onSkipLevel, "skip");
  // The skip and the win add one level each, giving 2, but the list holds a single "skip" because
  // winning does not raise that event.
  LinkGameController::SkipLevel();
  LinkGameController::WinLevel();
  EXPECT_EQ(MainModel::linkGameLevel, 2);
  EXPECT_EQ(raised, Strings{"skip"});
}

TEST_F(HubsTest, AListenerThatIsGoneIsNeverCalledAndResettingEmptiesEveryEvent) {
  int calls = 0;
  {
    // The connection ends with this block, so the second win is not counted and calls stays at 1.
    Connection connection = GameController::onWinCastle.Subscribe([&] { ++calls; });
    GameController::WinCastle();
  }
  GameController::WinCastle();
  EXPECT_EQ(calls, 1);

  // Still held while the event is reset, so the silence that follows comes from the emptied event,
  // not from a dropped connection.
  Connection kept = GameController::onReplayLevel.Subscribe([&] { ++calls; });
  GameController::ResetForTests();
  GameController::ReplayLevel();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kf
