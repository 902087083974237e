// The skin shop on the home screen: tile states, buying and greying, previews, the rows, what
// closing writes, and that only tiles in view show their figure.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "services/ad_types.h"
#include "home/shop/item_skin.h"
#include "home/shop/popup_skin.h"
#include "home_fixture.h"
#include "services/message_manager.h"
#include "support/test_world.h"

namespace kf::test {
namespace {

using State = ItemSkinState;

// Checks the rule that gives a shop tile its state, then the shop itself, opened over the home
// screen. A tap or a purchase changes the tiles and the worn skin inside the popup at once, and
// gold is taken from MainModel straight away, but MainModel::usedSkin follows only when the shop
// closes. The tests therefore read the popup while it is open and MainModel after closing. Most of
// them swap in a small catalogue so that tile indexes and prices are known.
TEST(ItemSkinState, FollowsTheWornOwnedAndFirstWayRules) {
  // Skin "0" is both owned and worn, and "4" is owned only, so the first two cases show that worn
  // beats owned and owned beats a price.
  const std::vector<std::string> owned{"0", "4"};
  struct Case {
    SkinInfo info;
    int32_t level;
    State state;
    bool valid;
  };
  // An entry with several ways takes the first in a fixed order: gold before diamonds, diamonds
  // before a video, a video before the spin, and rescue before treasure even when both are set.
  const Case cases[] = {
      {{.skin = "0"}, 1, State::Used, true},
      {{.skin = "4", .gold = 100}, 1, State::Bought, true},
      {{.skin = "5", .gold = 100, .diamond = 5}, 1, State::BuyGold, true},
      {{.skin = "5", .diamond = 5, .ads = true}, 1, State::BuyDiamond, true},
      {{.skin = "5", .ads = true, .spin = true}, 1, State::WatchAds, true},
      {{.skin = "5", .spin = true}, 1, State::Spin, true},
      {{.skin = "5", .dailyReward = true}, 1, State::DailyReward, true},
      {{.skin = "5", .rescue = 12}, 12, State::Rescue, true},  // at the level: still to be won
      {{.skin = "5", .rescue = 12}, 13, State::WatchAds, true},  // passed without it: a video
      {{.skin = "5", .rescue = 12, .treasure = true}, 3, State::Rescue, true},
      {{.skin = "5", .treasure = true}, 3, State::Treasure, true},
      {{.skin = "5"}, 3, State::Bought, false},
  };
  for (const Case& c : cases) {
    // Set to true for every case, so a false result can only come from this call.
    bool valid = true;
    EXPECT_EQ(StateOfSkin(c.info, "0", owned, c.level, valid), c.state) << c.info.skin << " at " << c.level;
    EXPECT_EQ(valid, c.valid);
  }
}

class SkinShopTest : public HomeTest {
 protected:
  /// Opens home with `catalogue` (the shipped one when empty), lets `progress` set the player's
  /// state as a save would have, and opens the shop on top.
  void OpenShop(std::vector<SkinInfo> catalogue = {}, const std::function<void()>& progress = {}) {
    OpenHome();
    // Catalogue and progress are changed once home is up and before the tap, so that the tiles are
    // built from them.
    if (!catalogue.empty()) MainModel::skinConfig.skins = std::move(catalogue);
    if (progress) progress();
    TapAndSettle("btn-skin");
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(Shop().GetObject().ActiveInHierarchy());
  }
  PopupSkin& Shop() { return *At("PopupSkin").GetComponent<PopupSkin>(); }
  ItemSkin& Tile(size_t index) { return *Shop().Items().at(index); }
  Button& ButtonOf(size_t index, const char* name) {
    return *Tile(index).GetObject().FindDeep(name)->GetComponent<Button>();
  }
  void TapTile(size_t index) {
    const RectTransform& rect = Tile(index).GetObject().Transform();
    // The point lies 60 units above the tile's own origin, where a tap selects the tile instead of
    // pressing one of its buttons.
    game->Tap(rect.LocalToWorld({0.0f, 60.0f}));
    game->StepSeconds(0.1f);
  }
  void TapButton(size_t index, const char* name) {
    const RectTransform& rect = ButtonOf(index, name).GetObject().Transform();
    // The centre is taken from the rectangle because the origin of a button need not be its
    // middle.
    game->Tap(rect.LocalToWorld(rect.LocalRect().Center()));
    game->StepSeconds(0.1f);
  }
  void CloseShop() { TapAndSettle("PopupSkin/content/btn-close"); }
  std::string PreviewAnimation() {
    // Track 0 may have nothing playing, and the name then comes back blank instead of a null entry
    // being read.
    const std::shared_ptr<TrackEntry> entry =
        At("skin-preview").GetComponent<SkeletonGraphic>()->State()->GetCurrent(0);
    return entry ? entry->Name() : "";
  }

