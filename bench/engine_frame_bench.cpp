// One frame of the engine under load: many objects, tweens and waiting sequences.

#include <benchmark/benchmark.h>

#include "engine/tween/tweens.h"
#include "support/test_world.h"

namespace kf {
namespace {

// The empty Update leaves a frame with only the engine's own cost of visiting the component.
class Idle : public Cloneable<Idle> {
 protected:
  void Update() override {}
};

class Waiter : public Cloneable<Waiter> {
 public:
  // The wait is long enough to keep the sequence suspended through the timed frames.
  Sequence IWaitLong() { co_await Wait(1e6f); }
};

void BM_FrameWith10000ActiveObjects(benchmark::State& state) {
  test::TestWorld t;
  // Each group holds 99 items and an Idle of its own, so 100 * (99 + 1) gives the 10000.
  for (int i = 0; i < 100; ++i) {
    Object& group = t.root().CreateChild("group");
    for (int j = 0; j < 99; ++j) group.CreateChild("item").AddComponent<Idle>();
    group.AddComponent<Idle>();
  }
  // Work that only a first frame does falls here, outside the timing.
  t.Step();
  for (auto _ : state) t.world().Step();
}
BENCHMARK(BM_FrameWith10000ActiveObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith2000RunningTweens(benchmark::State& state) {
  test::TestWorld t;
  for (int i = 0; i < 2000; ++i) {
    Object& box = t.root().CreateChild("box");
    // Looping without end keeps every tween running; a single one-second pass would leave later
    // frames with nothing to move.
    tween::Move(box, {100, 100}, 1.0f).SetLoops(-1, LoopType::Yoyo);
  }
  t.Step();
  for (auto _ : state) t.world().Step();
}
BENCHMARK(BM_FrameWith2000RunningTweens)->Unit(benchmark::kMicrosecond);

void BM_FrameWith2000WaitingSequences(benchmark::State& state) {
  test::TestWorld t;
  Waiter& waiter = t.root().CreateChild("waiter").AddComponent<Waiter>();
  for (int i = 0; i < 2000; ++i) waiter.StartSequence(waiter.IWaitLong());
  t.Step();
  for (auto _ : state) t.world().Step();
}
BENCHMARK(BM_FrameWith2000WaitingSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kf
