#pragma once
// Review scenes for screenshots: the merge scene of the level being played with its fight under
// way ("Merge-Fight"), or with its win or lose screen up ("Merge-Win", "Merge-Lose"):
//   keepfall screenshot --scene Merge-Fight --frames 240 --out fight.png

namespace kf {
class SceneManager;
}

namespace kf::merge {

void RegisterMergeReviewScenes(SceneManager& scenes);

}  // namespace kf::merge
