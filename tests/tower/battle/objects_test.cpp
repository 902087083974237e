// Map objects: their labels, the chest's size and payout, weapons and their indexes, the rescue
// timer bar and the registry of special templates.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_level.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/render/draw_collector.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tower/blue_player.h"
#include "tower/objects/asset_map_object_manager.h"
#include "tower/objects/object_plus.h"
#include "tower/objects/object_timer.h"
#include "tower/objects/object_treasure.h"

namespace kf::test {
namespace {

// Place 1 on a floor is its first listed occupant, so a floor with one entry is read at place 1.
// The point 1500 is used for most kinds because four digits reveal whether a kind groups
// thousands: weapons, flax and enemies do, while bombs, chests and shields print the bare number.
TEST(ObjectLabels, EachKindShowsItsPointItsOwnWay) {
  struct LabelCase {
    const char* type;
    int point;
    const char* label;
  };
  const LabelCase cases[] = {
      {"weapon", 1500, "+ 1,500"},         {"weapon-7", 1500, "+ 1,500"},   {"object-boom", 1500, "\u00f7 1500"},
      {"object-treasure", 1500, "+ 1500"}, {"object-food", 3, "x3"},        {"object-shield", 12000, "x12000"},
      {"object-flax", 1500, "- 1,500"},    {"object-pillar", 999, "- 999"}, {"enemy-1", 1500, "1,500"},
  };
  // Every case gets its own floor in a single castle, so the floor index is also the case index in
  // the loop below.
  std::vector<FloorConfig> floors;
  for (const LabelCase& c : cases) floors.push_back(Floor({{c.type, c.point}}));
  TestWorld t;
  BattleLevel level(t, Level(10, {floors}));
  for (size_t f = 0; f < std::size(cases); ++f) {
    EXPECT_EQ(level.occupant(0, int(f), 1)->PointLabel()->GetText(), cases[f].label) << cases[f].type;
  }
}

// The size is 0.7 up to 20 gold, then rises by 1/600 per coin until it stops at 1.0 from 200 gold
// on. For 110 gold that gives 0.7 + 90 / 600 = 0.85, and the built chest must carry the same value
// as the scale of its figure.
TEST(Treasure, TheChestGrowsWithItsGold) {
  struct SizeCase {
    int point;
    float size;
  };
  for (const SizeCase& c : {SizeCase{0, 0.7f}, SizeCase{20, 0.7f}, SizeCase{110, 0.85f},
                            SizeCase{199, 0.7f + 179.0f / 600.0f}, SizeCase{200, 1.0f}, SizeCase{5000, 1.0f}})
    EXPECT_FLOAT_EQ(ObjectTreasure::GetSize(c.point), c.size) << c.point;
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"object-treasure", 110}})}}));
  EXPECT_FLOAT_EQ(level.occupant(0, 0, 1)->GetObject().Find("figure")->Transform().localScale.x, 0.85f);
}

// Gold goes out through the hub's event and not into the hero's power, which is still 10 at the
// end. The steps below follow the chest in time: paid at the drop, open with its label back after
// 0.3 s, its figure gone after 0.6 s, and the label still shown a second later.
TEST(Treasure, TakingAChestPaysItsGoldAndOpensIt) {
  TestWorld t;
  // The enemy on the second floor is still standing once the chest is taken.
  BattleLevel level(t, Level(10, {{Floor({{"object-treasure", 30}}), Floor({{"enemy-1", 1}})}}));
  std::vector<int32_t> earned;
  Connection paid = GameController::onEarnGold.Subscribe([&](int32_t gold) { earned.push_back(gold); });
  // The children are looked up before the drop, so the same two objects can be followed while they
  // are hidden and shown again.
  Object& chest = *level.occupant(0, 0, 1)->GetObject().Find("figure");
  Object& label = *level.occupant(0, 0, 1)->GetObject().Find("label");
  level.DropOn(0, 0);
  // The payment is checked before any settling, so it must not wait for the opening animation.
  EXPECT_EQ(earned, std::vector<int32_t>{30});
  EXPECT_FALSE(label.ActiveSelf());
  level.Settle(0.3f);
  EXPECT_TRUE(label.ActiveSelf());
  EXPECT_TRUE(chest.ActiveSelf());
  EXPECT_EQ(t.platform().audio.PlayCount("object-treasure-open"), 1);
  EXPECT_EQ(t.platform().vibrator.pulses, std::vector<int64_t>{20});
  level.Settle(0.3f);
  EXPECT_FALSE(chest.ActiveSelf());
  level.Settle(1.0f);
  EXPECT_EQ(level.power(), 10);
  EXPECT_TRUE(label.ActiveSelf());
}

