/*
 * Forwards a drop on the bar to the level's hero, if any.
 */
#include "tower/level/level_parts.h"

#include "engine/core/object.h"
#include "tower/blue_player.h"

namespace kf {

void TopMenu::OnDrop(PointerEventData&) {
  if (BluePlayer* hero = BluePlayer::LevelHero(GetWorld())) hero->OnDrop(false);
}

}  // namespace kf
