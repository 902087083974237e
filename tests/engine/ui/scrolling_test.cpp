// The vertical scroll view and the page scroller, driven by a finger on the fixed clock.

#include <gtest/gtest.h>

#include "engine/input/raycast_target.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/page_scroller.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "ui_fixture.h"

namespace kf {
namespace {

/// A 600 x 800 viewport at the canvas centre showing the top of 2000 units of content, with a
/// button near the viewport's top.
class ScrollViewTest : public test::UiTest {
 protected:
  // The content is anchored along the viewport's top edge with its pivot at the top, so
  // anchoredPosition.y is 0 at the top and grows as the list scrolls down. The scroll range is
  // 2000 - 800 = 1200. A sizeDelta.x of 0 keeps the content as wide as the viewport.
  ScrollViewTest() {
    Object& viewport = Box(t.root(), "list", {}, {600, 800});
    viewport.AddComponent<RectMask>();
    viewport.AddComponent<RaycastTarget>();
    content = &viewport.CreateChild("content");
    RectTransform& rect = content->Transform();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, 2000};
    // The content's centre lies at 400 - 1000 = -600, and 900 above that is world y 300.
    CountingButton(*content, "row", {0, 900}, taps);  // world (0, 300)
    scroll = &viewport.AddComponent<ScrollView>();
    scroll->SetContent(*content);
  }

  float ContentY() const { return content->Transform().anchoredPosition.y; }

  Object* content = nullptr;
  ScrollView* scroll = nullptr;
  int taps = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndTheButtonUnderItDoesNotClick) {
  t.Tap({0, 300});
  EXPECT_EQ(taps, 1);

  t.Press({0, 300});
  t.MoveTo({0, 350});  // past the drag threshold: the drag starts here
  for (float y = 400; y <= 700; y += 50) t.MoveTo({0, y});
  // Seven moves of 50 after the drag began. The move that crossed the threshold does not shift the
  // content, so the result is 350 and not 400.
  EXPECT_FLOAT_EQ(ContentY(), 350.0f);
  t.Release({0, 700});
  EXPECT_EQ(taps, 1);
}

// The finger travels 300 units past the limit once the drag has begun. The content must follow by
// less than that, yet visibly, and then settle on exactly 0 rather than creep towards it.
TEST_F(ScrollViewTest, PullingPastTheTopStretchesLessThanTheFingerAndSpringsBack) {
  t.Press({0, 0});
  t.MoveTo({0, -20});
  t.MoveTo({0, -320});
  EXPECT_LT(ContentY(), -50.0f);
  EXPECT_GT(ContentY(), -300.0f);
  t.Step(30);  // held still: no fling on release
  t.Release({0, -320});
  t.StepSeconds(1.0f);
  EXPECT_EQ(ContentY(), 0.0f);
  EXPECT_EQ(scroll->Velocity(), 0.0f);
  EXPECT_EQ(scroll->VerticalPosition(), 1.0f);
}

// A released drag keeps its speed and loses some of it each frame. The checks compare neighbouring
// frames, so the exact decay rate may change without breaking the test.
TEST_F(ScrollViewTest, AFlingCarriesOnSlowerAndSlowerUntilItStops) {
  t.Drag({0, -150}, {0, 0}, 5);
  std::vector<float> steps;
  for (int frame = 0; frame < 20; ++frame) {
    const float before = ContentY();
    t.Step();
    steps.push_back(ContentY() - before);
  }
  for (size_t i = 1; i < steps.size(); ++i) {
    EXPECT_GT(steps[i], 0.0f);
    EXPECT_LT(steps[i], steps[i - 1]);
  }
  t.StepSeconds(8.0f);
  // Velocity must reach exactly 0, or the content would keep drifting by tiny amounts.
  EXPECT_EQ(scroll->Velocity(), 0.0f);
  const float rest = ContentY();
  t.Step(10);
  EXPECT_EQ(ContentY(), rest);
  // The finger moved only 150 units, so the rest came from the fling. Staying below 1200 shows
  // that friction stopped it and not the bottom edge.
  EXPECT_GT(rest, 300.0f);
  EXPECT_LT(rest, 1200.0f);
}

TEST_F(ScrollViewTest, AFlingPastTheBottomComesToRestExactlyAtTheBottom) {
  // Position 0.1 is 0.9 * 1200 = 1080, only 120 units short of the bottom, so the 700-unit drag is
  // sure to overshoot.
  scroll->SetVerticalPosition(0.1f);
  t.Drag({0, -350}, {0, 350}, 4);
  t.StepSeconds(6.0f);
  EXPECT_EQ(ContentY(), 1200.0f);
  EXPECT_EQ(scroll->VerticalPosition(), 0.0f);
}

// Position 1 is the top and 0 the bottom: 0.25 gives (1 - 0.25) * 1200 = 900. Values outside that
// range are clamped. Content with nothing to scroll reads as 1 whatever is set.
TEST_F(ScrollViewTest, ThePositionReadsAndSetsFromTopToBottom) {
  scroll->SetVerticalPosition(0.0f);
  EXPECT_FLOAT_EQ(ContentY(), 1200.0f);
  scroll->SetVerticalPosition(0.25f);
  EXPECT_FLOAT_EQ(ContentY(), 900.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalPosition(), 0.25f);
  scroll->SetVerticalPosition(-3.0f);
  EXPECT_EQ(scroll->VerticalPosition(), 0.0f);

  content->Transform().sizeDelta.y = 500;  // shorter than the viewport: it stays at the top
  scroll->SetVerticalPosition(0.0f);
  EXPECT_EQ(ContentY(), 0.0f);
  EXPECT_EQ(scroll->VerticalPosition(), 1.0f);
}

constexpr LinearLayoutDef kPageRow{.childAlignment = Alignment::Left, .fitContent = true};

/// An 800 x 600 viewport over a row of 800-wide pages laid out by the content's layout group.
class PageScrollerTest : public test::UiTest {
 protected:
  // The content starts with no width and gets it from the layout group as pages are added. Page
  // changes are collected in order in changes, so a test can check both which pages were reported
  // and how often.
  PageScrollerTest() {
    viewport = &Box(t.root(), "selection", {}, {800, 600});
    viewport->AddComponent<RectMask>();
    viewport->AddComponent<RaycastTarget>();
    content = &Box(*viewport, "content", {}, {0, 600});
    content->AddComponent<HorizontalLayoutGroup>(kPageRow);
    scroller = &viewport->AddComponent<PageScroller>();
    scroller->SetContent(*content);
    pageChanges = scroller->onPageChanged.Subscribe([this](int page) { changes.push_back(page); });
  }

