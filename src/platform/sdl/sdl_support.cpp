/*
 * Logs an asset problem only the first time its key turns up, and turns 0..1 float colours into
 * SDL's bytes.
 */
#include "platform/sdl/sdl_support.h"

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

namespace kf {

bool AssetProblems::Report(const std::string& key, std::string_view message) {
  if (!reported_.insert(key).second) return false;
  Log::Error(Concat("======= ", message));
  return true;
}

SDL_Color ToSdlColor(float r, float g, float b, float a) {
  // Clamping first keeps the cast from wrapping; 0.5 gives 127.5, which rounds to 128.
  const auto channel = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(r), channel(g), channel(b), channel(a)};
}

}  // namespace kf
