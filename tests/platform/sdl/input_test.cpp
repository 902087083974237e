// SDL events becoming the game's: mouse and finger to one pointer in canvas units through the
// letterbox, keys to fullscreen and back, and the app's pause, resume and quit.

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_router.h"
#include "engine/input/raycast_target.h"
#include "offscreen_fixture.h"
#include "platform/sdl/sdl_input.h"
#include "support/test_world.h"

namespace kf {
namespace {

/// Records where it is pressed and clicked.
class Catcher final : public Cloneable<Catcher>, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  Catcher() = default;
  // Hands the copy to each base but leaves the three records out, so a clone starts with no
  // presses and zero counts.
  Catcher(const Catcher& other) : Cloneable(other), IPointerDownHandler(other), IPointerUpHandler(other), IPointerClickHandler(other) {}
  std::vector<Vec2> presses;
  int releases = 0;
  int clicks = 0;
  void OnPointerDown(PointerEventData& e) override { presses.push_back(e.position); }
  void OnPointerUp(PointerEventData&) override { ++releases; }
  void OnPointerClick(PointerEventData&) override { ++clicks; }
};

// Puts one Catcher over the whole canvas and one counter on each app event. A test queues SDL
// events with the push helpers, calls Poll, then reads what the catcher and the counters recorded.
class InputTest : public test::OffscreenWindowTest {
 protected:
  void SetUp() override {
    OffscreenWindowTest::SetUp();
    input = std::make_unique<SdlInput>(*window, events);
    Object& area = t.root().CreateChild("area");
    // As large as the canvas, so a press that maps anywhere inside it hits the catcher, and one on
    // a bar has nothing to hit.
    area.Transform().sizeDelta = {1080, 1920};
    area.AddComponent<RaycastTarget>();
    catcher = &area.AddComponent<Catcher>();
    pauses = events.onPause.Subscribe([this] { ++paused; });
    resumes = events.onResume.Subscribe([this] { ++resumed; });
    backs = events.onBack.Subscribe([this] { ++backed; });
    quits = events.onQuit.Subscribe([this] { ++quitted; });
  }
  // Drops the input while the window and SDL are still up; the base destructor closes both later.
  void TearDown() override { input.reset(); }

  /// Delivers what was pushed and routes it in one frame.
  void Poll() {
    // The fit is taken anew on each poll, so a window resized just before is mapped by its new
    // shape.
    input->Poll(t.world().Input(), window->Fit({1080, 1920}));
    t.Step();
  }
  // Takes x and y in window pixels. SDL copies the event into its queue, so the local one may go
  // out of scope.
  static void PushButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }
  // Takes x and y as fractions of the window, as SDL reports touches: 0.25, 0.25 in a 540 x 960
  // window is pixel (135, 240).
  static void PushFinger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // The same id on each push makes a down and a later up belong to one finger.
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    SDL_PushEvent(&event);
  }
  static void PushKey(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
  }
  static void Push(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }
  // Window events share one SDL type; which of them it is goes in the inner event field.
  static void PushWindow(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = Uint8(id);
    SDL_PushEvent(&event);
  }

  test::TestWorld t;
  AppEvents events;
  std::unique_ptr<SdlInput> input;
  // Not owned: the component lives on the area object in the world `t`.
  Catcher* catcher = nullptr;
  int paused = 0, resumed = 0, backed = 0, quitted = 0;
  Connection pauses, resumes, backs, quits;
};

