#include "tower/level/tutorial_hand.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "tower/target.h"

namespace kf {
namespace {

constexpr float kCoincident = 1e-10f;
/// When the hand would drag onto the point it starts from, the two are pulled apart this far.
constexpr float kApartRight = 0.5f * kCanvasUnitsPerWorldUnit;
constexpr float kApartLeft = 0.4f * kCanvasUnitsPerWorldUnit;
/// Room left between the hand's picture and the hero's number.
constexpr float kNumberClearance = 12.0f;

/// Plays `animation` once and says how long it lasts (the appearing time when it cannot play).
float PlayOnce(SkeletonAnimation* figure, std::string_view animation) {
  const std::shared_ptr<TrackEntry> entry = figure ? figure->SetAnimation(0, animation, false) : nullptr;
  return entry ? entry->Duration() : TutorialHand::kAppearSeconds;
}

float DistanceSquared(Vec2 a, Vec2 b) {
  const Vec2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

/// What the hand's picture covers on its way from `from` to `to` (a straight move).
Rect SweptPicture(Vec2 from, Vec2 to) {
  const Rect& around = TutorialHand::kPictureAroundTip;
  const Vec2 low{std::min(from.x, to.x), std::min(from.y, to.y)};
  const Vec2 high{std::max(from.x, to.x), std::max(from.y, to.y)};
  return {low + around.min, high - low + around.size};
}

/// The number as drawn: its line, not the whole width of its box.
Rect NumberBounds(const Text& number) {
  const Rect box = WorldBounds(number.GetObject());
  const float width = std::min(box.size.x, number.EstimateWidth());
  return {{box.Center().x - width * 0.5f, box.min.y}, {width, box.size.y}};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

}  // namespace

void TutorialHand::Begin(Vec2 start, std::vector<Vec2> targets, bool withCaption) {
  start_ = from_ = drag_ = start;
  targets_ = std::move(targets);
  index_ = 0;
  if (Finished()) return;
  drop_ = targets_.front();
  ShowCaption(withCaption);
  Show();
}

void TutorialHand::Pause() { GetObject().SetActive(false); }

void TutorialHand::Next(bool next, bool newCastle) {
  if (Finished()) return;
  if (next) {
    from_ = newCastle ? start_ : targets_[index_];
    ++index_;
    if (Finished()) {
      Pause();
      ShowCaption(false);
      return;
    }
  }
  // Worked out afresh each time, so a refused drop never moves the hand further aside.
  drag_ = from_;
  drop_ = targets_[index_];
  if (!newCastle && DistanceSquared(drag_, drop_) < kCoincident) {
    drop_.x += kApartRight;
    drag_.x -= kApartLeft;
  }
  if (!newCastle && index_ > 0) StepAsideOfNumber();
  Show();
}

void TutorialHand::StepAsideOfNumber() {
  const Text* number = number_.Get();
  if (!number || !number->GetObject().ActiveInHierarchy()) return;
  const Rect covered = SweptPicture(drag_, drop_);
  const Rect shown = NumberBounds(*number);
  if (!Overlap(covered, shown)) return;
  // The number stands over the hero's head, so the hand drags up past it on its left.
  const float aside = covered.Max().x - shown.min.x + kNumberClearance;
  drag_.x -= aside;
  drop_.x -= aside;
}

void TutorialHand::ShowCaption(bool show) {
  if (Object* caption = caption_.Get()) caption->SetActive(show);
}

void TutorialHand::Show() {
  Object& hand = GetObject();
  hand.SetActive(true);
  GetWorld().Tweens().Kill(hand);
  StopSequence(motion_);
  motion_ = StartSequence(IDrag());
}

Sequence TutorialHand::IDrag() {
  Object& hand = GetObject();
  auto* figure = hand.GetComponent<SkeletonAnimation>();
  auto* group = hand.GetComponent<CanvasGroup>();
  for (;;) {
    hand.Transform().SetWorldPosition(drag_);
    hand.Transform().localScale = {1.0f, 1.0f};
    if (group) group->SetAlpha(0.0f);
    tween::Scale(hand, kPressedScale, kAppearSeconds);
    tween::Fade(hand, 1.0f, kAppearSeconds);
    // The hand presses down, then drags; without its figure it keeps the timing alone.
    co_await Wait(PlayOnce(figure, "1_giu"));
    if (figure) figure->SetAnimation(0, "1_giu_loop", true);
    tween::Move(hand, drop_, kMoveSeconds);
    co_await Wait(kMoveSeconds);
    if (figure) figure->SetAnimation(0, "1_tha", false);
    tween::Scale(hand, 1.0f, kAppearSeconds);
    tween::Fade(hand, 0.0f, kAppearSeconds);
    co_await Wait(kAppearSeconds);
  }
}

void TutorialHand::RemapReferences(const CloneMap& map) {
  caption_ = map.Map(caption_);
  number_ = map.Map(number_);
}

}  // namespace kf
