#pragma once
// The win and lose screens as scene content, made by code, for any mode: the parts are the same
// for every mode, and what differs is the mode's EndScreenRules. Both are built hidden, over the
// whole canvas; their popups (the free-skin reward and the piggy bank) go under `popupParent`,
// to be registered with the scene's PopupManager.

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/mode_type.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "tower/level/end_screen_rules.h"

namespace kf {

class Image;
class Object;
class PopupManager;
class WinUI;
class LoseUI;
class ArrowSpinBonusGold;

class BackKey;

struct EndScreens {
  Object* win = nullptr;
  Object* lose = nullptr;
};

/// Builds both screens under `parent`, playing by `rules`, and registers their popups with `popups`.
EndScreens BuildEndScreens(Object& parent, Object& popupParent, PopupManager& popups, const EndScreenRules& rules);
/// The screens of one of the modes with a record in end_screen_rules.h.
EndScreens BuildEndScreens(Object& parent, Object& popupParent, PopupManager& popups, ModeType mode);

/// The back key on either screen, once shown, does what its home button does.
void AddEndScreensTo(BackKey& back, const EndScreens& screens);

/// The bonus wheel ("spin-bonus-gold") under `screen`, centred on `hub`: the multipliers on their
/// arc and the arrow that swings over them. Every end screen with a bonus offer shows this one.
ArrowSpinBonusGold& AddBonusWheel(Object& screen, Vec2 hub);

/// Fades an end screen's cover (its SceneFader) to opaque over `seconds`, catching taps
/// meanwhile, then runs `then`; with no cover, runs it at once.
void LeaveThroughFade(const Ref<Image>& fading, float seconds, std::function<void()> then);


}  // namespace kf
