// A new player's way into the link mode, with the real home scene and the shipped link levels:
// Link on the home screen opens the tutorial level with its hand; the top row wins and leads to
// the next link level; a short chain loses, and replay plays it again.

#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_store.h"
#include "home/scene/home_scene.h"
#include "link_fixture.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/link_game_scene.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"

namespace kf::test {
namespace {

class LinkJourney : public ::testing::Test {
 protected:
  LinkJourney() {
    ResetLinkStatics();
    ads->appOpenFills = false;
    GameOptions options;
    options.store = std::make_shared<PreferenceStore>();
    RegisterGame(world(), options);
    world().Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    RegisterLinkScenes(world().Scenes());
    InstallServices(world(), {ads, ads, {}});
    LoadingScene::LoadResources(LevelConfig::Instance(&world()));
    MainModel::level = 5;  // past the first tower levels, which open straight into play
  }
  ~LinkJourney() override {
    game.reset();
    ResetLinkStatics();
  }

  World& world() { return game->world(); }
  CellGameScene* Scene() { return world().FindComponent<CellGameScene>(true); }
  void TapOn(std::string_view name) { test::TapOn(*game, name); }
  bool Shown(std::string_view name) { return test::Shown(*game, name); }
  /// Draws the first `cells` of the record's top row (the tutorial's stroke), then lets go.
  void DrawTopRow(int cells) {
    CellGameScene* scene = Scene();
    ASSERT_NE(scene, nullptr);
    game->Press(scene->CellAt(0, 0)->GetObject().Transform().WorldPosition());
    for (int c = 1; c < cells; ++c) {
      game->StepSeconds(0.25f);
      game->MoveTo(scene->CellAt(0, c)->GetObject().Transform().WorldPosition());
    }
    game->StepSeconds(1.0f);
    game->Release(scene->CellAt(0, cells - 1)->GetObject().Transform().WorldPosition());
  }
  /// Steps until the object is shown, and one frame more for it to start.
  void WaitFor(std::string_view name, float seconds) {
    for (int frames = int(seconds * 60.0f); frames > 0 && !Shown(name); --frames) game->Step();
    game->Step();
  }

  std::shared_ptr<ScriptedAdProvider> ads = ScriptedAdProvider::Create();
  std::unique_ptr<TestWorld> game = std::make_unique<TestWorld>();
};

TEST_F(LinkJourney, FromTheHomeScreenThroughTheTutorialToTheNextLevel) {
  world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  game->Step(2);
  game->StepSeconds(1.2f);
  ASSERT_EQ(world().Scenes().ActiveName(), "Home");
  TapOn("btn-link");
  game->StepSeconds(1.5f);
  ASSERT_EQ(world().Scenes().ActiveName(), GameConstant::SCENE_LINK_GAME);
  game->Step(6);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_TRUE(Scene()->Tutorial());
  game->StepSeconds(0.3f);
  WaitFor("hand-tutorial", 2.0f);
  EXPECT_TRUE(Shown("hand-tutorial"));

  DrawTopRow(Scene()->Config().Width());
  WaitFor("screen-win", 15.0f);
  ASSERT_TRUE(Shown("screen-win"));
  EXPECT_EQ(MainModel::linkGameLevel, 1);
  WaitFor("btn-next", 10.0f);
  TapOn("btn-next");
  game->StepSeconds(2.5f);
  game->Step(6);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_EQ(Scene()->CurrentLevel(), 1);
  EXPECT_FALSE(Scene()->Tutorial());
  EXPECT_FALSE(Shown("hand-tutorial"));

  // Two cells of the second level cannot win: the lose screen offers a replay.
  const Cell* start = nullptr;
  for (const Ref<Cell>& cell : Scene()->Cells())
    if (cell && cell->isStartPoint && !start) start = cell.Get();
  ASSERT_NE(start, nullptr);
  const Cell* next = start->groundRight ? start->groundRight.Get()
                     : start->groundLeft ? start->groundLeft.Get()
                     : start->groundDown ? start->groundDown.Get()
                                         : start->groundUp.Get();
  ASSERT_NE(next, nullptr);
  game->Press(start->GetObject().Transform().WorldPosition());
  game->MoveTo(next->GetObject().Transform().WorldPosition());
  game->StepSeconds(1.0f);
  game->Release(next->GetObject().Transform().WorldPosition());
  WaitFor("screen-lose", 15.0f);
  ASSERT_TRUE(Shown("screen-lose"));
  EXPECT_EQ(MainModel::linkGameLevel, 1);
  WaitFor("btn-replay", 10.0f);
  TapOn("btn-replay");
  game->StepSeconds(2.5f);
  game->Step(6);
  ASSERT_NE(Scene(), nullptr);
  EXPECT_EQ(Scene()->CurrentLevel(), 1);
  EXPECT_FALSE(Scene()->GameOver());
}

}  // namespace
}  // namespace kf::test
