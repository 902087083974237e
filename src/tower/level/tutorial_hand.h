#pragma once
// The tutorial hand of the first two levels: it drags from where the hero stands to the floor to
// drop it on, over and over, until the player starts a drag (it hides) or the hero has acted (it
// moves on to the next floor). Points are world positions, taken when the tutorial begins, so a
// later castle that scrolls into the first one's place is shown at that same place. Once the hero
// stands in an enemy floor the hand drags beside it, clear of the hero's power number, so the
// player always sees the number that decides the next fight. A caption may stand with it until
// the last target is reached.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Object;
class Text;

class TutorialHand final : public Cloneable<TutorialHand> {
 public:
  static constexpr float kAppearSeconds = 0.5f;
  static constexpr float kMoveSeconds = 1.0f;
  static constexpr float kPressedScale = 0.8f;
  /// Where the hand's picture lies around its fingertip at full size, in canvas units: it
  /// hangs below the tip, a little to the right.
  static constexpr Rect kPictureAroundTip{{-62.0f, -158.0f}, {138.0f, 170.0f}};

  TutorialHand() = default;
  explicit TutorialHand(Ref<Object> caption) : caption_(std::move(caption)) {}

  /// Starts dragging from `start` (where the hero stands) to the first of `targets`, with the
  /// caption shown when `withCaption`.
  void Begin(Vec2 start, std::vector<Vec2> targets, bool withCaption = false);
  /// The hand keeps its picture off `number` whenever it drags from the hero's own place.
  void KeepClearOf(Ref<Text> number) { number_ = std::move(number); }
  /// The player took over: the hand hides and its motion waits.
  void Pause();
  /// The hero has acted (`next`) or a drop was refused: shows the hand again, on to the next
  /// target when `next`; from the start point again when `newCastle`. Past the last target the
  /// hand and the caption stay hidden.
  void Next(bool next, bool newCastle);

  bool Finished() const { return index_ >= targets_.size(); }
  size_t TargetIndex() const { return index_; }
  Vec2 DragPoint() const { return drag_; }
  Vec2 DropPoint() const { return drop_; }

  void RemapReferences(const CloneMap& map) override;

 private:
  void Show();
  void StepAsideOfNumber();
  void ShowCaption(bool show);
  Sequence IDrag();

  Vec2 start_;
  Vec2 from_;  ///< where the hero stands for the drag being shown
  Vec2 drag_;
  Vec2 drop_;
  std::vector<Vec2> targets_;
  size_t index_ = 0;
  SequenceHandle motion_;
  Ref<Object> caption_;
  Ref<Text> number_;
};

}  // namespace kf
