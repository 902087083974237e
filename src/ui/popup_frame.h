#pragma once
// The shell every home popup is built in, as the popup manager expects it: a hidden object that
// dims the screen and swallows taps behind it, and its "content" child, the panel that springs
// open, with a title ribbon and a close button in its corner. Optionally a full-screen fade of
// its own, drawn over everything, for popups that leave the home screen.

#include <string>

#include "engine/math/vec2.h"

namespace kf {

class Button;
class Object;
class SceneFader;

struct PopupFrameDef {
  std::string name;
  std::string title;
  Vec2 panelSize{860.0f, 1100.0f};
  Vec2 panelPosition{0.0f, 40.0f};
  bool withFade = false;
};

struct PopupFrame {
  Object* popup = nullptr;    ///< hidden until the popup manager shows it
  Object* content = nullptr;  ///< the panel; lay the popup out inside it
  Button* close = nullptr;
  SceneFader* fader = nullptr;  ///< with `withFade` only
};

PopupFrame BuildPopupFrame(Object& parent, const PopupFrameDef& def);

}  // namespace kf
