// Multicast events: order, and adding or removing handlers while a dispatch runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/event.h"

namespace kf {
namespace {

// Checks the multicast event through lambdas that write to locals, so the calls made by each
// Invoke can be compared afterwards. Subscribe returns a Connection that owns the subscription, so
// the tests keep it in a named variable: dropping it would unsubscribe the handler before it ran.
// Several tests then change the handler list, or destroy the event, from inside a running
// dispatch.
TEST(EventTest, HandlersRunInSubscriptionOrderWithTheArguments) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  Connection a = event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  Connection b = event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  event.Invoke(3, "x");
  EXPECT_EQ(calls, (std::vector<std::string>{"a3x", "b3x"}));
}

TEST(EventTest, AHandlerRemovedDuringDispatchIsSkippedAtOnce) {
  Event<> event;
  std::vector<std::string> calls;
  // Declared before the first handler so that its lambda can capture it; it receives its
  // subscription afterwards, but still before Invoke runs.
  Connection second;
  Connection first = event.Subscribe([&] {
    calls.push_back("first");
    second.Disconnect();
  });
  second = event.Subscribe([&] { calls.push_back("second"); });
  Connection third = event.Subscribe([&] { calls.push_back("third"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, AHandlerThatRemovesItselfRunsToItsEnd) {
  Event<> event;
  int runs = 0;
  Connection self;
  self = event.Subscribe([&] {
    self.Disconnect();
    // Runs after the handler has dropped its own subscription, so the closure holding the captured
    // references must live until the call returns.
    ++runs;
  });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(runs, 1);
}

TEST(EventTest, AHandlerAddedDuringDispatchFirstRunsOnTheNextDispatch) {
  Event<> event;
  std::vector<Connection> added;
  int lateRuns = 0;
  Connection adder = event.Subscribe([&] { added.push_back(event.Subscribe([&] { ++lateRuns; })); });
  event.Invoke();
  EXPECT_EQ(lateRuns, 0);
  // This dispatch runs the first added handler and adds a second one, which has to wait in turn;
  // hence one late run, not two.
  event.Invoke();
  EXPECT_EQ(lateRuns, 1);
}

TEST(EventTest, DroppedConnectionsUnsubscribeAndOutliveTheirEvent) {
  int runs = 0;
  Connection survivor;
  {
    Event<> event;
    { Connection scoped = event.Subscribe([&] { ++runs; }); }
    event.Invoke();
    EXPECT_EQ(runs, 0);
    survivor = event.Subscribe([&] { ++runs; });
    Connection copy = survivor;  // copies are empty: cloning never duplicates a subscription
    EXPECT_FALSE(copy.Connected());
    event.Invoke();
  }
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(survivor.Connected());
  survivor.Disconnect();  // the event is gone: nothing to do, nothing to crash
}

TEST(EventTest, ClearingAnEventEndsEveryConnection) {
  Event<> event;
  int runs = 0;
  Connection c = event.Subscribe([&] { ++runs; });
  event.Clear();
  event.Invoke();
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(c.Connected());
}

TEST(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
  auto event = std::make_unique<Event<>>();
  Connection c = event->Subscribe([&] { event.reset(); });
  // The event no longer exists when the handler returns, so Invoke must not depend on the event's
  // members after that call.
  event->Invoke();
  EXPECT_EQ(event, nullptr);
}

}  // namespace
}  // namespace kf
