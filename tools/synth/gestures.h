#pragma once
// Sound gestures the effect recipes are assembled from: air moving, bodies struck, metal
// ringing, things cracking, sparkles and rumbles. Each adds into a buffer at a time in seconds
// and grows it as needed; `seed` picks the noise, so a recipe sounds the same on every build.

#include <cstdint>

#include "dsp.h"

namespace kf::synth {

/// Air rushing past: band-passed noise whose centre sweeps fromHz -> toHz, swelling to its
/// loudest at `peakAt` (a fraction of `seconds`) and dying away.
void Whoosh(Samples& out, double at, double seconds, double fromHz, double toHz, float gain,
            std::uint32_t seed, double peakAt = 0.6);

/// A body blow: a sine that drops from 2.5 x hz to hz within a few milliseconds and rings on.
void Thump(Samples& out, double at, double hz, double seconds, float gain);

/// Struck metal: inharmonic partials above `hz`, the higher ones dying first.
void Clang(Samples& out, double at, double hz, double seconds, float gain);

/// A noise burst through a band pass at `hz`: cracks, snaps, crunches.
void Crunch(Samples& out, double at, double hz, double seconds, float gain, std::uint32_t seed,
            double q = 0.8);

/// A bell-like ping with a little shine above it.
void Ping(Samples& out, double at, double hz, double seconds, float gain);

/// `count` tiny high pings scattered over `seconds`, on notes of a major pentatonic.
void Sparkle(Samples& out, double at, double seconds, int count, float gain, std::uint32_t seed);

/// Low rolling noise whose low-pass cutoff falls fromHz -> toHz (explosions, quakes).
void Rumble(Samples& out, double at, double seconds, double fromHz, double toHz, float gain,
            std::uint32_t seed);

/// `count` small crunches falling over `seconds`, quieter as they go: debris, gravel, fibres.
void Debris(Samples& out, double at, double seconds, int count, double lowHz, double highHz,
            float gain, std::uint32_t seed);

}  // namespace kf::synth
