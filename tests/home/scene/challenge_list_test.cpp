// The challenge list on the home screen: what each card shows, the play button by the card's
// state and price, paying once, and the reward on coming back from a won challenge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/text.h"
#include "home/challenge/item_challenge.h"
#include "home/challenge/popup_challenge.h"
#include "home_fixture.h"
#include "services/services_fixture.h"
#include "services/telemetry.h"
#include "ui/widget_animation.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// Castles are left empty, since the list needs only their number; a race has none. Each level
// offers the same 400 gold and 5 diamonds, so a different amount on screen can come only from the
// card's state.
CastleModeConfig Level(std::string type, int castles = 0, RequireCondition require = {}) {
  CastleModeConfig level;
  level.levelType = std::move(type);
  level.castles.resize(size_t(castles));
  level.require = require;
  level.gold = 400;
  level.diamond = 5;
  return level;
}

class ChallengeListTest : public HomeTest {
 protected:
  /// Cards, in order: premium levels 1 (7 castles, a video), 3 (5 castles, 300 gold), 4 (a race,
  /// 6 diamonds), 6 (1 castle, free), 8 (2 castles, a video). The player has reached level 6.
  static std::vector<CastleModeConfig> Catalogue() {
    // A level's number is its index here, counted from 0. Only the "superhard" and "boss" entries
    // become cards; the normal, hard and bonus ones at 0, 2, 5 and 7 must be left out.
    return {Level("normal", 1),
            Level("superhard", 7, {.ads = true}),
            Level("hard", 2),
            Level("superhard", 5, {.gold = 300}),
            Level("boss", 0, {.diamond = 6}),
            Level("bonus", 1),
            Level("superhard", 1),
            Level("normal", 1),
            Level("superhard", 2, {.ads = true})};
  }

  void SetUp() override {
    // The home screen opens before the model is filled, so the catalogue and the money count only
    // for what is read later, when the list opens.
    OpenHome();
    MainModel::levelConfig.levels = Catalogue();
    MainModel::level = 6;
    // Both start at 500: the balance falls when a price is paid, while the other is the base of
    // the total earned, which reaches 600 after a reward of 100.
    MainModel::totalGold = MainModel::maximumGold = 500;
    // Two short of the 6 diamonds that level 4 costs.
    MainModel::totalDiamond = 4;
    Telemetry::Install({analytics, nullptr, nullptr});
  }

