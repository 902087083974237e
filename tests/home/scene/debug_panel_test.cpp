// The testers' debug panel: the tap series that opens it, its digit fields and their
// fallbacks, and what OK and clear data leave in the save.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/world.h"
#include "home/popups/popup_cheat.h"
#include "home_fixture.h"

namespace kf {
namespace {

class DebugPanelTest : public test::HomeTest {
 protected:
  bool PanelOpen() { return world().FindComponent<PopupManager>()->IsOpen(PopupType::Cheat); }

  /// Taps the centre area `taps` times, `gap` seconds apart.
  void TapCentre(int taps, float gap) {
    for (int i = 0; i < taps; ++i) {
      if (i > 0) game->StepSeconds(gap);
      TapOn("cheat-centre");
    }
  }

  /// Types `digits` into the field on the panel's pad.
  void Type(const char* field, const std::string& digits) {
    TapOn(std::string("PopupCheat/content/") + field);
    for (const char digit : digits) TapOn(std::string("PopupCheat/content/keypad/") + digit);
  }
};

TEST_F(DebugPanelTest, FiveQuickTapsOnTheCentreOpenThePanel) {
  OpenHome();
  TapCentre(5, 0.2f);
  EXPECT_TRUE(PanelOpen());
}

TEST_F(DebugPanelTest, TapsSpreadPastTheWindowOrBrokenByTheRightAreaDoNotOpenIt) {
  OpenHome();
  TapCentre(5, 0.45f);  // the fifth comes 1.8 s after the first and starts a new series
  EXPECT_FALSE(PanelOpen());
  game->StepSeconds(2.0f);
  TapCentre(4, 0.1f);
  TapOn("cheat-right");
  TapCentre(1, 0.1f);
  EXPECT_FALSE(PanelOpen());
  TapCentre(4, 0.1f);  // with the one before, five since the right area restarted the count
  EXPECT_TRUE(PanelOpen());
}

TEST_F(DebugPanelTest, OkSetsTheLevelAddsTheMoneySavesAndReopensTheScene) {
  store->SetInt("map-level", 5);
  store->SetInt("user-coin", 100);
  OpenHome();
  TapCentre(5, 0.1f);
  game->StepSeconds(0.3f);
  Type("field-level", "42");
  Type("field-gold", "1500");
  Type("field-diamond", "7");
  TapOn("PopupCheat/content/btn-ok");
  EXPECT_EQ(store->GetInt("map-level"), 42);  // saved before the scene reopens
  EXPECT_EQ(store->GetInt("user-coin"), 1600);
  game->StepSeconds(1.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(TextAt("btn-start/level"), "LEVEL 43");
  EXPECT_EQ(TextAt("box-money/gold/text"), "1,600");
  EXPECT_EQ(TextAt("box-money/diamond/text"), "7");
  EXPECT_EQ(MainModel::levelPlaying, 42);
}

TEST_F(DebugPanelTest, FieldsThatAreNotANumberFallBack) {
  struct Case {
    const char* level;
    const char* gold;
    int32_t levelAfter;
    int32_t goldAfter;
  };
  const Case cases[] = {
      {"", "", 8, 100},                        // empty: the level being played, no gold
      {"9999", "0", 0, 100},                   // not a level of the catalogue
      {"4294967296", "99999999999", 8, 100},   // too big for 32 bits
      {"254", "2147483647", 254, 2147483647},  // the balance stops at the largest amount
  };
  for (const Case& c : cases) {
    store->SetInt("map-level", 8);
    store->SetInt("user-coin", 100);
    OpenHome();
    TapCentre(5, 0.1f);
    game->StepSeconds(0.3f);
    Type("field-level", c.level);
    Type("field-gold", c.gold);
    TapOn("PopupCheat/content/btn-ok");
    EXPECT_EQ(MainModel::level, c.levelAfter) << c.level;
    EXPECT_EQ(MainModel::totalGold, c.goldAfter) << c.gold;
    Quit();
  }
}

TEST_F(DebugPanelTest, ClearDataStartsOverFromNothing) {
  store->SetInt("map-level", 30);
  store->SetInt("user-coin", 900);
  store->SetString("current-skin", "7");
  store->SetInt("rate-us", 1);
  OpenHome();
  TapCentre(5, 0.1f);
  game->StepSeconds(0.3f);
  TapOn("PopupCheat/content/btn-clear-data");
  EXPECT_EQ(MainModel::level, 0);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::usedSkin, "0");
  EXPECT_FALSE(store->HasKey("rate-us"));
  game->StepSeconds(1.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_EQ(TextAt("btn-start/level"), "LEVEL 1");
}

TEST(ParseDigitsTest, OnlyPlainDigitsWithinThirtyTwoBitsAreANumber) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"0042", 42},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
      {"00000000000000000001", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDigits(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace kf
