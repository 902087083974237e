// Raising the arena point before the fight: by gold at the level's price, by an advert for
// nothing, until the fight starts; and the point and level kept across levels and restarts.

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "core/game.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_scene.h"
#include "platform/temp_folder.h"
#include "services/scripted_ad_provider.h"

namespace kf::test {
namespace {

// Adds two readers to the arena fixture; both need the arena open, since they use what Find
// returns without a null check.
class ArenaUpgradeTest : public ArenaSceneTest {
 protected:
  // Asks the button for its state instead of tapping it, so the question itself cannot spend gold.
  bool BuyTakesTaps() {
    const Button* buy = Find("btn-buy")->GetComponent<Button>();
    return buy->IsInteractable();
  }
  // Searches below player-team, so a point box elsewhere in the scene cannot answer for the
  // player's.
  std::string ShownPoint() {
    return Find("player-team")->Find("box-point/text-point")->GetComponent<Text>()->GetText();
  }
};

TEST_F(ArenaUpgradeTest, GoldBuysUpgradesAtExactlyThePriceUntilItRunsOut) {
  MainModel::totalGold = 1250;
  MainModel::arenaPoint = 10;
  Open({Formations({1, 2, 3, 4}, 15, 500)});
  EXPECT_EQ(TextOf("text-gold-upgrade"), "500");
  EXPECT_EQ(TextOf("text-damage-plus"), "+15 DMG");
  EXPECT_TRUE(BuyTakesTaps());

  // Five upgrades are asked for and two go through: 1250 - 500 - 500 leaves 250, which is under
  // the price, while the point goes 10 + 15 + 15 = 40. The saved point, the scene's point and the
  // label are then checked apart, because each could fall behind the others.
  EXPECT_EQ(player->BuyUpgrades(5), 2) << "1,250 gold pays for two upgrades of 500";
  EXPECT_EQ(MainModel::totalGold, 250);
  EXPECT_EQ(MainModel::arenaPoint, 40);
  EXPECT_EQ(scene().MyPoint(), 40);
  EXPECT_EQ(ShownPoint(), "40");
  EXPECT_EQ(Find("gold-total")->Find("total")->GetComponent<Text>()->GetText(), "250");
  EXPECT_FALSE(BuyTakesTaps()) << "below the price the button is off";
  Tap("btn-buy");
  EXPECT_EQ(MainModel::totalGold, 250) << "a tap on the button that is off buys nothing";
  EXPECT_TRUE(Find("btn-watch-ads")->GetComponent<Button>()->IsInteractable()) << "the advert stays on offer";
}

TEST_F(ArenaUpgradeTest, TheHubRefusesAnUpgradeTheGoldCannotPay) {
  MainModel::totalGold = 499;
  MainModel::arenaPoint = 10;
  // One gold short of the price is refused and changes neither gold nor point. The same 499 gold
  // at a price of 499 is accepted, so the limit is inclusive: it leaves 0 gold and a point of 10 +
  // 15 = 25.
  EXPECT_FALSE(ArenaController::BuyUpgradeDamage(500, 15));
  EXPECT_EQ(MainModel::totalGold, 499);
  EXPECT_EQ(MainModel::arenaPoint, 10);
  EXPECT_TRUE(ArenaController::BuyUpgradeDamage(499, 15));
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::arenaPoint, 25);
}

TEST_F(ArenaUpgradeTest, TheAdvertUpgradesForNothingOnceTheVideoPaysOut) {
  InstallAds();
  // With 30 gold against a price of 500, the rise from 10 to 30 can come only from the advert and
  // its bonus of 20.
  MainModel::totalGold = 30;
  MainModel::arenaPoint = 10;
  Open({Formations({1, 2, 3, 4}, 20, 500)});
  ASSERT_TRUE(Tap("btn-watch-ads"));
  ASSERT_EQ(ads->rewardedShown, std::vector<std::string>{"ads-upgrade-arena-point"});
  EXPECT_EQ(MainModel::arenaPoint, 10) << "nothing before the video is watched";
  ads->FinishVideo(true);
  world->Step();
  EXPECT_EQ(MainModel::arenaPoint, 30);
  EXPECT_EQ(scene().MyPoint(), 30);
  EXPECT_EQ(MainModel::totalGold, 30);
  EXPECT_EQ(ShownPoint(), "30");

  // The second video ends with false, so the point stays at 30 instead of going on to 50.
  ASSERT_TRUE(Tap("btn-watch-ads"));
  ads->FinishVideo(false);
  world->Step();
  EXPECT_EQ(MainModel::arenaPoint, 30) << "a video closed early pays nothing";
}

TEST_F(ArenaUpgradeTest, ADevelopmentRunUpgradesAtOnce) {
  // No advert provider is installed in this test, so the tap alone has to raise the point: 10 + 15
  // = 25.
  world->platform().services.isEditor = true;
  MainModel::arenaPoint = 10;
  Open({Formations({1, 2, 3, 4}, 15, 500)});
  ASSERT_TRUE(Tap("btn-watch-ads"));
  EXPECT_EQ(MainModel::arenaPoint, 25);
}

TEST_F(ArenaUpgradeTest, UpgradesStopWhenTheFightStarts) {
  // 5000 gold would pay for ten upgrades, so a lack of gold cannot be what stops the purchase.
  MainModel::totalGold = 5000;
  MainModel::arenaPoint = 10;
  Open({Formations({1, 2, 3, 4}, 15, 500)});
  ASSERT_TRUE(Tap("btn-fight"));
  world->StepSeconds(0.6f);
  // The results of both taps are ignored on purpose: it makes no difference whether the buttons
  // are hidden or merely off, as long as gold and point stay put.
  Tap("btn-buy");
  Tap("btn-watch-ads");
  EXPECT_EQ(MainModel::totalGold, 5000);
  EXPECT_EQ(MainModel::arenaPoint, 10);
  EXPECT_TRUE(scene().FightStarted());
}

TEST_F(ArenaUpgradeTest, AnUpgradeDecidesTheRoundItWasBoughtFor) {
  MainModel::totalGold = 500;
  MainModel::arenaPoint = 10;
  // A point of 10 would fall short of the boss formation's 12, so the win rests on the upgrade to
  // 25.
  Open({Formations({5, 8, 10, 12}, 15, 500)});
  ASSERT_EQ(player->BuyUpgrades(1), 1);
  Fight();
  EXPECT_EQ(scene().Outcome(), ArenaOutcome::Won) << "25 beats 12";
}

TEST_F(ArenaUpgradeTest, SkipPassesTheLostLevelAfterTheVideoAndReloads) {
  InstallAds();
  MainModel::arenaLevel = 4;
  // Formations of 99 are there to make the fight a loss, which brings up the screen with the skip
  // button.
  Open({Formations({99, 99, 99, 99})});
  Fight();
  ASSERT_TRUE(Tap("btn-skip"));
  ASSERT_EQ(ads->rewardedShown, std::vector<std::string>{"ads-skip-arena"});
  // Asking for the video must not move the level yet; it goes from 4 to 5 once the video is
  // finished. The label counts from one, so level 5 reads "Level 6".
  EXPECT_EQ(MainModel::arenaLevel, 4);
  ads->FinishVideo(true);
  world->StepSeconds(1.5f);
  EXPECT_EQ(MainModel::arenaLevel, 5);
  EXPECT_EQ(arenaScenesBuilt, 2) << "the lose screen reloads the arena";
  EXPECT_EQ(TextOf("text-level"), "Level 6");
}

TEST_F(ArenaUpgradeTest, TheArenaPointAndLevelAreKeptAcrossLevelsAndRestarts) {
  const TempFolder saves;
  // Each call opens a new store on the same file, so what the second one holds must have been
  // written to disk by the first. The store has to be set before LoadGame reads from it.
  const auto open = [&saves] { return std::make_shared<PreferenceStore>(saves.Path() / kSaveFileName); };
  MainModel::SetStore(open());
  MainModel::LoadGame();
  // The upgrade takes 1000 down to 500, and the 600 expected at the end includes 100 gained on the
  // way through the won level.
  MainModel::totalGold = 1000;
  Open({Formations({1, 2, 3, 4}, 15, 500), Formations({5, 6, 7, 8}, 15, 500)});
  ASSERT_EQ(player->BuyUpgrades(1), 1);
  Fight();
  world->StepSeconds(6.0f);
  ASSERT_TRUE(Tap("btn-next"));
  world->StepSeconds(1.5f);
  EXPECT_EQ(scene().MyPoint(), 25) << "the next level starts from the point bought before";

  // Restart also resets the statics, so the values checked below cannot be left over from the
  // first session.
  Restart();  // the scene ends (and saves); the game starts again from the disk
  MainModel::SetStore(open());
  MainModel::LoadGame();
  EXPECT_EQ(MainModel::arenaPoint, 25);
  EXPECT_EQ(MainModel::arenaLevel, 1);
  EXPECT_EQ(MainModel::totalGold, 600);
}

TEST_F(ArenaUpgradeTest, PausingTheAppSavesTheUpgradedPoint) {
  MainModel::totalGold = 500;
  MainModel::arenaPoint = 10;
  Open({Formations({1, 2, 3, 4}, 15, 500)});
  ASSERT_EQ(player->BuyUpgrades(1), 1);
  AppEvents::Global().onPause();
  // Reads the store and not the static fields, which already held 25 and 0 before the pause.
  EXPECT_EQ(MainModel::Store().GetInt("arena-point"), 25);
  EXPECT_EQ(MainModel::Store().GetInt("user-coin"), 0);
}

}  // namespace
}  // namespace kf::test
