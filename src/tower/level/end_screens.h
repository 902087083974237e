#pragma once
// The win and lose screens as scene content, made by code, for any of the three modes. Both are
// built hidden, over the whole canvas; their popups (the free-skin reward and the piggy bank)
// go under `popupParent`, to be registered with the scene's PopupManager.

#include "tower/level/mode_type.h"

namespace kf {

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

}  // namespace kf
