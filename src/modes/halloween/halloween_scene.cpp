#include "modes/halloween/halloween_scene.h"

#include <utility>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/halloween/halloween_end_screens.h"
#include "modes/halloween/halloween_game_play.h"
#include "tower/castle.h"
#include "tower/level/level_scene.h"
#include "ui/idle_motion.h"
#include "ui/widgets.h"

namespace kf {
namespace {

using namespace ui;

/// The event's win screen is the tower's without the meters that measure the tower's own levels
/// (the level milestone, the free skin's progress); its rules already leave out the ways into
/// other modes.
void TrimWinScreen(Object& win) {
  for (const char* part : {"level-milestone", "free-skin-progress"})
    if (Object* object = win.Find(part)) object->Destroy();
}

void AddEventCompleteNote(Object& level) {
  Object* hud = level.Find("hud");
  if (!hud) return;
  Text& note = AddLabel(*hud, "event-complete", "Halloween complete! Play again", {0.0f, -410.0f}, {760.0f, 56.0f},
                        {.size = 38.0f, .color = kGold, .outline = 4.0f});
  note.GetObject().Transform().anchorMin = note.GetObject().Transform().anchorMax = {0.5f, 1.0f};
  note.GetObject().SetActive(false);
}

/// Jack-o'-lanterns on the ends of a castle's battlements; the hero's castle keeps its left end
/// clear for the hero's power label.
void AddLanterns(Object& castle, bool leftToo) {
  Object* roof = castle.Find("roof");
  if (!roof) return;
  if (leftToo) AddPicture(*roof, "lantern-left", "halloween/lantern", {-200.0f, -112.0f}, {100.0f, 100.0f});
  AddPicture(*roof, "lantern-right", "halloween/lantern", {200.0f, -112.0f}, {100.0f, 100.0f});
}

/// A cobweb in the top corner of every enemy room, under the room's occupants.
void AddCobweb(Object& floor) {
  Image& web = AddPicture(floor, "web", "halloween/web", {6.0f, -6.0f}, {84.0f, 84.0f});
  Object& object = web.GetObject();
  object.Transform().anchorMin = object.Transform().anchorMax = {0.0f, 1.0f};
  object.Transform().pivot = {0.0f, 1.0f};
  object.SetAsFirstSibling();
}

/// Bats fluttering over the night sky, in front of the picture and behind the world.
void AddBats(Object& sky) {
  struct Bat {
    Vec2 at;
    float size;
    float period;
  };
  int n = 0;
  for (const Bat& bat : {Bat{{-300.0f, 560.0f}, 150.0f, 1.3f}, Bat{{330.0f, 300.0f}, 110.0f, 1.7f}, Bat{{60.0f, 760.0f}, 90.0f, 1.1f}}) {
    Image& picture = AddPicture(sky, Concat("bat-", n++), "halloween/bat", bat.at, {bat.size, bat.size * 0.6f});
    picture.GetObject().AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Bob, .amount = 24.0f, .period = bat.period});
  }
}

}  // namespace

void BuildHalloweenScene(Object& root) {
  GamePlayParts parts;
  Object& level = BuildLevelScene(root, GameConstant::SCENE_HALLOWEEN, HalloweenEndScreenRules(), {}, parts);
  if (parts.screenWin) TrimWinScreen(*parts.screenWin);
  // The level's castles are copies of the dressed template.
  if (Object* castle = level.Find("battle-templates/castle")) {
    AddLanterns(*castle, true);
    if (Object* floor = castle->Find("inside/floor")) AddCobweb(*floor);
  }
  if (parts.startingCastle) AddLanterns(parts.startingCastle->GetObject(), false);
  if (parts.backgroundLayer) AddBats(*parts.backgroundLayer);
  AddEventCompleteNote(level);
  level.AddComponent<HalloweenGamePlay>(std::move(parts));
}

}  // namespace kf
