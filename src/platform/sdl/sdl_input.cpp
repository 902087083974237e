/*
 * Feeds SDL events to the game along two paths. Filter sees events as SDL adds them and handles
 * background and foreground changes at once; the rest wait in the queue until Poll passes them to
 * Handle. Pointer events become canvas positions: moves are held in `pendingMove_`, while presses
 * and releases go through Pointer, which flushes the held move first to keep the order. `pressed_`
 * and `finger_` record who holds the one pointer, so a second finger or the mouse cannot break
 * into a press.
 */
#include "platform/sdl/sdl_input.h"

namespace kf {

SdlInput::SdlInput(SdlWindow& window, AppEvents& events) : window_(window), events_(events) {
  SDL_SetEventFilter(&SdlInput::Filter, this);
  exitRequested_ = events_.onExitRequested.Subscribe([this] { Quit(); });
}

void SdlInput::Quit() {
  // Closing the window and onExitRequested both end here; once the flag is set, onQuit is not
  // raised again.
  if (!quitRequested_) events_.onQuit.Invoke();
  quitRequested_ = true;
}

SdlInput::~SdlInput() {
  SDL_EventFilter filter = nullptr;
  void* owner = nullptr;
  // SDL has a single event filter, so it is removed only if it still belongs to this object.
  if (SDL_GetEventFilter(&filter, &owner) && owner == this) SDL_SetEventFilter(nullptr, nullptr);
}

int SdlInput::Filter(void* self, SDL_Event* event) {
  auto& input = *static_cast<SdlInput*>(self);
  switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      input.Pause();
      // Returning 0 drops the event, as it has been dealt with; 1 lets it into the queue for Poll.
      return 0;
    case SDL_APP_DIDENTERFOREGROUND:
      input.Resume();
      return 0;
    default:
      return 1;
  }
}

void SdlInput::Pause() {
  // Both the filter and the window events can ask for a pause; this check keeps onPause and
  // onResume strictly alternating.
  if (paused_) return;
  paused_ = true;
  events_.onPause.Invoke();
}

void SdlInput::Resume() {
  if (!paused_) return;
  paused_ = false;
  events_.onResume.Invoke();
}

void SdlInput::Poll(InputRouter& router, const Letterbox& box) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event, router, box);
  FlushMove(router);
}

void SdlInput::Handle(const SDL_Event& event, InputRouter& router, const Letterbox& box) {
  using Kind = InputRouter::RawKind;
  const auto fromWindow = [&](float x, float y) { return box.PointToCanvas({x, y}); };
  const auto fromFinger = [&](const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window: 0.5 across an 800-point window is
    // point 400.
    const Vec2 points = window_.WindowPoints();
    return box.PointToCanvas({f.x * points.x, f.y * points.y});
  };
  switch (event.type) {
    case SDL_QUIT:
      Quit();
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats, which would toggle fullscreen or go back over and over.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_F11) window_.ToggleFullscreen();
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) events_.onBack.Invoke();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) Pause();
      if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) Resume();
      // A press must not outlive the focus, or the game would see a drag that never ends.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pressed_) Pointer(Kind::Release, lastPointer_, router);
      break;
    // Touches also arrive as mouse events SDL makes from them; the finger events stand for both.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !pressed_)
        Pointer(Kind::Press, fromWindow(float(event.button.x), float(event.button.y)), router);
      break;
    case SDL_MOUSEBUTTONUP:
      // While a finger holds the pointer, a mouse button coming up must not end its press.
      if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && pressed_ && !finger_)
        Pointer(Kind::Release, fromWindow(float(event.button.x), float(event.button.y)), router);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
        pendingMove_ = fromWindow(float(event.motion.x), float(event.motion.y));
      break;
    case SDL_FINGERDOWN:
      if (!pressed_) {
        finger_ = event.tfinger.fingerId;
        Pointer(Kind::Press, fromFinger(event.tfinger), router);
      }
      break;
    case SDL_FINGERMOTION:
      // An empty `finger_` equals no id, so fingers that did not start the press are ignored here
      // and in SDL_FINGERUP.
      if (finger_ == event.tfinger.fingerId) pendingMove_ = fromFinger(event.tfinger);
      break;
    case SDL_FINGERUP:
      if (finger_ == event.tfinger.fingerId) {
        Pointer(Kind::Release, fromFinger(event.tfinger), router);
        finger_.reset();
      }
      break;
    default:
      break;
  }
}

void SdlInput::Pointer(InputRouter::RawKind kind, Vec2 canvas, InputRouter& router) {
  // The held move happened before this press or release, so the router must get it first.
  FlushMove(router);
  router.Queue(kind, canvas);
  lastPointer_ = canvas;
  pressed_ = kind == InputRouter::RawKind::Press;
  // Any release frees the finger, including one forced by lost focus; that finger's later motion
  // and lift are then ignored.
  if (!pressed_) finger_.reset();
}

void SdlInput::FlushMove(InputRouter& router) {
  if (!pendingMove_) return;
  // Moves between two frames are merged into the last: the router sees where the pointer went.
  router.Queue(InputRouter::RawKind::Move, *pendingMove_);
  lastPointer_ = *pendingMove_;
  pendingMove_.reset();
}

}  // namespace kf
