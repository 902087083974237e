/*
 * Adds the point to the hero's power and, for weapons, reads a number out of the slot type. Init
 * stores that number, OnDisplay picks the picture by it, and DoAction hands it to the hero once
 * the pop has ended.
 */
#include "tower/objects/object_plus.h"

#include <charconv>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "tower/blue_player.h"
#include "tower/data/slot_types.h"

namespace kf {

void ObjectPlus::OnDisplay() { ShowPointText("+ " + GroupedNumber(point())); }

void ObjectPlus::DoAction(BluePlayer& player) {
  player.Heal(point(), PowerOp::Add);
  ShowEffect(true);
  ShowPointLabel(false);
}

void ObjectWeapon::Init(std::string_view type, int32_t point, int32_t /*shield*/, Color textHealthColor,
                        int textPointLayer) {
  Target::Init(type, point, 0, textHealthColor, textPointLayer);
  spriteIndex_ = 0;
  const size_t dash = type.find('-');
  if (dash == std::string_view::npos) return;
  const std::string_view digits = type.substr(dash + 1);
  int index = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // Everything after the first dash must be the number: "weapon-7" reads 7, while "weapon-7b"
  // stops early and "weapon-" has no digits, so both are logged and leave the index at 0.
  const bool read = error == std::errc() && end == digits.data() + digits.size() && !digits.empty();
  if (!read || index < kWeaponIndexMin || index > kWeaponIndexMax) {
    Log::Error("====NOTE FOR DESIGNER==== ObjectWeapon: JSON config set wrong weapon index");
    return;
  }
  spriteIndex_ = index;
}

void ObjectWeapon::OnDisplay() {
  ObjectPlus::OnDisplay();
  if (spriteIndex_ == 0) return;
  Object* picture = Picture();
  if (auto* image = picture ? picture->GetComponent<Image>() : nullptr) {
    // A sword is far taller than wide: it keeps its shape inside its place's box.
    image->SetPicture(Concat("weapons/", spriteIndex_));
    image->SetPreserveAspect(true);
  }
}

void ObjectWeapon::DoAction(BluePlayer& player) {
  ObjectPlus::DoAction(player);
  Ref<Object> self(&GetObject());
  Ref<BluePlayer> hero(&player);
  const int index = spriteIndex_;
  // The index is copied into the callback, so the hero still gets the weapon if this object is
  // gone by then.
  PopPicture([self, hero, index] {
    if (self) self->SetActive(false);
    if (hero) hero->ChangeWeapon(index);
  });
}

}  // namespace kf
