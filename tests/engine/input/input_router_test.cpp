// Pointer routing: press, click, drag and drop through the tree, as a finger would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/raycast_target.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Drives pointer input through a test world with taps, presses and moves, then compares the
// handler calls with an expected list. Components placed on boxes in the object tree append
// "object:event" strings to this shared vector, in the order the router calls them. The fixture
// empties it before each test, because it outlives the worlds and would otherwise carry entries
// from one test into the next.
std::vector<std::string> g_events;

// Logs the pointer and drag events but does not handle drops, so a drop entry can only come from a
// Floor.
class Receiver : public Cloneable<Receiver>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin-drag"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end-drag"); }

 private:
  // Uses the name of the object that holds the component, so an event caught by a parent is logged
  // under the parent's name.
  void Note(const char* what) { g_events.push_back(GetObject().Name() + ":" + what); }
};

// Handles only drop and enter; a pointer leaving or pressing a floor adds nothing to the log.
class Floor : public Cloneable<Floor>, public IDropHandler, public IPointerEnterHandler {
 public:
  void OnDrop(PointerEventData&) override { g_events.push_back(GetObject().Name() + ":drop"); }
  void OnPointerEnter(PointerEventData&) override { g_events.push_back(GetObject().Name() + ":enter"); }
};

/// Hides its subtree from rays, as a group with blocks-raycasts off does.
class RayHider : public Cloneable<RayHider> {
 public:
  bool AcceptsRaycast(Vec2) const override { return false; }
};

// The box can be hit by rays but handles nothing by itself; tests add a handler to the returned
// object. Among siblings, the box made later lies on top.
Object& MakeBox(Object& parent, const char* name, Vec2 at, Vec2 size) {
  Object& box = parent.CreateChild(name);
  box.Transform().anchoredPosition = at;
  box.Transform().sizeDelta = size;
  box.AddComponent<RaycastTarget>();
  return box;
}

class InputRouterTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  test::TestWorld t;
};

TEST_F(InputRouterTest, ATapClicksTheTopmostObjectOnly) {
  MakeBox(t.root(), "below", {0, 0}, {200, 200}).AddComponent<Receiver>();
  MakeBox(t.root(), "above", {0, 0}, {100, 100}).AddComponent<Receiver>();
  t.Tap({10, 10});
  EXPECT_EQ(g_events, (std::vector<std::string>{"above:enter", "above:down", "above:up", "above:click"}));
}

TEST_F(InputRouterTest, AHandlerOnAParentReceivesEventsFromItsChildren) {
  Object& button = MakeBox(t.root(), "button", {0, 0}, {200, 100});
  button.AddComponent<Receiver>();
  // The label catches the ray but has no handler, so the tap has to climb to the button.
  MakeBox(button, "label", {0, 0}, {100, 40});
  t.Tap({0, 0});
  EXPECT_EQ(g_events.back(), "button:click");
}

TEST_F(InputRouterTest, ADragEndsWithADropOnTheFloorBeneathAndNoClick) {
  MakeBox(t.root(), "floor-1", {300, 0}, {200, 200}).AddComponent<Floor>();
  Object& hero = MakeBox(t.root(), "hero", {0, 0}, {100, 100});
  hero.AddComponent<Receiver>();
  t.Press({0, 0});
  // Added only after the press: a hero hidden from rays earlier could not have been pressed. The
  // drag still belongs to the hero, although rays now pass through it.
  hero.AddComponent<RayHider>();  // the dragged hero lets rays through to the floors
  t.MoveTo({5, 0});
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "hero:begin-drag"), 0) << "below the drag threshold";
  t.MoveTo({150, 0});
  t.MoveTo({300, 0});
  t.Release({300, 0});
  // The first "hero:drag" comes from the move to 150, the floor's enter and the second drag from
  // the move to 300, and the last three entries from the release.
  const std::vector<std::string> tail(g_events.end() - 6, g_events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"hero:drag", "floor-1:enter", "hero:drag", "hero:up", "floor-1:drop",
                                            "hero:end-drag"}));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "hero:click"), 0);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "hero:begin-drag"), 1);
}

TEST_F(InputRouterTest, InactiveDisabledAndHiddenObjectsCatchNoRays) {
  Object& off = MakeBox(t.root(), "off", {0, 0}, {100, 100});
  off.AddComponent<Receiver>();
  off.SetActive(false);
  Object& disabled = MakeBox(t.root(), "disabled", {0, 0}, {100, 100});
  disabled.AddComponent<Receiver>().SetEnabled(false);
  Object& group = t.root().CreateChild("group");
  group.AddComponent<RayHider>();
  MakeBox(group, "hidden", {0, 0}, {100, 100}).AddComponent<Receiver>();
  // The hidden box was made last and would win if its group let rays in; the inactive one is
  // skipped as well, which leaves the disabled one.
  EXPECT_EQ(t.world().Input().Raycast({0, 0}), &disabled) << "a disabled handler still blocks the ray";
  t.Tap({0, 0});
  EXPECT_TRUE(g_events.empty());
}

TEST_F(InputRouterTest, AnObjectDestroyedWhilePressedIsForgottenSafely) {
  Object& button = MakeBox(t.root(), "button", {0, 0}, {100, 100});
  button.AddComponent<Receiver>();
  t.Press({0, 0});
  button.Destroy();
  t.Step();
  t.MoveTo({50, 50});
  t.Release({50, 50});
  // Neither the move nor the release adds an entry: the destroyed button gets no exit, up or
  // click.
  EXPECT_EQ(g_events, (std::vector<std::string>{"button:enter", "button:down"}));
}

}  // namespace
}  // namespace kf
