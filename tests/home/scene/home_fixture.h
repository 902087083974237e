#pragma once
// The home screen on the headless world: the whole game registered on an in-memory save, the
// advert services on a scripted provider, and a finger. Each test starts from a fresh process:
// every static store and hub at its start. A run ends as closing the app does, so the next
// launch sees only what was saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/popup_type.h"
#include "engine/prefs/preference_store.h"
#include "services/scripted_ad_provider.h"
#include "support/test_world.h"

namespace kf {
class Object;
}

namespace kf::test {


class HomeTest : public ::testing::Test {
 protected:
  HomeTest();
  ~HomeTest() override;

  /// Starts the app on `store` in a fresh world with the home scene registered as the app does,
  /// booting from "Loading" as a player would.
  void Launch();
  /// Launches, reads the save and the catalogues as the boot does, and opens "Home" at once
  /// (with stand-ins for the popups listed, each a hidden object with its "content"), past its
  /// opening fade.
  void OpenHome(std::vector<PopupType> standIns = {});
  /// Steps until the boot has opened another scene, then past that scene's opening fade.
  /// False when it never leaves "Loading".
  bool FinishBoot();
  /// Closes the app: the world ends (its scene saves on the way out) and memory is forgotten.
  void Quit();

  /// The object at "first/then/...": the first by name anywhere, then children by name.
  Object& At(std::string_view path);
  /// A finger taps the middle of the object at `path`.
  void TapOn(std::string_view path);
  /// Taps and waits for the popup or screen it opens to settle.
  void TapAndSettle(std::string_view path, float seconds = 0.4f);
  bool Shown(std::string_view path);
  /// What the label at `path` reads.
  std::string TextAt(std::string_view path);
  World& world() { return game->world(); }
  int Clicks() const { return game->platform().audio.PlayCount("click"); }

  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  std::shared_ptr<ScriptedAdProvider> ads = ScriptedAdProvider::Create();
  std::unique_ptr<TestWorld> game;
};

}  // namespace kf::test
