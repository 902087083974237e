// Tweens: values over time, eases, loops, kill and complete, sequences, the time scale.

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_targets.h"
#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Checks tweens by stepping a test world in frames of 1/60 s and reading the target object's
// transform at known points, usually halfway and at the end. Linear easing is used wherever a
// midpoint is compared, so the expected value is plain proportion. The fixture gives each test a
// fresh world and box, and the tween manager's count shows whether finished or orphaned tweens
// were dropped. Tint stands in for a drawable component, so that a fade has a colour to write to.
class Tint : public Cloneable<Tint>, public ColorTarget {
 public:
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  Color color;
};

class TweenTest : public ::testing::Test {
 protected:
  test::TestWorld t;
  Object& box = t.root().CreateChild("box");
};

TEST(EaseTest, CurvesStartAtZeroEndAtOneAndBackOvershoots) {
  for (Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                    Ease::InOutCubic, Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, Ease::InSine, Ease::OutSine,
                    Ease::InOutSine, Ease::InBack, Ease::OutBack, Ease::InOutBack}) {
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f) << int(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f) << int(ease);
  }
  struct Case { Ease ease; float t; float expected; };
  // Worked from the curves: 0.5 squared is 0.25, its mirror is 0.75, 4 x 0.25 cubed is 0.0625, and
  // the sine of 45 degrees is about 0.7071. InBack is negative because it first pulls back below
  // its start.
  for (const Case& c : {Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
                        Case{Ease::OutSine, 0.5f, 0.70710677f}, Case{Ease::InBack, 0.5f, -0.0876975f}}) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
  }
  float peak = 0.0f;
  // Samples 101 points and keeps the largest; the true peak may fall between two of them, well
  // within the 0.01 tolerance.
  for (int i = 0; i <= 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, float(i) / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.01f) << "the standard overshoot peaks about 10% past the end";
}

