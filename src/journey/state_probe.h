#pragma once
// What a journey fingerprints once a second: the active scene, the saved progress (hashed, never
// written), the hero's power in a level and where the random source stands (so that a changed
// seed, or a random draw more in one run than the other, shows within the second). Read through each layer's own accessor, so it stays
// cheap (no walk of the scene tree) and follows those layers when they change shape.

#include "journey/journey.h"

namespace kf {

class World;

GameStateSnapshot ReadGameState(World& world);

}  // namespace kf
