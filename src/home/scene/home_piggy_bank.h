#pragma once
// The piggy bank's place on the home screen: the pig with its gold bar, and its PiggyBank popup.
// The bank's behaviour is the piggy bank meter's own; this only lays it out.

#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Button;
class Object;
class Text;

struct HomePiggyBank {
  Object* bank = nullptr;
  Object* popup = nullptr;  ///< register it as PiggyBank
  /// The bank's buttons, which need their click from the scene.
  std::vector<Ref<Button>> buttons;
};

/// `totalGold` is the home gold label, which the payout counts up; `goldIcon` is where the
/// payout's coins fly; `canvas` holds the flying coins.
HomePiggyBank BuildHomePiggyBank(Object& parent, Vec2 position, Object& popupLayer, Text& totalGold, Object& goldIcon,
                                 Object& canvas);

}  // namespace kf
