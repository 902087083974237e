// The sword-upgrade icon's flight to the hero.

#include "core/game_controller.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/upgrade_point.h"

namespace kf::test {
namespace {

// The fixture places the button and the hero at different points and gives the icon a route
// between them by way of height 800. Each upgrade event is recorded, so a test can check both how
// often it fires and with which ratio.
class UpgradePointTest : public MeterTest {
 protected:
  UpgradePointTest() {
    start = &game.root().CreateChild("button-upgrade");
    start->Transform().anchoredPosition = {400.0f, -800.0f};
    hero = &game.root().CreateChild("hero");
    hero->Transform().anchoredPosition = {-200.0f, 100.0f};
    upgrade = &game.root().CreateChild("upgrade").AddComponent<UpgradePoint>();
    upgrade->SetPositionMove("weapons/7", *start, {0.0f, 800.0f}, *hero, {80.0f, 80.0f});
    upgrades = GameController::onUpgradePoint.Subscribe([this](int32_t ratio) { ratios.push_back(ratio); });
  }

  Object* start = nullptr;
  Object* hero = nullptr;
  UpgradePoint* upgrade = nullptr;
  std::vector<int32_t> ratios;
  // Declared after ratios, so it is destroyed before the vector its handler writes to.
  Connection upgrades;
};

TEST_F(UpgradePointTest, TheIconFliesToTheHeroAndUpgradesItOnceWhileTheHeroIsHeld) {
  upgrade->MoveToTarget();
  // The second call must not start a second flight; the single entry in ratios at the end proves
  // it.
  upgrade->MoveToTarget();
  ASSERT_NE(upgrade->Icon(), nullptr);
  EXPECT_TRUE(MainModel::isLockInput);
  game.StepSeconds(1.05f);
  EXPECT_NEAR(upgrade->Icon()->Transform().WorldPosition().y, 800.0f, 1.0f) << "it passes the castle meter";
  EXPECT_NEAR(upgrade->Icon()->Transform().localScale.y, 2.0f, 0.01f) << "it has grown on its way";
  // About 2.45 seconds into the flight the icon has nearly landed, but the upgrade has not fired
  // yet.
  game.StepSeconds(1.4f);
  EXPECT_TRUE(ratios.empty());
  // Height as drawn: the icon's own size times its current scale.
  const float landingHeight = upgrade->Icon()->Transform().Size().y * upgrade->Icon()->Transform().localScale.y;
  EXPECT_LE(landingHeight, UpgradePoint::kLandingHeight + 5.0f) << "it comes down on the hero, not over him and his number";
  EXPECT_TRUE(MainModel::isLockInput);

  game.StepSeconds(0.2f);
  EXPECT_EQ(ratios, std::vector<int32_t>{2});
  EXPECT_EQ(upgrade->Icon(), nullptr);
  // The input lock outlives the upgrade a little, and is gone half a second later.
  game.StepSeconds(0.5f);
  EXPECT_FALSE(MainModel::isLockInput);
  EXPECT_EQ(hero->Transform().localScale, (Vec2{1.0f, 1.0f}));
}

TEST_F(UpgradePointTest, AFlightCutShortLetsTheHeroGo) {
  upgrade->MoveToTarget();
  // Half a second is well inside the flight, so the icon is destroyed while the input is still
  // locked.
  game.StepSeconds(0.5f);
  upgrade->GetObject().Destroy();
  game.Step();
  EXPECT_FALSE(MainModel::isLockInput);
}

}  // namespace
}  // namespace kf::test
