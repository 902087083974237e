#pragma once
// The game keeps its progress store, its hubs and a few controllers in statics, as a phone game
// is described. Every test that touches them starts and ends from here, so no case sees what
// another left behind.

namespace kf::test {

/// The progress store, every hub and controller, the service hooks, telemetry, the app-open
/// advert, the wall clock and the level's hero, all as a fresh game has them.
void ResetGameStatics();

}  // namespace kf::test
