/*
 * Positions a group's children in a row, a column or a grid. Refresh gathers the children that
 * take part and compares them with the snapshot of the last layout; when something differs, or
 * dirty_ is set, it calls the subclass's Arrange and takes a new snapshot. The Arrange methods
 * share one pattern: measure the content, resize the group if fitContent asks for it, then read
 * the padded inner rectangle and place the children inside it by alignment.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace kf {
namespace {

/// 0 for the left, 0.5 for the middle, 1 for the right.
float HorizontalFactor(Alignment alignment) {
  switch (alignment) {
    case Alignment::TopLeft: case Alignment::Left: case Alignment::BottomLeft: return 0.0f;
    case Alignment::Top: case Alignment::Center: case Alignment::Bottom: return 0.5f;
    default: return 1.0f;
  }
}

/// 0 for the bottom, 0.5 for the middle, 1 for the top.
float VerticalFactor(Alignment alignment) {
  switch (alignment) {
    case Alignment::TopLeft: case Alignment::Top: case Alignment::TopRight: return 1.0f;
    case Alignment::Left: case Alignment::Center: case Alignment::Right: return 0.5f;
    default: return 0.0f;
  }
}

// In the group's local space with y up, so min is the lower-left corner and takes the left and
// bottom padding.
Rect Inner(const Object& group, const Padding& padding) {
  const Rect rect = group.Transform().LocalRect();
  return {rect.min + Vec2{padding.left, padding.bottom},
          rect.size - Vec2{padding.left + padding.right, padding.top + padding.bottom}};
}

/// Puts the child's rectangle at `min` (its lower-left corner) in the group's space.
void Place(Object& child, Vec2 min) {
  RectTransform& transform = child.Transform();
  // A local position is that of the pivot, not the corner: a 100 x 40 child with pivot (0.5, 0.5)
  // and min (10, 20) goes to (60, 40). The child must have its final size by now.
  transform.SetLocalPosition(min + transform.pivot.Scaled(transform.Size()));
}

void SetLength(Object& object, int axis, float length) {
  Vec2 size = object.Transform().Size();
  (axis == 0 ? size.x : size.y) = length;
  object.Transform().SetSize(size);
}

}  // namespace

void LayoutGroup::Refresh() {
  std::vector<Object*> children;
  for (const auto& child : GetObject().Children())
    if (child->ActiveSelf() && !child->IsDestroying()) children.push_back(child.get());
  // Positions are not compared, so moving a child by hand does not by itself trigger a new layout.
  if (!dirty_ && Matches(children)) return;
  Arrange(children);
  dirty_ = false;
  // Recorded after Arrange, which may resize the group or the children; sizes from before it would
  // fail the next comparison and cause a needless second layout.
  ownSize_ = GetObject().Transform().Size();
  ownPivot_ = GetObject().Transform().pivot;
  last_ = Take(children);
}

std::vector<LayoutGroup::Snapshot> LayoutGroup::Take(const std::vector<Object*>& children) const {
  std::vector<Snapshot> snapshot;
  snapshot.reserve(children.size());
  for (Object* child : children) {
    const RectTransform& t = child->Transform();
    snapshot.push_back({Ref<Object>(child), t.Size(), t.pivot, t.anchorMin, t.anchorMax});
  }
  return snapshot;
}

bool LayoutGroup::Matches(const std::vector<Object*>& children) const {
  const RectTransform& own = GetObject().Transform();
  if (own.Size() != ownSize_ || own.pivot != ownPivot_ || children.size() != last_.size()) return false;
  for (size_t i = 0; i < children.size(); ++i) {
    const Snapshot& s = last_[i];
    const RectTransform& t = children[i]->Transform();
    // A Ref, not a pointer: a new child may be born at a freed one's address.
    if (s.child.Get() != children[i] || s.size != t.Size() || s.pivot != t.pivot || s.anchorMin != t.anchorMin ||
        s.anchorMax != t.anchorMax)
      return false;
  }
  return true;
}

void HorizontalLayoutGroup::Arrange(const std::vector<Object*>& children) {
  float total = 0.0f;
  for (Object* child : children) total += child->Transform().Size().x;
  if (!children.empty()) total += def_.spacing * float(children.size() - 1);
  // The group is resized before Inner reads its rectangle, so the alignment below works with the
  // new width.
  if (def_.fitContent) SetLength(GetObject(), 0, def_.padding.left + total + def_.padding.right);

  const Rect inner = Inner(GetObject(), def_.padding);
  // The spare width is shared out by the alignment factor: with 400 inside and children of 100 and
  // 60 spaced by 20, total is 180, so centred children start 110 and 230 from the left edge.
  float x = inner.min.x + (inner.size.x - total) * HorizontalFactor(def_.childAlignment);
  const float alignY = VerticalFactor(def_.childAlignment);
  for (Object* child : children) {
    const Vec2 size = child->Transform().Size();
    Place(*child, {x, inner.min.y + (inner.size.y - size.y) * alignY});
    x += size.x + def_.spacing;
  }
}

void VerticalLayoutGroup::Arrange(const std::vector<Object*>& children) {
  float total = 0.0f;
  for (Object* child : children) total += child->Transform().Size().y;
  if (!children.empty()) total += def_.spacing * float(children.size() - 1);
  if (def_.fitContent) SetLength(GetObject(), 1, def_.padding.top + total + def_.padding.bottom);

  const Rect inner = Inner(GetObject(), def_.padding);
  // The column is filled downwards from its top edge, hence the inverted factor: Top gives 0 and
  // starts at the inner top, Bottom moves down by all the spare height.
  float top = inner.Max().y - (inner.size.y - total) * (1.0f - VerticalFactor(def_.childAlignment));
  const float alignX = HorizontalFactor(def_.childAlignment);
  for (Object* child : children) {
    const Vec2 size = child->Transform().Size();
    Place(*child, {inner.min.x + (inner.size.x - size.x) * alignX, top - size.y});
    top -= size.y + def_.spacing;
  }
}

int GridLayoutGroup::Columns() const {
  if (def_.columnCount > 0) return def_.columnCount;
  const float width = Inner(GetObject(), def_.padding).size.x;
  const float pitch = def_.cellSize.x + def_.spacing.x;
  // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing: 320
  // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addition keeps an exact
  // fit from losing a column to float rounding.
  return pitch > 0.0f ? std::max(1, int(std::floor((width + def_.spacing.x) / pitch + 1e-4f))) : 1;
}

void GridLayoutGroup::Arrange(const std::vector<Object*>& children) {
  const int count = int(children.size());
  const int columns = Columns();
  // The block is as wide as the columns in use, so two children in a four-column grid are aligned
  // as a pair.
  const int usedColumns = std::min(columns, std::max(count, 1));
  // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. With no children it gives 0 rows
  // and a block height of minus one spacing, which the fitted height clamps to 0.
  const int rows = (count + columns - 1) / columns;
  const Vec2 pitch = def_.cellSize + def_.spacing;
  const Vec2 block{float(usedColumns) * pitch.x - def_.spacing.x, float(rows) * pitch.y - def_.spacing.y};
  if (def_.fitContent)
    SetLength(GetObject(), 1, def_.padding.top + std::max(0.0f, block.y) + def_.padding.bottom);

  const Rect inner = Inner(GetObject(), def_.padding);
  const float left = inner.min.x + (inner.size.x - block.x) * HorizontalFactor(def_.childAlignment);
  const float top = inner.Max().y - (inner.size.y - block.y) * (1.0f - VerticalFactor(def_.childAlignment));
  const bool fromRight = def_.startCorner == Corner::TopRight || def_.startCorner == Corner::BottomRight;
  const bool fromBottom = def_.startCorner == Corner::BottomLeft || def_.startCorner == Corner::BottomRight;
  for (int i = 0; i < count; ++i) {
    int column = i % columns;
    int row = i / columns;
    // Mirrored within the used columns, so a part-filled last row keeps to the right: of 5
    // children in 3 columns, the fourth lands in column 2.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = rows - 1 - row;
    Object& child = *children[size_t(i)];
    // Sized before Place, which needs the size to find the pivot.
    child.Transform().SetSize(def_.cellSize);
    Place(child, {left + float(column) * pitch.x, top - float(row) * pitch.y - def_.cellSize.y});
  }
}

}  // namespace kf
