#pragma once
// How a bean level looks: the enemy castles hang one above the other on a beanstalk that grows
// from the ground to the top castle, each floor a branch reaching out from the stalk, left and
// right in turn. Two floors on the same side are a whole floor apart, so a drop always lands on
// the floor aimed at; the castles are evenly spaced, so each scroll of the camera brings the
// next one to about the same place. The hero starts on a leaf at the stalk's foot and a roof
// crowns the top castle.

#include "engine/math/vec2.h"

namespace kf {

class Castle;
class Object;

struct BeanLayout {
  /// Rise from one branch to the next, which grows on the stalk's other side.
  static constexpr float kBranchStep = 115.0f;

  /// The room on the stalk of a castle of `floors` floors.
  static float CastleHeight(int floors);
  /// Lays the castle's branch floors one above the other and hides the castle's own pictures.
  static void DressBranchCastle(Castle& castle);
  /// Grows the stalk of `stalk` down to the ground (`groundY` in the stalk's parent) and up to
  /// `topY`, in repeated pieces drawn behind the castles.
  static void DressStalk(Object& stalk, float groundY, float topY);
  /// Sets the roof on the top castle's highest branch.
  static void CrownTopCastle(Castle& castle, float castleHeight);
  /// The hero's castle keeps no pictures of its own in a bean level: a leaf carries the hero.
  static void DressHeroCastle(Castle& castle);
};

}  // namespace kf
