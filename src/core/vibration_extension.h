#pragma once
// Short haptic pulses through the device's vibrator. Callers check the player's vibration
// switch (MainModel::vibraState == 1) first. Without a running world or a vibrator nothing
// happens.

#include <cstdint>

namespace kf {

class VibrationExtension {
 public:
  static void Vibrate(int64_t milliseconds);
  /// The device's own default pulse (the settings popup's feedback).
  static void VibrateDefault();
};

}  // namespace kf
