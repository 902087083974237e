/*
 * Lowers the hero's power by subtraction or division, switches the trap off, then plays the sound
 * named by OffSound, which is all that the flax, pillar and boom kinds change.
 */
#include "tower/objects/object_subtract.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "tower/blue_player.h"

namespace kf {
namespace {

// An empty name stands for a trap without a sound.
void PlayOffSound(std::string_view sound) {
  if (!sound.empty()) AudioManager::Instance().Play(sound);
}

}  // namespace

void ObjectSubtract::OnDisplay() { ShowPointText("- " + GroupedNumber(point())); }

void ObjectSubtract::DoAction(BluePlayer& player) {
  player.GetDamage(point(), PowerOp::Subtract);
  GetObject().SetActive(false);
  PlayOffSound(OffSound());
}

std::string_view ObjectFlax::OffSound() const { return GameConstant::AUDIO_HIT_FLAX; }

std::string_view ObjectPillar::OffSound() const { return GameConstant::AUDIO_HIT_PILLAR; }

// The escape is the division sign; unlike the subtracting label, the number is not grouped.
void ObjectDivide::OnDisplay() { ShowPointText("\u00f7 " + std::to_string(point())); }

void ObjectDivide::DoAction(BluePlayer& player) {
  player.GetDamage(point(), PowerOp::Divide);
  GetObject().SetActive(false);
  PlayOffSound(OffSound());
}

std::string_view ObjectBoom::OffSound() const { return GameConstant::AUDIO_HIT_BOOM; }

}  // namespace kf
