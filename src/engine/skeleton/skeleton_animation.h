#pragma once
// Figures as components. SkeletonAnimation is a figure in the world; SkeletonGraphic is the same
// figure as a canvas element, which catches taps over its rectangle. Each owns a Skeleton and an
// AnimationState made from one shared figure file. Every frame, after the components' Update,
// sequences and tweens, active figures advance their animation state and pose (game code that
// moves bones in Update is therefore overridden only where an animation keys the same bone).
// Drawing emits one picture (or rectangle) per shown attachment, in draw order, placed by its
// bone's world transform under the object's, tinted by figure, slot and attachment colours.
//
// The figure's origin (its feet) sits at the object's pivot. An object with no size is given the
// figure's nominal size with its pivot at the bottom centre, so its rectangle covers the figure.
// A figure that fails to load draws nothing and ignores every call; the failure is logged once.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"
#include "engine/tween/tween_targets.h"

namespace kf {

class FigureStepper;

struct SkeletonAnimationDef {
  std::string figure;                        ///< "hero" reads figures/hero.json.
  std::shared_ptr<const SkeletonData> data;  ///< Used instead of `figure` when set.
  std::string skin;                          ///< Worn from the start; empty wears the default skin only.
  std::string animation;                     ///< Played on track 0 from the start; empty holds the set-up pose.
  bool loop = true;
  float timeScale = 1.0f;
  Color color = Color::White();
  bool unscaledTime = false;   ///< Runs on real time, through a game time scale of 0.
  /// Whether the object's rectangle catches taps; unset, a SkeletonGraphic does and a
  /// SkeletonAnimation does not.
  std::optional<bool> raycastTarget;
};

class SkeletonAnimation : public Cloneable<SkeletonAnimation>, public Drawable, public ColorTarget {
 public:
  SkeletonAnimation() = default;
  explicit SkeletonAnimation(SkeletonAnimationDef def);
  /// A copy keeps the original's pose and skin and starts its own state with the animation the
  /// original's track 0 plays; subscriptions are not copied.
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  /// Loads the figure if it is not yet; false when its file is missing or broken.
  bool IsValid();
  const std::string& FigureName() const;
  /// Null when the figure did not load.
  Skeleton* GetSkeleton();
  AnimationState* State();
  const SkeletonData* Data() const;

  /// Forwards to the animation state; null (logged) for an unknown name or a broken figure.
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  bool HasAnimation(std::string_view name) const;

  /// Figure time scale; 0 freezes it in its pose.
  float TimeScale() const;
  void SetTimeScale(float scale);

  /// Switches to another figure file (a second set of looks): pose, skin and tracks start again
  /// from the definition, subscriptions stay. A figure that does not load is logged and the
  /// current one is kept; returns whether the switch happened.
  bool SetFigure(std::string figure);
  /// Rebuilds the pose and clears every track, keeping subscriptions and the mix table; then
  /// wears and plays what the definition names.
  void Initialize();
  /// Poses the figure for its state as it is now, without advancing time (after a skin change).
  void ApplyNow();
  /// One frame of the figure: advance, apply, pose. Called by the world's figure step.
  void Advance(float dt, float unscaledDt);

  Color GetColor() const override;
  void SetColor(Color color) override;
  bool RaycastTarget() const { return def_.raycastTarget.value_or(false); }
  void SetRaycastTarget(bool catches) { def_.raycastTarget = catches; }

  bool CatchesRays() const override { return RaycastTarget(); }
  void Draw(DrawList& list, const DrawState& state) const override;

 protected:
  void Awake() override;

 private:
  bool EnsureLoaded();
  void StartFromDefinition();

  SkeletonAnimationDef def_;
  bool loadTried_ = false;
  std::optional<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  std::shared_ptr<FigureStepper> stepper_;
};

/// A figure on the UI canvas: the same runtime, catching taps unless told otherwise.
class SkeletonGraphic final : public Cloneable<SkeletonGraphic, SkeletonAnimation> {
 public:
  SkeletonGraphic() : SkeletonGraphic(SkeletonAnimationDef{}) {}
  explicit SkeletonGraphic(SkeletonAnimationDef def) : Cloneable(WithRays(std::move(def))) {}
  SkeletonGraphic(const SkeletonGraphic&) = default;

 private:
  static SkeletonAnimationDef WithRays(SkeletonAnimationDef def) {
    if (!def.raycastTarget) def.raycastTarget = true;
    return def;
  }
};

}  // namespace kf
