/*
 * Checks the boss race from the pay prompt to the finish: the count-down, the shrinking green
 * lights, the clock, who is shot and when, and the progress strip. Each test builds a race with
 * chosen options, waits for the start and then steps frame by frame, often sampling the race
 * inside the stopping condition. The doom odds steer the computer runners: at 0 the searches spare
 * them, and at 11 the first search dooms them all. The player's fate depends on the finger, driven
 * through Hold, Lift and taps.
 */
#include <cmath>
#include <string>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/skeleton/skeleton_animation.h"
#include "race_fixture.h"
#include "tower/boss/race_progress.h"
#include "tower/boss/squid_boss.h"

namespace kf::test {
namespace {

// Reads the animation on track 0 and gives an empty string when the figure, its state or the entry
// is missing, so a comparison fails instead of crashing.
std::string AnimationOf(const Object& object) {
  auto* figure = object.GetComponent<SkeletonAnimation>();
  auto entry = figure && figure->State() ? figure->State()->GetCurrent(0) : nullptr;
  return entry ? entry->Name() : std::string();
}

// The three flags in the middle are the situation; countsDownAtOnce is the expected result. Only a
// level that needs gold, was not paid and was not opened from the challenge list has to wait.
struct PromptCase {
  const char* name;
  bool needsGold;
  bool fromChallengeList;
  bool paid;
  bool countsDownAtOnce;
};

class PayPrompt : public BossRaceTest, public ::testing::WithParamInterface<PromptCase> {};

// The prompt is raised in all four cases, so only the hint tells whether the race waits. From "3"
// on, both paths are the same and take one second per number.
TEST_P(PayPrompt, CountDownStartsAfterTheScrollUnlessTheLevelIsStillToBePaid) {
  const PromptCase& c = GetParam();
  CastleModeConfig level = BossLevel();
  if (c.needsGold) level.require.RequireGold(300);
  // The way the level was opened and its payment are set before Build, so the race finds them in
  // place when it is created.
  GameController::isPlayChallenge = c.fromChallengeList;
  if (c.paid) MainModel::PayLevelChallenge(0);
  Build(level);

  // The opening scroll is over by now, and the small extra keeps the checks after each full second
  // clear of the frame where the number changes.
  world->StepSeconds(3.1f);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(TextOf("text-hint") == "3", c.countsDownAtOnce);
  if (!c.countsDownAtOnce) {
    // Five seconds would be enough for the whole count-down, so an unpaid race that started by
    // itself would be noticed.
    world->StepSeconds(5.0f);
    EXPECT_FALSE(started);
    GameController::PlayLevelSpecial();
    // The number appears with the payment itself; no frame is stepped in between.
    EXPECT_EQ(TextOf("text-hint"), "3");
  }
  EXPECT_EQ(TextOf("text-level"), "Level 1 - Level Boss");
  world->StepSeconds(1.0f);
  EXPECT_EQ(TextOf("text-hint"), "2");
  world->StepSeconds(1.0f);
  EXPECT_EQ(TextOf("text-hint"), "1");
  EXPECT_FALSE(started);
  world->StepSeconds(1.0f);
  EXPECT_TRUE(started);
  EXPECT_EQ(TextOf("text-hint"), "Tap And Hold");
}

INSTANTIATE_TEST_SUITE_P(Levels, PayPrompt,
                         ::testing::Values(PromptCase{"free", false, false, false, true},
                                           PromptCase{"paid", true, false, true, true},
                                           PromptCase{"fromChallengeList", true, true, false, true},
                                           PromptCase{"unpaid", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first part measures how long each light really lasts, from its start until the lamp turns
// red, against its announced length. The second part checks the announced lengths and pitches
// against the clock. The player never moves, so the race runs until the time is up.
TEST_F(BossRaceTest, GreenLightsShortenAndTheSongRisesAsTheClockRunsDown) {
  Build(BossLevel(60), {.computerRunners = 0});
  ASSERT_TRUE(WaitForRace());
  // A negative value means that no green light is being timed at the moment.
  float greenSince = -1.0f;
  float elapsed = 0.0f;
  size_t measured = 0;
  StepUntil(
      [&] {
        elapsed += 1.0f / 60.0f;
        if (greenLights.size() > measured && greenSince < 0.0f) greenSince = elapsed;
        if (greenSince >= 0.0f && LampIsRed()) {
          // The start and the end are both seen only at frame steps, so the tolerance is a little
          // over two frames of 1/60 s.
          EXPECT_NEAR(elapsed - greenSince, greenLights[measured].seconds, 0.04f) << "green light " << measured;
          greenSince = -1.0f;
          ++measured;
        }
        return Decided();
      },
      70.0f);

  ASSERT_GE(greenLights.size(), 6u);
  EXPECT_FLOAT_EQ(greenLights[0].seconds, 4.5f);
  EXPECT_FLOAT_EQ(greenLights[0].pitch, 1.0f);
  bool sawFaster = false, sawFastest = false;
  for (const GreenLight& light : greenLights) {
    // The length shrinks with the share of time left but not below half. With 45 of 60 s left it
    // is 4.5 x 0.75 = 3.375 s and the song plays at pitch 1.333; from 30 s down it stays at 2.25 s
    // and pitch 2.
    const float expected = 4.5f * std::max(light.remaining / 60.0f, 0.5f);
    EXPECT_NEAR(light.seconds, expected, 1e-3f) << light.remaining << " s left";
    EXPECT_NEAR(light.pitch, 4.5f / light.seconds, 1e-3f) << light.remaining << " s left";
    // The two flags prove that lights from both ranges were seen, and the gap around 30 s keeps
    // borderline lights out of either. The exact comparison below works because 2.25 and 2 are
    // represented exactly.
    sawFaster |= light.remaining > 31.0f && light.remaining < 55.0f;
    sawFastest |= light.remaining < 29.0f && light.seconds == 2.25f && light.pitch == 2.0f;
  }
  EXPECT_TRUE(sawFaster);
  EXPECT_TRUE(sawFastest);
}

// With odds of 0 and no finger on the screen nobody is shot during the searches, so the deaths at
// the end come from the clock alone. Twenty seconds are too short for a computer runner to finish.
TEST_F(BossRaceTest, ClockCountsDownEachSecondAndTheTimeOutShootsEveryoneLeft) {
  Build(BossLevel(20), {.computerRunners = 4, .doomOdds = 0});
  // The clock shows its full time before the race starts and must not run during the count-down,
  // since 19 is expected one second after the start.
  world->Step();
  EXPECT_EQ(TextOf("text-time"), "20");
  ASSERT_TRUE(WaitForRace());
  world->StepSeconds(1.0f);
  EXPECT_EQ(TextOf("text-time"), "19");
  world->StepSeconds(5.0f);
  EXPECT_EQ(TextOf("text-time"), "14");
  ASSERT_TRUE(StepUntil([this] { return TextOf("text-time") == "0"; }, 20.0f));
  EXPECT_EQ(losses, 0) << "the doll looks one last time before anyone is shot";

  ASSERT_TRUE(StepUntil([this] { return Decided(); }, 6.0f));
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_TRUE(Me().Dead());
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Runner(i).Dead() && !Runner(i).Finished()) << "runner " << i;
  // The extra time shows that the loss is counted once and that no new light begins.
  world->StepSeconds(10.0f);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(greenLights.size(), 3u) << "no green light follows the last search";
}

// The four ways the finger can behave around one search; only holding on and tapping during the
// look are punished.
enum class Finger { HoldThroughTheLook, LiftAsTheLampTurnsRed, TapDuringTheSearch, TapAfterTheDollTurnsBack };

struct SearchCase {
  const char* name;
  Finger finger;
  bool shot;
};

class PlayerSearch : public BossRaceTest, public ::testing::WithParamInterface<SearchCase> {};

// All cases share the first green light with the finger down and part ways when the lamp turns
// red. There is a short time between the red lamp and the look, so lifting at the lamp is early
// enough.
TEST_P(PlayerSearch, MovingWhileTheDollLooksGetsThePlayerShot) {
  const SearchCase& c = GetParam();
  Build(BossLevel(60), {.computerRunners = 0});
  ASSERT_TRUE(WaitForRace());
  Hold();
  ASSERT_TRUE(StepUntil([this] { return LampIsRed(); }, 6.0f));
  if (c.finger != Finger::HoldThroughTheLook) Lift();
  ASSERT_TRUE(StepUntil([this] { return race->Boss()->Searching(); }, 2.0f));
  if (c.finger == Finger::TapDuringTheSearch) {
    // The tap comes well into the search, so the doll has to watch for the whole look and not just
    // at its beginning.
    world->StepSeconds(2.5f);
    world->Tap({0.0f, 0.0f});
  }
  if (c.finger == Finger::TapAfterTheDollTurnsBack) {
    ASSERT_TRUE(StepUntil([this] { return !race->Boss()->Searching(); }, 5.0f));
    world->Tap({0.0f, 0.0f});
    Lift();
  }
  // Either outcome ends the wait: a second green light means the player survived. The short wait
  // after it lets the figure settle into the state checked below.
  StepUntil([this] { return greenLights.size() == 2 || Decided(); }, 6.0f);
  world->StepSeconds(0.2f);

  EXPECT_EQ(Me().Dead(), c.shot);
  EXPECT_EQ(losses, c.shot ? 1 : 0);
  // A shot player ends the race before another light starts, so the count stays at 1; a survivor
  // sees the second one.
  EXPECT_EQ(greenLights.size(), c.shot ? 1u : 2u);
  if (c.shot) {
    EXPECT_EQ(AnimationOf(Me().GetObject()), "die");
    const std::string clock = TextOf("text-time");
    world->StepSeconds(2.0f);
    EXPECT_EQ(TextOf("text-time"), clock) << "a lost race's clock stops";
  } else {
    EXPECT_EQ(Me().GetObject().GetComponent<SkeletonAnimation>()->TimeScale(), 0.0f) << "a stopped runner freezes";
  }
  EXPECT_EQ(world->Find("arrow")->ActiveSelf(), !c.shot);
}

INSTANTIATE_TEST_SUITE_P(Fingers, PlayerSearch,
                         ::testing::Values(SearchCase{"holdThroughTheLook", Finger::HoldThroughTheLook, true},
                                           SearchCase{"liftAsTheLampTurnsRed", Finger::LiftAsTheLampTurnsRed, false},
                                           SearchCase{"tapDuringTheSearch", Finger::TapDuringTheSearch, true},
                                           SearchCase{"tapAfterTheDollTurnsBack", Finger::TapAfterTheDollTurnsBack, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Odds of 11 doom all three computer runners at the first look, and the held finger dooms the
// player as well. The shots then follow the order of the runners, 0.2 s apart, with the player
// last.
TEST_F(BossRaceTest, DoomedComputerRunnersAreShotInTurnByTheGuardsBeforeThePlayer) {
  Build(BossLevel(60), {.computerRunners = 3, .guards = 2, .doomOdds = 11});
  ASSERT_TRUE(WaitForRace());
  Hold();
  // Slots 0 to 2 are the computer runners and slot 3 is the player; -1 marks a runner not shot
  // yet.
  std::vector<float> shotAt(4, -1.0f);
  std::vector<std::string> shooter(4);
  float elapsed = 0.0f;
  StepUntil(
      [&] {
        elapsed += 1.0f / 60.0f;
        for (size_t i = 0; i < 4; ++i) {
          const SquidPlayer& runner = i < 3 ? Runner(i) : Me();
          // A runner is recorded only in the first frame it is dead, so the time and the guards
          // belong to its own shot.
          if (shotAt[i] >= 0.0f || !runner.Dead()) continue;
          shotAt[i] = elapsed;
          // Every guard in its shooting animation at that moment is noted, so two names can appear
          // for one shot when the animations overlap.
          for (const char* guard : {"guard-1", "guard-2"})
            if (AnimationOf(*world->Find(guard)) == "attack1") shooter[i] += guard;
        }
        return Decided();
      },
      15.0f);

  ASSERT_EQ(losses, 1);
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(shotAt[i] - shotAt[i - 1], 0.2f, 0.02f) << "shot " << i;
  EXPECT_EQ(shooter, (std::vector<std::string>{"guard-1", "guard-1guard-2", "guard-1guard-2", "guard-1guard-2"}))
      << "each guard fires in turn; the first one is still in its shot when the next fires";
}

// The player never touches the screen and stays behind, so the race must remain open after all
// three others have finished. The wait of 80 s ends before the 90 s clock does.
TEST_F(BossRaceTest, ComputerRunnersThatAreNotDoomedAreNeverShotAndTheirFinishDoesNotEndTheRace) {
  Build(BossLevel(90), {.computerRunners = 3, .doomOdds = 0});
  ASSERT_TRUE(WaitForRace());
  ASSERT_TRUE(StepUntil([this] { return Runner(0).Finished() && Runner(1).Finished() && Runner(2).Finished(); }, 80.0f));
  EXPECT_EQ(wins + losses, 0);
  // Searching backwards from position 0 gives 0 only when the name begins with "win_", so any of
  // the winning animations is accepted.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(AnimationOf(Runner(i).GetObject()).rfind("win_", 0), 0u) << "runner " << i;
  EXPECT_FALSE(Me().Dead());
}

// The player is caught moving just before the line and crosses it before the shot falls. Being
// doomed must outweigh the finish, so the race is lost and the runner does not count as finished.
TEST_F(BossRaceTest, ReachingTheFinishWhileDoomedDoesNotSaveThePlayer) {
  Build(BossLevel(90), {.computerRunners = 0});
  ASSERT_TRUE(WaitForRace());
  float lastDistance = DistanceToFinish();
  float pace = 0.0f;
  // Play by the lights, but stop two seconds short of the line and then run through the look.
  ASSERT_TRUE(StepUntil(
      [&] {
        const float distance = DistanceToFinish();
        // The pace is the distance covered in one frame times 60, taken only while the runner
        // moves, so the stops do not pull it down.
        if (Holding() && distance < lastDistance) pace = (lastDistance - distance) * 60.0f;
        lastDistance = distance;
        // At a pace of 100 units per second the runner counts as close within 200 units, which it
        // can cover in two seconds.
        const bool closeToTheLine = pace > 0.0f && distance < 2.0f * pace;
        if (LampIsRed()) {
          // The loop ends only with a red lamp and the line in reach. If the runner gets close
          // during a green light, it stops and waits for the next red one.
          if (closeToTheLine) return true;
          Lift();
        } else if (!closeToTheLine) {
          Hold();
        } else {
          Lift();
        }
        return Decided();
      },
      80.0f));
  // The loop also ends when the race is decided, so this makes sure it stopped at the intended
  // moment.
  ASSERT_FALSE(Decided());
  Hold();
  ASSERT_TRUE(StepUntil([this] { return DistanceToFinish() < -40.0f; }, 4.0f)) << "the runner crosses the line";
  EXPECT_TRUE(Me().Doomed());
  ASSERT_TRUE(StepUntil([this] { return Decided(); }, 5.0f));
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  EXPECT_FALSE(Me().Finished());
}

// After the win the world runs on for longer than the 90 s clock, so a search, a time-out or a
// second result that still came would be noticed.
TEST_F(BossRaceTest, ThePlayerWinsAtTheFinishAndTheDollStopsSearching) {
  LogCapture log;
  Build(BossLevel(90), {.computerRunners = 2, .doomOdds = 0});
  ASSERT_TRUE(WaitForRace());
  PlayByTheLights();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
  EXPECT_TRUE(Me().Finished());
  EXPECT_EQ(AnimationOf(Me().GetObject()).rfind("win_", 0), 0u);
  EXPECT_FALSE(race->FinishLine()->ActiveSelf());
  const size_t lights = greenLights.size();
  world->StepSeconds(100.0f);
  EXPECT_EQ(greenLights.size(), lights);
  EXPECT_EQ(wins + losses, 1);
  EXPECT_TRUE(log.Contains("TRACKING: Start level 1"));
  EXPECT_TRUE(log.Contains("TRACKING: Complete level 1"));
}

// The strip, the marker and the runner are compared in each frame of a full run, and the results
// are gathered in flags so that a fault gives one message instead of thousands.
TEST_F(BossRaceTest, TheStripFillsFromStartToFinishWhileTheMarkerStaysOnThePlayersRunnerClearOfTheCrowd) {
  Build(BossLevel(90), {.computerRunners = 8, .doomOdds = 0});
  ASSERT_TRUE(WaitForRace());
  const auto* strip = world->Find("race-progress")->GetComponent<RaceProgress>();
  const Object& marker = *Me().GetObject().Find("arrow");
  // Taken before the runner moves, this is the whole way to the line; with half of it left the
  // strip has to show 0.5.
  const float startDistance = DistanceToFinish();
  EXPECT_EQ(strip->Progress(), 0.0f);

  int heldFrames = 0;
  float lastProgress = 0.0f;
  bool markerOnMe = true, markerClearOfCrowd = true, neverBack = true, followsTheRunner = true;
  StepUntil(
      [&] {
        if (!LampIsRed()) Hold();
        if (LampIsRed()) Lift();
        // Adds 1 in frames where the finger is down, so the waiting during searches is not part of
        // the running time.
        heldFrames += Holding();
        const RectTransform& box = marker.Transform();
        // The marker's upper edge is half its height above its centre, and the runners' positions
        // must lie above that edge.
        const float markerTop = box.LocalToWorld({0.0f, box.Size().y / 2.0f}).y;
        const float me = Me().GetObject().Transform().WorldPosition().x;
        markerOnMe &= std::abs(box.WorldPosition().x - me) < 1.0f;
        for (size_t i = 0; i < race->Players().size(); ++i)
          markerClearOfCrowd &= Runner(i).GetObject().Transform().WorldPosition().y > markerTop;
        neverBack &= strip->Progress() >= lastProgress;
        // The comparison stops at the finish, where the strip stays full whatever the runner does
        // next.
        if (!Me().Finished()) followsTheRunner &= std::abs(strip->Progress() - (1.0f - DistanceToFinish() / startDistance)) < 0.01f;
        lastProgress = strip->Progress();
        return Decided();
      },
      150.0f);
  ASSERT_EQ(wins, 1);
  EXPECT_TRUE(markerOnMe);
  EXPECT_TRUE(markerClearOfCrowd) << "the marker points at the player's runner, not into the crowd";
  EXPECT_TRUE(neverBack);
  EXPECT_TRUE(followsTheRunner);
  EXPECT_FLOAT_EQ(strip->Progress(), 1.0f);
  // A whole run lasts 14 to 21 s of running; the finish line stands a little before its end.
  const float runSeconds = float(heldFrames) / 60.0f;
  // The lower bound is 5 percent below 14 s, that is 13.3 s, because the player wins at the line
  // and does not run the whole way.
  EXPECT_GE(runSeconds, 14.0f * 0.95f);
  EXPECT_LE(runSeconds, 21.0f);
}

}  // namespace
}  // namespace kf::test