  // New pages have no place in the row until a layout has run, which is why most tests step once
  // after this call.
  void AddPages(int count) {
    for (int i = 0; i < count; ++i) Box(*content, "page", {}, {800, 600}).AddComponent<Image>();
  }

  /// World x of a page's centre; 0 when it rests in the viewport.
  float PageX(int page) const { return content->Child(size_t(page))->Transform().WorldPosition().x; }

  Object* viewport = nullptr;
  Object* content = nullptr;
  PageScroller* scroller = nullptr;
  std::vector<int> changes;
  Connection pageChanges;
};

// Both swipes are slow, so distance decides. 100 of 800 units springs back, while 250 turns the
// page although it is less than half a page.
TEST_F(PageScrollerTest, ASlowShortSwipeSpringsBackAndALongerOneTurnsOnePage) {
  AddPages(5);
  t.Step();
  t.Drag({0, 0}, {-100, 0}, 30);
  t.StepSeconds(0.5f);
  EXPECT_EQ(scroller->CurrentPage(), 0);
  EXPECT_NEAR(PageX(0), 0.0f, 0.01f);
  EXPECT_TRUE(changes.empty());

  t.Drag({0, 0}, {-250, 0}, 60);
  EXPECT_TRUE(scroller->IsSnapping());
  t.StepSeconds(0.5f);
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_NEAR(PageX(1), 0.0f, 0.01f);
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(PageScrollerTest, AQuickFlickTurnsThePageThoughItIsShort) {
  AddPages(5);
  t.Step();
  // The jump without animation is itself reported as a change, so the list is cleared before the
  // flick.
  scroller->GoToPage(2, false);
  changes.clear();
  // 120 units in 4 frames: speed turns the page here, at a distance well short of the 250-unit
  // swipe. Moving right goes back a page.
  t.Drag({0, 0}, {120, 0}, 4);
  t.StepSeconds(0.5f);
  EXPECT_EQ(scroller->CurrentPage(), 1);
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

TEST_F(PageScrollerTest, ALongDragRestsOnTheNearestPageAndReportsOnlyThatPage) {
  AddPages(5);
  t.Step();
  t.Press({0, 0});
  // 40 * 48 = 1920 units, about 2.4 pages, so page 2 is nearest. Page 1 is passed on the way but
  // not reported.
  for (int i = 1; i <= 40; ++i) t.MoveTo({-48.0f * float(i), 0});
  // Holding still lets the finger's speed die down, so the release counts as a drop and not as a
  // flick.
  t.Step(20);
  t.Release({-1920, 0});
  t.StepSeconds(0.5f);
  EXPECT_EQ(scroller->CurrentPage(), 2);
  EXPECT_NEAR(PageX(2), 0.0f, 0.01f);
  EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(PageScrollerTest, DraggingBeforeTheFirstPageStretchesAndReturns) {
  AddPages(3);
  t.Step();
  t.Press({0, 0});
  t.MoveTo({20, 0});
  t.MoveTo({320, 0});
  // The drag starts at x 20 and goes 300 further. Page 0 must follow, but by less than the finger
  // moved.
  EXPECT_GT(PageX(0), 20.0f);
  EXPECT_LT(PageX(0), 290.0f);
  t.Release({320, 0});
  t.StepSeconds(0.5f);
  EXPECT_EQ(scroller->CurrentPage(), 0);
  EXPECT_NEAR(PageX(0), 0.0f, 0.01f);
  EXPECT_TRUE(changes.empty());
}

TEST_F(PageScrollerTest, GoingToAPageIsClampedAndReportsOnlyRealChanges) {
  AddPages(5);
  t.Step();
  scroller->GoToPage(10, false);
  EXPECT_EQ(scroller->CurrentPage(), 4);
  EXPECT_NEAR(PageX(4), 0.0f, 0.01f);
  // Already on the last page, so this changes nothing. PreviousPage then goes to 3, and asking for
  // 3 again adds no second report.
  scroller->NextPage();
  scroller->PreviousPage();
  scroller->GoToPage(3);
  t.StepSeconds(0.5f);
  EXPECT_NEAR(PageX(3), 0.0f, 0.01f);
  EXPECT_EQ(changes, (std::vector<int>{4, 3}));
}

TEST_F(PageScrollerTest, TheStartingPageIsShownWithoutNoticeEvenForPagesMadeThatFrame) {
  t.Step();
  AddPages(5);
  // No step runs between adding the pages and this call, so the scroller can't rely on a layout
  // from an earlier frame.
  scroller->SetStartingPage(3);
  EXPECT_EQ(scroller->CurrentPage(), 3);
  EXPECT_NEAR(PageX(3), 0.0f, 0.01f);

  Object& other = Box(t.root(), "other", {}, {800, 600});
  Object& otherContent = Box(other, "content", {}, {0, 600});
  otherContent.AddComponent<HorizontalLayoutGroup>(kPageRow);
  for (int i = 0; i < 4; ++i) Box(otherContent, "page", {}, {800, 600});
  // Here the starting page comes from the definition and is applied by the first step, after the
  // content has been set.
  PageScroller& early = other.AddComponent<PageScroller>(PageScrollerDef{.startingPage = 2});
  early.SetContent(otherContent);
  t.Step();
  EXPECT_EQ(early.CurrentPage(), 2);
  EXPECT_NEAR(otherContent.Child(2)->Transform().WorldPosition().x, 0.0f, 0.01f);
  EXPECT_TRUE(changes.empty());
}

TEST_F(PageScrollerTest, ATapOnAPageButtonClicksButASwipeFromItDoesNot) {
  AddPages(2);
  int taps = 0;
  CountingButton(*content->Child(0), "play", {}, taps);
  t.Step();
  t.Tap({0, 0});
  // The drag starts on the button and must take the press away from it, so taps stays at 1 while
  // the page turns.
  t.Drag({0, 0}, {-400, 0}, 10);
  t.StepSeconds(0.5f);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(scroller->CurrentPage(), 1);
}

}  // namespace
}  // namespace kf
