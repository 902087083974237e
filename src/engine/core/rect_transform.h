#pragma once
// Where an object sits: a rectangle anchored in its parent's rectangle, as canvas layouts work.
// The anchor reference point is the parent's rectangle lerped by the anchors (at the pivot for
// stretched anchors); anchoredPosition offsets the object's pivot from it. With the default
// centred anchors and pivot, anchoredPosition is simply the position relative to the parent.

#include "engine/math/vec2.h"

namespace kf {

class Object;

class RectTransform {
 public:
  Vec2 anchoredPosition;
  Vec2 sizeDelta;  ///< The size when both anchors meet; extra size when they stretch.
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 localScale{1.0f, 1.0f};
  float localRotation = 0.0f;  ///< Degrees, counter-clockwise.

  /// The object's size in its own units.
  Vec2 Size() const;
  /// The object's rectangle in its own space (the pivot is the origin).
  Rect LocalRect() const;
  /// Sets the size for the current anchors.
  void SetSize(Vec2 size);

  /// Pivot position in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);

  /// Own space to the parent's space.
  Affine LocalMatrix() const;
  /// Own space to world (root canvas) space.
  Affine WorldMatrix() const;
  Vec2 WorldPosition() const { return WorldMatrix().Apply({}); }
  void SetWorldPosition(Vec2 world);
  Vec2 LossyScale() const { return WorldMatrix().Scale(); }
  Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
  /// True when the world point falls inside the object's rectangle.
  bool ContainsWorldPoint(Vec2 world) const { return LocalRect().Contains(WorldToLocal(world)); }

 private:
  friend class Object;
  friend class World;
  Vec2 ParentSize() const;
  Vec2 AnchorReference() const;
  const Object* owner_ = nullptr;
};

}  // namespace kf
