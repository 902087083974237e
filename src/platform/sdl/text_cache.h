#pragma once
// Texts as textures, drawn by SDL_ttf in white so one texture serves every colour (the renderer
// tints it), cached per string, font, pixel size, outline and wrap width. Font "" is the game's
// display font, fonts/display.ttf from the asset pipeline; a font that is missing is logged once
// and replaced by the display font, and the display font by a Debian font.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"
#include "platform/sdl/sdl_support.h"

namespace kf {

/// Used when the asset pipeline has not made the display font.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Assets assets);

  struct Key {
    std::string text;
    std::string font;
    int pixelSize = 0;
    int outlinePixels = 0;  ///< Zero for no outline texture.
    int wrapPixels = 0;     ///< Zero wraps only at line breaks.
    int align = 0;          ///< TTF_WRAPPED_ALIGN_*.
    auto Tie() const { return std::tie(text, font, pixelSize, outlinePixels, wrapPixels, align); }
    bool operator==(const Key& other) const { return Tie() == other.Tie(); }
  };
  struct Rendered {
    SDL_Texture* fill = nullptr;
    Vec2 fillPixels;
    SDL_Texture* outline = nullptr;  ///< Larger than the fill by the outline on every side.
    Vec2 outlinePixels;
  };
  /// Null when the text is empty or no font can be opened. Valid until the next EndFrame.
  const Rendered* Get(const Key& key);

  /// The path a font name resolves to after fallbacks; nothing when even the fallback is gone.
  std::optional<std::filesystem::path> FontPath(const std::string& font);

  void EndFrame();
  size_t TextureCount() const { return texts_.size(); }

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Entry {
    SdlPtr<SDL_Texture> fillOwner;
    SdlPtr<SDL_Texture> outlineOwner;
    Rendered view;
    uint64_t lastUsed = 0;
  };
  TTF_Font* Font(const std::filesystem::path& path, int pixelSize, int outlinePixels);
  SdlPtr<SDL_Texture> Render(TTF_Font* font, const Key& key, int wrapPixels, Vec2& pixels);

  SDL_Renderer* renderer_;
  Assets assets_;
  AssetProblems problems_;
  std::unordered_map<std::string, std::optional<std::filesystem::path>> fontPaths_;
  std::map<std::tuple<std::string, int, int>, SdlPtr<TTF_Font>> fonts_;
  std::unordered_map<Key, Entry, KeyHash> texts_;
  uint64_t frame_ = 0;
};

}  // namespace kf
