// Boss girls are dressed by skin id: the first six in the first figure set, the rest in the
// second set under the id less six, and the skin goes on three frames after the figure is reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/game/game_statics.h"
#include "support/test_world.h"
#include "tower/boss_girl/update_skin_girl.h"

namespace kf::test {
namespace {

// What every slot shows, picture and colour, so two figures compare look for look.
std::vector<std::string> LookOf(SkeletonAnimation& figure) {
  std::vector<std::string> look;
  Skeleton* skeleton = figure.GetSkeleton();
  if (!skeleton) return look;
  for (const SkeletonSlot& slot : skeleton->Slots()) {
    const Attachment* shown = skeleton->AttachmentOf(slot);
    look.push_back(shown ? Concat(slot.Name(), "=", shown->picture, "/", shown->color.r, ",", shown->color.g, ",",
                                  shown->color.b)
                         : slot.Name() + "=");
  }
  return look;
}

class UpdateSkinGirlTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override { ResetGameStatics(); }

  SkeletonAnimation& Figure(Object& object, std::string figure, std::string skin = "") {
    SkeletonAnimationDef def;
    def.figure = std::move(figure);
    def.skin = std::move(skin);
    def.animation = "idle";
    return object.AddComponent<SkeletonGraphic>(def);
  }

  TestWorld t;
};

TEST_F(UpdateSkinGirlTest, EachIdWearsItsSetAndSkinThreeFramesLater) {
  struct Case {
    int id;
    std::string_view figure;
    int skinName;
  };
  for (const Case& c : {Case{1, "boss-girl", 1}, Case{6, "boss-girl", 6}, Case{7, "boss-girl-2", 1},
                        Case{8, "boss-girl-2", 2}, Case{10, "boss-girl-2", 4}}) {
    SCOPED_TRACE(c.id);
    Object& girl = t.root().CreateChild("girl");
    SkeletonAnimation& figure = Figure(girl, "boss-girl");
    auto& setter = girl.AddComponent<UpdateSkinGirl>();
    Object& expected = t.root().CreateChild("expected");
    SkeletonAnimation& reference = Figure(expected, std::string(c.figure), std::to_string(c.skinName));
    t.Step();

    EXPECT_EQ(setter.UpdateSkeleton(c.id), c.skinName);
    EXPECT_EQ(figure.FigureName(), c.figure);
    t.Step(UpdateSkinGirl::kSkinDelayFrames - 1);
    // A set's undressed look is its skin "1", so only the other skins show a change.
    if (c.skinName != 1) {
      EXPECT_NE(LookOf(figure), LookOf(reference)) << "the skin went on early";
    }
    t.Step();
    EXPECT_EQ(LookOf(figure), LookOf(reference));
    girl.Destroy();
    expected.Destroy();
    t.Step();
  }
}

TEST_F(UpdateSkinGirlTest, ASecondCallBeforeTheSkinLandsWins) {
  Object& girl = t.root().CreateChild("girl");
  SkeletonAnimation& figure = Figure(girl, "boss-girl");
  auto& setter = girl.AddComponent<UpdateSkinGirl>();
  Object& expected = t.root().CreateChild("expected");
  SkeletonAnimation& reference = Figure(expected, "boss-girl", "3");
  t.Step();

  setter.UpdateSkeleton(9);
  t.Step();
  setter.UpdateSkeleton(3);
  t.Step(10);
  EXPECT_EQ(figure.FigureName(), "boss-girl");
  EXPECT_EQ(LookOf(figure), LookOf(reference));
}

TEST_F(UpdateSkinGirlTest, AHiddenFigureIsDressedAtOnceAndAnUnknownIdWearsSkinOne) {
  Object& girl = t.root().CreateChild("girl");
  SkeletonAnimation& figure = Figure(girl, "boss-girl-2");
  auto& setter = girl.AddComponent<UpdateSkinGirl>();
  Object& expected = t.root().CreateChild("expected");
  SkeletonAnimation& reference = Figure(expected, "boss-girl", "1");
  t.Step();
  girl.SetActive(false);

  LogCapture log;
  EXPECT_EQ(setter.UpdateSkeleton(-1), 1);
  EXPECT_TRUE(log.Contains("NOTE FOR DESIGNER"));
  EXPECT_EQ(figure.FigureName(), "boss-girl");
  EXPECT_EQ(LookOf(figure), LookOf(reference));
}

}  // namespace
}  // namespace kf::test
