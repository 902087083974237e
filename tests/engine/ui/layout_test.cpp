// Rows, columns and grids of children, laid out headless and read back from the transforms.

#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace kf {
namespace {

using LayoutTest = test::UiTest;

// The tests build a parent with a layout group, add children, step the world once so that the
// group runs, then compare world positions. Parents sit at the world origin, so an expected value
// is also the offset from the parent's centre, with y up. Tests that try several alignments or
// corners make a fresh world per case.
Vec2 At(const Object& child) { return child.Transform().WorldPosition(); }

TEST_F(LayoutTest, AGridPlacesTwelveTilesInRowsOfThreeAndGrowsToHoldThem) {
  // The width of 660 is exactly 3 * 200 + 2 * 30, so three columns fit. The height starts at 0 and
  // comes from fitContent.
  Object& grid = Box(t.root(), "grid", {}, {660, 0});
  grid.AddComponent<GridLayoutGroup>(GridLayoutDef{.cellSize = {200, 200}, .spacing = {30, 30}, .fitContent = true});
  for (int i = 0; i < 12; ++i) Box(grid, "tile", {}, {50, 50});
  t.Step();

  EXPECT_EQ(grid.GetComponent<GridLayoutGroup>()->Columns(), 3);
  EXPECT_FLOAT_EQ(grid.Transform().Size().y, 4 * 200 + 3 * 30);
  struct Case {
    int child;
    Vec2 centre;
  };
  // The grid is 890 high, so the first centre is 445 - 100 = 345 up and -330 + 100 = -230 across.
  // Cells then repeat every 230 units.
  for (const Case& c : {Case{0, {-230, 345}}, Case{1, {0, 345}}, Case{2, {230, 345}}, Case{3, {-230, 115}},
                        Case{11, {230, -345}}}) {
    SCOPED_TRACE(c.child);
    EXPECT_EQ(At(*grid.Child(size_t(c.child))), c.centre);
    EXPECT_EQ(grid.Child(size_t(c.child))->Transform().Size(), (Vec2{200, 200}));
  }

  grid.Child(1)->SetActive(false);  // the tiles after it move up one cell
  t.Step();
  EXPECT_EQ(At(*grid.Child(2)), (Vec2{0, 345}));
  EXPECT_EQ(At(*grid.Child(4)), (Vec2{-230, 115}));
  // Eleven active tiles still need four rows, so the height doesn't change.
  EXPECT_FLOAT_EQ(grid.Transform().Size().y, 4 * 200 + 3 * 30);
}

TEST_F(LayoutTest, AGridStartsFromItsCorner) {
  struct Case {
    Corner corner;
    Vec2 first, fourth;
  };
  // Four 100-unit tiles in three columns on a 300 x 200 grid.
  for (const Case& c : {Case{Corner::TopLeft, {-100, 50}, {-100, -50}}, Case{Corner::TopRight, {100, 50}, {100, -50}},
                        Case{Corner::BottomLeft, {-100, -50}, {-100, 50}},
                        Case{Corner::BottomRight, {100, -50}, {100, 50}}}) {
    test::TestWorld world;
    Object& grid = world.root().CreateChild("grid");
    grid.Transform().sizeDelta = {300, 200};
    grid.AddComponent<GridLayoutGroup>(
        GridLayoutDef{.cellSize = {100, 100}, .startCorner = c.corner, .columnCount = 3});
    for (int i = 0; i < 4; ++i) grid.CreateChild("tile");
    world.Step();
    EXPECT_EQ(At(*grid.Child(0)), c.first) << int(c.corner);
    EXPECT_EQ(At(*grid.Child(3)), c.fourth) << int(c.corner);
  }
}

TEST_F(LayoutTest, AColumnStacksFromTheTopKeepingSizesSpacingAndPadding) {
  Object& column = Box(t.root(), "column", {}, {400, 600});
  column.AddComponent<VerticalLayoutGroup>(
      LinearLayoutDef{.spacing = 10, .padding = {.top = 20}, .childAlignment = Alignment::Top});
  Box(column, "a", {}, {100, 100});
  Box(column, "b", {}, {300, 50});
  Box(column, "c", {}, {100, 100});
  t.Step();
  // From the top edge at 300: 300 - 20 - 50 = 230, then 230 - 50 - 10 - 25 = 145, then 145 - 25 -
  // 10 - 50 = 60.
  EXPECT_EQ(At(*column.Child(0)), (Vec2{0, 230}));
  EXPECT_EQ(At(*column.Child(1)), (Vec2{0, 145}));
  EXPECT_EQ(At(*column.Child(2)), (Vec2{0, 60}));
  EXPECT_EQ(column.Child(1)->Transform().Size(), (Vec2{300, 50}));
}

TEST_F(LayoutTest, ARowAlignsItsChildrenAsABlock) {
  struct Case {
    Alignment alignment;
    float firstX, firstY;
  };
  // Children 100 and 200 wide, 10 apart, in a 600 x 300 row.
  for (const Case& c : {Case{Alignment::TopLeft, -250, 100}, Case{Alignment::Center, -105, 0},
                        Case{Alignment::BottomRight, 40, -100}}) {
    test::TestWorld world;
    Object& row = world.root().CreateChild("row");
    row.Transform().sizeDelta = {600, 300};
    row.AddComponent<HorizontalLayoutGroup>(LinearLayoutDef{.spacing = 10, .childAlignment = c.alignment});
    row.CreateChild("a").Transform().sizeDelta = {100, 100};
    row.CreateChild("b").Transform().sizeDelta = {200, 100};
    world.Step();
    EXPECT_EQ(At(*row.Child(0)), (Vec2{c.firstX, c.firstY})) << int(c.alignment);
    EXPECT_FLOAT_EQ(At(*row.Child(1)).x, c.firstX + 160) << int(c.alignment);
  }
}

// Layout must not run on each frame, or it would overwrite a tween's position. Adding or
// destroying a child triggers it again.
TEST_F(LayoutTest, AChildMovedByATweenStaysUntilTheChildrenChange) {
  Object& row = Box(t.root(), "row", {}, {600, 100});
  row.AddComponent<HorizontalLayoutGroup>();
  Object& first = Box(row, "a", {}, {100, 100});
  t.Step();
  const Vec2 laidOut = At(first);
  tween::Move(first, laidOut + Vec2{0, 80}, 0.2f);
  t.StepSeconds(0.5f);
  EXPECT_EQ(At(first), (laidOut + Vec2{0, 80}));

  Object& second = Box(row, "b", {}, {100, 100});
  t.Step();
  EXPECT_EQ(At(first), laidOut);
  EXPECT_EQ(At(second), (laidOut + Vec2{100, 0}));
  second.Transform().sizeDelta = {50, 100};
  Box(row, "c", {}, {100, 100});
  row.Child(0)->Destroy();
  t.Step(2);
  // The second child is now first and 50 wide: its left edge is at laidOut - 50, so its centre is
  // at laidOut - 25.
  EXPECT_EQ(At(second), (laidOut + Vec2{-25, 0}));
}

}  // namespace
}  // namespace kf
