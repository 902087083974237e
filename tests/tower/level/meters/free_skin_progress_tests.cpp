// The free-skin meter: how far the next skin is, the popup on its level, and the advert that
// pays for it.

#include <cmath>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/free_skin_progress.h"
#include "tower/level/meters/meter_prefabs.h"

namespace kf::test {
namespace {

// Adds two winnable skins and a win screen to the meter fixture. The meter handle is kept in an
// optional so that Show can be called again with other progress.
class FreeSkinTest : public MeterTest {
 protected:
  // The base constructor has already reset the statics by now, so this list survives into the
  // test.
  FreeSkinTest() { MainModel::rescueSkins = {{"31", 5}, {"32", 10}}; }

  /// The win screen of a level: `playing` just won with progress at `progress`.
  FreeSkinMeter& Show(int32_t progress, int32_t playing) {
    MainModel::level = progress;
    MainModel::levelPlaying = playing;
    // Picks the skin to aim for from the progress, and has to run before the meter is built on
    // that choice.
    MainModel::GetNextRescueSkin(progress);
    // Replaces only the handle; the objects of an earlier call stay in the world until the test
    // destroys them.
    meter.emplace(BuildFreeSkinProgress(game.root(), {}, game.root()));
    popups->Register(PopupType::FreeSkin, meter->popup);
    game.Step();
    return *meter;
  }
  Object& Find(std::string_view path) { return *meter->popup.Find(path); }

  std::optional<FreeSkinMeter> meter;
};

TEST_F(FreeSkinTest, TheMeterFillsTowardsTheNextSkinAndOffersItOnItsLevel) {
  struct Case {
    int32_t progress, playing;
    bool shown;
    float value;
    bool offered;
  };
  // The value is the share of the stretch between two skin levels. Progress 3 is 3 of the 5 levels
  // to the first skin, 0.6; progress 8 is 8 - 5 = 3 of the 5 levels from 5 to 10, again 0.6.
  // Progress 5 fills the meter and opens the offer.
  const Case cases[] = {
      {3, 3, true, 0.6f, false},
      {5, 5, true, 1.0f, true},
      {8, 8, true, 0.6f, false},
      {8, 6, false, 0.0f, false},  // a replay of an older level
      {11, 11, false, 0.0f, false},  // no skin left to win
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << "/" << c.playing);
    FreeSkinMeter& shown = Show(c.progress, c.playing);
    // The extra 0.1 seconds carries the meter past the end of its fill, so the final value is
    // read.
    game.StepSeconds(FreeSkinProgress::kFillSeconds + 0.1f);
    EXPECT_EQ(shown.meter.GetObject().ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_FLOAT_EQ(shown.meter.Value(), c.value);
      EXPECT_FLOAT_EQ(shown.meter.GetObject().Find("progress")->GetComponent<Image>()->GetFillAmount(), c.value);
    }
    EXPECT_EQ(popups->IsOpen(PopupType::FreeSkin), c.offered);
    if (c.offered) {
      EXPECT_EQ(MainModel::nextRescueSkin->skin, "32") << "the next skin to win is the following one";
      EXPECT_FALSE(Find("content/button-close").ActiveSelf());
      // The close button appears only after this delay, so tapping it earlier would find nothing
      // to press.
      game.StepSeconds(FreeSkinProgress::kCloseDelaySeconds);
      EXPECT_TRUE(Find("content/button-close").ActiveSelf());
      TapOn(Find("content/button-close"));
      game.StepSeconds(0.3f);
      EXPECT_FALSE(popups->IsOpen(PopupType::FreeSkin));
    }
    // Meter and popup are separate objects and both must go, with a frame run afterwards, before
    // the next case builds its own pair.
    shown.meter.GetObject().Destroy();
    shown.popup.Destroy();
    game.Step();
  }
}

// The parameter is the outcome of the video: true when it was watched to the end.
class FreeSkinVideoTest : public FreeSkinTest, public testing::WithParamInterface<bool> {};

TEST_P(FreeSkinVideoTest, TheSkinIsTheirsOnlyWhenTheVideoPays) {
  const bool watched = GetParam();
  Show(5, 5);
  game.StepSeconds(1.2f);
  ASSERT_TRUE(popups->IsOpen(PopupType::FreeSkin));

  TapOn(Find("content/button-get"));
  // Comparing the whole list also proves that one tap asked for exactly one video.
  ASSERT_EQ(provider->rewardedShown, (std::vector<std::string>{std::string(GameConstant::ADS_GET_FREE_SKIN)}));
  EXPECT_EQ(analytics->Count("WATCH_AD_FREE_SKIN"), 1) << "counted at the press, whatever the video does";
  provider->FinishVideo(watched);
  const auto& owned = MainModel::unlockedSkins;
  // Each check compares with the outcome, so one body covers both: a watched video gives skin 31,
  // puts it on and swaps the button for the effect, while a closed one leaves the button for
  // another try.
  EXPECT_EQ(std::find(owned.begin(), owned.end(), "31") != owned.end(), watched);
  EXPECT_EQ(MainModel::usedSkin == "31", watched);
  EXPECT_EQ(Find("content/button-get").ActiveSelf(), !watched);
  EXPECT_EQ(Find("content/effect-get-free-skin").ActiveSelf(), watched);
}

INSTANTIATE_TEST_SUITE_P(ClosedEarlyOrWatched, FreeSkinVideoTest, testing::Bool());

TEST_F(FreeSkinTest, TwoSkinsOnTheSameLevelLeaveTheMeterFullNotBroken) {
  // Both skins sit on level 5 and the statics are set by hand, so the stretch is 5 - 5 = 0 levels
  // long. A plain ratio would be 0 / 0, which is not a number; the meter has to read full instead.
  MainModel::rescueSkins = {{"31", 5}, {"32", 5}};
  MainModel::level = 5;
  MainModel::levelPlaying = 5;
  MainModel::nextRescueSkin = RescueSkinInfo{"32", 5};
  MainModel::prevLevelUnlockSkin = 5;
  FreeSkinMeter shown = BuildFreeSkinProgress(game.root(), {}, game.root());
  popups->Register(PopupType::FreeSkin, shown.popup);
  game.StepSeconds(1.2f);
  EXPECT_FLOAT_EQ(shown.meter.Value(), 1.0f);
  EXPECT_TRUE(std::isfinite(shown.meter.GetObject().Find("progress")->GetComponent<Image>()->GetFillAmount()));
  EXPECT_TRUE(popups->IsOpen(PopupType::FreeSkin));
}

}  // namespace
}  // namespace kf::test
