#pragma once
// The home screen's controller: it shows the money and the hero in the worn skin, plays the home
// tune and answers the home buttons; a button whose popup or scene the game lacks only clicks.
// Without a network everything timed stops behind a notice. Listens to the home hub while it
// lives and saves progress when the app pauses and when the scene is left.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/popup_type.h"
#include "engine/core/component.h"
#include "ui/no_internet.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Object;
class PopupManager;
class SceneFader;
class SkeletonAnimation;
class Text;

/// The pieces of the home screen the controller drives, made by the scene's builder.
struct MainSceneParts {
  Ref<Text> textTotalCoin;
  Ref<Text> textTotalDiamond;
  Ref<Text> textStartLevel;
  Ref<SceneFader> fading;
  Ref<SkeletonAnimation> character;
  /// Their idle motions can be switched off and on together.
  Ref<Object> boxMoney;
  Ref<Object> groupBtn;  ///< plays "home-buttons-in" and "home-buttons-out"
  Ref<Object> challenge;
  Ref<NoInternetPause> noInternet;
  Ref<PopupManager> popups;

  Ref<Button> btnStart;  ///< each of these two has a child "tutorial", the pointing hand
  Ref<Button> btnSkin;
  Ref<Button> btnSetting;
  Ref<Button> btnLevelList;
  Ref<Button> btnChallenge;
  Ref<Button> btnCollectionBoss;
  Ref<Button> btnModes;
  Ref<Button> btnArena;
  Ref<Button> btnLink;
  Ref<Button> btnHalloween;
  Ref<Button> btnMerge;
  Ref<Button> btnOfferWall;
  /// Buttons whose action belongs to another widget (the piggy bank's): they only get the click.
  std::vector<Ref<Button>> clickOnly;
};

class MainScene final : public Cloneable<MainScene> {
 public:
  static constexpr std::string_view ANIM_HOME_BUTTONS_IN = "home-buttons-in";
  static constexpr std::string_view ANIM_HOME_BUTTONS_OUT = "home-buttons-out";
  /// The level at which the skin button points the player to the shop.
  static constexpr int32_t kSkinTutorialLevel = 2;

  MainScene() = default;
  explicit MainScene(MainSceneParts parts) : parts_(std::move(parts)) {}

  /// Gives the scene the popup of `type` (hidden, with its "content" child). Call before the
  /// scene's first frame; the skin shop, the challenge list and the collection join this way.
  void AddPopup(PopupType type, Object& popup);
  bool HasPopup(PopupType type) const;

  // The home buttons.
  void StartOnClick();
  void SettingOnClick();
  void LevelListOnClick();
  void SkinOnClick();
  void ChallengeOnClick();
  void CollectionBossOnClick();
  void ModesOnClick();
  void ArenaOnClick();
  void LinkOnClick();
  void HalloweenOnClick();
  void MergeOnClick();

  /// The opening fade has ended; the network is watched from then on.
  bool ReadyToCheckInternet() const { return parts_.noInternet && parts_.noInternet->IsArmed(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Opens a popup this scene has; any other only clicks.
  void Open(PopupType type) const;
  void WireButtons();
  void ListenToHub();
  void ReadProgress();
  void ShowProgress();
  void ShowTutorialHand(const Ref<Button>& button, bool shown);
  void LockAnimations(bool playing);
  void OnClosePopup(PopupType type);
  /// The hub asked for a level: fade out, then open the level scene.
  void OnGoToIngame();
  void Leave(std::string_view scene, void (*open)());

  MainSceneParts parts_;
  std::vector<PopupType> popupTypes_;
  int32_t _levelUnlocked = 0;
  int32_t _totalCoin = 0;
  int32_t _totalDiamond = 0;
  std::string _currentSkin;
  ConnectionSet connections_;
};

}  // namespace kf
