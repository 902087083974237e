#pragma once
// Draws a frame's DrawList with SDL: commands become textured triangles through
// SDL_RenderGeometry, so any affine transform, tint, fade and fill shows as the engine describes
// it (upright rectangles go as blits, the same picture drawn faster); clips become SDL clip
// rectangles, always inside the letterbox. Pictures and texts come from their caches; what
// cannot be drawn is skipped (a magenta outline in debug builds).

#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/text_cache.h"

namespace kf {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const Assets& assets);

  /// Clears the whole output to black and draws `list` inside `box`. Does not present.
  void Draw(const DrawList& list, const Letterbox& box);

  PictureCache& Pictures() { return pictures_; }
  TextCache& Texts() { return texts_; }

 private:
  bool ApplyClip(const DrawPlacement& placement, const Letterbox& box);
  void DrawPictureCommand(const DrawCommand& command, const Affine& toPixels);
  void DrawTextCommand(const DrawCommand& command, const Affine& toPixels);
  void DrawRectShape(const Affine& toPixels, const Rect& rect, Color color, float outlineWidth);
  void DrawMissing(const Affine& toPixels, const Rect& rect);
  /// A texture (or a solid colour for null) over the local rectangle `rect`, showing the part
  /// `uv` of it (`min` the top-left corner).
  void DrawQuad(SDL_Texture* texture, const Affine& toPixels, const Rect& rect, Color color, const Rect& uv = {{0, 0}, {1, 1}});
  void Submit(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache texts_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace kf
