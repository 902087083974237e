#pragma once
// The scene content a tower level is built from, made by code: the castle template with its
// floor template (four places, two outlines, a padlock and a place for the special key), one
// occupant template per tag on a template shelf, the special key, the beanstalk, the hero with
// its starting castle. Templates are inactive; levels copy them.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "tower/figure.h"

namespace kf {

class BluePlayer;
class Castle;
class Object;
struct MapObjectData;

/// A figure file by name, looping `animation` from the start.
FigureDef NamedFigure(std::string figure, std::string animation);

/// The figures of the battle. Each names a figure file unless its data is given (tests).
struct BattleArt {
  FigureDef hero = NamedFigure("hero", "idle");
  FigureDef minion = NamedFigure("enemy", "idle");
  FigureDef shieldMinion = NamedFigure("enemy", "idle_camkhien");
  FigureDef archer = NamedFigure("archer", "idle1");
  FigureDef boss = NamedFigure("boss", "idle");
  FigureDef letter = NamedFigure("letter-monster", "idle");
  FigureDef ally = NamedFigure("ally", "idle");
  FigureDef chest = NamedFigure("chest", "idle");
  FigureDef padlock = NamedFigure("padlock", "idle");
  /// Each enemy template wears the look of its tag: "Minion-3" the skin "3", "Alphabet-C" "c",
  /// the fifth minion "5" with "shield".
  bool variantSkins = true;
};

struct BattleTemplates {
  Ref<Object> root;    ///< holds every template
  Ref<Object> castle;  ///< an enemy castle, copied once per castle record
  Ref<Object> bean;    ///< the level's beanstalk: a Bean whose template is the stalk
  std::shared_ptr<MapObjectData> mapObjectData;
};

/// Builds every template under `parent`; the occupant shelf is active so places find it.
BattleTemplates BuildBattleTemplates(Object& parent, const BattleArt& art = {});
/// The hero's castle: one floor, placed rather than built, in the hero's colours.
Castle& BuildStartingCastle(Object& parent, const BattleTemplates& templates, Vec2 position);
/// The hero, tagged "Player", standing in place 0 of the castle's first floor; it is dragged
/// under `mainGame`.
BluePlayer& BuildHero(Castle& startingCastle, Object& mainGame, const BattleArt& art = {});

}  // namespace kf