  // For the first five entries the tile index equals the skin name; index 5 is skin "20".
  static std::vector<SkinInfo> GoldCatalogue() {
    return {{.skin = "0"}, {.skin = "1", .gold = 300}, {.skin = "2", .gold = 500}, {.skin = "3", .gold = 900},
            {.skin = "4", .diamond = 5}, {.skin = "20", .ads = true}};
  }
};

TEST_F(SkinShopTest, BuyingWearsTheSkinGreysWhatIsNowTooDearAndNeverReEnables) {
  // 800 gold covers the prices 300 and 500 but not 900, and 2 diamonds do not cover 5.
  OpenShop(GoldCatalogue(), [] {
    MainModel::totalGold = 800;
    MainModel::totalDiamond = 2;
  });
  EXPECT_FALSE(ButtonOf(3, "btn-buy-gold").Interactable()) << "900 with 800 gold";
  EXPECT_FALSE(ButtonOf(4, "btn-buy-diamond").Interactable());
  EXPECT_TRUE(ButtonOf(2, "btn-buy-gold").Interactable());

  TapButton(2, "btn-buy-gold");
  // 800 - 500 leaves 300, which is exactly the price of tile 1, so the next check also covers the
  // case where money and price are equal.
  EXPECT_EQ(MainModel::totalGold, 300);
  EXPECT_EQ(TextAt("shop-money/gold/text"), "300");
  EXPECT_EQ(TextAt("box-money/gold/text"), "300") << "the home total under the shop agrees with it";
  EXPECT_EQ(Tile(2).State(), State::Used);
  EXPECT_EQ(Tile(0).State(), State::Bought);
  EXPECT_EQ(Shop().UsedSkin(), "2");
  EXPECT_TRUE(ButtonOf(1, "btn-buy-gold").Interactable()) << "300 is still affordable";
  EXPECT_EQ(game->platform().audio.PlayCount("buy-skin"), 1);

  TapButton(1, "btn-buy-gold");
  EXPECT_EQ(MainModel::totalGold, 0);
  // A reward while the shop is open does not bring a greyed price back.
  MainModel::totalGold = 5000;
  // Assigning the total tells nobody; this call is what makes the money displays and the shop
  // react.
  MainController::onUpdateMoneyBox();
  EXPECT_FALSE(ButtonOf(3, "btn-buy-gold").Interactable());
  EXPECT_EQ(ButtonOf(3, "btn-buy-gold").TargetImage()->Picture(), "ui/button-disabled");

  EXPECT_FALSE(Shown("group-btn")) << "the buttons under the shop are not drawn";
  CloseShop();
  // Skin "2" was worn in between, but the last one bought is what closing writes.
  EXPECT_EQ(MainModel::usedSkin, "1");
  EXPECT_EQ(TextAt("box-money/gold/text"), "5,000");
  EXPECT_TRUE(Shown("group-btn"));
  EXPECT_TRUE(Shown("stage"));
}

TEST_F(SkinShopTest, ABoughtSkinIsStillOwnedAndWornAfterARestart) {
  OpenShop({}, [] { MainModel::totalGold = 1000; });
  // This ends up as the first tile sold for gold in shop order, whatever its price. Since 0 also
  // stands for none found, the assertion below rejects it.
  size_t cheapest = 0;
  const std::vector<Ref<ItemSkin>>& items = Shop().Items();
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i]->State() == State::BuyGold) {
      cheapest = i;
      break;
    }
  }
  ASSERT_GT(cheapest, 0u);
  // Skin and price are copied now because closing the shop frees the tiles.
  const std::string skin = Tile(cheapest).Skin();
  const int32_t price = Tile(cheapest).Info().gold;
  TapButton(cheapest, "btn-buy-gold");
  CloseShop();
  Quit();

  Launch();
  ASSERT_TRUE(FinishBoot());
  EXPECT_EQ(MainModel::usedSkin, skin);
  EXPECT_NE(std::find(MainModel::unlockedSkins.begin(), MainModel::unlockedSkins.end(), skin),
            MainModel::unlockedSkins.end());
  // The amount paid must be saved along with the skin, or a restart would hand the gold back.
  EXPECT_EQ(MainModel::totalGold, 1000 - price);
}

