/*
 * Holds small helpers for death cries and for switching effect objects on and off; an empty effect
 * reference is skipped, so callers need no test.
 */
#include "tower/battle_effects.h"

#include <array>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/random/random.h"

namespace kf {

std::string_view RandomDeathSound() {
  static constexpr std::array kCries = {GameConstant::AUDIO_DEAD_1, GameConstant::AUDIO_DEAD_2,
                                        GameConstant::AUDIO_DEAD_3, GameConstant::AUDIO_DEAD_4};
  // The index must stay within 0 to 3, so this relies on Range leaving out its upper bound.
  return kCries[size_t(Rng().Range(0, int(kCries.size())))];
}

void PlayDeathSound() { AudioManager::Instance().Play(RandomDeathSound()); }

void ShowEffect(const Ref<Object>& effect, bool show) {
  if (Object* object = effect.Get()) object->SetActive(show);
}

void RestartEffect(const Ref<Object>& effect) {
  ShowEffect(effect, false);
  ShowEffect(effect, true);
}

}  // namespace kf
