// The figures the game ships: each loads and plays without a word in the log, offers every name
// the game asks of it, and draws only pictures that exist.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/draw_collector.h"
#include "engine/skeleton/gallery.h"
#include "engine/skeleton/skeleton_animation.h"
#include "support/test_world.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

// Loads the figures in the source asset folder through the shared data cache and checks their
// content rather than the runtime's behaviour. The fixture points the cache at this folder for
// each test and restores the default roots afterwards. Some tests read the parsed data directly;
// others build a component for each skin, apply its pose and inspect the draw commands it
// produces. Tests that demand silence open a log capture before they load anything.
const fs::path kAssets = KEEPFALL_SOURCE_ASSET_DIR;

// Both ends are included: Numbered("win_", 1, 4) gives win_1 to win_4. With an empty prefix the
// names are plain numbers, as many skins have.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> names;
  for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
  return names;
}

// Takes the first list by value, so the caller's list stays unchanged while the second is appended
// to the copy.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The names one figure must offer. Names in the file beyond these are allowed, and an empty list
// demands nothing of that kind.
struct Expected {
  std::vector<std::string> animations;
  std::vector<std::string> skins;
  std::vector<std::string> bones;
};

// Built once, on the first call, and then shared. The keys are figure names as the cache lists
// them, and the lookups need the exact spelling.
const std::map<std::string, Expected>& GameNames() {
  static const std::map<std::string, Expected> names = {
      {"hero",
       {Join({"idle", "hit", "win", "win2", "die", "fight", "run1", "nga_1", "nga_2", "nga_3", "attack_1", "attack_2",
              "attack_3_1", "attack_3_3", "attack2"},
             Numbered("attack_", 4, 10)),
        Join(Numbered("", 0, 95), Numbered("sword_", 0, 15)), {"weapon"}}},
      {"runner", {Join({"idle", "run1", "die"}, Numbered("win_", 1, 4)), Numbered("", 0, 96), {}}},
      {"enemy",
       {{"idle", "idle1", "attack1", "attack_1", "die", "die2", "win", "win2", "fight", "run1", "idle_camkhien"},
        Join(Numbered("", 1, 5), {"shield"}), {}}},
      {"archer",
       {{"idle1", "bancung_preview", "bancung_1", "bancung_3", "aim", "die", "die2", "run1", "fight", "win2"},
        Numbered("", 1, 5), {"IK_1", "2/ten", "cung"}}},
      {"boss", {{"idle", "attack_1", "die", "die2", "win", "fight", "run"}, Numbered("", 0, 4), {}}},
      {"ally", {{"idle2", "win"}, {"poppy"}, {}}},
      {"soldier", {{"idle", "idle1", "run1", "fight", "attack1", "win2", "die"}, Numbered("", 0, 4), {}}},
      {"troop-sword", {{"idle1", "run1", "attack1", "die", "win1", "win2"}, Numbered("", 0, 5), {}}},
      {"troop-sword-enemy", {{"idle1", "run1", "attack1", "die", "win1", "win2"}, Numbered("", 0, 5), {}}},
      {"troop-archer", {{"idle1", "run1", "bancung_preview", "die", "win1", "win2"}, Numbered("", 0, 5), {"2/ten"}}},
      {"troop-archer-enemy",
       {{"idle1", "run1", "bancung_preview", "die", "win1", "win2"}, Numbered("", 0, 5), {"2/ten"}}},
      {"guard", {{"attack1"}, {}, {}}},
      {"witch", {{"idle", "attack", "happy"}, {}, {}}},
      {"boss-girl", {{"idle", "attack", "hit", "walk"}, Numbered("", 1, 6), {}}},
      {"boss-girl-2", {{"idle", "attack", "hit", "thanks", "help"}, Numbered("", 1, 4), {}}},
      {"letter-monster", {{"attack", "dead"}, {"a", "b", "c", "d", "e", "f"}, {}}},
      {"doll", {{"idle", "action", "action_back", "attack_idle"}, {}, {}}},
      {"piggy-bank", {{"full", "broken", "idle_2", "vibrate"}, {}, {}}},
      {"chest", {{"open"}, {}, {}}},
      {"padlock", {{"open"}, {}, {}}},
      {"hand", {{"1_giu", "1_giu_loop", "1_tha", "click3"}, {}, {}}},
  };
  return names;
}

