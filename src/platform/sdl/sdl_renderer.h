#pragma once
// Draws a frame's DrawList with SDL: commands become textured triangles through
// SDL_RenderGeometry, so any affine transform, tint, fade and fill shows as the engine describes
// it (upright rectangles go as blits, the same picture drawn faster); clips become SDL clip
// rectangles, always inside the letterbox. Pictures and texts come from their caches; what
// cannot be drawn is skipped (a magenta outline in debug builds).
//
// Drawing less, for the software renderer: the run of commands at the start of the list that
// is the same as last frame's (backgrounds, the sky, castles at rest) is drawn once into a layer
// texture and copied afterwards, until it changes; nothing under the last opaque command that
// covers the whole canvas is drawn; opaque pictures drawn opaque are copied without blending;
// nothing outside its clip is drawn; turned and scaled pictures are copied from their shapes as
// drawn before (shape_cache.h).

#include <span>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/sdl_support.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/shape_cache.h"

namespace kf {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const Assets& assets);

  /// Clears the whole output to black and draws `list` inside `box`. Does not present.
  void Draw(const DrawList& list, const Letterbox& box);
  /// Rasterises the pictures of `list` at the sizes it draws them (and at their own size, for
  /// what grows in from nothing) without drawing, so no later frame waits for them.
  void Prepare(const DrawList& list, const Letterbox& box);

  /// Whether turned and scaled pictures are copied from their kept shapes (on by default on the
  /// software renderer, where that is far faster; the pixels are the same but for rounding).
  void SetShapeCopies(bool on) { shapeCopies_ = on; }
  const ShapeCache& Shapes() const { return shapes_; }

  PictureCache& Pictures() { return pictures_; }
  TextCache& Texts() { return texts_; }

 private:
  /// The unchanged run of commands a frame starts with, as drawn.
  struct Layer {
    SdlPtr<SDL_Texture> texture;
    std::vector<DrawCommand> commands;
    Affine toPixels;
    struct { int x = 0, y = 0; } pixels;
    bool Holds(const std::vector<DrawCommand>& frame, const Affine& canvasToPixels) const;
  };

  void DrawRange(const std::vector<DrawCommand>& commands, size_t from, size_t to, const Letterbox& box);
  /// Whether keeping `run` in the layer saves more than copying the layer costs.
  bool WorthALayer(std::span<const DrawCommand> run, const Letterbox& box) const;
  bool BuildLayer(const std::vector<DrawCommand>& commands, size_t count, const Letterbox& box);
  /// Asks for the pictures of the layer's commands, so the cache keeps them.
  void KeepPicturesWarm(const std::vector<DrawCommand>& commands, size_t count, const Affine& canvasToPixels);
  /// The index of the last command that hides everything before it: opaque over the whole canvas.
  size_t FirstUncovered(std::span<const DrawCommand> commands, const Letterbox& box);
  const PictureCache::Texture* PictureFor(const DrawCommand& command, const Affine& toPixels);
  bool ApplyClip(const DrawPlacement& placement, const Letterbox& box);
  void DrawPictureCommand(const DrawCommand& command, const Affine& toPixels);
  void DrawTextCommand(const DrawCommand& command, const Affine& toPixels);
  void DrawRectShape(const Affine& toPixels, const Rect& rect, Color color, float outlineWidth);
  void DrawMissing(const Affine& toPixels, const Rect& rect);
  /// A texture (or a solid colour for null) over the local rectangle `rect`, showing the part
  /// `uv` of it (`min` the top-left corner); an `opaque` texture is copied without blending when
  /// drawn at full opacity. Nothing outside the clip is drawn.
  void DrawQuad(SDL_Texture* texture, const Affine& toPixels, const Rect& rect, Color color, const Rect& uv = {{0, 0}, {1, 1}},
                bool opaque = false);
  void Submit(SDL_Texture* texture);


  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextCache texts_;
  ShapeCache shapes_;
  bool shapeCopies_ = false;
  std::vector<SDL_Vertex> vertices_;
  SDL_Rect clip_{};  ///< The clip of the command being drawn, in pixels.
  Layer layer_;

  std::vector<DrawCommand> previous_;
};

}  // namespace kf
