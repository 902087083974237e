#pragma once
// The natural size of a picture, in canvas units (one source pixel or SVG user unit each), for
// images shown at their own size and for telling a missing picture from a present one. The
// default service reads the header of assets/pictures/<name>.svg or .png; a renderer that has
// the picture decoded may install its own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/assets.h"
#include "engine/math/vec2.h"

namespace kf {

class PictureSizes {
 public:
  virtual ~PictureSizes() = default;

  /// The natural size of "weapons/7", or nothing when the picture is missing or unreadable.
  /// Main thread only.
  virtual std::optional<Vec2> SizeOf(std::string_view picture) = 0;

  /// The service widgets ask: the installed one, else an AssetPictureSizes over the default
  /// asset roots, made on first use.
  static PictureSizes& Current();
  /// Makes `sizes` current (null restores the default); returns the previous one so a scope
  /// can put it back.
  static std::shared_ptr<PictureSizes> Install(std::shared_ptr<PictureSizes> sizes);
};

/// Reads sizes from the pictures/ folder of the asset roots, trying .svg then .png. Each name is
/// read once; a missing or unreadable picture is logged once with its path.
class AssetPictureSizes final : public PictureSizes {
 public:
  explicit AssetPictureSizes(Assets assets) : assets_(std::move(assets)) {}
  std::optional<Vec2> SizeOf(std::string_view picture) override;

 private:
  std::optional<Vec2> Read(std::string_view picture) const;

  /// Lets the per-frame lookups use the caller's string_view without making a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  Assets assets_;
  std::unordered_map<std::string, std::optional<Vec2>, NameHash, std::equal_to<>> known_;
};

/// The size an SVG document declares: its root's width and height (absolute units), else its
/// viewBox; an aspect from the viewBox completes a lone width or height.
std::optional<Vec2> ParseSvgSize(std::string_view document);
/// The width and height of a PNG's IHDR chunk; `header` needs its first 24 bytes.
std::optional<Vec2> ParsePngSize(std::string_view header);

}  // namespace kf
