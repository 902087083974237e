/*
 * Turns strings into textures and keeps them until they go undrawn for a while. Get looks a key up
 * and, when it is new, resolves the font name to a path, opens the font at the wanted size and
 * renders the fill and perhaps an outline. Each lookup stamps the entry with the current frame,
 * and EndFrame counts frames and sweeps out stale entries. Font paths and opened fonts are kept as
 * long as the cache.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <functional>

#include "engine/log/log.h"
#include "platform/sdl/picture_cache.h"

namespace kf {
namespace {

constexpr const char* kDisplayFont = "display";
// A counting label makes a new string every frame; its old textures go after a second or two.
constexpr uint64_t kUnusedFramesBeforeFree = 90;
constexpr uint64_t kSweepEveryFrames = 30;

}  // namespace

// Equal keys must hash alike, so hash only fields that Key::Tie also compares.
size_t TextCache::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<std::string>()(key.text);
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2); };
  mix(std::hash<std::string>()(key.font));
  mix(size_t(key.pixelSize));
  mix(size_t(key.outlinePixels));
  mix(size_t(key.wrapPixels));
  mix(size_t(key.align));
  return hash;
}

TextCache::TextCache(SDL_Renderer* renderer, Assets assets) : renderer_(renderer), assets_(std::move(assets)) {}

// The result is remembered under the name asked for, even when it is nothing, so a font file added
// later is not noticed. The recursion is one level deep, as the display font never takes the first
// branch.
std::optional<std::filesystem::path> TextCache::FontPath(const std::string& font) {
  const std::string name = font.empty() ? kDisplayFont : font;
  if (auto known = fontPaths_.find(name); known != fontPaths_.end()) return known->second;
  std::optional<std::filesystem::path> path = assets_.Resolve("fonts/" + name, {".ttf", ".otf"});
  if (!path && name != kDisplayFont) {
    problems_.Report("font:" + name, Concat("Missing font '", name, "': no fonts/", name, ".ttf in the asset folders; using the display font"));
    path = FontPath(kDisplayFont);
  } else if (!path) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(kFallbackFontPath, ec)) {
      Log::Info(Concat("The display font fonts/display.ttf is not in the asset folders (the asset pipeline has not run); using ",
                       kFallbackFontPath));
      path = std::filesystem::path(kFallbackFontPath);
    } else {
      problems_.Report("font:fallback", Concat("No font at all: neither fonts/display.ttf nor ", kFallbackFontPath, "; texts are not drawn"));
    }
  }
  fontPaths_[name] = path;
  return path;
}

// The outline is a setting of the font handle, so each outline width gets a handle of its own. A
// font that fails to open is stored as null and not tried again.
TTF_Font* TextCache::Font(const std::filesystem::path& path, int pixelSize, int outlinePixels) {
  auto key = std::make_tuple(path.string(), pixelSize, outlinePixels);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  SdlPtr<TTF_Font> font(TTF_OpenFont(path.string().c_str(), pixelSize));
  if (!font) {
    problems_.Report("open:" + path.string(), Concat("Unreadable font ", path.string(), ": ", TTF_GetError()));
  } else if (outlinePixels > 0) {
    TTF_SetFontOutline(font.get(), outlinePixels);
  }
  return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

SdlPtr<SDL_Texture> TextCache::Render(TTF_Font* font, const Key& key, int wrapPixels, Vec2& pixels) {
  // Keys that differ only in alignment share one handle, so it is set before every render.
  TTF_SetFontWrappedAlign(font, key.align);
  SdlPtr<SDL_Surface> surface(TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                             Uint32(std::max(0, wrapPixels))));
  if (!surface) return nullptr;
  pixels = {float(surface->w), float(surface->h)};
  return MakeTexture(renderer_, surface.get());
}

// Failures of the fill return before anything is stored, so the next call tries again. A failed
// outline still gives the fill, with `outline` null.
const TextCache::Rendered* TextCache::Get(const Key& key) {
  if (key.text.empty() || key.pixelSize <= 0) return nullptr;
  auto found = texts_.find(key);
  if (found == texts_.end()) {
    const std::optional<std::filesystem::path> path = FontPath(key.font);
    if (!path) return nullptr;
    TTF_Font* fill = Font(*path, key.pixelSize, 0);
    if (!fill) return nullptr;
    Entry entry;
    entry.fillOwner = Render(fill, key, key.wrapPixels, entry.view.fillPixels);
    if (!entry.fillOwner) return nullptr;
    entry.view.fill = entry.fillOwner.get();
    if (key.outlinePixels > 0) {
      if (TTF_Font* outline = Font(*path, key.pixelSize, key.outlinePixels)) {
        // Outlined glyphs are wider by the outline on both sides: wrap them at the same words.
        const int wrap = key.wrapPixels > 0 ? key.wrapPixels + 2 * key.outlinePixels : 0;
        entry.outlineOwner = Render(outline, key, wrap, entry.view.outlinePixels);
        entry.view.outline = entry.outlineOwner.get();
      }
    }
    // Moving the entry moves the owners but not their textures, so the raw pointers in `view`
    // still hold.
    found = texts_.emplace(key, std::move(entry)).first;
  }
  found->second.lastUsed = frame_;
  // Rehashing an unordered_map does not move its elements, so adding other texts leaves this
  // pointer good; only a sweep ends it.
  return &found->second.view;
}

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepEveryFrames != 0) return;
  // Sweeping on multiples of 30 frees a text 91 to 120 frames after its last use: one last drawn
  // in frame 0 survives frame 90, as 90 is not above the limit, and goes at 120.
  std::erase_if(texts_, [this](const auto& item) { return frame_ - item.second.lastUsed > kUnusedFramesBeforeFree; });
}

}  // namespace kf
