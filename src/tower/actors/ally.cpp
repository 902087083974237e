/*
 * Adds the ally's look, rescue timer, cheer and burning to Target, mostly by playing animations on
 * its figure.
 */
#include "tower/actors/ally.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

namespace kf {

void Ally::Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) {
  Target::Init(type, point, shield, textHealthColor, textPointLayer);
  const size_t dash = type.find('-');
  // Only the text after the first dash counts: "ally-2" selects the skin, while "ally" and
  // "ally-2-1" do not.
  if (dash != std::string_view::npos && type.substr(dash + 1) == "2") {
    if (!figure().HasSkin("poppy")) {
      Log::Error("=======NOTE FOR DESIGNER==== Ally: the ally's figure has no skin poppy; it keeps its own");
    } else {
      figure().SetSkin("poppy");
    }
  }
  if (MainModel::IsLevelRescueAllyWithTime()) {
    GameController::InitUITimer(MainModel::TimeRescueAllyInLevel());
    CloseFireAlly();
  }
}

void Ally::Cheer() {
  const Figure body = figure();
  body.Play("win", true);
  const Vec2 scale = body.Scale();
  // Flips the figure left to right by negating x, so a second Cheer turns it back.
  body.SetScale({-scale.x, scale.y});
}

void Ally::CloseFireAlly() { figure().Play("idle2", true); }

void Ally::BurnToDieAlly() {
  const Figure body = figure();
  // Without this animation the completion below would never come, so the game is lost at once.
  if (!body.HasAnimation("win")) {
    GameController::LoseGame();
    return;
  }
  burning_ = body.OnComplete([this](const std::string& animation, int) {
    if (animation != "win") return;
    // Disconnects first, so a later "win" completion cannot lose the game again.
    burning_.Disconnect();
    GameController::LoseGame();
  });
  body.Play("win", false);
}

void Ally::RemapReferences(const CloneMap& map) {
  Target::RemapReferences(map);
  // Points a cloned ally at its own copy's skeleton instead of the original's.
  skeleton_ = map.Map(skeleton_);
}

}  // namespace kf
