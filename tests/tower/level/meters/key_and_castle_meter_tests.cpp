// The key meter and the castle milestone meter.

#include "core/game_constant.h"
#include "engine/ui/image.h"
#include "tower/level/meters/meter_fixture.h"
#include "tower/level/meters/castle_milestone.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/meter_prefabs.h"

namespace kf::test {
namespace {

// Lists the pictures in the order of the layout's children, so a comparison checks which places
// are lit as well as how many.
std::vector<std::string> KeyPictures(const Object& meter) {
  std::vector<std::string> pictures;
  for (const auto& key : meter.Find("layout")->Children()) pictures.push_back(key->GetComponent<Image>()->Picture());
  return pictures;
}

using KeyMeterTest = MeterTest;

TEST_F(KeyMeterTest, StartsFromTheSavedKeysAndNeverHoldsMoreThanThree) {
  // Must be set before the meter is built, which takes its starting count from here.
  MainModel::keyCount = 1;
  KeyCount& keys = BuildKeyCountMeter(game.root(), {});
  game.Step();
  EXPECT_EQ(keys.value(), 1);
  EXPECT_EQ(KeyPictures(keys.GetObject()), (std::vector<std::string>{"ui/meter-key-on", "ui/meter-key-off", "ui/meter-key-off"}));

  // From 1 key the first two calls reach 3 and the other two change nothing.
  for (int i = 0; i < 4; ++i) keys.AddKey();
  EXPECT_EQ(keys.value(), 3);
  EXPECT_EQ(KeyPictures(keys.GetObject()), (std::vector<std::string>(3, "ui/meter-key-on")));

  // Three calls empty the meter and the fourth must not take it below 0.
  for (int i = 0; i < 4; ++i) keys.UseKey();
  EXPECT_EQ(keys.value(), 0);
  EXPECT_EQ(KeyPictures(keys.GetObject()), (std::vector<std::string>(3, "ui/meter-key-off")));
}

TEST_F(KeyMeterTest, TheNextKeyFliesToTheFirstDarkImageOrTheLastOne) {
  KeyCount& keys = BuildKeyCountMeter(game.root(), {0.0f, 500.0f});
  game.Step();
  const auto& images = keys.GetObject().Find("layout")->Children();
  for (int held = 0; held <= 3; ++held) {
    SCOPED_TRACE(held);
    // Asked before the key is added: with 0, 1 or 2 held the target is the image of that index,
    // and with 3 held none is dark, so min(3, 2) = 2 picks the last.
    EXPECT_EQ(keys.GetNextKeyPosition(), images[size_t(std::min(held, 2))]->Transform().WorldPosition());
    keys.AddKey();
  }
  EXPECT_EQ(game.FindWithTag(GameConstant::TAG_KEY_COUNT), &keys.GetObject());
}

using CastleMeterTest = MeterTest;

TEST_F(CastleMeterTest, OneMarkPerCastleAndNoMoreMarksThanCastles) {
  CastleMilestone& meter = BuildCastleMilestone(game.root(), {});
  meter.Init(3);
  ASSERT_EQ(meter.Milestones().size(), 3u);
  // One call more than there are castles, so the value must stop at 3.
  for (int i = 0; i < 4; ++i) meter.NextMilestone();
  EXPECT_EQ(meter.value(), 3);
  for (const Ref<Image>& mark : meter.Milestones()) EXPECT_EQ(mark->Picture(), "ui/milestone-on");
}

TEST_F(CastleMeterTest, InitAgainStartsOverWithFreshMarks) {
  CastleMilestone& meter = BuildCastleMilestone(game.root(), {});
  meter.Init(3);
  meter.NextMilestone();
  meter.Init(2);
  // A frame passes before the children are counted. Two children then mean that the three old
  // marks have left the layout, not just the list; with them it would hold five.
  game.Step();
  ASSERT_EQ(meter.Milestones().size(), 2u);
  EXPECT_EQ(meter.GetObject().ChildCount(), 2u);
  // The milestone reached before the second Init is forgotten too.
  EXPECT_EQ(meter.value(), 0);
  for (const Ref<Image>& mark : meter.Milestones()) EXPECT_EQ(mark->Picture(), "ui/milestone-off");
}

}  // namespace
}  // namespace kf::test