// Indexes 7, 14 and 15 have a picture and a sword of their own. A bare "weapon" falls back to the
// common picture and sword 0 without a word, while 1 and 16, just past either end of the accepted
// indexes, fall back the same way but are reported to the designer.
TEST(Weapons, AWeaponPicksItsPictureAndTheHerosWeapon) {
  struct WeaponCase {
    const char* type;
    const char* picture;
    const char* sword;
    bool reported;
  };
  const WeaponCase cases[] = {
      {"weapon-7", "weapons/7", "test/sword_7", false},    {"weapon-15", "weapons/15", "test/sword_15", false},
      {"weapon-14", "weapons/14", "test/sword_14", false}, {"weapon", "items/weapon", "test/sword_0", false},
      {"weapon-1", "items/weapon", "test/sword_0", true},  {"weapon-16", "items/weapon", "test/sword_0", true},
  };
  for (const WeaponCase& c : cases) {
    TestWorld t;
    // The log is captured before the level is built, because the complaint about a wrong index is
    // expected before the first drop. A new capture for each case keeps one case's complaint out
    // of the next.
    LogCapture log;
    BattleLevel level(t, Level(10, {{Floor({{c.type, 4}}), Floor({{"enemy-1", 1}})}}));
    Object& weapon = level.occupant(0, 0, 1)->GetObject();
    EXPECT_EQ(weapon.Find("image")->GetComponent<Image>()->Picture(), c.picture) << c.type;
    EXPECT_EQ(log.Contains("====NOTE FOR DESIGNER==== ObjectWeapon: JSON config set wrong weapon index"), c.reported)
        << c.type;
    // Before the pick the hero wears sword 1, a skin that no row of the table ends with, so the
    // change is visible in each case.
    EXPECT_TRUE(Draws(t, "test/sword_1")) << c.type;
    level.Play(0, 0, 1.0f);
    // The fallback concerns looks only: the weapon's 4 points are added to the hero's 10 even when
    // its index is wrong.
    EXPECT_EQ(level.power(), 14) << c.type;
    EXPECT_FALSE(weapon.ActiveSelf()) << c.type;
    EXPECT_TRUE(Draws(t, c.sword)) << c.type;
    // The names must match as a whole here, because the hero wears "test/sword_14" or
    // "test/sword_15" in two of the cases.
    EXPECT_FALSE(Draws(t, "test/sword_1")) << c.type;
  }
}

