/*
 * Keeps a text's settings in def_ and turns them into one draw command per Draw. The setters write
 * nothing but def_, so a change shows at the next Draw. Glyph layout is left to the renderer, and
 * EstimateWidth offers a guess without it.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/widget_placement.h"

namespace kf {
namespace {

// The display font's glyphs average a little over half their size in width.
constexpr float kAverageGlyphWidth = 0.55f;

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from a
// character's first byte.
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

void Text::SetOutline(float width, Color color) {
  def_.outlineWidth = width;
  def_.outlineColor = color;
}

void Text::SetShadow(Vec2 offset, Color color) {
  def_.shadowOffset = offset;
  def_.shadowColor = color;
}

// Counts characters, not bytes, and keeps the longest line: "AB\nCDE" at size 48 gives 3 * 48 *
// 0.55 = 79.2. Empty text gives 0.
float Text::EstimateWidth() const {
  int widest = 0;
  int line = 0;
  for (char c : def_.text) {
    if (c == '\n') {
      line = 0;
      continue;
    }
    if (!IsUtf8Continuation(c)) widest = std::max(widest, ++line);
  }
  return float(widest) * def_.size * kAverageGlyphWidth;
}

void Text::Draw(DrawList& list, const DrawState& state) const {
  // A fully transparent text colour skips the outline and shadow too.
  if (def_.text.empty() || def_.size <= 0.0f || def_.color.a * state.alpha <= 0.0f) return;
  std::optional<DrawPlacement> placement = PlaceRect(GetObject(), state);
  if (!placement) return;
  // Outline and shadow take the same alpha as the letters, so the whole text fades together.
  const auto faded = [&](Color color) {
    color.a *= state.alpha;
    return color;
  };
  DrawCommand command;
  command.kind = DrawCommand::Kind::Text;
  command.placement = std::move(*placement);
  command.text = {def_.text, def_.font, def_.size, faded(def_.color), def_.align, def_.outlineWidth,
                  faded(def_.outlineColor), def_.shadowOffset, faded(def_.shadowColor), def_.shrinkToFit};
  list.Add(std::move(command));
}

}  // namespace kf
