#pragma once
// Places the active children of an object in a row, a column or a grid of cells (rows of
// tiles), inside the object's rectangle less its padding. A group lays out when it is enabled
// and again at the end of any frame in which its children, their sizes or its own size changed,
// so positions tweened on a child hold until the next change. Refresh() lays out at once, for
// code that reads child positions in the frame it added them.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
  constexpr bool operator==(const Padding&) const = default;
};

/// Where the children sit as a block when they do not fill the group.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

class LayoutGroup : public Component {
 public:
  /// Lays out now if anything changed since the last layout.
  void Refresh();
  /// Lays out at the next Refresh or end of frame even if nothing seems changed.
  void MarkDirty() { dirty_ = true; }

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup& other) : Component(other) {}

  void OnEnable() override { MarkDirty(); Refresh(); }
  void LateUpdate() override { Refresh(); }
  /// Places `children` (active, in sibling order) and may resize the group's own object.
  virtual void Arrange(const std::vector<Object*>& children) = 0;

 private:
  struct Snapshot {
    Ref<Object> child;
    Vec2 size, pivot, anchorMin, anchorMax;
  };
  std::vector<Snapshot> Take(const std::vector<Object*>& children) const;
  bool Matches(const std::vector<Object*>& children) const;

  bool dirty_ = true;
  Vec2 ownSize_, ownPivot_;
  std::vector<Snapshot> last_;
};

struct LinearLayoutDef {
  float spacing = 0.0f;
  Padding padding{};
  Alignment childAlignment = Alignment::TopLeft;
  /// Grow or shrink the group along its axis to hold its children (scroll contents).
  bool fitContent = false;
};

/// A row or a column: the settings both share.
class LinearLayoutGroup : public LayoutGroup {
 public:
  const LinearLayoutDef& Def() const { return def_; }
  void SetDef(LinearLayoutDef def) { def_ = def; MarkDirty(); }

 protected:
  LinearLayoutGroup() = default;
  explicit LinearLayoutGroup(LinearLayoutDef def) : def_(def) {}
  LinearLayoutGroup(const LinearLayoutGroup& other) = default;

  LinearLayoutDef def_;
};

/// Children left to right, each keeping its own size.
class HorizontalLayoutGroup final : public Cloneable<HorizontalLayoutGroup, LinearLayoutGroup> {
 public:
  HorizontalLayoutGroup() = default;
  explicit HorizontalLayoutGroup(LinearLayoutDef def) : Cloneable(def) {}

 protected:
  void Arrange(const std::vector<Object*>& children) override;
};

/// Children top to bottom, each keeping its own size.
class VerticalLayoutGroup final : public Cloneable<VerticalLayoutGroup, LinearLayoutGroup> {
 public:
  VerticalLayoutGroup() = default;
  explicit VerticalLayoutGroup(LinearLayoutDef def) : Cloneable(def) {}

 protected:
  void Arrange(const std::vector<Object*>& children) override;
};

struct GridLayoutDef {
  Vec2 cellSize{100.0f, 100.0f};  ///< Every child is resized to this.
  Vec2 spacing{};
  Padding padding{};
  /// Where the first child goes; rows fill from there across, then away from it.
  Corner startCorner = Corner::TopLeft;
  /// Cells per row; 0 fits as many as the width allows (at least one).
  int columnCount = 0;
  Alignment childAlignment = Alignment::TopLeft;
  /// Grow or shrink the group's height to hold every row (scroll contents).
  bool fitContent = false;
};

class GridLayoutGroup final : public Cloneable<GridLayoutGroup, LayoutGroup> {
 public:
  GridLayoutGroup() = default;
  explicit GridLayoutGroup(GridLayoutDef def) : def_(def) {}
  const GridLayoutDef& Def() const { return def_; }
  void SetDef(GridLayoutDef def) { def_ = def; MarkDirty(); }
  /// Cells per row for the group's current width.
  int Columns() const;

 protected:
  void Arrange(const std::vector<Object*>& children) override;

 private:
  GridLayoutDef def_;
};

}  // namespace kf
