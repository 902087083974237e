/*
 * Plays each shipped boss level twice through the race fixture: once obeying the lights, which
 * must win, and once with the finger held down, which must lose. The levels are found by reading
 * the catalogue and keeping the indexes of type "boss", and those indexes become the test
 * parameters. Each run builds the race, pays at the prompt and waits for the start before it
 * touches the screen.
 */
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "race_fixture.h"
#include "tower/data/level_config.h"

namespace kf::test {
namespace {

// The parameters are collected before any fixture exists, so the assets are opened here from the
// default roots. The position in the catalogue is returned because ShippedLevel looks the level up
// by it.
std::vector<int> ShippedBossLevels() {
  const Assets assets(Assets::DefaultRoots());
  std::vector<int> found;
  const std::vector<std::string> names = TowerLevelAssets();
  for (size_t i = 0; i < names.size(); ++i) {
    const auto text = assets.LoadText(names[i]);
    if (text && ParseLevel(*text, names[i]).levelType == "boss") found.push_back(int(i));
  }
  return found;
}

CastleModeConfig ShippedLevel(int index) {
  const Assets assets(Assets::DefaultRoots());
  const std::string name = TowerLevelAssets()[size_t(index)];
  return ParseLevel(assets.LoadText(name).value_or(""), name);
}

// With an empty list the parameterised tests below would have nothing to run on.
TEST(ShippedBossLevels, ThereAreSomeToPlay) { EXPECT_GE(ShippedBossLevels().size(), 1u); }

class BossAutoplay : public BossRaceTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Pays at the prompt, as the player does in the popup, and waits for the start.
  bool PayAndStart() {
    // The payment is sent only once the prompt has been raised.
    if (!StepUntil([this] { return prompts > 0; }, 5.0f)) return false;
    GameController::PlayLevelSpecial();
    return WaitForRace();
  }
};

TEST_P(BossAutoplay, PlayingByTheLightsWins) {
  const CastleModeConfig level = ShippedLevel(GetParam());
  Build(level);
  ASSERT_TRUE(PayAndStart());
  // The extra ten seconds leave room for the last search and the shots that follow when the clock
  // reaches zero.
  PlayByTheLights(float(level.countTime) + 10.0f);
  EXPECT_EQ(wins, 1) << "level " << GetParam() << " with " << level.countTime << " s";
  EXPECT_EQ(losses, 0);
}

TEST_P(BossAutoplay, HoldingThroughASearchLoses) {
  Build(ShippedLevel(GetParam()));
  ASSERT_TRUE(PayAndStart());
  // The finger is never lifted again, so the first look of the doll has to catch the player, well
  // within 15 s.
  Hold();
  ASSERT_TRUE(StepUntil([this] { return Decided(); }, 15.0f));
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BossAutoplay, ::testing::ValuesIn(ShippedBossLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace kf::test