TEST_F(TweenTest, MoveReachesItsEndOnTimeAndCallsBackOnce) {
  int completions = 0;
  tween::Move(box, {300, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  t.Step(15);
  EXPECT_NEAR(box.Transform().WorldPosition().x, 150.0f, 0.5f);
  t.Step(15);
  // Compared exactly: the last frame must land on the target itself, not on a sum of rounded
  // steps.
  EXPECT_EQ(box.Transform().WorldPosition(), (Vec2{300, 0}));
  EXPECT_EQ(completions, 1);
  // Five more frames would expose a second callback or a tween still held by the manager.
  t.Step(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.world().Tweens().Count(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsWhileCompleteJumpsToTheEndAndCallsBack) {
  Object& other = t.root().CreateChild("other");
  int killedCallbacks = 0, completedCallbacks = 0;
  tween::MoveX(box, 100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++killedCallbacks; });
  tween::MoveX(other, 100, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completedCallbacks; });
  t.Step(30);
  t.world().Tweens().Kill(box);
  t.world().Tweens().Complete(other);
  // Enough frames for both tweens to have finished by themselves, so box staying near 50 shows the
  // kill held, and the single callback shows Complete did not fire it twice.
  t.Step(60);
  EXPECT_NEAR(box.Transform().WorldPosition().x, 50.0f, 0.5f);
  EXPECT_EQ(killedCallbacks, 0);
  EXPECT_EQ(other.Transform().WorldPosition().x, 100.0f);
  EXPECT_EQ(completedCallbacks, 1);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenTheDelayEnds) {
  tween::AnchorPosX(box, 100, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  t.Step(10);
  box.Transform().anchoredPosition.x = 50;  // moved by something else during the delay
  // 20 frames finish the 30-frame delay and 15 cover half the tween: from 50 to 100 that is 75. A
  // start value read at creation, 0, would give 50.
  t.Step(20 + 15);
  EXPECT_NEAR(box.Transform().anchoredPosition.x, 75.0f, 0.5f);
}

TEST_F(TweenTest, YoyoLoopsComeBackAndEndlessLoopsKeepGoing) {
  // Each direction counts as one loop, so 2 means out to double size in 30 frames and back in the
  // next 30.
  tween::Scale(box, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  t.Step(30);
  EXPECT_NEAR(box.Transform().localScale.x, 2.0f, 0.01f);
  t.Step(30);
  EXPECT_NEAR(box.Transform().localScale.x, 1.0f, 0.01f);

  Object& spinner = t.root().CreateChild("spinner");
  TweenRef spin = tween::Rotate(spinner, 360.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  t.StepSeconds(10.25f);
  EXPECT_TRUE(spin.IsActive());
  // Ten full turns and a quarter: each loop starts over from the first angle, so the rotation
  // reads 90 and not 3690.
  EXPECT_NEAR(spinner.Transform().localRotation, 90.0f, 1.0f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  Object& menu = t.root().CreateChild("menu");
  tween::MoveX(box, 100, 0.5f).SetEase(Ease::Linear);
  tween::MoveX(menu, 100, 0.5f).SetEase(Ease::Linear).SetUnscaled();
  t.world().Time().timeScale = 0.0f;
  t.Step(30);
  EXPECT_EQ(box.Transform().WorldPosition().x, 0.0f);
  EXPECT_EQ(menu.Transform().WorldPosition().x, 100.0f);
}

TEST_F(TweenTest, ATweenWaitsWhileItsTargetIsInactiveAndDiesWithIt) {
  tween::MoveX(box, 100, 0.5f).SetEase(Ease::Linear);
  t.Step(15);
  box.SetActive(false);
  t.Step(60);
  box.SetActive(true);
  t.Step(1);
  // 16 of 30 frames have counted, 100 x 16 / 30 = 53.3. Had the clock run on during the 60
  // inactive frames, x would be 100.
  EXPECT_NEAR(box.Transform().WorldPosition().x, 53.3f, 0.5f);
  box.Destroy();
  t.Step();
  EXPECT_EQ(t.world().Tweens().Count(), 0u);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderJoinsInParallelAndCallsBackBetween) {
  Tint& tint = box.AddComponent<Tint>();
  std::vector<std::string> events;
  // The timeline in frames: move and fade share 0 to 30, the callback fires at 30, the interval
  // lasts to 45 and the scale runs from 45 to 60. The checks below fall on 15, 30, 45 and 60.
  tween::NewSequence(box)
      .Append(tween::MoveX(box, 100, 0.5f).SetEase(Ease::Linear))
      .Join(tween::Fade(box, 0.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { events.push_back("moved"); })
      .AppendInterval(0.25f)
      .Append(tween::Scale(box, 0.0f, 0.25f))
      .OnComplete([&] { events.push_back("done"); });
  t.Step(15);
  EXPECT_NEAR(box.Transform().WorldPosition().x, 50.0f, 0.5f);
  EXPECT_NEAR(tint.color.a, 0.5f, 0.02f);
  t.Step(15);
  EXPECT_EQ(events, (std::vector<std::string>{"moved"}));
  t.Step(15);
  EXPECT_NEAR(box.Transform().localScale.x, 1.0f, 1e-3f) << "still in the interval";
  t.Step(15);
  EXPECT_EQ(box.Transform().localScale.x, 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"moved", "done"}));
}

TEST_F(TweenTest, PunchAndShakeEndWhereTheyBegan) {
  box.Transform().anchoredPosition = {10, 20};
  tween::PunchScale(box, {0.3f, 0.3f}, 0.4f, 6, 0.5f);
  tween::ShakeRotation(box, 0.5f, 30.0f, 30, 90.0f, true);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    t.Step();
    // Gathered over all 20 frames, since a swinging scale may pass through 1 on any single one of
    // them.
    moved |= box.Transform().localScale.x != 1.0f;
  }
  EXPECT_TRUE(moved);
  // 40 frames in total outlast both effects, the punch at 24 and the shake at 30.
  t.Step(20);
  EXPECT_NEAR(box.Transform().localScale.x, 1.0f, 1e-5f);
  EXPECT_NEAR(box.Transform().localRotation, 0.0f, 1e-4f);
}

TEST_F(TweenTest, JumpAndPathArriveAtTheirEnds) {
  Object& coin = t.root().CreateChild("coin");
  tween::Jump(box, {200, 0}, 80.0f, 2, 0.5f).SetEase(Ease::Linear);
  // The path begins at the coin's current position, the origin, which is not among the points.
  // Both legs are then 100 long, and half the time ends exactly at the corner.
  tween::Path(coin, {{100, 0}, {100, 100}}, 0.5f).SetEase(Ease::Linear);
  t.Step(15);
  EXPECT_NEAR(coin.Transform().WorldPosition().x, 100.0f, 1.0f) << "halfway along two equal legs";
  EXPECT_NEAR(coin.Transform().WorldPosition().y, 0.0f, 1.0f);
  t.Step(15);
  EXPECT_EQ(box.Transform().WorldPosition(), (Vec2{200, 0}));
  EXPECT_EQ(coin.Transform().WorldPosition(), (Vec2{100, 100}));
}

}  // namespace
}  // namespace kf
