#pragma once
// Small helpers the SDL platform shares: owning pointers for SDL's handles, and the rule that a
// missing or broken asset is reported once, with its path, in the log's content-error banner.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace kf {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

/// Writes each distinct asset problem once: "======= <what>".
class AssetProblems {
 public:
  /// True (and logged) the first time `key` is reported.
  bool Report(const std::string& key, std::string_view message);

 private:
  std::unordered_set<std::string> reported_;
};

/// The colour SDL wants for a colour of 0..1 channels.
SDL_Color ToSdlColor(float r, float g, float b, float a);

}  // namespace kf
