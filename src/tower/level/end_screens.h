#pragma once
// The win and lose screens as scene content, made by code, for any of the three modes. Both are
// built hidden, over the whole canvas; their popups (the free-skin reward and the piggy bank)
// go under `popupParent`, to be registered with the scene's PopupManager.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/mode_type.h"

namespace kf {

class Image;
class Object;
class PopupManager;
class WinUI;
class LoseUI;

struct EndScreens {
  Object* win = nullptr;
  Object* lose = nullptr;
};

/// Builds both screens under `parent` and registers their popups with `popups`.
EndScreens BuildEndScreens(Object& parent, Object& popupParent, PopupManager& popups, ModeType mode);

/// Fades `fading` (catching taps meanwhile) to opaque over `seconds`, then runs `then`; with no
/// overlay, runs it at once.
void FadeOutThen(Image* fading, float seconds, std::function<void()> then);

/// The home button of an end screen: in link mode the `linkPlacement` interstitial, else the
/// back-home one from level `threshold` on; then the home scene.
void ShowInterstitialAndGoHome(ModeType mode, int32_t level, std::string_view linkPlacement, int32_t threshold);

}  // namespace kf
