#include "platform/sdl/turned_picture_cache.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace kf {
namespace {

constexpr uint64_t kUnusedFramesBeforeFree = 600;
constexpr uint64_t kSweepEveryFrames = 120;
// A shape larger than this share of the cap is drawn as triangles: it would push out many others.
constexpr size_t kLargestShareOfCap = 8;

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

}  // namespace

TurnedPictureCache::TurnedPictureCache(SDL_Renderer* renderer, size_t byteCap) : renderer_(renderer), byteCap_(byteCap) {}

uint64_t TurnedPictureCache::SerialOf(SDL_Texture* texture) {
  if (void* serial = SDL_GetTextureUserData(texture)) return reinterpret_cast<uintptr_t>(serial);
  const uint64_t serial = nextSerial_++;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(uintptr_t(serial)));
  return serial;
}

bool TurnedPictureCache::Draw(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& clip) {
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
  if (bounds.w <= 0 || bounds.h <= 0 || size_t(bounds.w) * size_t(bounds.h) * 4 > byteCap_ / kLargestShareOfCap) return false;
  SDL_Rect shown;
  if (!SDL_IntersectRect(&bounds, &clip, &shown)) return true;

  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  key_.clear();
  Append(key_, int32_t(SerialOf(texture)));
  Append(key_, int32_t(SerialOf(texture) >> 32));
  for (const SDL_Vertex& v : triangles) {
    Append(key_, int(v.position.x) - left);
    Append(key_, int(v.position.y) - top);
    Append(key_, int(v.tex_coord.x * float(width)));
    Append(key_, int(v.tex_coord.y * float(height)));
  }

  auto found = shapes_.find(key_);
  if (found == shapes_.end()) {
    // Drawn once as triangles; kept from the second time on.
    const auto [seen, first] = seenOnce_.try_emplace(key_, frame_);
    if (first) return false;
    seenOnce_.erase(seen);
    Shape shape;
    shape.texture = Bake(texture, triangles, bounds, clip);
    if (!shape.texture) return false;
    shape.bytes = size_t(bounds.w) * size_t(bounds.h) * 4;
    shape.lastUsed = frame_;
    bytes_ += shape.bytes;
    found = shapes_.emplace(key_, std::move(shape)).first;
    found->second.age = byAge_.insert(byAge_.end(), found->first);
    if (bytes_ > byteCap_) EvictOverCap();
  } else {
    byAge_.splice(byAge_.end(), byAge_, found->second.age);
  }
  found->second.lastUsed = frame_;
  SDL_Texture* copy = found->second.texture.get();
  SDL_SetTextureColorMod(copy, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(copy, colour.a);
  SDL_RenderCopy(renderer_, copy, nullptr, &bounds);
  return true;
}

SdlPtr<SDL_Texture> TurnedPictureCache::Bake(SDL_Texture* texture, std::span<const SDL_Vertex> triangles, const SDL_Rect& bounds,
                                             const SDL_Rect& clip) {
  Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
  SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
  // What lies outside the triangles must stay see-through when the copy is blended.
  if (!SDL_ISPIXELFORMAT_ALPHA(format)) format = SDL_PIXELFORMAT_ARGB8888;
  SdlPtr<SDL_Texture> baked(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, bounds.w, bounds.h));
  if (!baked) return nullptr;
  SDL_SetTextureBlendMode(baked.get(), SDL_BLENDMODE_BLEND);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, baked.get()) != 0) return nullptr;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  // Whole-pixel corners moved by whole pixels, unblended and untinted: the texture holds the
  // picture's own pixels where the triangles would have drawn them; tint and blending come with
  // the copy.
  std::vector<SDL_Vertex> moved(triangles.begin(), triangles.end());
  for (SDL_Vertex& v : moved) {
    v.position = {float(int(v.position.x) - bounds.x), float(int(v.position.y) - bounds.y)};
    v.color = {255, 255, 255, 255};
  }
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  // One triangle a call: the whole-pixel corners must not line up into an upright copy either.
  bool drawn = true;
  for (size_t i = 0; i < moved.size(); i += 3) drawn = SDL_RenderGeometry(renderer_, texture, &moved[i], 3, nullptr, 0) == 0 && drawn;
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetRenderTarget(renderer_, target);
  // Each target keeps no clip of its own across a switch.
  SDL_RenderSetClipRect(renderer_, &clip);
  if (!drawn) return nullptr;
  return baked;
}

void TurnedPictureCache::Forget(std::unordered_map<std::string, Shape>::iterator shape) {
  bytes_ -= shape->second.bytes;
  byAge_.erase(shape->second.age);
  shapes_.erase(shape);
}

void TurnedPictureCache::EvictOverCap() {
  // What this frame drew stays, even past the cap.
  while (bytes_ > byteCap_ && !byAge_.empty()) {
    const auto oldest = shapes_.find(byAge_.front());
    if (oldest->second.lastUsed == frame_) break;
    Forget(oldest);
  }
}

void TurnedPictureCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEveryFrames != 0) return;
  while (!byAge_.empty()) {
    const auto oldest = shapes_.find(byAge_.front());
    if (frame_ - oldest->second.lastUsed <= kUnusedFramesBeforeFree) break;
    Forget(oldest);
  }
  std::erase_if(seenOnce_, [this](const auto& seen) { return frame_ - seen.second > kUnusedFramesBeforeFree; });
}

}  // namespace kf
