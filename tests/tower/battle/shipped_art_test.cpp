// The battle with the shipped figures: every animation, skin, bone and slot the battle asks
// for exists, so a whole level plays without a single complaint from the figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle_level.h"
#include "engine/core/object.h"
#include "engine/render/draw_list.h"
#include "tower/blue_player.h"
#include "tower/floor_node.h"
#include "tower/target.h"

namespace kf::test {
namespace {

// The level mixes enemies, archers, a boss, a letter, an ally, a weapon, a chest and a key, and
// the hero's 100 points outweigh all of its enemies. Playing it to the win makes the battle ask
// the shipped figures for what these kinds need.
TEST(ShippedArt, ALevelPlaysWithoutAnyFigureComplaint) {
  TestWorld t;
  // Capturing starts before the level is built, so complaints raised while the figures are created
  // are caught as well.
  LogCapture log;
  BattleLevel level(t,
                    Level(100, {{Floor({{"enemy-1", 1}, {"archer-3", 1}, {"boss-2", 1}}),
                                 Floor({{"enemy-5", 1, 9}, {"alphabet-d", 1}, {"ally-2", 0}}),
                                 Floor({{"weapon-9", 1}, {"object-treasure", 10}, {"object-key-x", 0}}, "", true),
                                 Floor({{"archer-1", 1}}, "object-key-x")}}),
                    BattleArt{});
  // Each drop deals with one occupant, so the three full floors take three drops each. Floor 2
  // holds the key that floor 3 names, so it has to be emptied before the last drop.
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 0);
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 1);
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 2);
  level.Play(0, 3);
  EXPECT_EQ(level.gamesWon, 1);
  // Log lines that do not start with "figure " are ignored; each one that does becomes a failure
  // of its own, so one run lists all missing parts.
  for (const std::string& line : log.Lines())
    if (line.starts_with("figure ")) ADD_FAILURE() << line;
}

/// The world rectangle around every picture `object` and its shown children draw.
Rect PicturesDrawnBy(const Object& object) {
  DrawList list;
  // A lambda cannot call itself by name, so it receives itself as the first argument. An inactive
  // object ends the walk for its whole subtree.
  const auto collect = [&list](const auto& self, const Object& node) -> void {
    if (!node.ActiveInHierarchy()) return;
    for (const auto& component : node.Components())
      if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) drawable->Draw(list, {});
    for (const auto& child : node.Children()) self(self, *child);
  };
  collect(collect, object);
  // The bounds start inside out, so the first corner replaces both of them.
  Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
  for (const DrawCommand& command : list.Commands()) {
    // Only pictures count towards the bounds; commands of another kind are passed over.
    if (command.kind != DrawCommand::Kind::Picture) continue;
    const Rect& local = command.placement.localRect;
    // All four corners are transformed, because under a rotation the lowest or highest point in
    // the world can come from any of them.
    for (Vec2 corner : {local.min, local.Max(), Vec2{local.min.x, local.Max().y}, Vec2{local.Max().x, local.min.y}}) {
      const Vec2 at = command.placement.transform.Apply(corner);
      low = {std::min(low.x, at.x), std::min(low.y, at.y)};
      high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
  }
  return {low, high - low};
}

TEST(ShippedArt, SwordsStayInsideTheirFloorAndBossesStandNoTallerThanAnEnemy) {
  std::vector<FloorConfig> floors{Floor({{"enemy-1", 5}})};
  // Seven floors cover swords 2 to 15 in pairs, with a boss between the two swords. The boss
  // number is 1 + (sword / 2) % 4: sword 2 gives boss-2, sword 6 gives boss-4 and sword 8 starts
  // again at boss-1.
  for (int sword = 2; sword <= 15; sword += 2)
    floors.push_back(Floor({{"weapon-" + std::to_string(sword), 12}, {"boss-" + std::to_string(1 + sword / 2 % 4), 5},
                            {"weapon-" + std::to_string(sword + 1), 9}}));
  TestWorld t;
  BattleLevel level(t, Level(100, {floors}), BattleArt{});
  level.Settle(1.0f);
  struct Span {
    float bottom, top;
  };
  const auto floorSpan = [&](int f) {
    const RectTransform& box = level.floor(0, f).GetObject().Transform();
    return Span{box.LocalToWorld({0.0f, -box.Size().y / 2.0f}).y, box.LocalToWorld({0.0f, box.Size().y / 2.0f}).y};
  };
  // The floors stand at different heights, so figures are compared by the gap between their top
  // and their floor's top. The enemy on floor 0 sets that gap for the bosses, with one unit of
  // tolerance.
  const float enemyHeadroom = floorSpan(0).top - PicturesDrawnBy(level.occupant(0, 0, 1)->GetObject()).Max().y;
  for (int f = 1; f < int(floors.size()); ++f) {
    const Span floor = floorSpan(f);
    // Places 1 and 3 hold the two swords of a floor and place 2 holds the boss.
    for (int place : {1, 3}) {
      const Rect sword = PicturesDrawnBy(level.occupant(0, f, place)->GetObject());
      EXPECT_GE(sword.min.y, floor.bottom) << "floor " << f << " place " << place;
      EXPECT_LE(sword.Max().y, floor.top) << "floor " << f << " place " << place;
    }
    const Rect boss = PicturesDrawnBy(level.occupant(0, f, 2)->GetObject());
    EXPECT_GE(floor.top - boss.Max().y, enemyHeadroom - 1.0f) << level.occupant(0, f, 2)->GetObject().Name();
  }
}

}  // namespace
}  // namespace kf::test