  void OpenList() { TapAndSettle("btn-challenge"); }
  PopupChallenge& List() { return *At("PopupChallenge").GetComponent<PopupChallenge>(); }
  ItemChallenge& Card(size_t index) { return *List().Items().at(index); }
  Object& PartOf(size_t card, const char* name) { return *Card(card).GetObject().FindDeep(name); }
  // Turns one page at a tap and lets it settle before looking again. The page must be one the list
  // has, 0 to 4 here, or the arrow would never reach it.
  void TurnTo(int page) {
    while (List().CurrentPage() < page) TapAndSettle("btn-arrow-right");
    while (List().CurrentPage() > page) TapAndSettle("btn-arrow-left");
  }
  Button& ButtonAt(const char* name) { return *At(std::string("PopupChallenge/content/") + name).GetComponent<Button>(); }
  /// Which of the three play buttons shows, and its caption.
  std::string PlayButton() {
    // Joins the name, the caption and the price sign of the first active button into one string,
    // such as "btn-cost-money 300 items/coin", so a single comparison checks all three. A video
    // sign is read before a money picture, and a button may have neither.
    for (const char* name : {"btn-watch-ads", "btn-cost-money", "btn-lock"}) {
      Object& button = ButtonAt(name).GetObject();
      if (!button.ActiveInHierarchy()) continue;
      const std::string caption = button.Find("text")->GetComponent<Text>()->GetText();
      const Object* ads = button.Find("icon-ads");
      const Object* money = button.Find("icon-money");
      const std::string icon = ads && ads->ActiveSelf() ? " +video"
                               : money ? " " + money->GetComponent<Image>()->Picture()
                                       : "";
      return std::string(name) + " " + caption + icon;
    }
    return "none";
  }
  /// The level scene's report of a challenge's end, and the way back home.
  void FinishChallenge(bool won) {
    // The result may be reported only once the level scene is really active; a failure here leaves
    // the helper before anything is reported.
    ASSERT_EQ(world().Scenes().ActiveName(), GC::SCENE_GAME);
    if (won) {
      // The result is stored before the home scene loads, because the home screen acts on it as it
      // opens.
      GameController::PassLevelChallenge(MainModel::levelPlaying);
    } else {
      GameController::FailLevelChallenge();
    }
    world().Scenes().Load(std::string(GC::SCENE_HOME));
    // Three steps bring the home screen up but leave the reward's coins in flight, so a test can
    // still see the old totals.
    game->Step(3);
  }

  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(ChallengeListTest, CardsShowTheirCastlesTitleAndBackground) {
  OpenList();
  // Five of the nine levels in the catalogue are challenges.
  ASSERT_EQ(List().Items().size(), 5u);
  struct Case {
    int32_t level;
    const char* title;
    bool towersShown;
    int icons;
    const char* count;  ///< "" when hidden
    const char* background;
  };
  // At most five tower icons are drawn and the rest become a number: 7 castles give 5 icons and
  // "+2", while exactly 5 give no number. The three premium backgrounds go round by premium card
  // and the race is not counted, so level 6 gets number 2 and level 8 starts again at 0.
  const Case cases[] = {
      {1, "Premium Level", true, 5, "+2", "challenge/bg-premium-0"},
      {3, "Premium Level", true, 5, "", "challenge/bg-premium-1"},
      {4, "Red Light, Green Light", false, 0, "", "challenge/bg-boss"},
      {6, "Premium Level", true, 1, "", "challenge/bg-premium-2"},
      {8, "Premium Level", true, 2, "", "challenge/bg-premium-0"},  // the fourth premium card
  };
  // Card 0 has towers, so its title gives the usual height; a race has no tower line and its title
  // stands 50 units from there.
  const float titleY = PartOf(0, "text-title").Transform().anchoredPosition.y;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Card(i).Level(), c.level);
    // Levels count from 0 inside and from 1 on screen: index 3 reads "Level 4".
    EXPECT_EQ(PartOf(i, "text-level").GetComponent<Text>()->GetText(), "Level " + std::to_string(c.level + 1));
    EXPECT_EQ(PartOf(i, "text-title").GetComponent<Text>()->GetText(), c.title);
    EXPECT_EQ(PartOf(i, "background").GetComponent<Image>()->Picture(), c.background);
    EXPECT_EQ(PartOf(i, "text-towers").ActiveSelf(), c.towersShown);
    EXPECT_FLOAT_EQ(PartOf(i, "text-title").Transform().anchoredPosition.y, c.towersShown ? titleY : titleY - 50.0f);
    if (!c.towersShown) continue;
    EXPECT_EQ(int(PartOf(i, "line-towers").ChildCount()), c.icons);
    const Object& count = PartOf(i, "text-count-tower");
    // A hidden counter is compared as "", whatever text it still holds.
    EXPECT_EQ(count.ActiveSelf() ? count.GetComponent<Text>()->GetText() : "", c.count);
  }
}

// Sets up each state once and walks the pages in order, so a page number is also the index of its
// card and its case.
TEST_F(ChallengeListTest, ThePlayButtonFollowsTheStateAndThePrice) {
  // Paid but not won is what makes level 1 a failed challenge; its video price no longer applies.
  MainModel::PayLevelChallenge(1);
  MainModel::PassLevelChallenge(4);
  OpenList();
  struct Case {
    ChallengeState state;
    std::string button;
    int32_t gold;  ///< the reward shown
  };
  // The player's level is 6. Level 3 lies behind it, unpaid, so it counts as skipped; level 6
  // equals it and is still locked, as is level 8. The captions add one, hence 7 and 9.
  const Case cases[] = {
      {ChallengeState::Fail, "btn-watch-ads Replay", 400},  // paid once: replays are free
      {ChallengeState::Skipped, "btn-cost-money 300 items/coin", 400},
      {ChallengeState::Pass, "btn-watch-ads Replay", 100},  // a won card pays the replay reward
      {ChallengeState::Lock, "btn-lock Unlock level 7", 400},  // exactly the player's level
      {ChallengeState::Lock, "btn-lock Unlock level 9", 400},
  };
  for (int page = 0; page < int(std::size(cases)); ++page) {
    SCOPED_TRACE(page);
    TurnTo(page);
    EXPECT_EQ(Card(size_t(page)).State(), cases[page].state);
    EXPECT_EQ(PlayButton(), cases[page].button);
    EXPECT_EQ(TextAt("reward-gold/text-gold"), std::to_string(cases[page].gold));
    // Diamonds are offered until the challenge is won; a won card shows gold alone.
    EXPECT_EQ(Shown("reward-diamond"), cases[page].state != ChallengeState::Pass);
  }
  // The loop ended on the last page, so the list goes back to the card with a gold price.
  TurnTo(1);
  EXPECT_TRUE(ButtonAt("btn-cost-money").Interactable()) << "300 of 500 gold";
}

