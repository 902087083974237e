/*
 * Creates one null object for each device service, owned by the service set and also reachable by
 * its concrete type.
 */
#include "platform/null/null_platform.h"

namespace kf {
namespace {

template <class T, class Slot>
T& Install(Slot& slot) {
  auto made = std::make_unique<T>();
  // Taken before the move, which hands over ownership but leaves the object at its address.
  T& ref = *made;
  slot = std::move(made);
  return ref;
}

}  // namespace

// The references need a living service set, so it must stay declared before them.
NullPlatform::NullPlatform()
    : network(Install<NullNetwork>(services.network)),
      vibrator(Install<NullVibrator>(services.vibrator)),
      urlOpener(Install<NullUrlOpener>(services.urlOpener)),
      screen(Install<NullScreen>(services.screen)),
      audio(Install<NullAudio>(services.audio)) {}

}  // namespace kf
