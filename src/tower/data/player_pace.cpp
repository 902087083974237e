#include "tower/data/player_pace.h"

#include <cmath>

namespace kf {
namespace {

// The level scene's timings, in game seconds.
/// The drag itself, the run into the floor and the blow, until the hero stands idle again.
constexpr float kActionSeconds = 0.6f;
/// The archers aim and their arrows fly before the hero may move.
constexpr float kVolleySeconds = 1.5f;
/// A castle taken over: the camera scrolls to the next one with the hero locked.
constexpr float kScrollSeconds = 1.0f;
/// The hero sets off by itself after its last action, runs up to the last occupant and deals
/// with it.
constexpr float kAutoFightSeconds = 1.6f;

constexpr float kCountdownShare = 1.25f;
constexpr float kCountdownSpare = 4.0f;

}  // namespace

std::optional<float> SecondsToWin(const CastleModeConfig& level, const std::vector<DropPlace>& drops, float thinkSeconds,
                                  BattleOptions options) {
  const BattleRules rules(level, options);
  if (!rules.unsupported().empty() || rules.race()) return std::nullopt;
  BattleState state = rules.Start();
  float seconds = 0.0f;
  for (const DropPlace& drop : drops) {
    if (drop.castle != state.castle) return std::nullopt;
    const StepReport step = rules.Drop(state, drop.floor);
    if (step.result == StepResult::Refused || step.result == StepResult::Lost) return std::nullopt;
    seconds += thinkSeconds + kActionSeconds + kAutoFightSeconds * float(step.actions - 1) +
               kVolleySeconds * float(step.volleys);
    if (step.result == StepResult::Won) return seconds;
    if (step.state.castle != state.castle) seconds += kScrollSeconds;
    state = step.state;
  }
  return std::nullopt;
}

float RescueCountdownFor(float secondsToWin) {
  const float wanted = secondsToWin * kCountdownShare + kCountdownSpare;
  return 2.0f * std::ceil(wanted / 2.0f);
}

}  // namespace kf
