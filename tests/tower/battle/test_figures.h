#pragma once
// Small figures with known animation lengths, so the battle's timings can be checked to the
// frame without the shipped rigs. Every figure draws rectangles; skins that matter draw a
// picture named after them ("test/sword_7", "test/poppy") so a test can see what is worn.

#include "tower/battle_prefabs.h"

namespace kf::test {

/// Seconds of the death animations of the test enemies; longer than two death waits.
inline constexpr float kDeathSeconds = 0.8f;

/// The figures of a test level; `allyHasPoppy` false leaves the ally without its "poppy" skin.
BattleArt TestArt(bool allyHasPoppy = true);

}  // namespace kf::test
