// The popup manager: one popup at a time through a first-in, first-out queue fed by both hubs,
// the scale animations, the challenge list's exceptions and requests that open nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/popup_manager.h"
#include "core_fixture.h"
#include "support/test_world.h"

namespace kf {
namespace {

using Types = std::vector<PopupType>;

/// Notes in a shared log each time its popup is shown.
class ShowLog final : public Cloneable<ShowLog> {
 public:
  // The log is borrowed, and the fixture hands the same vector to every popup, so the order of its
  // entries is the order of showing across all of them.
  ShowLog(PopupType type, Types* log) : type_(type), log_(log) {}

 protected:
  // Runs on each change from hidden to shown, so a popup that is closed and opened again leaves
  // two entries; the case that asks for the same popup twice relies on this.
  void OnEnable() override { log_->push_back(type_); }

 private:
  PopupType type_;
  Types* log_;
};

constexpr PopupType kSetting = PopupType::Setting;
constexpr PopupType kLevelSelect = PopupType::LevelSelect;
constexpr PopupType kRateUs = PopupType::RateUs;
constexpr PopupType kChallenge = PopupType::Challenge;
constexpr PopupType kSkin = PopupType::Skin;
/// A popup the test scene does not have.
constexpr PopupType kMissing = PopupType::MyCards;

class PopupManagerTest : public test::CoreTest {
 protected:
  // The popups start hidden, and kMissing is deliberately left unregistered so that a request for
  // it finds nothing to open.
  void SetUp() override {
    CoreTest::SetUp();
    manager = &world.root().CreateChild("PopupManager").AddComponent<PopupManager>();
    for (PopupType type : {kSetting, kLevelSelect, kRateUs, kChallenge, kSkin, PopupType::Treasure}) {
      Object& popup = world.root().CreateChild("popup " + std::to_string(int(type)));
      popup.SetActive(false);
      // The manager scales this child, while the popup object itself is only switched on and off;
      // ContentScale and Shown read the two separately.
      popup.CreateChild("content");
      popup.AddComponent<ShowLog>(type, &shown);
      manager->Register(type, popup);
    }
  }

  // Valid only for the types registered in SetUp, because the result of the search is dereferenced
  // unchecked.
  Object& Popup(PopupType type) { return *world.Find("popup " + std::to_string(int(type))); }
  Vec2 ContentScale(PopupType type) { return Popup(type).Find("content")->Transform().localScale; }
  // Reads the object's own active flag, which can differ from the manager's IsOpen: the challenge
  // list is shown without counting as open.
  bool Shown(PopupType type) { return Popup(type).ActiveSelf(); }
  /// Lets every running open or close animation finish.
  void Settle() { world.StepSeconds(PopupManager::kScaleSeconds + 0.1f); }

