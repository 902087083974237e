#pragma once
// What a journey fingerprints once a second: the active scene, the saved progress (hashed, never
// written) and the hero's power in a level. Read through each layer's own accessor, so it stays
// cheap (no walk of the scene tree) and follows those layers when they change shape.

#include "journey/journey.h"

namespace kf {

class World;

GameStateSnapshot ReadGameState(World& world);

}  // namespace kf
