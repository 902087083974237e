#pragma once
// The cut scenes as content of the level scene "InGame", made by code: the opening scene's canvas
// (the round mask), the witch in the level's world and her meteor; the boss-girl scene's canvas
// (the blood mask, the smoke of a guard appearing); the boss-girl figure the level scene copies
// for "cutscene" levels (registered with AssetMapObjectManager); and the boss girl's offer.

namespace kf {

class Object;
class PopupManager;
struct GamePlayParts;

/// Builds both scenes under `level` (hidden) and fills `parts.canvasCutScene` and
/// `parts.canvasCutSceneGirl`; the offer goes under `popups`, registered with `manager`.
void BuildCutScenes(Object& level, Object& popups, PopupManager& manager, GamePlayParts& parts);

}  // namespace kf
