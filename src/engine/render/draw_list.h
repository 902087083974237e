#pragma once
// What a frame draws, independent of any graphics API: pictures, texts and solid rectangles in
// world (root canvas) units, in drawing order, each with its transform, colour and clip. The
// engine's visual components fill a DrawList; the SDL renderer draws it; tests read it. Equal
// commands draw the same pixels, so a renderer may keep what an unchanged run of them drew.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vec2.h"

namespace kf {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The part every command shares: where (local rectangle through an affine transform into world
/// units), how opaque, and the axis-aligned world rectangle it is clipped to, if any.
struct DrawPlacement {
  Affine transform;  ///< Local to world.
  Rect localRect;
  std::optional<Rect> clip;
  bool operator==(const DrawPlacement&) const = default;
};

struct DrawPicture {
  std::string picture;  ///< "weapons/7": an SVG or PNG under the asset roots' pictures/.
  Color tint = Color::White();
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;
  /// Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool operator==(const DrawPicture&) const = default;
};

struct DrawText {
  std::string text;
  std::string font;  ///< Font name; empty is the game's display font.
  float size = 48.0f;  ///< Canvas units.
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  float outlineWidth = 0.0f;
  Color outlineColor = Color::Black();
  Vec2 shadowOffset;  ///< Zero for no shadow.
  Color shadowColor{0, 0, 0, 0.5f};
  /// A line wider than its box is drawn smaller to fit it, and never wraps.
  bool shrinkToFit = false;
  bool operator==(const DrawText&) const = default;
};

struct DrawRect {
  Color color = Color::White();
  float outlineWidth = 0.0f;  ///< Zero fills the rectangle.
  bool operator==(const DrawRect&) const = default;
};

struct DrawCommand {
  enum class Kind { Picture, Text, Rect } kind = Kind::Rect;
  DrawPlacement placement;
  DrawPicture picture;
  DrawText text;
  DrawRect rect;
  /// The same drawing: a renderer may reuse what it drew for an equal command last frame.
  bool operator==(const DrawCommand&) const = default;
};

class DrawList {
 public:
  void Clear() { commands_.clear(); }
  void Add(DrawCommand command) { commands_.push_back(std::move(command)); }
  const std::vector<DrawCommand>& Commands() const { return commands_; }

 private:
  std::vector<DrawCommand> commands_;
};

/// Alpha and clip inherited down the tree while a DrawList is collected.
struct DrawState {
  float alpha = 1.0f;
  std::optional<Rect> clip;
};

/// A component that draws: it adds its commands for the given inherited state.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual void Draw(DrawList& list, const DrawState& state) const = 0;
};

/// A component that changes what its subtree inherits: canvas groups fade, masks clip.
class DrawModifier {
 public:
  virtual ~DrawModifier() = default;
  virtual void Modify(DrawState& state) const = 0;
};

}  // namespace kf
