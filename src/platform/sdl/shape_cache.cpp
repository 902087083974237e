#include "platform/sdl/shape_cache.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/sdl/clip_triangles.h"

namespace kf {
namespace {

constexpr uint64_t kUnusedFramesBeforeFree = 600;
constexpr uint64_t kSweepEveryFrames = 120;
// A shape larger than this share of the cap is drawn as before: it would push out many others.
constexpr size_t kLargestShareOfCap = 8;
// Large turned pictures hardly come back on the same corners (a slowly turning sun may stay on
// them for two frames and then never again), and keeping one costs more than drawing it.
constexpr int kLargestTurnedPixels = 320 * 320;

bool SameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

/// Whether two corners line up along an axis without being the same corner: SDL's software
/// renderer may then draw a pair of the triangles as one upright copy, with other pixels.
bool HasUprightEdge(std::span<const SDL_Vertex> triangles) {
  for (size_t i = 0; i < triangles.size(); ++i)
    for (size_t j = i + 1; j < triangles.size(); ++j) {
      const SDL_FPoint a = triangles[i].position, b = triangles[j].position;
      if ((a.x == b.x) != (a.y == b.y)) return true;
    }
  return false;
}

void Append(std::string& key, int32_t value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); }

/// Sets the texture's blending and tint for a plain copy of its own pixels, and back.
class UntintedCopy {
 public:
  explicit UntintedCopy(SDL_Texture* texture) : texture_(texture) {
    SDL_GetTextureBlendMode(texture, &blend_);
    SDL_GetTextureColorMod(texture, &r_, &g_, &b_);
    SDL_GetTextureAlphaMod(texture, &a_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  ~UntintedCopy() {
    SDL_SetTextureBlendMode(texture_, blend_);
    SDL_SetTextureColorMod(texture_, r_, g_, b_);
    SDL_SetTextureAlphaMod(texture_, a_);
  }
  UntintedCopy(const UntintedCopy&) = delete;
  UntintedCopy& operator=(const UntintedCopy&) = delete;

 private:
  SDL_Texture* texture_;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  Uint8 r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace

ShapeCache::ShapeCache(SDL_Renderer* renderer, size_t byteCap) : renderer_(renderer), byteCap_(byteCap) {}

void ShapeCache::StartKey(char kind, SDL_Texture* texture) {
  uint64_t serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  if (serial == 0) {
    serial = nextSerial_++;
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(serial)));
  }
  key_.assign(1, kind);
  key_.append(reinterpret_cast<const char*>(&serial), sizeof serial);
}

bool ShapeCache::Fits(const SDL_Rect& bounds) const {
  return bounds.w > 0 && bounds.h > 0 && size_t(bounds.w) * size_t(bounds.h) * 4 <= byteCap_ / kLargestShareOfCap;
}

bool ShapeCache::DrawTriangles(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& clip) {
  if (!texture || triangles.empty() || triangles.size() % 3 != 0 || HasUprightEdge(triangles)) return false;
  const SDL_Color colour = triangles.front().color;
  // The software renderer truncates each corner to a whole pixel before it fills.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const SDL_Vertex& v : triangles) {
    if (!SameColour(v.color, colour)) return false;
    left = std::min(left, int(v.position.x));
    top = std::min(top, int(v.position.y));
    right = std::max(right, int(v.position.x));
    bottom = std::max(bottom, int(v.position.y));
  }
  const SDL_Rect bounds{left, top, right - left, bottom - top};
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  int width = 0, height = 0;
  if (!Fits(bounds) || bounds.w * bounds.h > kLargestTurnedPixels || SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return false;
  StartKey('T', texture);
  for (const SDL_Vertex& v : triangles) {
    Append(key_, int(v.position.x) - left);
    Append(key_, int(v.position.y) - top);
    Append(key_, int(v.tex_coord.x * float(width)));
    Append(key_, int(v.tex_coord.y * float(height)));
  }
  // What lies outside the triangles must stay see-through when the copy is blended.
  if (!SDL_ISPIXELFORMAT_ALPHA(format)) format = SDL_PIXELFORMAT_ARGB8888;
  return Copy(bounds, format, colour, SDL_BLENDMODE_BLEND, clip, [&] {
    // Whole-pixel corners moved by whole pixels, one triangle a call (so none pair up into an
    // upright copy), untinted and unblended: the texture holds the picture's own pixels where
    // the triangles would have drawn them.
    std::vector<SDL_Vertex> moved(triangles.begin(), triangles.end());
    for (SDL_Vertex& v : moved) {
      v.position = {float(int(v.position.x) - left), float(int(v.position.y) - top)};
      v.color = {255, 255, 255, 255};
    }
    SplitLargeTriangles(moved, width, height);
    const UntintedCopy untinted(texture);
    bool drawn = true;
    for (size_t i = 0; i < moved.size(); i += 3) drawn = SDL_RenderGeometry(renderer_, texture, &moved[i], 3, nullptr, 0) == 0 && drawn;
    return drawn;
  });
}

bool ShapeCache::DrawScaled(SDL_Texture* texture, const SDL_Rect& source, const SDL_FRect& target, const SDL_Rect& clip) {
  // The software renderer truncates the target to whole pixels.
  const SDL_Rect bounds{int(target.x), int(target.y), int(target.w), int(target.h)};
  if (!texture || (bounds.w == source.w && bounds.h == source.h)) return false;
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  int width = 0, height = 0;
  if (!Fits(bounds) || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
      SDL_GetRendererOutputSize(renderer_, &width, &height) != 0)
    return false;
  // SDL stretches a target that reaches past the surface whole, as a kept shape is, but one that
  // the clip cuts inside the surface only in part, sampling it a little differently.
  const bool pastSurface = bounds.x < 0 || bounds.y < 0 || bounds.x + bounds.w > width || bounds.y + bounds.h > height;
  SDL_Rect shown;
  if (!pastSurface && SDL_IntersectRect(&bounds, &clip, &shown) && !SDL_RectEquals(&shown, &bounds)) return false;
  SDL_Color colour{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(texture, &colour.r, &colour.g, &colour.b);
  SDL_GetTextureAlphaMod(texture, &colour.a);
  SDL_GetTextureBlendMode(texture, &blend);
  StartKey('S', texture);
  for (const int value : {source.x, source.y, source.w, source.h, bounds.w, bounds.h}) Append(key_, value);
  return Copy(bounds, format, colour, blend, clip, [&] {
    const UntintedCopy untinted(texture);
    const SDL_Rect whole{0, 0, bounds.w, bounds.h};
    return SDL_RenderCopy(renderer_, texture, &source, &whole) == 0;
  });
}

bool ShapeCache::Copy(const SDL_Rect& bounds, Uint32 format, SDL_Color colour, SDL_BlendMode blend, const SDL_Rect& clip,
                      const std::function<bool()>& bake) {
  SDL_Rect shown;
  if (!SDL_IntersectRect(&bounds, &clip, &shown)) return true;
  auto found = shapes_.find(key_);
  if (found == shapes_.end()) {
    SdlPtr<SDL_Texture> texture(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h));
    SDL_Texture* drawnTo = SDL_GetRenderTarget(renderer_);
    if (!texture || SDL_SetRenderTarget(renderer_, texture.get()) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    const bool baked = bake();
    SDL_SetRenderTarget(renderer_, drawnTo);
    // A target keeps no clip of its own across a switch.
    SDL_RenderSetClipRect(renderer_, &clip);
    if (!baked) return false;
    Shape shape{std::move(texture), size_t(bounds.w) * size_t(bounds.h) * 4, frame_, {}};
    bytes_ += shape.bytes;
    found = shapes_.emplace(key_, std::move(shape)).first;
    found->second.age = byAge_.insert(byAge_.end(), found->first);
    if (bytes_ > byteCap_) EvictOverCap();
  } else {
    byAge_.splice(byAge_.end(), byAge_, found->second.age);
    found->second.lastUsed = frame_;
  }
  SDL_Texture* copy = found->second.texture.get();
  SDL_SetTextureBlendMode(copy, blend);
  SDL_SetTextureColorMod(copy, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(copy, colour.a);
  SDL_RenderCopy(renderer_, copy, nullptr, &bounds);
  return true;
}

void ShapeCache::Forget(std::unordered_map<std::string, Shape>::iterator shape) {
  bytes_ -= shape->second.bytes;
  byAge_.erase(shape->second.age);
  shapes_.erase(shape);
}

void ShapeCache::EvictOverCap() {
  // What this frame drew stays, even past the cap.
  while (bytes_ > byteCap_ && !byAge_.empty()) {
    const auto oldest = shapes_.find(byAge_.front());
    if (oldest->second.lastUsed == frame_) break;
    Forget(oldest);
  }
}

void ShapeCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEveryFrames != 0) return;
  while (!byAge_.empty()) {
    const auto oldest = shapes_.find(byAge_.front());
    if (frame_ - oldest->second.lastUsed <= kUnusedFramesBeforeFree) break;
    Forget(oldest);
  }
}

}  // namespace kf
