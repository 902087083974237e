#pragma once
// A line or block of text on the canvas, laid out by the renderer inside its object's rectangle:
// string, font, size in canvas units, colour, alignment, and an outline or a drop shadow.
// Texts let taps through unless asked to catch them.

#include <string>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/tween/tween_targets.h"

namespace kf {

struct TextDef {
  std::string text{};
  std::string font{};  ///< Empty is the game's display font.
  float size = 48.0f;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  float outlineWidth = 0.0f;  ///< Zero for no outline.
  Color outlineColor = Color::Black();
  Vec2 shadowOffset{};  ///< Zero for no shadow.
  Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  /// A line wider than the rectangle is drawn smaller to fit it, and never wraps.
  bool shrinkToFit = false;
  bool raycastTarget = false;
};

class Text final : public Cloneable<Text>, public Drawable, public ColorTarget {
 public:
  Text() = default;
  explicit Text(TextDef def) : def_(std::move(def)) {}

  const std::string& GetText() const { return def_.text; }
  void SetText(std::string text) { def_.text = std::move(text); }
  const std::string& Font() const { return def_.font; }
  void SetFont(std::string font) { def_.font = std::move(font); }
  float FontSize() const { return def_.size; }
  void SetFontSize(float size) { def_.size = size; }
  TextAlign Align() const { return def_.align; }
  void SetAlign(TextAlign align) { def_.align = align; }
  void SetShrinkToFit(bool shrink) { def_.shrinkToFit = shrink; }
  void SetOutline(float width, Color color = Color::Black());
  /// A zero offset removes the shadow.
  void SetShadow(Vec2 offset, Color color = {0.0f, 0.0f, 0.0f, 0.5f});
  const TextDef& Def() const { return def_; }

  Color GetColor() const override { return def_.color; }
  void SetColor(Color color) override { def_.color = color; }

  void SetRaycastTarget(bool catches) { def_.raycastTarget = catches; }
  bool CatchesRays() const override { return def_.raycastTarget; }

  /// A rough width in canvas units of the widest line (about half the size per character), for
  /// layouts that must leave room; the renderer's measure is the true one.
  float EstimateWidth() const;

  void Draw(DrawList& list, const DrawState& state) const override;

 private:
  TextDef def_;
};

}  // namespace kf
