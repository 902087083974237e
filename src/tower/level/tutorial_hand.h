#pragma once
// The tutorial hand of the first two levels: it drags from where the hero stands to the floor to
// drop it on, over and over, until the player starts a drag (it hides) or the hero has acted (it
// moves on to the next floor). Points are world positions, taken when the tutorial begins, so a
// later castle that scrolls into the first one's place is shown at that same place.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"

namespace kf {

class TutorialHand final : public Cloneable<TutorialHand> {
 public:
  static constexpr float kAppearSeconds = 0.5f;
  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kPressedScale = 0.8f;

  /// Starts dragging from `start` (where the hero stands) to the first of `targets`.
  void Begin(Vec2 start, std::vector<Vec2> targets);
  /// The player took over: the hand hides and its motion waits.
  void Pause();
  /// The hero has acted (`next`) or a drop was refused: shows the hand again, on to the next
  /// target when `next`; from the start point again when `newCastle`. Past the last target the
  /// hand stays hidden.
  void Next(bool next, bool newCastle);

  bool Finished() const { return index_ >= targets_.size(); }
  size_t TargetIndex() const { return index_; }
  Vec2 DragPoint() const { return drag_; }
  Vec2 DropPoint() const { return drop_; }

 private:
  void Show();
  Sequence IDrag();

  Vec2 start_;
  Vec2 drag_;
  Vec2 drop_;
  std::vector<Vec2> targets_;
  size_t index_ = 0;
  SequenceHandle motion_;
};

}  // namespace kf
