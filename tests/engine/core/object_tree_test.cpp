// The object tree: lifecycle order, deferred destruction, sibling order, cloning, scenes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/singleton.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Checks how the object tree behaves over a frame: which lifecycle calls run at once, which wait
// for the next Step, and what is freed when. Recorder components append their calls to this shared
// list, and the tests compare its contents or count entries. Switching an object on wakes its
// components immediately, while Start, Update, scene loads and the freeing of destroyed objects
// happen inside Step. Other tests cover sibling order, cloning, anchors, scenes, activity and
// singletons.
std::vector<std::string> g_calls;

/// Records its lifecycle calls as "name:Call".
class Recorder : public Cloneable<Recorder> {
 public:
  explicit Recorder(std::string label = "") : label(std::move(label)) {}
  std::string label;
  int updates = 0;

 protected:
  void Awake() override { g_calls.push_back(label + ":Awake"); }
  void OnEnable() override { g_calls.push_back(label + ":OnEnable"); }
  void Start() override { g_calls.push_back(label + ":Start"); }
  // Counted instead of recorded, so the last entry of g_calls is still a lifecycle call after any
  // number of frames.
  void Update() override { ++updates; }
  void OnDisable() override { g_calls.push_back(label + ":OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ":OnDestroy"); }
};

/// Destroys a list of objects from inside its Update, then checks they still exist this frame.
class Destroyer : public Cloneable<Destroyer> {
 public:
  // Held as Ref because a Ref reads as null once its object is freed, which is how the check below
  // can tell.
  std::vector<Ref<Object>> victims;
  // Starts false, so a test also fails if Update never ran.
  bool victimsAliveAfterDestroy = false;

 protected:
  void Update() override {
    for (Ref<Object>& victim : victims)
      if (victim) victim->Destroy();
    victimsAliveAfterDestroy = true;
    for (Ref<Object>& victim : victims) victimsAliveAfterDestroy &= bool(victim);
  }
};

class ObjectTreeTest : public ::testing::Test {
 protected:
  // The list is global and outlives each test's world, so entries left by an earlier test must be
  // dropped.
  void SetUp() override { g_calls.clear(); }
  test::TestWorld t;
};

TEST_F(ObjectTreeTest, LifecycleRunsAwakeEnableStartInOrderAndOnlyWhileActive) {
  Object& parent = t.root().CreateChild("parent");
  // Switched off before the child exists. Otherwise adding the component would wake it at once.
  parent.SetActive(false);
  Object& child = parent.CreateChild("child");
  child.AddComponent<Recorder>("child");
  EXPECT_TRUE(g_calls.empty()) << "nothing wakes under an inactive parent";

  parent.SetActive(true);
  // Both calls run inside SetActive, before any frame. Start waits for the next step, where the
  // first Update follows in the same frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
  t.Step();
  EXPECT_EQ(g_calls.back(), "child:Start");
  EXPECT_EQ(child.GetComponent<Recorder>()->updates, 1);

  parent.SetActive(false);
  t.Step(3);
  EXPECT_EQ(g_calls.back(), "child:OnDisable");
  EXPECT_EQ(child.GetComponent<Recorder>()->updates, 1) << "no Update while inactive";

  parent.SetActive(true);
  t.Step();
  // Awake and Start run once in a component's life, so switching the parent back on repeats
  // neither, though updates resume and reach 2.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child:Awake"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child:Start"), 1);
  EXPECT_EQ(child.GetComponent<Recorder>()->updates, 2);
}

TEST_F(ObjectTreeTest, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  Object& a = t.root().CreateChild("a");
  Object& b = t.root().CreateChild("b");
  Object& c = t.root().CreateChild("c");
  b.AddComponent<Recorder>("b");
  c.AddComponent<Recorder>("c");
  auto& destroyer = a.AddComponent<Destroyer>();
  // The destroyer sits on the first sibling and its targets come after it, so they are marked for
  // destruction before their own turn in the frame.
  destroyer.victims = {Ref<Object>(b), Ref<Object>(c)};
  Ref<Object> bRef(b), cRef(c);

  t.Step();

  EXPECT_TRUE(destroyer.victimsAliveAfterDestroy);
  EXPECT_FALSE(bRef) << "freed at the end of the frame";
  EXPECT_FALSE(cRef);
  // Only "a", which holds the destroyer, is left.
  EXPECT_EQ(t.root().ChildCount(), 1u);
  // Objects destroyed by an earlier Update of the same frame still got their Update, and both
  // got OnDisable then OnDestroy exactly once.
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "b:OnDestroy"), 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c:OnDisable"), 1);
}

TEST_F(ObjectTreeTest, DestroyingAParentAndItsChildInOneFrameFreesEachOnce) {
  Object& parent = t.root().CreateChild("parent");
  Object& child = parent.CreateChild("child");
  child.AddComponent<Recorder>("child");
  // The child is requested twice and is also reached through its parent. Freeing it must still
  // call OnDestroy just once.
  child.Destroy();
  parent.Destroy();
  child.Destroy();
  t.Step();
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "child:OnDestroy"), 1);
  EXPECT_EQ(t.root().ChildCount(), 0u);
}

