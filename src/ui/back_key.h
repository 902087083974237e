#pragma once
// The back key (Escape on desktop, a phone's back button) on one scene: it closes the popup
// opened last; with none open, the topmost shown screen that has a way back takes it, as its own
// home or back button would (a tap, with the click and the screen's own rules); a screen with no
// way back of its own runs its fallback (home asks whether to quit).

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;

class BackKey final : public Cloneable<BackKey> {
 public:
  /// When `screen` is the topmost shown screen, the back key presses `button` (nothing happens
  /// while that button is hidden or locked). Screens added later lie above earlier ones.
  void AddScreen(Object& screen, Button& button);
  /// As AddScreen, running `action` instead of pressing a button.
  void AddScreen(Object& screen, std::function<void()> action);

  /// Keeps a tap handler of the screens' back ways for as long as the back key lives.
  void Keep(Connection tap) { taps_ += std::move(tap); }

  /// What one press of the back key does; the platform's key calls it through AppEvents.
  void Press();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  struct Screen {
    Ref<Object> screen;
    Ref<Button> button;
    std::function<void()> action;
  };
  std::vector<Screen> screens_;
  Connection back_;
  ConnectionSet taps_;
};

/// On `screen`, the back key asks whether to quit: a prompt under `parent` whose "YES" asks the
/// platform to close the game and whose "NO" (or the back key again) puts it away.
void AskToQuitOnBack(BackKey& back, Object& screen, Object& parent);

}  // namespace kf
