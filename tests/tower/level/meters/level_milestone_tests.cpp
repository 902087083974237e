// The level milestone meter of the win screen: the stretch between bonus levels, the marks of
// each kind of level, and the highlight of the next one.

#include "engine/ui/image.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/level_milestone.h"
#include "tower/level/meters/meter_prefabs.h"
#include "ui/widget_animation.h"

namespace kf::test {
namespace {

class LevelMilestoneTest : public MeterTest {
 protected:
  // Builds the meter on first use, so a test can set the catalogue and progress beforehand.
  // Setting the pointer to null makes the next call build another.
  LevelMilestone& Meter() {
    if (!meter) meter = &BuildLevelMilestone(game.root(), {});
    return *meter;
  }
  // The item is a position within the shown stretch, counted from 0, not a level number.
  std::string MarkOf(int item) { return Meter().Items()[size_t(item)]->GetComponent<Image>()->Picture(); }
  Object* IconOf(int item) { return Meter().Items()[size_t(item)]->Find("icon-state"); }
  // Names in the order they were played: the front is the first animation and the back the latest.
  const std::vector<std::string>& MeterAnimations() { return Meter().GetObject().GetComponent<WidgetAnimation>()->Played(); }

  LevelMilestone* meter = nullptr;
};

TEST_F(LevelMilestoneTest, WithNoBonusLevelAheadTheStretchHasTenItems) {
  Catalogue(Normal(40));
  MainModel::level = 12;
  // With FirstLevel at 1 the ten items stand for levels 1 to 10, so progress 12 lies beyond the
  // last of them.
  Meter().Show(12);
  EXPECT_EQ(Meter().FirstLevel(), 1);
  EXPECT_EQ(Meter().nItems(), 10);
  EXPECT_EQ(Meter().Items().size(), 10u);
  game.StepSeconds(2.5f);
  EXPECT_EQ(MeterAnimations().back(), "default") << "every item is done: nothing to highlight";
}

TEST_F(LevelMilestoneTest, TheStretchRunsFromAfterTheLastBonusLevelToTheNext) {
  // Levels are indexes into this list. The bonus levels are 4 and 9, so progress 6 shows the
  // stretch 5 to 9: five items, of which levels 5 and 6 are done, giving the value 2.
  Catalogue({"normal", "normal", "normal", "normal", "bonus", "hard", "normal", "boss", "superhard", "bonus", "normal"});
  MainModel::level = 6;
  Meter().Show(6);
  EXPECT_EQ(Meter().FirstLevel(), 5);
  EXPECT_EQ(Meter().nItems(), 5);
  EXPECT_EQ(Meter().value(), 2);
  EXPECT_EQ(Meter().GetObject().Transform().Size(), LevelMilestone::kLaterStretchSize);

  EXPECT_EQ(MarkOf(0), "ui/stage-big-on") << "a hard level, done";
  EXPECT_EQ(IconOf(0)->GetComponent<Image>()->Picture(), "ui/check");
  const RectTransform& tick = IconOf(0)->Transform();
  const RectTransform& mark = Meter().Items()[0]->Transform();
  // Takes two opposite corners of the tick through world space into the mark's own space, so scale
  // and offset of both count. Coordinates there start at the centre, hence the limit of half the
  // size.
  for (Vec2 corner : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, 0.5f}}) {
    const Vec2 at = tick.LocalToWorld({corner.x * tick.Size().x, corner.y * tick.Size().y});
    const Vec2 within = mark.WorldToLocal(at);
    EXPECT_LE(std::abs(within.x), mark.Size().x / 2.0f) << "the tick stays on its mark";
    EXPECT_LE(std::abs(within.y), mark.Size().y / 2.0f) << "the tick stays on its mark";
  }
  EXPECT_EQ(MarkOf(1), "ui/stage-small-on") << "a normal level, done";
  EXPECT_FALSE(IconOf(1)->ActiveSelf());
  EXPECT_EQ(IconOf(2)->GetComponent<Image>()->Picture(), "icons/boss");
  EXPECT_EQ(IconOf(3)->Transform().localScale, (Vec2{1.8f, 1.6f})) << "a super-hard level";
  EXPECT_EQ(IconOf(4)->GetComponent<Image>()->Picture(), "icons/level-bonus");
  EXPECT_EQ(MarkOf(4), "ui/stage-big-off");
}

TEST_F(LevelMilestoneTest, TheNextLevelIsHighlightedInTheYellowOfItsSize) {
  struct Case {
    int32_t won;
    int item;
    const char* yellow;
  };
  // The bonus levels are 1 and 9, so item 0 is level 2. After winning 6 the next level is 7, item
  // 7 - 2 = 5, a boss with a big mark; after 7 it is level 8, item 6, a normal one with a small
  // mark.
  const Case cases[] = {{6, 5, "ui/stage-big-yellow"}, {7, 6, "ui/stage-small-yellow"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    Catalogue({"normal", "bonus", "normal", "normal", "normal", "normal", "normal", "boss", "normal", "bonus"});
    MainModel::level = c.won;
    // The previous case destroyed its meter, so the old pointer must be dropped before Meter() is
    // called again.
    meter = nullptr;
    Meter().Show(c.won);
    // Checked at 1.0 and again at 2.5 seconds, to show that the yellow arrives between the two and
    // not at once.
    game.StepSeconds(1.0f);
    EXPECT_NE(MarkOf(c.item), c.yellow) << "the highlight comes after the done marks";
    game.StepSeconds(1.5f);
    EXPECT_EQ(MarkOf(c.item), c.yellow);
    Object* star = Meter().GetObject().Find("effect-star");
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(star->Transform().WorldPosition(), Meter().Items()[size_t(c.item)]->Transform().WorldPosition());
    EXPECT_EQ(MeterAnimations().front(), "level-milestones-scale-up");
    EXPECT_EQ(MeterAnimations().back(), "level-milestones-scale-down");
    Meter().GetObject().Destroy();
    game.Step();
  }
}

TEST_F(LevelMilestoneTest, TheNextStretchStartsEmptyOnTheFollowingBackgrounds) {
  Catalogue(Normal(20));
  // Background 4 is followed by 0, so this start also covers the wrap to the first picture.
  MainModel::backgroundIndex = 4;
  Meter().Show(3);
  EXPECT_EQ(Meter().BackgroundIndex1(), 4);
  EXPECT_EQ(Meter().BackgroundIndex2(), 0);
  EXPECT_EQ(Meter().GetObject().Find("bg-2")->GetComponent<Image>()->Picture(), "bgs/bg-0");

  // Moves on to the next stretch: the second background becomes the first, turning 4 and 0 into 0
  // and 1, and the value returns to 0. With nothing done yet, the highlight falls on item 0.
  Meter().NextProcess();
  game.StepSeconds(1.5f);
  EXPECT_EQ(Meter().value(), 0);
  EXPECT_EQ(Meter().BackgroundIndex1(), 0);
  EXPECT_EQ(Meter().BackgroundIndex2(), 1);
  EXPECT_EQ(Meter().Items().size(), 10u);
  // Counts the layout itself, since items left over from the old stretch would show here and not
  // in Items().
  EXPECT_EQ(Meter().GetObject().Find("layout")->ChildCount(), 10u) << "the old items are gone";
  EXPECT_EQ(MarkOf(0), "ui/stage-small-yellow");
  EXPECT_EQ(MeterAnimations().back(), "level-milestones-in");
}

}  // namespace
}  // namespace kf::test
