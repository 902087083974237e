/*
 * Builds the mode popup and sends its taps onward. The builder fills a parts struct with the
 * buttons and the fader and gives it to the component, which subscribes to the buttons in Awake. A
 * mode tap passes a scene name and the function that opens it to one shared leaving step, while
 * the close tap goes to the main controller.
 */
#include "ui/popup_select_mode.h"

#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"
#include "ui/leave_scene.h"
#include "ui/scene_fader.h"

namespace kf {

namespace GC = GameConstant;
using namespace ui;

void PopupSelectMode::Awake() {
  // The handlers capture `this`, so their connections are kept in taps_, a member of the same
  // object. A button missing from the parts is skipped.
  if (parts_.arena) taps_ += OnTap(*parts_.arena, [this] { ArenaOnClick(); });
  if (parts_.link) taps_ += OnTap(*parts_.link, [this] { LinkOnClick(); });
  if (parts_.merge) taps_ += OnTap(*parts_.merge, [this] { MergeOnClick(); });
  if (parts_.close) taps_ += OnTap(*parts_.close, [this] { CloseOnClick(); });
}

void PopupSelectMode::OnEnable() {
  // Checked on every enable rather than once in Awake, so a level gained between two openings
  // counts. The unlocking level is included: with 10 set, level 9 hides the arena and 10 shows it.
  if (parts_.arena) parts_.arena->GetObject().SetActive(MainModel::level >= MainModel::tuning.levelUnlockFeatureArena);
}

void PopupSelectMode::ArenaOnClick() { Leave(GC::SCENE_ARENA, &MainController::OpenArena); }
void PopupSelectMode::LinkOnClick() { Leave(GC::SCENE_LINK_GAME, &MainController::OpenCellGame); }
void PopupSelectMode::MergeOnClick() { Leave(GC::SCENE_MERGE, &MainController::OpenMerge); }
void PopupSelectMode::CloseOnClick() { MainController::ClosePopup(PopupType::SelectMode); }

void PopupSelectMode::Leave(std::string_view scene, void (*open)()) {
  LeaveForModeScene(parts_.fading.Get(), GetWorld(), scene, open);
}

// Each reference in the parts struct goes through the map, so a field added there needs its own
// line here.
void PopupSelectMode::RemapReferences(const CloneMap& map) {
  parts_.arena = map.Map(parts_.arena);
  parts_.link = map.Map(parts_.link);
  parts_.merge = map.Map(parts_.merge);
  parts_.close = map.Map(parts_.close);
  parts_.fading = map.Map(parts_.fading);
}

Object& BuildPopupSelectMode(Object& parent) {
  PopupFrame frame = BuildPopupFrame(
      parent, {.name = "PopupSelectMode", .title = "MODES", .panelSize = {820.0f, 980.0f}, .withFade = true});
  Object& content = *frame.content;
  struct Mode {
    const char* name;
    const char* color;
    const char* icon;
    const char* caption;
    float y;
    // A pointer to member: it lets each table row name the field of the parts struct that its
    // button is stored in.
    Ref<Button> PopupSelectModeParts::*slot;
  };
  // Rows stand 210 apart and the buttons are 170 high, which leaves 40 between them.
  const Mode modes[] = {
      {"btn-arena", "orange", "icons/arena", "ARENA", 190.0f, &PopupSelectModeParts::arena},
      {"btn-link", "blue", "icons/link", "LINK", -20.0f, &PopupSelectModeParts::link},
      {"btn-merge", "purple", "icons/merge", "MERGE", -230.0f, &PopupSelectModeParts::merge},
  };
  PopupSelectModeParts parts;
  for (const Mode& mode : modes) {
    Button& button = AddWideButton(content, mode.name, mode.color, mode.caption, {40.0f, mode.y}, {520.0f, 170.0f});
    AddPicture(button.GetObject(), "icon", mode.icon, {-330.0f, 0.0f}, {150.0f, 150.0f});
    parts.*mode.slot = Ref<Button>(button);
  }
  parts.close = Ref<Button>(*frame.close);
  // The frame was asked for with a fade above, so the fader is set here.
  parts.fading = Ref<SceneFader>(frame.fader);
  frame.popup->AddComponent<PopupSelectMode>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf
