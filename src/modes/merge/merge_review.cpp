/*
 * Registers three scenes, each the ordinary merge scene plus one extra child, whose component
 * waits a frame and then starts the fight or activates an end screen.
 */
#include "modes/merge/merge_review.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "modes/merge/merge_game_play.h"
#include "modes/merge/merge_scene.h"

namespace kf::merge {
namespace {

enum class Review { Fight, Win, Lose };

/// Starts the fight, or opens an end screen, once the board is laid.
class MergeReview final : public Cloneable<MergeReview> {
 public:
  MergeReview() = default;
  explicit MergeReview(Review review) : review_(review) {}

 protected:
  void Start() override { StartSequence(IReview()); }

 private:
  Sequence IReview() {
    // The wait lets MergeGamePlay's Start, which lays the board, run first, whatever order the
    // components start in.
    co_await NextFrame();
    if (review_ == Review::Fight) {
      if (MergeGamePlay* scene = GetWorld().FindComponent<MergeGamePlay>()) scene->FightOnclick();
    } else if (Object* screen = GetWorld().FindObject(review_ == Review::Win ? "MergeWinUI" : "MergeLoseUI", true)) {
      screen->SetActive(true);
    }
  }

  Review review_ = Review::Fight;
};

}  // namespace

void RegisterMergeReviewScenes(SceneManager& scenes) {
  const std::pair<const char*, Review> reviews[] = {
      {"Merge-Fight", Review::Fight}, {"Merge-Win", Review::Win}, {"Merge-Lose", Review::Lose}};
  for (const auto& [name, review] : reviews) {
    // The review is captured by value because the builder runs when the scene is loaded, after
    // this loop's variables are gone.
    scenes.Register(name, [review](Object& root) {
      BuildMergeScene(root);
      root.CreateChild("review").AddComponent<MergeReview>(review);
    });
  }
}

}  // namespace kf::merge
