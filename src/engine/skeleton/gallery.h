#pragma once
// Review scenes that lay out every figure under the asset roots, for a screenshot:
//   "Gallery"                 every figure once, in its default look
//   "Gallery-Skins-1" ...     every skin of every figure, one cell each
//   "Gallery-Animations-1" .. every animation of every figure, frozen at its telling moment
//                             (its first event, or half way)
// Each cell is labelled with the figure and what it shows. Pages hold 80 cells on the portrait
// canvas; as many are registered as the figures need.

#include <string>
#include <vector>

namespace kf {

class SceneManager;

/// Registers the gallery scenes for the figures found now; returns their names in order.
std::vector<std::string> RegisterGalleryScene(SceneManager& scenes);

}  // namespace kf