TEST_F(ChallengeListTest, APriceThePlayerCannotPayGreysTheButtonAndPlaysNothing) {
  // Beyond all five challenges, so none is locked and only the price decides.
  MainModel::level = 9;
  OpenList();
  TurnTo(2);
  EXPECT_EQ(PlayButton(), "btn-cost-money 6 items/diamond");
  EXPECT_FALSE(ButtonAt("btn-cost-money").Interactable()) << "6 diamonds with 4";
  // Tapping the greyed button must change neither the balance nor the paid mark.
  TapAndSettle("btn-cost-money");
  EXPECT_EQ(MainModel::totalDiamond, 4);
  EXPECT_FALSE(MainModel::IsChallengePaid(4));
  // Level 6 asks for nothing, so its button carries neither a video sign nor a price.
  TurnTo(3);
  EXPECT_EQ(PlayButton(), "btn-watch-ads Play") << "a free level reached and skipped";
  TurnTo(4);
  EXPECT_EQ(PlayButton(), "btn-watch-ads Play +video");
}

// Follows one challenge through its life: bought for 300 gold, won, rewarded on the way home, not
// rewarded again on a later visit, and replayed for nothing.
TEST_F(ChallengeListTest, ASkippedChallengeWonFromTheListIsPaidOnceRewardedOnReturnAndThenReplayed) {
  OpenList();
  TurnTo(1);
  // The price is taken on this tap. The second tap comes before the level scene has loaded, and a
  // balance of 200 rather than a further attempt to pay shows that it did nothing.
  TapAndSettle("btn-cost-money");
  TapOn("btn-cost-money");  // the fade holds a second tap
  game->StepSeconds(1.5f);
  EXPECT_EQ(MainModel::totalGold, 200);
  EXPECT_EQ(MainModel::levelPlaying, 3);
  // The card's place in the list, not the level's number, which is 3; the list uses it to come
  // back to this page.
  EXPECT_EQ(MainModel::currentChallengeIndex, 1);
  EXPECT_EQ(analytics->properties["total_spent"], "300");

  FinishChallenge(true);
  ASSERT_TRUE(Shown("PopupChallenge")) << "the list opens by itself on the way back";
  EXPECT_EQ(List().CurrentPage(), 1) << "on the challenge just played";
  EXPECT_EQ(Card(1).State(), ChallengeState::Pass);
  EXPECT_EQ(PlayButton(), "btn-watch-ads Replay");
  // The 200 left after the price plus 100, the gold a card shows once it is won.
  EXPECT_EQ(MainModel::totalGold, 300);
  EXPECT_EQ(analytics->properties["total_earn"], "600");
  // The balance is already 300 here. Only the two displayed totals lag behind, and they have to
  // lag together, since both can be seen in turn.
  EXPECT_EQ(TextAt("challenge-money/gold/text"), "200") << "the total counts up as the coins land";
  EXPECT_EQ(TextAt("box-money/gold/text"), "200") << "the home total under the list agrees with it";
  game->StepSeconds(3.0f);
  EXPECT_EQ(TextAt("challenge-money/gold/text"), "300");
  EXPECT_EQ(TextAt("box-money/gold/text"), "300");
  // One sound for each coin icon that lands.
  EXPECT_EQ(game->platform().audio.PlayCount("collect-coin"), PopupChallenge::kGoldIconsFlown);
  EXPECT_EQ(game->platform().audio.PlayCount(GC::AUDIO_WIN), 1);
  EXPECT_TRUE(Shown("effect-win"));

  TapAndSettle("PopupChallenge/content/btn-close");
  EXPECT_FALSE(Shown("PopupChallenge"));
  EXPECT_EQ(TextAt("box-money/gold/text"), "300");
  // Coming home again (from another mode) pays nothing more.
  world().Scenes().Load(std::string(GC::SCENE_HOME));
  // The stored result was used up by the first return, so this load finds nothing to pay and
  // leaves the list closed, even after two seconds.
  game->Step(2);
  game->StepSeconds(2.0f);
  EXPECT_FALSE(Shown("PopupChallenge"));
  EXPECT_EQ(MainModel::totalGold, 300);

  OpenList();
  // The list opens on the challenge last played, not on the first card.
  EXPECT_EQ(List().CurrentPage(), 1);
  TapAndSettle("btn-watch-ads");
  game->StepSeconds(1.5f);
  EXPECT_EQ(world().Scenes().ActiveName(), GC::SCENE_GAME);
  EXPECT_EQ(MainModel::totalGold, 300) << "a replay is free";
  // Tells the level scene that it runs a challenge and not the player's next tower level.
  EXPECT_TRUE(GameController::isPlayChallenge);
}

