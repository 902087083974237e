#pragma once
// Turning a button off and on together with the picture that shows it, as price buttons do when
// the player cannot afford them.

#include <string>

namespace kf {

class Button;

struct WidgetExtensions {
  /// Shows `picture` on the button's target image and stops the button reacting to taps.
  static void DisableButton(Button& button, std::string picture);
  /// Shows `picture` on the button's target image and lets it react to taps again.
  static void EnableButton(Button& button, std::string picture);
};

}  // namespace kf
