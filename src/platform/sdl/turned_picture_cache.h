#pragma once
// Turned pictures as upright copies, for SDL's software renderer. It fills turned (rotated,
// sheared) textured triangles pixel by pixel, many times slower than it blends an upright
// copy, and it snaps their corners to whole pixels first: the same triangles moved by whole
// pixels give the same pixels. So a turned picture is drawn once, with its corners relative to
// their bounds, into a texture of those bounds, and that texture is copied wherever the same
// corners come back. Figure parts sway through cycles, so after a cycle or two their frames
// copy. A shape is kept only once it has been seen a second time, so what turns on and never
// comes back (a dial sweeping, a wheel spinning) costs no more than before. Past a byte cap the
// least recently drawn shapes go first; shapes not drawn for a while are freed.

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_support.h"

namespace kf {

class TurnedPictureCache {
 public:
  static constexpr size_t kDefaultByteCap = size_t(64) << 20;

  explicit TurnedPictureCache(SDL_Renderer* renderer, size_t byteCap = kDefaultByteCap);

  /// Draws `triangles` (three vertices each, all of one colour) of `texture` into the current
  /// target, clipped to `clip` (which stays set), as SDL_RenderGeometry would; false when it
  /// cannot, and the caller draws them itself.
  bool Draw(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& clip);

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
  /// The texture's own number: SDL may give a freed texture's address to a new one.
  uint64_t SerialOf(SDL_Texture* texture);
  SdlPtr<SDL_Texture> Bake(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& bounds,
                           const SDL_Rect& clip);
  void Forget(std::unordered_map<std::string, Shape>::iterator shape);
  void EvictOverCap();

  SDL_Renderer* renderer_;
  size_t byteCap_;
  size_t bytes_ = 0;
  uint64_t frame_ = 0;
  uint64_t nextSerial_ = 1;
  std::unordered_map<std::string, Shape> shapes_;
  std::list<std::string> byAge_;  ///< Least recently drawn first.
  std::unordered_map<std::string, uint64_t> seenOnce_;  ///< Shapes drawn once, with their frame.
  std::string key_;  ///< Reused between calls.
};

}  // namespace kf
