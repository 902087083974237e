#include "modes/halloween/halloween_scene.h"

#include <utility>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "modes/halloween/halloween_end_screens.h"
#include "modes/halloween/halloween_game_play.h"
#include "tower/level/level_scene.h"
#include "ui/widgets.h"

namespace kf {
namespace {

using namespace ui;

/// The event's win screen is the tower's without the ways into other modes and the tower's
/// level milestone.
void TrimWinScreen(Object& win) {
  for (const char* part : {"btn-arena", "btn-link", "btn-select-mode", "level-milestone"})
    if (Object* object = win.Find(part)) object->Destroy();
}

void AddEventCompleteNote(Object& level) {
  Object* hud = level.Find("hud");
  if (!hud) return;
  Text& note = AddLabel(*hud, "event-complete", "Halloween complete! Play the nights again", {0.0f, -175.0f}, {760.0f, 56.0f},
                        {.size = 38.0f, .color = kGold, .outline = 4.0f});
  note.GetObject().Transform().anchorMin = note.GetObject().Transform().anchorMax = {0.5f, 1.0f};
  note.GetObject().SetActive(false);
}

}  // namespace

void BuildHalloweenScene(Object& root) {
  GamePlayParts parts;
  Object& level = BuildLevelScene(root, GameConstant::SCENE_HALLOWEEN, HalloweenEndScreenRules(), {}, parts);
  if (parts.screenWin) TrimWinScreen(*parts.screenWin);
  AddEventCompleteNote(level);
  level.AddComponent<HalloweenGamePlay>(std::move(parts));
}

}  // namespace kf