// The sword must reach the hero even though the object that brings it is removed during its own
// animation. Both drops come without settling between them, and the last check makes sure the
// weapon's picture did not stay behind.
TEST(Weapons, TheHeroGetsTheWeaponEvenWhenItLeavesAtOnce) {
  TestWorld t;
  // With a third floor, one enemy is left after the two drops.
  BattleLevel level(t, Level(10, {{Floor({{"weapon-7", 4}}), Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.DropOn(0, 0);
  level.DropOn(0, 1);  // the weapon's floor collapses while its picture still pops
  level.Settle(1.5f);
  EXPECT_TRUE(Draws(t, "test/sword_7"));
  EXPECT_FALSE(Draws(t, "weapons/7"));
}

// The fixture starts a rescue countdown of 2 s on a bar of its own and counts how often the camera
// is sent to the ally. That count stands for the countdown having run out, so tests that end the
// game early expect it to stay at 0.
class RescueTimer : public ::testing::Test {
 protected:
  RescueTimer() : level_(t_, Level(10, {{Floor({{"enemy-1", 1}})}})) {
    Object& bar = t_.root().CreateChild("timer");
    Slider& slider = bar.AddComponent<Slider>();
    slider_ = Ref<Slider>(slider);
    bar.AddComponent<ObjectTimer>(Ref<Slider>(slider));
    // The counter is connected and the bar exists before the timer is started, as GameController
    // is the only link between the start call and the bar.
    moves_ = GameController::onMoveCameraToAlly.Subscribe([this] { ++cameraMoves_; });
    GameController::InitUITimer(2.0f);
    GameController::BeginTimeDieAlly(true);
  }
  float value() const { return slider_->Value(); }

  // Members are built in the order of declaration, and level_ is built inside t_, so t_ has to
  // come first.
  TestWorld t_;
  BattleLevel level_;
  Ref<Slider> slider_;
  Connection moves_;
  int cameraMoves_ = 0;
};

// The bar takes about half a second to fill and 2 s to drain. At 0.55 s it is therefore almost
// full, at 1.55 s it stands near 1 - 1.05 / 2 = 0.475, and at 2.65 s the countdown is over.
TEST_F(RescueTimer, FillsThenRunsOutAndSendsTheCameraToTheAlly) {
  level_.Settle(0.55f);
  EXPECT_NEAR(value(), 1.0f, 0.05f);
  level_.Settle(1.0f);
  EXPECT_NEAR(value(), 0.5f, 0.05f);
  EXPECT_EQ(cameraMoves_, 0);
  level_.Settle(1.1f);
  EXPECT_EQ(cameraMoves_, 1);
  EXPECT_FLOAT_EQ(value(), 0.0f);
}

TEST_F(RescueTimer, WinningDrainsTheBarWithoutALoss) {
  level_.Settle(1.0f);
  GameController::WinGame();
  level_.Settle(0.55f);
  EXPECT_FLOAT_EQ(value(), 0.0f);
  // The countdown would have ended about 2.5 s after its start; waiting until 4.55 s shows that
  // the win cancelled it and did not merely empty the bar.
  level_.Settle(3.0f);
  EXPECT_EQ(cameraMoves_, 0);
}

// At 0.2 s the bar is still filling, so the loss has to stop both the fill and the countdown that
// would have followed it.
TEST_F(RescueTimer, LosingWhileItStillFillsStopsTheCountdownToo) {
  level_.Settle(0.2f);
  GameController::LoseGame();
  level_.Settle(4.0f);
  EXPECT_EQ(cameraMoves_, 0);
  EXPECT_FLOAT_EQ(value(), 0.0f);
}

// Without a parent the lookup returns the template itself; with a parent it makes a copy there.
// The copy is active although the template is not, so templates can stay hidden in the scene.
TEST(AssetMapObjects, CopiesTheTemplateOfAKindUnderItsParent) {
  TestWorld t;
  BattleLevel level(t, Level(10, {}));
  Object& girl = t.root().CreateChild("boss-girl");
  girl.SetActive(false);
  AssetMapObjectManager& registry = AssetMapObjectManager::Instance();
  // The entry with no object stands first, so the lookup has to go past it to find the boss girl.
  registry.mapObjects = {{ObjectType::Unknown, {}}, {ObjectType::BossGirl, Ref<Object>(girl)}};
  EXPECT_EQ(registry.GetMapObject(ObjectType::BossGirl), &girl);
  Object* copy = registry.GetMapObject(ObjectType::BossGirl, level.game());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Parent(), &level.game());
  EXPECT_TRUE(copy->ActiveSelf());
  // The registry is a shared instance, so clearing it also keeps a reference to this world's
  // object from reaching later tests. A kind without a template gives null.
  registry.mapObjects.clear();
  EXPECT_EQ(registry.GetMapObject(ObjectType::BossGirl, level.game()), nullptr);
}

}  // namespace
}  // namespace kf::test
