#pragma once
// Turns SDL's events into the game's: the mouse and the first finger become one pointer, queued
// on the world's router in canvas units through the letterbox; F11 toggles fullscreen; Escape
// (and a phone's back button) raises onBack; closing the window raises onQuit. Going to the
// background is caught in SDL's event filter, as the event arrives, because a phone may give no
// time after it: onPause is raised there and then.

#include <optional>

#include "engine/input/input_router.h"
#include "engine/platform/app_events.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_window.h"

namespace kf {

class SdlInput {
 public:
  /// Installs the event filter (one SdlInput at a time); both must outlive this.
  SdlInput(SdlWindow& window, AppEvents& events);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// Handles every pending event; pointer positions are mapped through `box`.
  void Poll(InputRouter& router, const Letterbox& box);
  /// True once the window has been asked to close.
  bool QuitRequested() const { return quitRequested_; }
  bool Paused() const { return paused_; }

 private:
  static int Filter(void* self, SDL_Event* event);
  void Pause();
  void Resume();
  void Quit();
  void Handle(const SDL_Event& event, InputRouter& router, const Letterbox& box);
  void Pointer(InputRouter::RawKind kind, Vec2 canvas, InputRouter& router);
  void FlushMove(InputRouter& router);

  SdlWindow& window_;
  AppEvents& events_;
  bool quitRequested_ = false;
  Connection exitRequested_;
  bool paused_ = false;
  bool pressed_ = false;
  std::optional<SDL_FingerID> finger_;
  Vec2 lastPointer_;
  std::optional<Vec2> pendingMove_;
};

}  // namespace kf