// The cache is one object for the whole process, so TearDown has to undo what SetUp changed, also
// after a failed test.
class ShippedFigures : public ::testing::Test {
 protected:
  void SetUp() override { SkeletonDataCache::Shared().SetRoots({kAssets}); }
  void TearDown() override { SkeletonDataCache::Shared().SetRoots(Assets::DefaultRoots()); }
};

TEST_F(ShippedFigures, EveryFigureFileLoadsCleanAndOffersTheNamesTheGameAsksFor) {
  test::LogCapture log;
  const std::vector<std::string> shipped = SkeletonDataCache::Shared().FigureNames();
  for (const auto& [figure, expected] : GameNames()) {
    SCOPED_TRACE(figure);
    EXPECT_NE(std::ranges::find(shipped, figure), shipped.end());
    const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
    // Stops the test instead of going on, because the loops below use the data.
    ASSERT_TRUE(data);
    for (const std::string& name : expected.animations) EXPECT_TRUE(data->FindAnimation(name)) << "animation " << name;
    for (const std::string& name : expected.skins) EXPECT_TRUE(data->FindSkin(name)) << "skin " << name;
    // Bones are looked up by index, and a negative index means that there is no such bone.
    for (const std::string& name : expected.bones) EXPECT_GE(data->FindBoneIndex(name), 0) << "bone " << name;
  }
  // Covers figures that ship but have no entry in the table: they need not offer any given name,
  // yet they must load.
  for (const std::string& figure : shipped) EXPECT_TRUE(SkeletonDataCache::Shared().Load(figure)) << figure;
  // The message is only built when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ShippedFigures, EverySkinAndAnimationPlaysWithoutALogLineAndDrawsOnlyPicturesThatExist) {
  test::LogCapture log;
  test::TestWorld world;
  std::set<std::string> pictures;
  for (const std::string& figure : SkeletonDataCache::Shared().FigureNames()) {
    const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
    ASSERT_TRUE(data) << figure;
    for (const Skin& skin : data->Skins()) {
      Object& holder = world.root().CreateChild(figure + " " + skin.Name());
      SkeletonAnimationDef def;
      def.figure = figure;
      def.skin = skin.Name();
      SkeletonAnimation& shown = holder.AddComponent<SkeletonAnimation>(def);
      for (const Animation& animation : data->Animations()) {
        // Moves to the middle of the animation, where a pose away from the start is likely to
        // show. The returned entry can be used directly because the name comes from the figure's
        // own data.
        shown.SetAnimation(0, animation.name, false)->SetTrackTime(animation.duration * 0.5f);
        // Applies the new time at once, so no world step is needed for each pose.
        shown.ApplyNow();
        DrawList list;
        // Draws this one figure and not the world, so the list holds no commands of other objects.
        shown.Draw(list, {});
        for (const DrawCommand& command : list.Commands())
          if (command.kind == DrawCommand::Kind::Picture) pictures.insert(command.picture.picture);
      }
      holder.Destroy();
    }
    world.Step();
  }
  // The set holds each picture once, however many poses use it. A picture "figures/body" must
  // exist as pictures/figures/body.svg.
  for (const std::string& picture : pictures)
    EXPECT_TRUE(fs::is_regular_file(kAssets / "pictures" / (picture + ".svg"))) << picture;
  // Guards against an empty pass: if nothing had been drawn, the loop above would have had nothing
  // to check.
  EXPECT_GT(pictures.size(), 100u);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ShippedFigures, TheHerosBlowsLandAtTheirAttackEventsAndStrikeTwiceWhereEnemiesDieTwice) {
  const std::shared_ptr<const SkeletonData> hero = SkeletonDataCache::Shared().Load("hero");
  ASSERT_TRUE(hero);
  // The other two in the range, attack_4 and attack_9, must carry a single event.
  const std::set<std::string> doubleStrikes = {"attack_5", "attack_6", "attack_7", "attack_8", "attack_10"};
  for (int i = 4; i <= 10; ++i) {
    const std::string name = "attack_" + std::to_string(i);
    SCOPED_TRACE(name);
    const Animation* attack = hero->FindAnimation(name);
    ASSERT_TRUE(attack);
    // Stops here on a wrong count, so front() and back() below have an event to return.
    ASSERT_EQ(attack->events.size(), doubleStrikes.contains(name) ? 2u : 1u);
    for (const EventKey& key : attack->events) EXPECT_EQ(key.name, "attack");
    // The first blow falls while the struck enemy waits to fall (a quarter second or so).
    EXPECT_GE(attack->events.front().time, 0.15f);
    EXPECT_LE(attack->events.front().time, 0.35f);
    // A blow must land before the animation ends; for a double strike this tests the second one.
    EXPECT_LT(attack->events.back().time, attack->duration);
  }
}

