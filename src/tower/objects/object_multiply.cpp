#include "tower/objects/object_multiply.h"

#include "tower/blue_player.h"

namespace kf {

void ObjectMultiply::OnDisplay() { ShowPointText("x" + std::to_string(point())); }

void ObjectMultiply::DoAction(BluePlayer& player) {
  player.Heal(point(), "x");
  ShowEffect(true);
  ShowPointLabel(false);
  PopAndDeactivate();
}

}  // namespace kf
