/*
 * Derives size, position and matrices on demand from the anchors and the parent chain; nothing is
 * cached, so a change to a parent shows in the next call. An object without a parent takes its
 * size from sizeDelta alone.
 */
#include "engine/core/rect_transform.h"

#include "engine/core/object.h"

namespace kf {

Vec2 RectTransform::ParentSize() const {
  const Object* parent = owner_ ? owner_->Parent() : nullptr;
  return parent ? parent->Transform().Size() : Vec2{};
}

Vec2 RectTransform::Size() const {
  // In a parent 200 wide, anchors 0 to 1 with sizeDelta -20 give 180; equal anchors give sizeDelta
  // itself.
  return (anchorMax - anchorMin).Scaled(ParentSize()) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size) { sizeDelta = size - (anchorMax - anchorMin).Scaled(ParentSize()); }

Rect RectTransform::LocalRect() const {
  const Vec2 size = Size();
  return {-pivot.Scaled(size), size};
}

Vec2 RectTransform::AnchorReference() const {
  const Object* parent = owner_ ? owner_->Parent() : nullptr;
  if (!parent) return {};
  const Rect parentRect = parent->Transform().LocalRect();
  // The lerp at 0 is just anchorMin. Anchors 0 to 1 with pivot 0.25 give 0.25, which is x -50 in a
  // centred parent 200 wide.
  const Vec2 anchor = Vec2::Lerp(anchorMin, anchorMax, 0.0f) + (anchorMax - anchorMin).Scaled(pivot);
  return parentRect.min + anchor.Scaled(parentRect.size);
}

Vec2 RectTransform::LocalPosition() const { return AnchorReference() + anchoredPosition; }

void RectTransform::SetLocalPosition(Vec2 position) { anchoredPosition = position - AnchorReference(); }

Affine RectTransform::LocalMatrix() const { return Affine::Compose(LocalPosition(), localRotation, localScale); }

Affine RectTransform::WorldMatrix() const {
  Affine matrix = LocalMatrix();
  for (const Object* o = owner_ ? owner_->Parent() : nullptr; o; o = o->Parent())
    matrix = o->Transform().LocalMatrix() * matrix;
  return matrix;
}

void RectTransform::SetWorldPosition(Vec2 world) {
  const Object* parent = owner_ ? owner_->Parent() : nullptr;
  SetLocalPosition(parent ? parent->Transform().WorldToLocal(world) : world);
}

}  // namespace kf