TEST_F(ShippedFigures, TheHerosLooksAreAllDifferentAndCombineWithEveryWeapon) {
  const std::shared_ptr<const SkeletonData> hero = SkeletonDataCache::Shared().Load("hero");
  ASSERT_TRUE(hero);
  const int weapon = hero->FindSlotIndex("weapon");
  std::set<std::string> looks;
  for (int i = 0; i <= 95; ++i) {
    const Skin* skin = hero->FindSkin(std::to_string(i));
    ASSERT_TRUE(skin);
    const std::vector<int> slots = skin->Slots();
    // A look that filled the weapon slot could clash with the sword skin it is combined with.
    EXPECT_EQ(std::ranges::count(slots, weapon), 0) << "look " << i << " holds a weapon";
    // Describes what the look shows: for each slot its picture, colour and width. Two looks that
    // agree in all of these give the same text, and the insert below then fails. Differences in
    // alpha, height or position do not count.
    std::string signature;
    for (const int slot : skin->Slots()) {
      // Looks up the attachment the slot shows in the set-up pose; a slot for which the skin has
      // none under that name adds nothing to the signature.
      const Attachment* a = skin->Find(slot, hero->Slots()[size_t(slot)].attachment);
      if (!a) continue;
      signature += Concat(slot, a->picture, a->color.r, a->color.g, a->color.b, a->size.x, ';');
    }
    EXPECT_TRUE(looks.insert(signature).second) << "look " << i << " repeats an earlier one";
  }
  for (int i = 0; i <= 15; ++i) {
    const Skin* sword = hero->FindSkin("sword_" + std::to_string(i));
    ASSERT_TRUE(sword);
    // A sword skin fills the weapon slot and nothing else, so adding it to a look changes only the
    // weapon.
    EXPECT_EQ(sword->Slots(), std::vector<int>{weapon});
    // From 2 upwards the picture number equals the skin number, so sword_7 shows weapons/7. For 0
    // and 1 only the slot is checked.
    if (i >= 2) {
      EXPECT_EQ(sword->Find(weapon, "weapon")->picture, "weapons/" + std::to_string(i));
    }
  }
}

TEST_F(ShippedFigures, AnArchersArrowSlotIsTheFirstWhoseNameHoldsTen) {
  for (const char* figure : {"archer", "troop-archer", "troop-archer-enemy"}) {
    SCOPED_TRACE(figure);
    SkeletonAnimationDef def;
    def.figure = figure;
    // Built without an object or a world; the definition alone is enough to load the data and
    // create the skeleton.
    SkeletonAnimation archer(def);
    SkeletonSlot* arrow = archer.GetSkeleton()->FindSlotContaining("ten");
    ASSERT_TRUE(arrow);
    // The search takes any slot whose name contains the text, so an earlier slot with those
    // letters in its name would be found instead and fail here.
    EXPECT_EQ(arrow->Name(), "ten");
    EXPECT_EQ(arrow->BoneIndex(), archer.Data()->FindBoneIndex("cung"));
  }
}

