#pragma once
// Putting a composed skin on a figure, for both the world and the canvas kind: a fresh skin
// named "character-base" built from the parts given, worn at once with every slot back to its
// set-up pose and the current animation applied again, so the new look shows in the same frame.

#include <string_view>

namespace kf {

class SkeletonAnimation;

class SkeletonExtensions {
 public:
  /// "character-base" holding the figure's skin `skinName` alone.
  static void SetSkin(SkeletonAnimation& figure, std::string_view skinName);
  /// "character-base" holding the body skin `skinName` and then the weapon skin `weapon`
  /// ("sword_" followed by the weapon number). Built afresh each time, so changing the weapon
  /// passes the body again.
  static void SetMixSkin(SkeletonAnimation& figure, std::string_view skinName, std::string_view weapon);
};

}  // namespace kf
