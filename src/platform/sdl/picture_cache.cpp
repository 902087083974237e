/*
 * Turns picture names into SDL textures and keeps the rasterised ones under a byte limit. Get is
 * the way in: SourceOf loads a picture's file on the first request and remembers the outcome,
 * failures included; the drawn size then becomes a size step, and name and step together are the
 * key into `textures_`. On a miss, Get borrows a near step or calls Rasterise, after which
 * EvictOverCap may run. `frame_` is the clock for the age of textures, so eviction, the sweep and
 * the per-frame budget all depend on EndFrame being called once a frame.
 */
#include "platform/sdl/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/log/log.h"
#include "engine/ui/picture_sizes.h"

namespace kf {
namespace {

constexpr float kStepsPerDoubling = 4.0f;
// In pixels, for rasterised SVGs only: a request for more gets a texture whose longer side is
// about this and is stretched when drawn.
constexpr float kLargestSide = 4096.0f;
constexpr uint64_t kUnusedFramesBeforeFree = 600;
// A sweep walks the whole texture map, so it is not done every frame.
constexpr uint64_t kSweepEveryFrames = 120;
// Rasterising in one frame beyond this uses textures a few size steps off instead.
constexpr double kRasteriseSecondsPerFrame = 0.001;
constexpr int kStandInSteps = 3;
// PNGs are decoded once, at their own size.
constexpr int kNativeStep = -1000;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Height 0 lets SDL_image derive the height from the width and the document's aspect. The stream
// reads `text` in place, so the string must outlive it, and the loader leaves closing it to the
// caller.
SdlPtr<SDL_Surface> RasteriseSvg(const std::string& text, int width) {
  SDL_RWops* stream = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!stream) return nullptr;
  SdlPtr<SDL_Surface> surface(IMG_LoadSizedSVG_RW(stream, width, 0));
  SDL_RWclose(stream);
  return surface;
}

}  // namespace

// False can also mean "not checked": a palette may hold transparent colours, and alpha formats
// that are not 4 bytes per pixel or need locking are not scanned.
bool IsOpaque(SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  if (format->Amask == 0) return format->palette == nullptr;
  if (format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return false;
  for (int y = 0; y < surface->h; ++y) {
    // `pitch` is the row length in bytes and may include padding, so rows are found through it and
    // not through the width.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + ptrdiff_t(y) * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & format->Amask) != format->Amask) return false;
  }
  return true;
}

SdlPtr<SDL_Texture> MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(renderer, surface));
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  return texture;
}

PictureCache::PictureCache(SDL_Renderer* renderer, Assets assets, size_t byteCap)
    : renderer_(renderer), assets_(std::move(assets)), byteCap_(byteCap) {}

const PictureCache::Source& PictureCache::SourceOf(const std::string& picture) {
  auto found = sources_.find(picture);
  if (found == sources_.end()) found = sources_.emplace(picture, Load(picture)).first;
  return found->second;
}

// Returns a source of kind Missing on each failure, which SourceOf stores, so a bad file is not
// read again. An SVG only has its text kept here; a PNG becomes a texture at once.
PictureCache::Source PictureCache::Load(const std::string& picture) {
  Source source;
  const std::string name = "pictures/" + picture;
  const std::optional<std::filesystem::path> path = assets_.Resolve(name, {".svg", ".png"});
  if (!path) {
    problems_.Report(picture, Concat("Missing picture '", picture, "': no ", name, ".svg or .png in the asset folders"));
    return source;
  }
  if (path->extension() == ".svg") {
    source.svgText = ReadFile(*path);
    // SDL_image leaks what it parsed of a document that declares no size, so such a document
    // never reaches it.
    const std::optional<Vec2> size = ParseSvgSize(source.svgText);
    if (!size || size->x <= 0 || size->y <= 0) {
      problems_.Report(picture, Concat("Unreadable picture ", path->string(), ": not an SVG document with a size"));
      return source;
    }
    source.kind = Source::Kind::Svg;
    source.native = *size;
    return source;
  }
  SdlPtr<SDL_Surface> image(IMG_Load(path->string().c_str()));
  if (!image || image->w <= 0 || image->h <= 0) {
    problems_.Report(picture, Concat("Unreadable picture ", path->string(), ": ", IMG_GetError()));
    return source;
  }
  source.kind = Source::Kind::Png;
  source.native = {float(image->w), float(image->h)};
  Entry entry;
  entry.owner = MakeTexture(renderer_, image.get());
  // `bytes` stays 0 for a PNG, so it does not count towards the cap that evicts rasterised
  // textures.
  entry.view = {entry.owner.get(), source.native, source.native, IsOpaque(image.get())};
  entry.keep = true;
  // If the texture could not be made nothing is stored; Get then misses and marks the picture
  // Missing.
  if (entry.owner) textures_[picture + '@' + std::to_string(kNativeStep)] = std::move(entry);
  return source;
}

