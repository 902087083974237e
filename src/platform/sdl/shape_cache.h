#pragma once
// Pictures kept as the software renderer draws them, so a frame copies them unscaled and
// upright, the one thing SDL's software renderer does fast.
//
// Turned (rotated, sheared) pictures: it fills textured triangles pixel by pixel, many times
// slower than it blends a copy, and it snaps their corners to whole pixels first, so the same
// triangles moved by whole pixels give the same pixels. A turned picture is drawn once, its
// corners relative to their bounds, into a texture of those bounds, and that texture is copied
// wherever the same corners come back. Figure parts sway through cycles, so after a cycle or
// two their frames copy.
//
// Scaled upright pictures (a texture is rasterised a size step larger than it is drawn): every
// frame SDL stretches the texture into a temporary surface of the drawn size and blends that;
// the stretched pixels are kept instead.
//
// Keeping a shape costs about what drawing it does (SDL stretches into a temporary surface
// anyway), so every shape is kept; large turned ones are not, as they hardly come back. Past a
// byte cap the least recently drawn shapes go first; shapes not drawn for a while are freed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_support.h"

namespace kf {

class ShapeCache {
 public:
  static constexpr size_t kDefaultByteCap = size_t(128) << 20;

  explicit ShapeCache(SDL_Renderer* renderer, size_t byteCap = kDefaultByteCap);

  /// Draws `triangles` (three vertices each, all of one colour) of `texture` into the current
  /// target, clipped to `clip` (which stays set), as SDL_RenderGeometry would; false when it
  /// does not, and the caller draws them itself.
  bool DrawTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& clip);
  /// Draws the part `source` of `texture` into `target` with the texture's tint and blending,
  /// as SDL_RenderCopyF would; false when it does not (nothing to stretch, or too large).
  bool DrawScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& clip);

  /// Counts frames for freeing shapes that went unused; call once per frame.
  void EndFrame();
  size_t ShapeCount() const { return shapes_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  struct Shape {
    SdlPtr<SDL_Texture> texture;
    size_t bytes = 0;
    uint64_t lastUsed = 0;
    std::list<std::string>::iterator age;  ///< Its place in `byAge_`.
  };
  /// Draws the shape `key_` of `bounds`'s size at `bounds`, first drawing it with `bake` into a
  /// cleared target texture of `format` when it is new; false when it cannot be kept.
  bool Copy(const SDL_Rect& bounds, Uint32 format, SDL_Color colour, SDL_BlendMode blend, const SDL_Rect& clip,
            const std::function<bool()>& bake);
  /// The key's start: the texture's own number, as SDL may give a freed texture's address to a
  /// new one.
  void StartKey(char kind, SDL_Texture* texture);
  bool Fits(const SDL_Rect& bounds) const;
  void Forget(std::unordered_map<std::string, Shape>::iterator shape);
  void EvictOverCap();

  SDL_Renderer* renderer_;
  size_t byteCap_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  uint64_t nextSerial_ = 1;
  std::unordered_map<std::string, Shape> shapes_;
  std::list<std::string> byAge_;  ///< Least recently drawn first.
  std::string key_;  ///< The shape being drawn.
};

}  // namespace kf
