// Timed sequences: waits, nesting, and stopping with their owner.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

namespace kf {
namespace {

// Checks when sequences, written as coroutines on a component, resume, nest and stop. The
// coroutines here append named steps to a trace along with the current frame number. A test starts
// one on the fixture's script, advances the world by fixed frames of 1/60 s and compares the
// trace. Starting runs a coroutine at once up to its first wait, so steps marked before it appear
// without any world step. Tests about stopping also read the world's sequence count, to see that
// the coroutine was freed and not merely left idle.
class Script : public Cloneable<Script> {
 public:
  std::vector<std::string> trace;
  // Gives the frame of the first matching step, or 0 if it was never marked; a step marked
  // repeatedly, such as "tick", reports its earliest frame.
  uint64_t frameOf(const std::string& step) const {
    for (size_t i = 0; i < trace.size(); ++i)
      if (trace[i] == step) return frames[i];
    return 0;
  }
  // Runs parallel to trace: entry i is the frame of step i. Mark appends to both, and frameOf
  // depends on their equal length.
  std::vector<uint64_t> frames;

  void Mark(std::string step) {
    trace.push_back(std::move(step));
    frames.push_back(Time().frameCount);
  }

  Sequence IWaitZero() {
    Mark("before");
    co_await Wait(0.0f);
    Mark("after");
  }
  Sequence IWaitSeconds(float seconds) {
    co_await Wait(seconds);
    Mark("waited");
  }
  Sequence IWaitUnscaled(float seconds) {
    co_await WaitUnscaled(seconds);
    Mark("unscaled");
  }
  Sequence IInner() {
    Mark("inner-start");
    co_await NextFrame();
    Mark("inner-end");
  }
  Sequence IOuter() {
    Mark("outer-start");
    co_await IInner();
    Mark("outer-after-inner");
    co_await NextFrame();
    Mark("outer-end");
  }
  Sequence IUntil(const bool* flag) {
    // Captures the pointer, not the value, so a later change by the test is seen. The flag must
    // outlive the sequence.
    co_await WaitUntil([flag] { return *flag; });
    Mark("until");
  }
  Sequence IForever() {
    for (;;) {
      co_await NextFrame();
      Mark("tick");
    }
  }
  Sequence IDisableSelf() {
    co_await NextFrame();
    // The coroutine is running when it disables its owner, so it cannot be freed on the spot. It
    // goes on to its next wait and is dropped there, which is why "never" is not reached.
    SetEnabled(false);
    Mark("still-running-after-disable");
    co_await NextFrame();
    Mark("never");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  test::TestWorld t;
  // Built from t, so it must be declared after it.
  Script& script = t.root().CreateChild("script").AddComponent<Script>();
};

TEST_F(SequenceTest, AWaitOfZeroLastsUntilTheNextFrame) {
  t.Step();  // frame 1
  script.StartSequence(script.IWaitZero());
  EXPECT_EQ(script.trace, (std::vector<std::string>{"before"})) << "runs at once up to its first wait";
  t.Step();
  ASSERT_EQ(script.trace.size(), 2u);
  EXPECT_EQ(script.frameOf("after"), script.frameOf("before") + 1);
}

TEST_F(SequenceTest, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
  script.StartSequence(script.IWaitSeconds(0.5f));
  // 29 frames make about 0.483 s, just short of the wait.
  t.Step(29);
  EXPECT_TRUE(script.trace.empty());
  t.Step();
  EXPECT_EQ(script.trace, (std::vector<std::string>{"waited"})) << "30 frames of 1/60 s make 0.5 s";
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheOuterGoesOn) {
  script.StartSequence(script.IOuter());
  EXPECT_EQ(script.trace, (std::vector<std::string>{"outer-start", "inner-start"}));
  t.Step();
  // "inner-end" and "outer-after-inner" come in the same step: returning from a nested sequence
  // costs no extra frame.
  EXPECT_EQ(script.trace, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-after-inner"}));
  t.Step();
  EXPECT_EQ(script.trace.back(), "outer-end");
}

TEST_F(SequenceTest, WaitUntilChecksOncePerFrame) {
  bool open = false;
  script.StartSequence(script.IUntil(&open));
  t.Step(5);
  EXPECT_TRUE(script.trace.empty());
  open = true;
  t.Step();
  EXPECT_EQ(script.trace, (std::vector<std::string>{"until"}));
}

TEST_F(SequenceTest, DisablingTheOwnerOrItsObjectStopsAndFreesItsSequences) {
  script.StartSequence(script.IForever());
  t.Step(2);
  EXPECT_EQ(script.trace.size(), 2u);
  script.GetObject().SetActive(false);
  t.Step();
  EXPECT_EQ(t.world().Sequences().Count(), 0u) << "the coroutine frame is freed";
  script.GetObject().SetActive(true);
  // Three steps with the object active again would add three ticks if the sequence had only been
  // paused.
  t.Step(3);
  EXPECT_EQ(script.trace.size(), 2u) << "a stopped sequence never comes back";

  script.StartSequence(script.IDisableSelf());
  t.Step(3);
  EXPECT_EQ(script.trace.back(), "still-running-after-disable") << "a sequence that disables its owner finishes its step";
  EXPECT_EQ(t.world().Sequences().Count(), 0u);

  test::LogCapture log;
  // The script is still disabled by IDisableSelf above, so this start needs no further setup to be
  // refused.
  EXPECT_FALSE(script.StartSequence(script.IForever())) << "refused while disabled";
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SequenceTest, StopSequenceStopsOnlyThatOne) {
  const SequenceHandle first = script.StartSequence(script.IForever());
  script.StartSequence(script.IWaitSeconds(0.1f));
  script.StopSequence(first);
  // 0.1 s is about 6 frames, so 10 steps let the second sequence finish, while the first would
  // have left a "tick" in the trace had it survived.
  t.Step(10);
  EXPECT_EQ(script.trace, (std::vector<std::string>{"waited"}));
}

TEST_F(SequenceTest, DestroyingTheOwnerFreesItsSequences) {
  script.StartSequence(script.IForever());
  script.GetObject().Destroy();
  t.Step();
  EXPECT_EQ(t.world().Sequences().Count(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotUnscaledOnes) {
  t.world().Time().timeScale = 0.0f;
  script.StartSequence(script.IWaitSeconds(0.25f));
  script.StartSequence(script.IWaitUnscaled(0.25f));
  // Four times the wait passes in real time, but scaled time stands still, so the scaled wait
  // still needs its full 0.25 s afterwards.
  t.StepSeconds(1.0f);
  EXPECT_EQ(script.trace, (std::vector<std::string>{"unscaled"}));
  t.world().Time().timeScale = 1.0f;
  t.StepSeconds(0.25f);
  EXPECT_EQ(script.trace.back(), "waited");
}

}  // namespace
}  // namespace kf
