/*
 * Builds small skeleton figures in memory and packs them into the art set of a test level.
 * MakeFigure writes a figure as JSON and passes its text through SkeletonData::Parse, so the test
 * figures take the parser's path instead of being assembled by hand. The lists of animations
 * supply the names and lengths that battle tests time themselves by, and the lists of skins decide
 * which pictures can show up in the hand slot. TestArt pairs each figure with the animation it
 * starts in.
 */
#include "test_figures.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace kf::test {
namespace {

using nlohmann::json;
using Animations = std::vector<std::pair<std::string, float>>;

json Rect(float w, float h) { return {{"type", "rect"}, {"width", w}, {"height", h}}; }
json Picture(const std::string& picture) { return {{"picture", picture}, {"width", 40}, {"height", 40}}; }

/// A root bone, a body and a hand slot; `skins` add a hand picture named after the skin.
std::shared_ptr<const SkeletonData> MakeFigure(const std::string& name, const Animations& animations,
                                               const std::vector<std::string>& skins = {},
                                               const std::vector<std::string>& extraBones = {}) {
  json figure;
  figure["size"] = {120, 170};
  figure["bones"] = json::array({{{"name", "root"}}});
  for (const std::string& bone : extraBones)
    figure["bones"].push_back({{"name", bone}, {"parent", "root"}, {"x", 20}, {"y", 80}});
  // The hand slot asks for an attachment that the default skin does not offer, so its picture
  // depends on the skin that is worn.
  figure["slots"] = json::array({{{"name", "body"}, {"bone", "root"}, {"attachment", "body"}},
                                 {{"name", "hand"}, {"bone", "root"}, {"attachment", "hand"}},
                                 {{"name", "ten-arrow"}, {"bone", "root"}, {"attachment", "body"}}});
  figure["skins"]["default"] = {{"body", {{"body", Rect(100, 150)}}}};
  // The picture is named after the skin: wearing "sword_7" draws "test/sword_7", which is what
  // tests look for among the drawn pictures.
  for (const std::string& skin : skins) figure["skins"][skin] = {{"hand", {{"hand", Picture("test/" + skin)}}}};
  figure["events"] = json::array({"attack"});
  for (const auto& [animation, seconds] : animations) {
    json entry = {{"duration", seconds}};
    // Only names with the underscore are considered, so "attack1" and "attack" get no event.
    // Attacks 1 and 2 and the parts of attack 3 are left out too. The others raise "attack"
    // halfway through: an attack of 0.4 s strikes at 0.2 s.
    if (animation.starts_with("attack_") && animation != "attack_1" && animation != "attack_2" &&
        !animation.starts_with("attack_3"))
      entry["events"] = json::array({json::array({seconds / 2.0f, "attack"})});
    figure["animations"][animation] = entry;
  }
  return SkeletonData::Parse(figure.dump(), name);
}

// The lengths are part of what the tests rely on, so changing one here can shift the waits in the
// battle tests.
Animations HeroAnimations() {
  Animations animations = {{"idle", 1.0f},      {"hit", 0.3f},   {"win", 0.5f},      {"win2", 0.5f},
                           {"die", 0.5f},       {"fight", 0.5f}, {"run1", 0.4f},     {"nga_1", 0.5f},
                           {"nga_2", 1.0f},     {"nga_3", 0.5f}, {"attack_2", 0.4f}, {"attack_3_1", 0.3f},
                           {"attack_3_3", 0.3f}};
  // Attack 2 and the two parts of attack 3 are already in the list above, so the loop skips 2 and
  // 3 to avoid defining an animation twice.
  for (int i : {1, 4, 5, 6, 7, 8, 9, 10}) animations.emplace_back("attack_" + std::to_string(i), 0.4f);
  return animations;
}

std::vector<std::string> HeroSkins() {
  std::vector<std::string> skins = {"0", "20"};
  // Both ends matter to the weapon tests: sword 0 is the fallback for a wrong index, and 15 is the
  // last index that has a sword of its own.
  for (int i = 0; i <= 15; ++i) skins.push_back("sword_" + std::to_string(i));
  return skins;
}

// One list serves the minion, the shield bearer and the boss, which differ only in name and in the
// animation they start with.
Animations EnemyAnimations() {
  return {{"idle", 1.0f},          {"attack1", 0.4f}, {"attack_1", 0.4f}, {"die", kDeathSeconds},
          {"die2", kDeathSeconds}, {"win", 0.5f},     {"fight", 0.5f},    {"idle_camkhien", 1.0f}};
}

}  // namespace

// New figures are made at each call, so levels do not share skeleton data.
BattleArt TestArt(bool allyHasPoppy) {
  BattleArt art;
  // The minion, shield and boss figures have no skins besides the default one, so there are no
  // variants to choose from.
  art.variantSkins = false;
  // Only the data and the starting animation are set; the other fields of a figure keep their
  // defaults.
  const auto def = [](std::shared_ptr<const SkeletonData> data, std::string animation) {
    FigureDef figure;
    figure.data = std::move(data);
    figure.animation = std::move(animation);
    return figure;
  };
  art.hero = def(MakeFigure("test-hero", HeroAnimations(), HeroSkins()), "idle");
  art.minion = def(MakeFigure("test-enemy", EnemyAnimations()), "idle");
  art.shieldMinion = def(MakeFigure("test-shield", EnemyAnimations()), "idle_camkhien");
  art.boss = def(MakeFigure("test-boss", EnemyAnimations()), "idle");
  // The archer is the one figure with extra bones, three of them, all hanging from the root at the
  // same spot.
  art.archer = def(MakeFigure("test-archer",
                              {{"idle1", 1.0f},
                               {"bancung_preview", 0.4f},
                               {"bancung_1", 0.8f},
                               {"bancung_3", 0.3f},
                               {"aim", 1.0f},
                               {"die", kDeathSeconds},
                               {"die2", kDeathSeconds}},
                              {}, {"IK_1", "2/ten", "cung"}),
                   "idle1");
  art.letter = def(MakeFigure("test-letter", {{"idle", 1.0f}, {"attack", 0.4f}, {"dead", kDeathSeconds}}), "idle");
  art.ally = def(MakeFigure("test-ally", {{"idle", 1.0f}, {"idle2", 1.0f}, {"win", 0.5f}},
                            allyHasPoppy ? std::vector<std::string>{"poppy"} : std::vector<std::string>{}),
                 "idle");
  art.chest = def(MakeFigure("test-chest", {{"idle", 1.0f}, {"open", 0.5f}}), "idle");
  art.padlock = def(MakeFigure("test-padlock", {{"idle", 1.0f}, {"open", 0.3f}}), "idle");
  return art;
}

}  // namespace kf::test
