/*
 * Labels the boost, multiplies the hero's power when taken, then hides the label and pops the
 * picture away.
 */
#include "tower/objects/object_multiply.h"

#include "engine/log/log.h"
#include "tower/blue_player.h"

namespace kf {

void ObjectMultiply::OnDisplay() { ShowPointText(Concat("x", point())); }

void ObjectMultiply::DoAction(BluePlayer& player) {
  player.Heal(point(), PowerOp::Multiply);
  ShowEffect(true);
  ShowPointLabel(false);
  PopAndDeactivate();
}

}  // namespace kf
