/*
 * Adds a shield label to the plain enemy. The base reading drops the shield value, so the label is
 * written from the argument, not from shield().
 */
#include "tower/actors/minion_shield.h"

#include "engine/ui/text.h"

namespace kf {

void MinionShield::ParseData(std::string_view type, int32_t point, int32_t shield, Color textHealthColor,
                             int textPointLayer) {
  RedEnemy::ParseData(type, point, shield, textHealthColor, textPointLayer);
  if (Text* label = textShield_.Get()) label->SetText(std::to_string(shield));
}

void MinionShield::Idle() {
  if (state() == State::Die) return;
  SetState(State::Idle);
  figure().Play("idle_camkhien", true);
}

// With no move stored, IDie plays the death clip once and does not wait.
void MinionShield::BeHit(std::string_view) { Die(); }

void MinionShield::RemapReferences(const CloneMap& map) {
  RedEnemy::RemapReferences(map);
  textShield_ = map.Map(textShield_);
}

}  // namespace kf