  test::TestWorld world;
  // Borrowed from the world, which holds the component; it must not be used once its object has
  // been destroyed.
  PopupManager* manager = nullptr;
  Types shown;
};

// All requests are made up front, then whatever is open is closed round by round. For Setting
// asked twice, the first round closes the first showing, Settle lets the queued one open, and the
// second round closes that, giving two log entries.
TEST_F(PopupManagerTest, RequestsOpenOneAtATimeInTheOrderAsked) {
  struct Case {
    const char* name;
    Types requests;
    Types openingOrder;
  };
  const Case cases[] = {
      {"three in a row", {kSetting, kLevelSelect, kRateUs}, {kSetting, kLevelSelect, kRateUs}},
      {"the same popup twice", {kSetting, kSetting}, {kSetting, kSetting}},
      {"a popup this scene lacks is passed over", {kSetting, kMissing, kLevelSelect}, {kSetting, kLevelSelect}},
      {"a lacking popup first opens nothing", {kMissing, kRateUs, kSetting}, {kRateUs, kSetting}},
      {"the challenge list is shown and the queue goes on", {kSetting, kChallenge, kRateUs},
       {kSetting, kChallenge, kRateUs}},
      {"an unknown type is passed over", {kSetting, PopupType(42), kRateUs}, {kSetting, kRateUs}},
  };
  for (const Case& c : cases) {
    // The cases share one scene, so each starts with an empty log and must end with nothing open
    // or queued.
    shown.clear();
    bool fromHome = false;
    for (PopupType type : c.requests) {
      // Either hub reaches the manager.
      fromHome ? MainController::OpenPopup(type) : GameController::OpenPopup(type);
      fromHome = !fromHome;
    }
    Settle();
    // The guard limits a case to ten rounds, so a popup that never closes fails the OpenCount
    // check instead of hanging the run.
    for (int guard = 0; guard < 10 && manager->OpenCount() > 0; ++guard) {
      for (PopupType type : c.openingOrder)
        if (manager->IsOpen(type)) GameController::ClosePopup(type);
      Settle();
    }
    EXPECT_EQ(shown, c.openingOrder) << c.name;
    EXPECT_EQ(manager->OpenCount(), 0u) << c.name;
    EXPECT_EQ(manager->QueuedCount(), 0u) << c.name;
    // Closing through the hub does not hide the challenge list, so it is hidden by hand before the
    // next case.
    Popup(kChallenge).SetActive(false);
  }
}

TEST_F(PopupManagerTest, TheNextPopupWaitsUntilTheOpenOneHasFinishedClosing) {
  GameController::OpenPopup(kSetting);
  GameController::OpenPopup(kRateUs);
  Settle();
  GameController::ClosePopup(kSetting);
  // Halfway through the closing animation the old popup must still be visible and the queued one
  // must not have started.
  world.StepSeconds(PopupManager::kScaleSeconds / 2);
  EXPECT_TRUE(Shown(kSetting));
  EXPECT_FALSE(Shown(kRateUs));
  Settle();
  EXPECT_FALSE(Shown(kSetting));
  EXPECT_TRUE(Shown(kRateUs));
  EXPECT_TRUE(manager->IsOpen(kRateUs));
}

TEST_F(PopupManagerTest, OpeningSpringsTheContentUpAndClosingShrinksItAway) {
  GameController::OpenPopup(kSetting);
  EXPECT_TRUE(Shown(kSetting));
  // The popup becomes active within the request itself, but its content starts at zero, so no
  // full-size frame flashes before the animation.
  EXPECT_EQ(ContentScale(kSetting), (Vec2{0, 0}));
  float largest = 0.0f;
  // The peak is sampled on every frame because the overshoot is gone by the end, when the scale
  // must be exactly 1.
  for (int frame = 0; frame < 20; ++frame) {
    world.Step();
    largest = std::max(largest, ContentScale(kSetting).x);
  }
  EXPECT_GT(largest, 1.05f);  // the springy ease overshoots before it settles
  EXPECT_FLOAT_EQ(ContentScale(kSetting).x, 1.0f);

  GameController::ClosePopup(kSetting);
  world.StepSeconds(PopupManager::kScaleSeconds * 0.8f);
  EXPECT_LT(ContentScale(kSetting).x, 0.9f);
  EXPECT_TRUE(Shown(kSetting));
  Settle();
  EXPECT_FLOAT_EQ(ContentScale(kSetting).x, 0.0f);
  EXPECT_FALSE(Shown(kSetting));
}

TEST_F(PopupManagerTest, TheShopAndTheChestsAppearAndDisappearAtOnceAndStillAdvanceTheQueue) {
  GameController::OpenPopup(kSkin);
  GameController::OpenPopup(kSetting);
  // Two frames are too few for a scale animation to finish, so a full scale here shows that none
  // was played; Settle would hide the difference.
  world.Step(2);
  EXPECT_FLOAT_EQ(ContentScale(kSkin).x, 1.0f);
  GameController::ClosePopup(kSkin);
  world.Step(2);
  EXPECT_FALSE(Shown(kSkin));
  EXPECT_TRUE(Shown(kSetting));

  // Setting took the slot when the shop closed, so it has to finish closing before the chests can
  // open at once.
  GameController::ClosePopup(kSetting);
  Settle();
  GameController::OpenPopup(PopupType::Treasure);
  world.Step(2);
  EXPECT_FLOAT_EQ(ContentScale(PopupType::Treasure).x, 1.0f);
}

TEST_F(PopupManagerTest, PopupsOpenOverTheChallengeListWhichOnlyItsOwnCodeCloses) {
  MainController::OpenPopup(kChallenge);
  EXPECT_TRUE(Shown(kChallenge));
  EXPECT_FALSE(manager->IsOpen(kChallenge));
  EXPECT_EQ(ContentScale(kChallenge), (Vec2{1, 1}));  // it animates itself
  // No wait is needed here: the list does not occupy the single open slot, so Setting opens
  // directly over it.
  MainController::OpenPopup(kSetting);
  EXPECT_TRUE(Shown(kSetting));

  MainController::ClosePopup(kChallenge);
  Settle();
  EXPECT_TRUE(Shown(kChallenge));
}

TEST_F(PopupManagerTest, ClosingAPopupThatIsNotOpenStillShrinksAndHidesIt) {
  GameController::OpenPopup(kSetting);
  GameController::OpenPopup(kLevelSelect);
  // Shown behind the manager's back, so the popup is neither open nor queued in its books when the
  // close arrives.
  Popup(kRateUs).SetActive(true);
  GameController::ClosePopup(kRateUs);
  Settle();
  EXPECT_FALSE(Shown(kRateUs));
  EXPECT_FLOAT_EQ(ContentScale(kRateUs).x, 0.0f);
  // The popup that is open still holds the queue.
  EXPECT_TRUE(Shown(kSetting));
  EXPECT_FALSE(Shown(kLevelSelect));
  // The one left waiting is LevelSelect; had the stray close freed the slot, it would have opened
  // and the count would be 0.
  EXPECT_EQ(manager->QueuedCount(), 1u);
}

TEST_F(PopupManagerTest, AnUnknownTypeIsReportedAndShowsNothing) {
  test::LogCapture log;
  GameController::OpenPopup(PopupType(19));
  GameController::ClosePopup(PopupType(-1));
  Settle();
  // One line for two bad calls: only one of the open and the close reports the type.
  EXPECT_EQ(log.Count("===========PopupManager: PopupType is not set"), 1);
  EXPECT_EQ(manager->OpenCount(), 0u);
}

TEST_F(PopupManagerTest, AManagerThatIsGoneHearsNoMoreRequests) {
  GameController::OpenPopup(kSetting);
  GameController::OpenPopup(kRateUs);
  manager->GetObject().Destroy();
  // The step lets the destruction take effect before the hubs are used again.
  world.Step();
  GameController::ClosePopup(kSetting);
  GameController::OpenPopup(kLevelSelect);
  Settle();
  EXPECT_FALSE(Shown(kLevelSelect));
  // RateUs was already queued, so closing Setting would have opened it if the manager were still
  // listening.
  EXPECT_FALSE(Shown(kRateUs));
}

}  // namespace
}  // namespace kf
