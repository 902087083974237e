/*
 * Reads the level record of a cut scene and switches off the level screen's title, corner buttons
 * and top bar, passing over widgets that are not set.
 */
#include "tower/level/cut_scenes/cut_scene_level.h"

#include <string>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tower/level/level_scene.h"

namespace kf {

CastleModeConfig LoadCutSceneLevel(std::string_view asset) {
  const std::string name(asset);
  CastleLevel levels = CastleLevel::Load(MainModel::GetAssets(), std::span<const std::string>(&name, 1));
  return levels.levels.empty() ? CastleModeConfig{} : levels.levels.front();
}

void HideLevelScreen(const GamePlayParts& parts, bool keepHome) {
  if (parts.textLevelIndex) parts.textLevelIndex->GetObject().SetActive(false);
  for (const Ref<Button>* button : {&parts.btnHome, &parts.btnSkip, &parts.btnReplay}) {
    // Compares the address of the field, not the button it refers to, so just the home entry is
    // skipped.
    if (keepHome && button == &parts.btnHome) continue;
    if (*button) (*button)->GetObject().SetActive(false);
  }
  if (parts.topMenu) parts.topMenu->SetActive(false);
}

}  // namespace kf