const PictureCache::Texture* PictureCache::Get(const std::string& picture, Vec2 drawnPixels) {
  const Source& source = SourceOf(picture);
  if (source.kind == Source::Kind::Missing) return nullptr;
  int step = kNativeStep;
  if (source.kind == Source::Kind::Svg) {
    // The larger ratio wins, so the picture is sharp on both axes even when stretched, and the
    // 1e-3 floor keeps the logarithm finite for a zero size. Example with a 100 x 100 SVG: drawn
    // at 100, log2(1) * 4 - 0.5 = -0.5, which rounds up to step 0; drawn at 120, log2(1.2) * 4 -
    // 0.5 is about 0.55, giving step 1.
    const float wanted = std::max({drawnPixels.x / source.native.x, drawnPixels.y / source.native.y, 1e-3f});
    const float largest = kLargestSide / std::max(source.native.x, source.native.y);
    // Steps are centred on the picture's own size, the size it is most often drawn at, so a
    // small punch or squeeze around it stays on one texture.
    step = int(std::ceil(std::log2(std::min(wanted, largest)) * kStepsPerDoubling - 0.5f));
  }
  const std::string key = picture + '@' + std::to_string(step);
  auto found = textures_.find(key);
  if (found == textures_.end() && source.kind == Source::Kind::Svg && rasteriseSeconds_ >= kRasteriseSecondsPerFrame) {
    // Over this frame's budget a near size stands in, so a tween that grows many pictures at
    // once spreads their rasterising over a few frames instead of stalling one.
    for (int offset = 1; offset <= kStandInSteps && found == textures_.end(); ++offset)
      for (const int near : {step + offset, step - offset})
        if (found == textures_.end()) found = textures_.find(picture + '@' + std::to_string(near));
    if (found != textures_.end()) ++standIns_;
  }
  // Reached within the budget, or over it when no near size exists, so a picture never drawn
  // before still appears at once. The budget is checked before the work, so one slow picture can
  // overrun it.
  if (found == textures_.end()) {
    Entry entry;
    const uint64_t started = SDL_GetPerformanceCounter();
    // A PNG has its single texture from Load, so a miss here means that texture was never made.
    if (source.kind != Source::Kind::Svg || !Rasterise(picture, source, step, entry)) {
      sources_[picture].kind = Source::Kind::Missing;  // not tried again every frame
      return nullptr;
    }
    rasteriseSeconds_ += double(SDL_GetPerformanceCounter() - started) / double(SDL_GetPerformanceFrequency());
    // Set before eviction runs: EvictOverCap passes over entries used in the current frame, which
    // keeps the new one alive.
    entry.lastUsed = frame_;
    bytes_ += entry.bytes;
    found = textures_.emplace(key, std::move(entry)).first;
    if (bytes_ > byteCap_) {
      EvictOverCap();
      found = textures_.find(key);
    }
  }
  found->second.lastUsed = frame_;
  return &found->second.view;
}

bool PictureCache::Rasterise(const std::string& picture, const Source& source, int step, Entry& entry) {
  // Each step is drawn at its upper edge, half a step above its centre, so sizes within the step
  // are only ever scaled down, unless the side limit applies. Step 0 gives 2^(0.5/4), about 1.09:
  // a picture 100 units wide becomes 110 pixels wide and serves drawn widths from about 92 to 109.
  const float scale = std::min(std::exp2((float(step) + 0.5f) / kStepsPerDoubling),
                               kLargestSide / std::max(source.native.x, source.native.y));
  const int width = std::max(1, int(std::ceil(source.native.x * scale)));
  SdlPtr<SDL_Surface> surface = RasteriseSvg(source.svgText, width);
  if (!surface) {
    problems_.Report(picture, Concat("Unreadable picture '", picture, "': ", IMG_GetError()));
    return false;
  }
  entry.owner = MakeTexture(renderer_, surface.get());
  entry.view = {entry.owner.get(), {float(surface->w), float(surface->h)}, source.native, IsOpaque(surface.get())};
  // Counted as 4 bytes per pixel; the same figure is subtracted again when the entry is freed.
  entry.bytes = size_t(surface->w) * size_t(surface->h) * 4;
  return entry.owner != nullptr;
}

// The keys are copied and sorted by last use first, because entries are erased from the map while
// walking the list. If this frame's textures alone exceed the cap, `bytes_` stays above it.
void PictureCache::EvictOverCap() {
  std::vector<std::pair<uint64_t, std::string>> byAge;
  for (const auto& [key, entry] : textures_)
    if (!entry.keep && entry.lastUsed < frame_) byAge.emplace_back(entry.lastUsed, key);
  std::sort(byAge.begin(), byAge.end());
  for (const auto& [lastUsed, key] : byAge) {
    if (bytes_ <= byteCap_) break;
    const auto found = textures_.find(key);
    bytes_ -= found->second.bytes;
    textures_.erase(found);
  }
}

void PictureCache::EndFrame() {
  // From here on, textures drawn in the frame just ended may be evicted, which is why pointers
  // from Get do not last beyond this call.
  ++frame_;
  rasteriseSeconds_ = 0;
  standIns_ = 0;
  if (frame_ % kSweepEveryFrames != 0) return;
  // A texture last used in frame 10 is over the age limit from frame 611 and goes at the next
  // sweep, in frame 720.
  std::erase_if(textures_, [this](const auto& item) {
    const bool unused = !item.second.keep && frame_ - item.second.lastUsed > kUnusedFramesBeforeFree;
    if (unused) bytes_ -= item.second.bytes;
    return unused;
  });
}

}  // namespace kf
