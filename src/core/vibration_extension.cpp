/*
 * Each pulse looks up the current world's vibrator afresh and keeps no pointer to it, so nothing
 * here can go stale when one world replaces another.
 */
#include "core/vibration_extension.h"

#include "engine/core/world.h"
#include "engine/platform/platform_services.h"

namespace kf {
namespace {

Vibrator* CurrentVibrator() {
  World* world = World::Current();
  return world ? world->Platform().vibrator.get() : nullptr;
}

}  // namespace

void VibrationExtension::Vibrate(int64_t milliseconds) {
  if (Vibrator* vibrator = CurrentVibrator()) vibrator->Vibrate(milliseconds);
}

void VibrationExtension::VibrateDefault() {
  if (Vibrator* vibrator = CurrentVibrator()) vibrator->VibrateDefault();
}

}  // namespace kf
