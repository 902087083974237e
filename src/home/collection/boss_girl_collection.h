#pragma once
// What the collection's screens share: a boss girl's place in the store (pending: filled on the
// win screen and waiting for her video; unlocked: won), the unlock itself, and the level scene's
// two collection popups, which the app adds to "InGame" beside the scene's own.

#include <cstdint>

namespace kf {

class Object;

/// Filled on the win screen, not yet unlocked.
bool IsPendingBossGirl(int32_t skin);
/// Moves her from the pending list to the unlocked one (the reward of her video).
void UnlockBossGirl(int32_t skin);
/// The level number players read for the boss girl at `position` (from 1): her meter fills on
/// winning level 5 x position counted from 0, which every screen shows one higher.
int32_t BossGirlLevelShown(int position);

/// Builds the FreeBossGirl offer and the MyCards album into the "popups" layer of a level scene
/// built under `sceneRoot`, registered with its PopupManager. A scene without that layer is left
/// as it is.
void AddBossGirlPopupsToLevel(Object& sceneRoot);

}  // namespace kf