TEST_F(SkinShopTest, TappingATileNotOwnedOnlyPreviewsItAndTheFigureReturnsToIdle) {
  OpenShop(GoldCatalogue());
  // Tile 3 costs gold and is not owned, so the tap may change the preview figure but not the worn
  // skin.
  TapTile(3);
  EXPECT_EQ(Shop().UsedSkin(), "0");
  EXPECT_EQ(Tile(3).State(), State::BuyGold);
  EXPECT_NE(PreviewAnimation(), "idle");
  // Long enough for the animation started by the tap to play out and hand over to idle.
  game->StepSeconds(4.0f);
  EXPECT_EQ(PreviewAnimation(), "idle");
  CloseShop();
  EXPECT_EQ(MainModel::usedSkin, "0");
}

TEST_F(SkinShopTest, ClosingWithoutBuyingWearsTheOwnedTileLastTapped) {
  // Owning "3" beforehand makes the tap wear it without a purchase.
  OpenShop(GoldCatalogue(), [] { MainModel::unlockedSkins = {"0", "3"}; });
  TapTile(3);
  EXPECT_EQ(Tile(3).State(), State::Used);
  EXPECT_EQ(Tile(0).State(), State::Bought);
  EXPECT_EQ(MainModel::usedSkin, "0") << "the store learns the worn skin when the shop closes";
  CloseShop();
  EXPECT_EQ(MainModel::usedSkin, "3");
  EXPECT_TRUE(Shop().Items().empty()) << "tiles are freed on closing";
}

TEST_F(SkinShopTest, RowsBeyondTheThirdAddASeparatorEach) {
  for (const size_t count : {9u, 12u, 13u}) {
    std::vector<SkinInfo> catalogue{{.skin = "0"}};
    for (size_t i = 1; i < count; ++i) catalogue.push_back({.skin = std::to_string(i), .ads = true});
    OpenShop(catalogue);
    // Nine tiles fill three rows and need no bar; each row begun after that adds one: 12 gives 2 /
    // 3 + 1 = 1 and 13 gives 3 / 3 + 1 = 2. The test for 9 comes first because count is unsigned
    // and count - 10 would wrap.
    const size_t bars = count <= 9 ? 0 : (count - 10) / 3 + 1;
    EXPECT_EQ(Shop().AddedBarCount(), bars) << count;
    // The height is a fixed 150 + 550 plus one row pitch per bar, so nine tiles give 700.
    EXPECT_FLOAT_EQ(Shop().ContentHeight(), 150.0f + float(bars) * Shop().RowPitch() + 550.0f) << count;
    Quit();
  }
}

TEST_F(SkinShopTest, AnEntryWithNoWayToGetItIsReportedAndShownAsOwned) {
  // Capturing starts before the shop opens, as the report is logged while it opens.
  LogCapture log;
  OpenShop({{.skin = "0"}, {.skin = "9"}});
  EXPECT_TRUE(log.Contains("=======NOTE FOR DESIGNER=======ItemSkin: skin config is invalid"));
  EXPECT_EQ(Tile(1).State(), State::Bought);
}

TEST_F(SkinShopTest, OnlyTilesInViewShowTheirFigure) {
  OpenShop();
  ASSERT_EQ(Shop().Items().size(), size_t(GameConstant::SKIN_COUNT));
  game->Step();
  auto figureShown = [&](size_t index) { return Tile(index).GetObject().FindDeep("skeleton")->ActiveInHierarchy(); };
  EXPECT_TRUE(figureShown(0));
  EXPECT_FALSE(figureShown(90)) << "the last rows are out of view";
  // Position 0 is the bottom end of the list, so the first and last rows swap places in the view.
  At("PopupSkin").GetComponentInChildren<ScrollView>()->SetVerticalPosition(0.0f);
  game->Step(2);
  EXPECT_FALSE(figureShown(0));
  EXPECT_TRUE(figureShown(93));
}

