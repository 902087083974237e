// Ways into and out of the arena: the tower's win screen offers it from the level that unlocks
// it; the arena's home and replay buttons fade out to their scenes; its music plays.

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/platform/app_events.h"
#include "services/ad_types.h"
#include "support/test_world.h"
#include "tower/level/end_screens.h"

namespace kf::test {
namespace {

class ArenaEntryTest : public ArenaSceneTest {};

TEST_F(ArenaEntryTest, TheTowerWinScreenLeadsHereFromTheUnlockingLevel) {
  const int32_t unlock = int32_t(MainModel::tuning.levelUnlockFeatureArena);
  for (const int32_t level : {unlock - 1, unlock}) {
    Restart();
    MainModel::level = level;
    MainModel::SetLevelPlaying(level);
    Object& popups = world->root().CreateChild("popups");
    const EndScreens screens =
        BuildEndScreens(world->root(), popups, popups.AddComponent<PopupManager>(), ModeType::Normal);
    screens.win->SetActive(true);
    world->Step();
    const bool offered = screens.win->Find("btn-arena")->ActiveSelf();
    EXPECT_EQ(offered, level >= unlock) << "level " << level;
    if (!offered) continue;
    ASSERT_TRUE(Tap("btn-arena"));
    world->StepSeconds(1.2f);
    EXPECT_EQ(ActiveScene(), "Arena");
    world->Step();
    EXPECT_NE(player->Scene(), nullptr);
  }
}

TEST_F(ArenaEntryTest, NoButtonLiesUnderTheBanner) {
  Open({Formations({1, 2, 3, 4})});
  EXPECT_EQ(ButtonsInBottomStrip(*world->Find("stage"), kBannerStripHeight), std::vector<std::string>{});
}

TEST_F(ArenaEntryTest, HomeAndReplayFadeOutToTheirScenes) {
  struct Case {
    const char* button;
    const char* scene;
    int arenasBuilt;
  };
  // "back" is the back key, which takes the way the home button takes.
  for (const Case& c : {Case{"btn-home", "Home", 1}, Case{"back", "Home", 1}, Case{"btn-replay", "Arena", 2}}) {
    Restart();
    Open({Formations({1, 2, 3, 4})});
    EXPECT_EQ(world->platform().audio.PlayCount("arena-music"), 1);
    if (std::string_view(c.button) == "back") {
      AppEvents::Global().onBack();
    } else {
      ASSERT_TRUE(Tap(c.button));
    }
    world->StepSeconds(0.5f);
    EXPECT_EQ(ActiveScene(), "Arena") << c.button << ": still fading";
    world->StepSeconds(0.7f);
    EXPECT_EQ(ActiveScene(), c.scene) << c.button;
    EXPECT_EQ(arenaScenesBuilt, c.arenasBuilt) << c.button;
  }
}

}  // namespace
}  // namespace kf::test