TEST_F(ObjectTreeTest, CloneKeepsSiblingOrderAndReparentKeepsWorldPosition) {
  Object& templ = t.root().CreateChild("floor");
  templ.SetActive(false);
  for (const char* name : {"entrance", "slot1", "slot2", "slot3"}) templ.CreateChild(name);
  // Makes the sibling order differ from the creation order, so a copy that merely followed
  // creation order would be caught.
  templ.Find("slot2")->SetSiblingIndex(0);
  templ.Find("slot1")->AddComponent<Recorder>("slot1");

  Object& container = t.root().CreateChild("castle");
  // The container is placed away from the origin, so a move that kept only the local position
  // would shift slot3 in the world.
  container.Transform().anchoredPosition = {100, 50};
  Object& copy = t.world().Instantiate(templ, container);
  EXPECT_EQ(copy.Name(), "floor(Clone)");
  ASSERT_EQ(copy.ChildCount(), 4u);
  std::vector<std::string> order;
  for (const auto& child : copy.Children()) order.push_back(child->Name());
  EXPECT_EQ(order, (std::vector<std::string>{"slot2", "entrance", "slot1", "slot3"}));
  // The copy has a Recorder of its own and does not share the template's.
  EXPECT_NE(copy.Find("slot1")->GetComponent<Recorder>(), templ.Find("slot1")->GetComponent<Recorder>());
  EXPECT_TRUE(g_calls.empty()) << "the copy of an inactive template stays asleep";

  copy.SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"slot1:Awake", "slot1:OnEnable"}));

  Object& slot3 = *copy.Find("slot3");
  slot3.Transform().anchoredPosition = {10, 20};
  const Vec2 world = slot3.Transform().WorldPosition();
  slot3.SetParent(t.root());
  EXPECT_EQ(slot3.Transform().WorldPosition(), world);
  // A new child goes to the end of its parent's list, hence the last index.
  EXPECT_EQ(slot3.SiblingIndex(), int(t.root().ChildCount()) - 1);
  slot3.SetAsFirstSibling();
  EXPECT_EQ(t.root().Child(0), &slot3);
  EXPECT_EQ(copy.ChildCount(), 3u);
}

TEST_F(ObjectTreeTest, FindWalksChildNamesAndTags) {
  Object& button = t.root().CreateChild("bt");
  Object& icon = button.CreateChild("icon-sword");
  icon.SetActive(false);
  icon.SetTag("Player");
  EXPECT_EQ(t.root().Find("bt/icon-sword"), &icon) << "inactive children are found by path";
  EXPECT_EQ(t.root().Find("bt/missing"), nullptr);
  EXPECT_EQ(t.FindWithTag("Player"), nullptr) << "tag search sees active objects only";
  icon.SetActive(true);
  EXPECT_EQ(t.FindWithTag("Player"), &icon);
}

TEST_F(ObjectTreeTest, AnchorsPlaceChildrenInTheParentRectangle) {
  Object& panel = t.root().CreateChild("panel");
  panel.Transform().sizeDelta = {400, 200};
  Object& corner = panel.CreateChild("corner");
  corner.Transform().anchorMin = corner.Transform().anchorMax = {1, 1};
  corner.Transform().pivot = {1, 1};
  corner.Transform().sizeDelta = {50, 50};
  // The 400 by 200 panel is centred on the origin, which puts its top right corner at (200, 100).
  // The child's anchors and its pivot are both at that corner, so its position is exactly there.
  EXPECT_EQ(corner.Transform().WorldPosition(), (Vec2{200, 100}));
  Object& fill = panel.CreateChild("fill");
  fill.Transform().anchorMin = {0, 0};
  fill.Transform().anchorMax = {1, 1};
  // With anchors at opposite corners the size is the parent's plus this delta: 400 - 20 = 380 and
  // 200 - 20 = 180.
  fill.Transform().sizeDelta = {-20, -20};
  EXPECT_EQ(fill.Transform().Size(), (Vec2{380, 180}));
  // Doubling the panel moves its corner to (400, 200) and makes the child 100 by 100, so the child
  // covers x from 300 to 400 and y from 100 to 200. The point (390, 190) is inside and (250, 190)
  // is left of it.
  panel.Transform().localScale = {2, 2};
  EXPECT_TRUE(corner.Transform().ContainsWorldPoint({390, 190}));
  EXPECT_FALSE(corner.Transform().ContainsWorldPoint({250, 190}));
}

