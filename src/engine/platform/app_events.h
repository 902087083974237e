#pragma once
// What the host tells the game about the app itself, apart from pointer input: going to the
// background (save progress at once: a phone may give no time after it), coming back, the back
// key and the window closing. The platform raises them; game services subscribe.

#include "engine/event/event.h"

namespace kf {

struct AppEvents {
  /// The app is being hidden or suspended. May be raised outside a frame, from inside the
  /// platform's event handling; handlers must finish their saving before returning.
  Event<> onPause;
  /// The app is shown again after onPause.
  Event<> onResume;
  /// The back key (Escape on desktop, the system back button on phones), raised between frames.
  Event<> onBack;
  /// The window is closing; the loop ends after the current frame.
  Event<> onQuit;
  /// The game asks to close, as the window's close button would (the platform answers it).
  Event<> onExitRequested;

  /// The app's one set of events: the platform raises these, game services subscribe to them.
  static AppEvents& Global() {
    static AppEvents events;
    return events;
  }
};

}  // namespace kf
