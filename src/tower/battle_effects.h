#pragma once
// What the hero and the enemies share when blows land: the four death cries drawn at random,
// and effects that restart by switching off and on again.

#include <string_view>

#include "engine/core/ref.h"

namespace kf {

class Object;

/// One of "squid-hit-1", "squid-hit-2", "squid-hit-4", "squid-hit-5", uniformly.
std::string_view RandomDeathSound();
/// Plays a random death cry through the audio service.
void PlayDeathSound();
void ShowEffect(const Ref<Object>& effect, bool show);
/// Hides, then shows, so the effect plays from its start.
void RestartEffect(const Ref<Object>& effect);

}  // namespace kf