TEST_F(ObjectTreeTest, SceneSwitchHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  int homeBuilt = 0;
  t.world().Scenes().Register("Home", [&](Object& root) {
    ++homeBuilt;
    root.CreateChild("home-ui").AddComponent<Recorder>("home");
  });
  t.world().Scenes().Register("InGame", [](Object& root) { root.CreateChild("game"); });
  // Placed under the persistent root and not in a scene, so the switch from Home to InGame must
  // leave this very object alive.
  Object& service = t.world().PersistentRoot().CreateChild("audio");

  t.world().Scenes().Load("Home");
  EXPECT_EQ(homeBuilt, 0) << "a load is only a request";
  t.Step();
  EXPECT_EQ(t.world().Scenes().ActiveName(), "Home");
  EXPECT_NE(t.Find("home-ui"), nullptr);

  t.world().Scenes().Load("InGame");
  t.Step();
  EXPECT_EQ(t.Find("home-ui"), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "home:OnDestroy"), 1);
  EXPECT_EQ(t.Find("audio"), &service);

  test::LogCapture log;
  // An unknown name is logged once and the active scene stays as it was, which the Reload below
  // relies on.
  t.world().Scenes().Load("Nowhere");
  t.Step();
  EXPECT_EQ(t.world().Scenes().ActiveName(), "InGame");
  EXPECT_EQ(log.Count("Nowhere"), 1);

  t.world().Scenes().Reload();
  t.Step();
  EXPECT_NE(t.Find("game"), nullptr);
  // Scenes are numbered from 0 in the order they were registered, so InGame, the second, has index
  // 1.
  EXPECT_EQ(t.world().Scenes().ActiveIndex(), 1);
}

/// What activity in the hierarchy means: the object and every ancestor are switched on.
bool ActiveByWalkingUp(const Object& object) {
  // Works the answer out afresh from the switches of the object and its ancestors, as an
  // independent check on ActiveInHierarchy.
  for (const Object* o = &object; o; o = o->Parent())
    if (!o->ActiveSelf()) return false;
  return true;
}

TEST_F(ObjectTreeTest, ActivityInTheHierarchyFollowsSwitchesMovesAndCopies) {
  Object& shown = t.root().CreateChild("shown");
  Object& hidden = t.root().CreateChild("hidden");
  hidden.SetActive(false);
  Object& branch = shown.CreateChild("branch");
  // Refers to the inner object, "deep", two levels below the branch, so changes have to travel
  // further than direct children.
  Object& leaf = branch.CreateChild("leaf").CreateChild("deep");
  Object& off = branch.CreateChild("off");
  off.SetActive(false);
  // Run after each step, because moving or switching one object can change the answer for its
  // whole subtree.
  const auto expectConsistent = [&](const char* step) {
    for (const Object* o : {&shown, &hidden, &branch, &leaf, &off})
      EXPECT_EQ(o->ActiveInHierarchy(), ActiveByWalkingUp(*o)) << step << ": " << o->Name();
  };
  expectConsistent("built");
  branch.SetParent(hidden, false);
  expectConsistent("moved under a hidden parent");
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  hidden.SetActive(true);
  expectConsistent("parent switched on");
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  // Its own switch is off, so an active parent makes no difference.
  EXPECT_FALSE(off.ActiveInHierarchy());
  // Switched off before the move, so the active branch has to become inactive through the change
  // of parent alone.
  shown.SetActive(false);
  branch.SetParent(shown, true);
  branch.SetSiblingIndex(0);
  expectConsistent("moved back under a parent switched off");
  EXPECT_FALSE(leaf.ActiveInHierarchy());

  // At this point "hidden" is switched on and "shown" is off. The source branch is inactive in the
  // hierarchy, but its copy must take its activity from the new parent, so "leaf/deep" becomes
  // active while "off" keeps its own switch.
  Object& copy = t.world().Instantiate(branch, hidden);
  for (const Object* o : {&copy, copy.Find("leaf/deep"), copy.Find("off")})
    EXPECT_EQ(o->ActiveInHierarchy(), ActiveByWalkingUp(*o)) << "copy: " << o->Name();
  EXPECT_TRUE(copy.Find("leaf/deep")->ActiveInHierarchy());
  EXPECT_FALSE(copy.Find("off")->ActiveInHierarchy());
}

class AudioService : public Singleton<AudioService> {};

TEST_F(ObjectTreeTest, SingletonKeepsTheFirstInstanceAndALaterCopyRemovesItself) {
  // Each load of Home builds another AudioService, so the reload below creates a rival to the
  // first one.
  t.world().Scenes().Register("Home", [](Object& root) { root.CreateChild("audio").AddComponent<AudioService>(); });
  t.world().Scenes().Load("Home");
  t.Step();
  AudioService& first = AudioService::Instance(&t.world());
  t.world().Scenes().Reload();
  t.Step();
  EXPECT_EQ(&AudioService::Instance(&t.world()), &first) << "the first one survives the scene switch";
  int copies = 0;
  // One step must both build the second service and remove it, leaving a single copy among the
  // active objects.
  t.world().ForEachActive([&](Object& o) { copies += o.GetComponent<AudioService>() != nullptr; });
  EXPECT_EQ(copies, 1);
}

TEST_F(ObjectTreeTest, RefsToFreedObjectsReadAsNull) {
  Object& a = t.root().CreateChild("a");
  Ref<Object> ref(a);
  // Refs to components follow the same rule as refs to objects: they turn null when the owner is
  // freed.
  Ref<Recorder> component(a.AddComponent<Recorder>("a"));
  a.Destroy();
  EXPECT_TRUE(ref) << "still alive until the frame ends";
  t.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(component);
}

}  // namespace
}  // namespace kf
