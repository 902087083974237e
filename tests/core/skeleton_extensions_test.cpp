// Composed skins on a figure: the body and weapon parts worn together, rebuilt on every change,
// and shown in the frame they are put on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/skeleton_extensions.h"
#include "engine/render/draw_collector.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Checks that a skin put on through SkeletonExtensions reaches the draw list straight away. The
// figure described here has a body slot and a weapon slot, and each named skin fills just one of
// them, so the drawn pictures reveal which parts were combined. The fixture builds the figure and
// steps the world once. Each test then changes skins and reads the pictures through Drawn(), with
// no further step, so a change that waited for the next frame would fail.
constexpr std::string_view kHero = R"json({
  "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 20}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "weapon", "bone": "hand", "attachment": "weapon"}
  ],
  "skins": {
    "default": {"body": {"body": {"picture": "figures/body-0", "width": 60, "height": 80}}},
    "5": {"body": {"body": {"picture": "figures/body-5", "width": 60, "height": 80}}},
    "9": {"body": {"body": {"picture": "figures/body-9", "width": 60, "height": 80}}},
    "sword_1": {"weapon": {"weapon": {"picture": "weapons/1", "width": 10, "height": 40}}},
    "sword_7": {"weapon": {"weapon": {"picture": "weapons/7", "width": 10, "height": 40}}}
  },
  "animations": {"idle": {"duration": 1, "bones": {"hand": {"rotate": [[0, 0], [1, 10]]}}}}
})json";

class SkeletonExtensionsTest : public ::testing::Test {
 protected:
  SkeletonExtensionsTest() {
    SkeletonAnimationDef def;
    def.data = SkeletonData::Parse(kHero, "hero");
    def.animation = "idle";
    figure = &world.root().CreateChild("hero").AddComponent<SkeletonAnimation>(def);
    world.Step();
  }

  /// The pictures the figure draws now, without stepping a frame.
  std::vector<std::string> Drawn() {
    DrawList list;
    CollectDrawList(world.world(), list);
    std::vector<std::string> pictures;
    for (const DrawCommand& command : list.Commands()) pictures.push_back(command.picture.picture);
    // Sorting frees the comparison from draw order. Expected lists must therefore be in
    // alphabetical order, with "figures/" before "weapons/".
    std::sort(pictures.begin(), pictures.end());
    return pictures;
  }

  test::TestWorld world;
  SkeletonAnimation* figure = nullptr;
};

TEST_F(SkeletonExtensionsTest, TheBodyAndTheWeaponAreWornTogetherAndShowAtOnce) {
  SkeletonExtensions::SetMixSkin(*figure, "5", "sword_1");
  // The combined skin has one fixed name whatever its parts are, so only the drawn pictures can
  // tell one mix from another.
  EXPECT_EQ(figure->GetSkeleton()->GetSkin()->Name(), "character-base");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"figures/body-5", "weapons/1"}));

  // A new weapon rebuilds the skin from both parts passed.
  SkeletonExtensions::SetMixSkin(*figure, "5", "sword_7");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"figures/body-5", "weapons/7"}));
  SkeletonExtensions::SetMixSkin(*figure, "9", "sword_7");
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"figures/body-9", "weapons/7"}));
}

TEST_F(SkeletonExtensionsTest, APlainSkinHoldsOnlyItsOwnPartsAndRestoresHiddenSlots) {
  SkeletonExtensions::SetMixSkin(*figure, "5", "sword_7");
  // An empty attachment hides the body slot. Unless SetSkin restores it, the new body has nowhere
  // to show and Drawn() comes back empty.
  figure->GetSkeleton()->FindSlot("body")->attachment.clear();
  SkeletonExtensions::SetSkin(*figure, "9");
  EXPECT_EQ(figure->GetSkeleton()->GetSkin()->Name(), "character-base");
  // Skin "9" fills only the body slot, so the sword from the earlier mix must be gone.
  EXPECT_EQ(Drawn(), std::vector<std::string>{"figures/body-9"});
}

}  // namespace
}  // namespace kf
