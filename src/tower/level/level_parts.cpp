#include "tower/level/level_parts.h"

#include "engine/core/object.h"
#include "home/meters/key_count.h"
#include "tower/blue_player.h"

namespace kf {

void TopMenu::OnDrop(PointerEventData&) {
  if (BluePlayer* hero = BluePlayer::LevelHero(GetWorld())) hero->OnDrop(false);
}

KeyCount* KeyMeterLink::Meter() const { return GetObject().GetComponent<KeyCount>(); }

Vec2 KeyMeterLink::GetNextKeyPosition() const {
  const KeyCount* meter = Meter();
  return meter ? meter->GetNextKeyPosition() : GetObject().Transform().WorldPosition();
}

void KeyMeterLink::AddKey() {
  if (KeyCount* meter = Meter()) meter->AddKey();
}

}  // namespace kf
