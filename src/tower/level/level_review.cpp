/*
 * Registers one scene that builds the ordinary in-game scene and adds a small component to it,
 * which waits one second in a sequence and then wins the level through GameController.
 */
#include "tower/level/level_review.h"

#include "core/game_controller.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "tower/level/in_game_scene.h"

namespace kf {
namespace {

/// Wins the level once its entrance has played.
class WinAtOnce final : public Cloneable<WinAtOnce> {
 protected:
  void Start() override { StartSequence(IWin()); }

 private:
  static Sequence IWin() {
    co_await Wait(kEntranceSeconds);
    GameController::WinGame();
  }
  static constexpr float kEntranceSeconds = 1.0f;
};

}  // namespace

void RegisterLevelReviewScenes(SceneManager& scenes) {
  scenes.Register("InGame-Win", [](Object& root) {
    BuildInGameScene(root);
    // Sits on a child of its own, so the built level is left as it is.
    root.CreateChild("review").AddComponent<WinAtOnce>();
  });
}

}  // namespace kf
