#pragma once
// Which of SDL's renderers draws, as the command line names it; free of SDL so the app can say it.

#include <optional>
#include <string_view>

namespace kf {

/// The GPU's renderer when the driver offers one (else software, said in the log), or one forced.
enum class SdlRendererChoice { Automatic, Software, Accelerated };

/// "software" or "accelerated"; nothing for any other word.
inline std::optional<SdlRendererChoice> ParseRendererChoice(std::string_view word) {
  if (word == "software") return SdlRendererChoice::Software;
  if (word == "accelerated") return SdlRendererChoice::Accelerated;
  return std::nullopt;
}

}  // namespace kf
