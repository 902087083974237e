#pragma once
// Controls a whole subtree at once: its alpha multiplies everything drawn below it (fade a popup
// with tween::Fade on the group's object), interactable off disables the buttons below it, and
// blocksRaycasts off lets taps pass through the subtree to whatever lies beneath.

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween_targets.h"

namespace kf {

class Object;

struct CanvasGroupDef {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class CanvasGroup final : public Cloneable<CanvasGroup>, public DrawModifier, public ColorTarget {
 public:
  CanvasGroup() = default;
  explicit CanvasGroup(CanvasGroupDef def) : def_(def) {}

  float Alpha() const { return def_.alpha; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return def_.interactable; }
  void SetInteractable(bool interactable) { def_.interactable = interactable; }
  bool BlocksRaycasts() const { return def_.blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { def_.blocksRaycasts = blocks; }

  /// False when an enabled group on `object` or above it has interactable off.
  static bool AllowsInteraction(const Object& object);

  /// White with the group's alpha; setting a colour takes only its alpha.
  Color GetColor() const override { return {1.0f, 1.0f, 1.0f, def_.alpha}; }
  void SetColor(Color color) override { SetAlpha(color.a); }

  void Modify(DrawState& state) const override { state.alpha *= def_.alpha; }
  bool AcceptsRaycast(Vec2) const override { return def_.blocksRaycasts; }

 private:
  CanvasGroupDef def_;
};

}  // namespace kf