TEST_F(ShippedFigures, TheGalleryShowsEveryFigureOnItsFirstPage) {
  test::LogCapture log;
  test::TestWorld world;
  const std::vector<std::string> pages = RegisterGalleryScene(world.world().Scenes());
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages.front(), "Gallery");
  world.world().Scenes().Load("Gallery");
  world.Step(2);
  std::set<std::string> shown;
  for (SkeletonGraphic* figure : world.root().GetComponentsInChildren<SkeletonGraphic>()) shown.insert(figure->FigureName());
  const std::vector<std::string> figures = SkeletonDataCache::Shared().FigureNames();
  // Compared as sets, so the order on the page and repeated figures do not matter, but a missing
  // or an extra one does.
  EXPECT_EQ(shown, std::set<std::string>(figures.begin(), figures.end()));
  DrawList list;
  CollectDrawList(world.world(), list);
  // More than ten commands per figure on average, so a page of nearly empty figures would not
  // pass.
  EXPECT_GT(list.Commands().size(), figures.size() * 10);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Pictures are cut to what they draw, but layers that meet each other's outline (a part's fill
// and its ink; the head, its face and its front hair) must keep one frame: two frames round to
// pixels apart and the outlines drift by a pixel against each other.
TEST_F(ShippedFigures, LayersThatMeetKeepOneFrame) {
  test::TestWorld world;
  auto startsWith = [](const std::string& text, std::string_view prefix) { return text.starts_with(prefix); };
  for (const std::string& figure : SkeletonDataCache::Shared().FigureNames()) {
    const std::shared_ptr<const SkeletonData> data = SkeletonDataCache::Shared().Load(figure);
    ASSERT_TRUE(data) << figure;
    for (const Skin& skin : data->Skins()) {
      SCOPED_TRACE(figure + " " + skin.Name());
      Object& holder = world.root().CreateChild(figure + " " + skin.Name());
      SkeletonAnimationDef def;
      def.figure = figure;
      def.skin = skin.Name();
      SkeletonAnimation& shown = holder.AddComponent<SkeletonAnimation>(def);
      // No animation is set, so the frames are compared in the set-up pose.
      shown.ApplyNow();
      DrawList list;
      shown.Draw(list, {});
      // A multimap, because one figure may draw the same picture more than once. The pointers
      // refer to commands in the list, which must not change while they are in use.
      std::multimap<std::string, const DrawCommand*> byPicture;
      for (const DrawCommand& command : list.Commands())
        if (command.kind == DrawCommand::Kind::Picture) byPicture.emplace(command.picture.picture, &command);
      // Compares placements by two opposite corners after the transform, so a shift or a different
      // size shows up even when the layers hang on different bones.
      auto corners = [](const DrawCommand& command) {
        const Rect& rect = command.placement.localRect;
        return std::pair{command.placement.transform.Apply(rect.min), command.placement.transform.Apply(rect.Max())};
      };
      auto near = [](Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
      for (const auto& [picture, command] : byPicture) {
        std::string partner;
        // The suffix is five characters long, so "figures/arm-fill" would look for
        // "figures/arm-ink".
        if (picture.ends_with("-fill")) partner = picture.substr(0, picture.size() - 5) + "-ink";
        // Back hair is left out, because it does not have to share the head's frame.
        const bool headPiece = startsWith(picture, "figures/face") ||
                               (startsWith(picture, "figures/hair-") && !startsWith(picture, "figures/hair-back-"));
        // Comes second on purpose: a face or front hair layer whose name ends in "-fill" is held
        // to the head, not to its own ink.
        if (headPiece && byPicture.contains("figures/head-fill")) partner = "figures/head-fill";
        const auto [from, to] = byPicture.equal_range(partner);
        // Pictures without a drawn partner have nothing to line up with and are skipped.
        if (from == to) continue;
        const auto [low, high] = corners(*command);
        // One match is enough: when the partner is drawn several times, nothing here tells which
        // copy belongs to this layer.
        const bool inRegister = std::any_of(from, to, [&](const auto& other) {
          const auto [otherLow, otherHigh] = corners(*other.second);
          return near(low, otherLow) && near(high, otherHigh);
        });
        EXPECT_TRUE(inRegister) << picture << " is not drawn in the frame of " << partner;
      }
      holder.Destroy();
    }
    world.Step();
  }
}

}  // namespace
}  // namespace kf
