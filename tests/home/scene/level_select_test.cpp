// The level list: which page it opens on, how its buttons read, where paging stops, which
// levels replay, and what closing it gives back to the home screen.

#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "home/popups/popup_level_select.h"
#include "ui/idle_motion.h"
#include "home_fixture.h"

namespace kf {
namespace {

// Opens the level list from the home screen on a chosen saved level and checks what it shows and
// starts. The saved level goes into the store first, then home opens and the list is tapped open;
// the helpers after that read the buttons or tap them by path. Level numbers count from 0 in the
// model and from 1 on screen, and the first page starts at level 1, so its first button reads "2".
class LevelSelectTest : public test::HomeTest {
 protected:
  void OpenList(int32_t level) {
    store->SetInt("map-level", level);
    OpenHome();
    TapAndSettle("btn-level-list");
  }
  std::string Button(int index) { return "PopupLevelSelect/content/levels/level-" + std::to_string(index); }
  /// "passed", "current" or "locked", by the button's picture; "current" only when it pulses.
  std::string Look(int index) {
    const std::string picture = At(Button(index)).GetComponent<Image>()->Picture();
    const bool pulsing = At(Button(index)).GetComponent<IdleMotion>()->IsPlaying();
    // A picture and a pulse that disagree come back as a text of their own, so the failed
    // comparison shows which of the two was wrong.
    if (picture == "ui/level-node-current") return pulsing ? "current" : "current, still";
    if (pulsing) return "pulsing " + picture;
    return picture == "ui/level-node-passed" ? "passed" : "locked";
  }
  std::string Page() { return TextAt("PopupLevelSelect/content/text-page"); }
  void Next() { TapOn("PopupLevelSelect/content/btn-next"); }
  void Previous() { TapOn("PopupLevelSelect/content/btn-previous"); }
  PopupLevelSelect& List() { return *At("PopupLevelSelect").GetComponent<PopupLevelSelect>(); }
};

TEST_F(LevelSelectTest, OpensOnThePageOfTheHighestLevelReached) {
  struct Case {
    int32_t level;
    const char* page;
    const char* first;  // the number on the first button
    int current;        // the current button, 0 for none on this page
  };
  // With twelve buttons a page, level 140 is (140 - 1) / 12 = 11 full pages in, so page 12; the
  // remainder 7 makes it button 8, and button 1 is level 133, shown as "134".
  const Case cases[] = {
      {13, "2/10", "14", 1},    {12, "1/10", "2", 12},    {1, "1/10", "2", 1},
      {2, "1/10", "2", 2},      {121, "11/11", "122", 1},  // past the ten pages, the list grows to reach the level
      {140, "12/12", "134", 8},
  };
  for (const Case& c : cases) {
    OpenList(c.level);
    EXPECT_EQ(Page(), c.page) << c.level;
    EXPECT_EQ(TextAt(Button(1) + "/text"), c.first) << c.level;
    for (int i = 1; i <= PopupLevelSelect::LEVEL_PER_PAGE; ++i) {
      const char* expected = i < c.current ? "passed" : i == c.current ? "current" : "locked";
      EXPECT_EQ(Look(i), expected) << c.level << " button " << i;
    }
    // The next case writes its level to the store and opens home anew, so this game has to end
    // first.
    Quit();
  }
}

TEST_F(LevelSelectTest, PagingStopsAtBothEnds) {
  OpenList(13);
  Previous();
  EXPECT_EQ(Page(), "1/10");
  for (int i = 1; i <= PopupLevelSelect::LEVEL_PER_PAGE; ++i) EXPECT_EQ(Look(i), "passed") << i;
  Previous();
  EXPECT_EQ(Page(), "1/10");
  // Nine presses reach page 10 from page 1; the other three must leave it there.
  for (int i = 0; i < 12; ++i) Next();
  EXPECT_EQ(Page(), "10/10");
  EXPECT_EQ(TextAt(Button(12) + "/text"), "121");
  Quit();

  // Level 121 needs an eleventh page, so the upper stop has to follow the grown list instead of
  // staying at ten.
  OpenList(121);
  Next();
  EXPECT_EQ(Page(), "11/11");
  Previous();
  EXPECT_EQ(Page(), "10/11");
  Next();
  EXPECT_EQ(Look(1), "current");
}

TEST_F(LevelSelectTest, TheCurrentLevelsButtonKeepsItsPlaceInTheGridAfterPaging) {
  OpenList(3);  // the third button pulses
  const Vec2 third = At(Button(3)).Transform().anchoredPosition;
  Next();
  Previous();
  // The comparison is exact: turning the pulse off and on again must not shift the button even
  // slightly.
  EXPECT_EQ(At(Button(3)).Transform().anchoredPosition, third);
  EXPECT_EQ(At(Button(3)).Transform().anchoredPosition.x, At(Button(6)).Transform().anchoredPosition.x);
  // Without this, a layout that left the buttons at the origin would pass the checks above.
  EXPECT_NE(third, Vec2{});
}

TEST_F(LevelSelectTest, ALockedLevelDoesNothingAndAPassedOneReplaysAsANormalLevel) {
  OpenList(13);
  // The wait is longer than the 1.1 seconds after which the replay below is in its level, so a
  // level wrongly started here would show.
  TapAndSettle(Button(2), 1.2f);  // level 14 (shown as 15), locked
  EXPECT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_TRUE(world().FindComponent<PopupManager>()->IsOpen(PopupType::LevelSelect));
  EXPECT_EQ(MainModel::levelPlaying, 13);

  // Set by hand so that the replay has to clear it; left true, level 5 would count as a challenge.
  GameController::isPlayChallenge = true;  // the last level played was a challenge
  Previous();
  TapOn(Button(5));
  EXPECT_EQ(MainModel::levelPlaying, 5);
  EXPECT_FALSE(GameController::isPlayChallenge);
  game->StepSeconds(1.1f);
  EXPECT_EQ(world().Scenes().ActiveName(), "InGame");
  EXPECT_TRUE(ads->gameBannerShown);
  // Replaying level 5 must not pull the highest level reached back from 13.
  EXPECT_EQ(MainModel::level, 13);
}

TEST_F(LevelSelectTest, TheHomeButtonsHideUnderTheListAndComeBackWhenItCloses) {
  OpenList(5);
  EXPECT_FALSE(Shown("group-btn"));
  TapAndSettle("PopupLevelSelect/content/btn-close");
  EXPECT_TRUE(Shown("group-btn"));
  EXPECT_FALSE(Shown("PopupLevelSelect"));
}

TEST_F(LevelSelectTest, AButtonIndexOffThePageIsLoggedAndIgnored) {
  OpenList(30);
  // Valid indexes run from 1 to 12. These are passed straight to the handler because no button on
  // the page would send them.
  for (const int32_t index : {0, 13, -1}) {
    test::LogCapture log;
    List().LevelOnClick(index);
    EXPECT_EQ(log.Count("========PopupLevelSelect: level out of range"), 1) << index;
  }
  game->StepSeconds(1.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_EQ(MainModel::levelPlaying, 30);
}

}  // namespace
}  // namespace kf