// The price is a video here, so payment waits for the reward callback; losing afterwards keeps the
// payment but earns nothing.
TEST_F(ChallengeListTest, AChallengePaidByVideoAndLostPaysNothingAndOffersReplay) {
  MainModel::level = 9;
  OpenList();
  TurnTo(4);
  TapAndSettle("btn-watch-ads");
  EXPECT_EQ(ads->rewardedShown, (std::vector<std::string>{std::string(GC::ADS_REPLAY_LEVEL_CHALLENGE)}));
  ASSERT_EQ(analytics->Count("WATCH_AD_REPLAY_CHALLENGE"), 1);
  for (const auto& [name, parameters] : analytics->events) {
    // The event carries the level's number, 8, not the card's index, 4.
    if (name == "WATCH_AD_REPLAY_CHALLENGE") {
      EXPECT_EQ(std::get<int64_t>(parameters.at(0).value), 8);
    }
  }
  // The video is still on screen at this point; the tap alone must not mark the challenge as paid.
  EXPECT_FALSE(MainModel::IsChallengePaid(8)) << "nothing is paid before the video's reward";
  ads->FinishVideo(true);
  game->StepSeconds(1.5f);
  EXPECT_TRUE(MainModel::IsChallengePaid(8));

  FinishChallenge(false);
  // As long as the winning test waits for its coins, so a reward paid by mistake would have
  // arrived by now.
  game->StepSeconds(3.0f);
  ASSERT_TRUE(Shown("PopupChallenge"));
  EXPECT_EQ(List().CurrentPage(), 4);
  // Paid and lost gives the failed state, which offers a free replay without another video.
  EXPECT_EQ(Card(4).State(), ChallengeState::Fail);
  EXPECT_EQ(PlayButton(), "btn-watch-ads Replay");
  EXPECT_EQ(MainModel::totalGold, 500);
  EXPECT_EQ(MainModel::totalDiamond, 4);
  EXPECT_EQ(game->platform().audio.PlayCount("collect-coin"), 0);
  EXPECT_FALSE(Shown("effect-win"));
}

TEST_F(ChallengeListTest, TheBackKeyClosesTheListAndTheHomeButtonsComeBack) {
  OpenList();
  // A reference to the animation's own list, so back() gives the latest entry each time it is read
  // further down.
  const std::vector<std::string>& buttons = At("group-btn").GetComponent<WidgetAnimation>()->Played();
  EXPECT_EQ(buttons.back(), "home-buttons-out");
  // Sends the back key as the platform would, without a tap on any button.
  AppEvents::Global().onBack();
  EXPECT_EQ(At("PopupChallenge").GetComponent<WidgetAnimation>()->Played().back(),
            PopupChallenge::ANIM_POPUP_CHALLENGE_DISAPPEAR);
  // The closing animation starts at once, but the popup is hidden and the home buttons return only
  // when it has run.
  game->StepSeconds(0.5f);
  EXPECT_FALSE(Shown("PopupChallenge"));
  EXPECT_EQ(buttons.back(), "home-buttons-in");
  EXPECT_FALSE(Shown("popup-quit")) << "one press closes the list only";

  // Opening a second time must not add another five cards to those already there.
  OpenList();
  EXPECT_EQ(List().Items().size(), 5u) << "shown again, the list keeps its cards";
}

}  // namespace
}  // namespace kf::test