TEST_F(InputTest, ClicksLandWhereThePointerIsInAnyWindowShape) {
  struct Case {
    Vec2 window;
    int x, y;
    // Canvas units from the centre, y upwards. At scale 0.5, pixel (135, 240) of 540 x 960 is
    // ((135 - 270) * 2, (480 - 240) * 2) = (-270, 480). In 540 x 480 the scale is 0.25, so y 360
    // gives (240 - 360) * 4 = -480.
    Vec2 canvas;
  };
  const Case cases[] = {
      {{540, 960}, 270, 480, {0, 0}},
      {{540, 960}, 135, 240, {-270, 480}},
      {{1080, 960}, 540, 480, {0, 0}},      // letterboxed: the canvas is the middle 540 pixels
      {{1080, 960}, 405, 240, {-270, 480}},
      {{540, 480}, 270, 360, {0, -480}},     // bars at the sides: the canvas is 270 pixels wide
  };
  for (const Case& c : cases) {
    window->SetSize(c.window);
    // Only the presses are cleared for each case; clicks add up to five over the loop.
    catcher->presses.clear();
    PushButton(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    PushButton(SDL_MOUSEBUTTONUP, c.x, c.y);
    Poll();
    ASSERT_EQ(catcher->presses.size(), 1u) << c.window.x << "x" << c.window.y;
    EXPECT_NEAR(catcher->presses[0].x, c.canvas.x, 2.0f) << c.window.x << "x" << c.window.y << " at " << c.x << "," << c.y;
    EXPECT_NEAR(catcher->presses[0].y, c.canvas.y, 2.0f) << c.window.x << "x" << c.window.y << " at " << c.x << "," << c.y;
  }
  EXPECT_EQ(catcher->clicks, 5);
}

// At 1080 x 960 the canvas spans pixels 270 to 810, so x 100 is on the left bar.
TEST_F(InputTest, AClickOnABarReachesNothing) {
  window->SetSize({1080, 960});
  PushButton(SDL_MOUSEBUTTONDOWN, 100, 480);
  PushButton(SDL_MOUSEBUTTONUP, 100, 480);
  Poll();
  EXPECT_TRUE(catcher->presses.empty());
}

TEST_F(InputTest, AFingerIsOnePointerEvenWithTheMouseEventsSdlMakesFromIt) {
  PushFinger(SDL_FINGERDOWN, 0.25f, 0.25f);
  // SDL marks the mouse events it makes from touches with this id. Counting them as well would
  // give two presses and two clicks for one tap.
  PushButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID);
  PushFinger(SDL_FINGERUP, 0.25f, 0.25f);
  PushButton(SDL_MOUSEBUTTONUP, 135, 240, SDL_TOUCH_MOUSEID);
  Poll();
  ASSERT_EQ(catcher->presses.size(), 1u);
  EXPECT_NEAR(catcher->presses[0].x, -270, 2.0f);
  EXPECT_NEAR(catcher->presses[0].y, 480, 2.0f);
  EXPECT_EQ(catcher->clicks, 1);
}

TEST_F(InputTest, LosingFocusWhilePressedReleasesThePointer) {
  PushButton(SDL_MOUSEBUTTONDOWN, 270, 480);
  // A poll of its own, so the pointer is held when the focus goes and the release has to come from
  // the window event.
  Poll();
  EXPECT_TRUE(t.world().Input().IsPressed());
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  Poll();
  EXPECT_FALSE(t.world().Input().IsPressed());
  EXPECT_EQ(catcher->releases, 1);
}

TEST_F(InputTest, EscapeIsTheBackKeyAndF11TogglesFullscreen) {
  PushKey(SDLK_ESCAPE);
  PushKey(SDLK_ESCAPE, true);
  Poll();
  EXPECT_EQ(backed, 1) << "a held key does not repeat the back action";
  PushKey(SDLK_F11);
  Poll();
  EXPECT_TRUE(window->IsFullscreen());
  PushKey(SDLK_F11);
  Poll();
  EXPECT_FALSE(window->IsFullscreen());
}

// The first check has no Poll before it, so the count must already change inside SDL_PushEvent.
TEST_F(InputTest, GoingToTheBackgroundPausesAtOnceBeforeAnyFrame) {
  Push(SDL_APP_WILLENTERBACKGROUND);
  EXPECT_EQ(paused, 1) << "raised as the event arrives, not on the next poll";
  Push(SDL_APP_WILLENTERBACKGROUND);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Poll();
  EXPECT_EQ(paused, 1) << "one pause until the app is back";
  // The return is raised at once too, and it lets the next minimise count as a second pause.
  Push(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_EQ(resumed, 1);
  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  Poll();
  EXPECT_EQ(paused, 2) << "a minimised window is a paused app on the desktop";
}

TEST_F(InputTest, ClosingTheWindowRaisesQuitOnce) {
  Push(SDL_QUIT);
  Push(SDL_QUIT);
  Poll();
  EXPECT_EQ(quitted, 1);
  EXPECT_TRUE(input->QuitRequested());
}

}  // namespace
}  // namespace kf
