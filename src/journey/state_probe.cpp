/*
 * Fills the snapshot with one read from each source, and leaves the power empty when there is no
 * hero, which a comparison tells apart from a power of 0.
 */
#include "journey/state_probe.h"

#include "core/main_model.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "tower/blue_player.h"
#include "tower/level/game_play_scene.h"

namespace kf {

GameStateSnapshot ReadGameState(World& world) {
  GameStateSnapshot state;
  state.scene = world.Scenes().ActiveName();
  state.progress = MainModel::ProgressHash();
  state.random = Rng().Fingerprint();
  if (const BluePlayer* hero = GamePlayScene::s_player.Get()) state.power = hero->power();
  return state;
}

}  // namespace kf