TEST_F(SkinShopTest, TheLastRowScrolledToTheEndStandsAboveTheBanner) {
  OpenShop();
  At("PopupSkin").GetComponentInChildren<ScrollView>()->SetVerticalPosition(0.0f);
  game->Step(2);
  // The banner strip stands on the bottom edge of the home screen, so its top is that edge plus
  // the strip's height.
  const float bannerTop = WorldBounds(At("Home")).min.y + kBannerStripHeight;
  const Object& last = ButtonOf(Shop().Items().size() - 1, "btn-daily-reward").GetObject();
  // The last shipped skin must be one given by the daily reward; if the catalogue changes, this
  // stops the test before it measures a hidden button.
  ASSERT_TRUE(last.ActiveInHierarchy());
  EXPECT_GE(WorldBounds(last).min.y, bannerTop);
}

TEST_F(SkinShopTest, ARescueTileNamesTheLevelAsPlayersCountIt) {
  // Level and rescue are both 12, the last level at which the tile still offers the rescue; at 13
  // it would offer a video.
  OpenShop({{.skin = "0"}, {.skin = "5", .rescue = 12}}, [] { MainModel::level = 12; });
  ASSERT_EQ(Tile(1).State(), State::Rescue);
  // The free-skin meter gives her on winning level 12 counted from 0: the level screens show as 13.
  EXPECT_EQ(Tile(1).GetObject().FindDeep("btn-rescue")->Find("text")->GetComponent<Text>()->GetText(),
            "Unlock level 13");
}

TEST_F(SkinShopTest, SpinAndDailyButtonsSayTheWayIsNotOpenYet) {
  OpenShop({{.skin = "0"}, {.skin = "1", .spin = true}, {.skin = "2", .dailyReward = true}});
  TapButton(1, "btn-spin");
  EXPECT_EQ(Shop().UsedSkin(), "0");
  ASSERT_TRUE(MessageManager::Instance(&world()).IsShowing());
  EXPECT_EQ(TextAt("text-message"), GameConstant::MESSAGE_NO_FEATURE);
}

TEST_F(SkinShopTest, TheTryButtonWearsTheSkinForTheNextLevel) {
  store->SetInt("map-level", 6);
  OpenShop(GoldCatalogue());
  int levelsStarted = 0;
  // Counts the starts, so that a second one from the same video would fail the test.
  const Connection started = MainController::onGoToIngame.Subscribe([&] { ++levelsStarted; });
  TapButton(3, "btn-try");
  ASSERT_TRUE(ads->VideoOnScreen());
  ads->FinishVideo(true);
  game->StepSeconds(0.5f);
  EXPECT_TRUE(MainModel::isTryingSkin);
  EXPECT_EQ(MainModel::tryingSkin, "3");
  EXPECT_EQ(levelsStarted, 1);
  // The trial is played on the saved level 6, not on a replayed one.
  EXPECT_EQ(MainModel::levelPlaying, 6) << "the highest level reached";
}

TEST_F(SkinShopTest, AtLevelTwoTheSecondTileTeachesBuyingThenPointsAtTheWayOut) {
  store->SetInt("map-level", 2);
  // 500 gold is enough for tile 1 at 300, so the purchase being taught can go through.
  OpenShop(GoldCatalogue(), [] { MainModel::totalGold = 500; });
  EXPECT_EQ(Tile(1).GetObject().Name(), "item-skin-tutorial");
  EXPECT_EQ(Tile(2).GetObject().Name(), "item-skin");
  EXPECT_TRUE(ButtonOf(1, "btn-buy-gold").GetObject().Find("tutorial")->ActiveSelf());
  // The hand on the close button has to wait for the purchase; until then only the buy button
  // carries one.
  EXPECT_FALSE(Shown("PopupSkin/content/btn-close/tutorial"));
  TapButton(1, "btn-buy-gold");
  EXPECT_TRUE(Shown("PopupSkin/content/btn-close/tutorial"));
  CloseShop();
  EXPECT_TRUE(Shown("btn-start/tutorial")) << "back home the hand points at play";
}

}  // namespace
}  // namespace kf::test
