#pragma once
// Pictures as textures. "weapons/7" is pictures/weapons/7.svg (or .png) under the asset roots.
// An SVG is rasterised by SDL_image at the size it is drawn, rounded up to a size step (about
// 19 % apart, one of them around the picture's own size), so a picture scaled by a tween is not
// rasterised again every frame; a PNG is
// decoded once. Textures not drawn for a while are freed, and past a size cap the least
// recently drawn go first. Past a millisecond of rasterising in one frame, a texture up to three
// steps off stands in until a later frame makes the right one. A missing or unreadable picture
// is logged once with its path and gives no texture.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/math/vec2.h"
#include "platform/sdl/sdl_support.h"

namespace kf {

class PictureCache {
 public:
  /// Rasterised SVGs beyond this many bytes of pixels evict the least recently used.
  static constexpr size_t kDefaultByteCap = size_t(256) << 20;

  PictureCache(SDL_Renderer* renderer, Assets assets, size_t byteCap = kDefaultByteCap);

  struct Texture {
    SDL_Texture* texture = nullptr;
    Vec2 pixels;  ///< The texture's size.
    Vec2 native;  ///< The picture's own size (SVG units or PNG pixels).
    bool opaque = false;  ///< Every pixel fully opaque.
  };
  /// A texture of `picture` sharp when drawn `drawnPixels` large; null when missing or broken.
  /// Valid until the next EndFrame.
  const Texture* Get(const std::string& picture, Vec2 drawnPixels);

  /// Counts frames for freeing textures that went unused; call once per frame.
  void EndFrame();
  size_t TextureCount() const { return textures_.size(); }
  size_t RasterisedBytes() const { return bytes_; }
  /// Textures of a near size given this frame in place of the right one.
  int StandIns() const { return standIns_; }

 private:
  struct Source {
    enum class Kind { Missing, Svg, Png } kind = Kind::Missing;
    std::string svgText;
    Vec2 native;
  };
  struct Entry {
    SdlPtr<SDL_Texture> owner;
    Texture view;
    bool keep = false;  // decoded PNGs stay for the run
    uint64_t lastUsed = 0;
    size_t bytes = 0;
  };
  const Source& SourceOf(const std::string& picture);
  Source Load(const std::string& picture);
  bool Rasterise(const std::string& picture, const Source& source, int step, Entry& entry);
  /// Frees the least recently used rasterised textures until the cap holds again, keeping what
  /// this frame drew.
  void EvictOverCap();

  SDL_Renderer* renderer_;
  Assets assets_;
  AssetProblems problems_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<std::string, Entry> textures_;  // key: picture + '@' + size step
  uint64_t frame_ = 0;
  size_t byteCap_;
  size_t bytes_ = 0;
  double rasteriseSeconds_ = 0;  ///< Spent rasterising since the last EndFrame.
  int standIns_ = 0;
};

/// Whether every pixel of `surface` is fully opaque.
bool IsOpaque(SDL_Surface* surface);

/// Makes a texture that is blended and sampled smoothly; null on failure.
SdlPtr<SDL_Texture> MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace kf
