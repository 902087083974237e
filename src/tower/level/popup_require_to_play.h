#pragma once
// The offers that stand before a level with a price: a bonus level (PopupLevelBonus) or a
// challenge or bean level (PopupLevelChallenge). Each time one is shown it reads the level being
// played and shows its price: a rewarded video, gold or diamonds, with the cost button disabled
// when the player cannot afford it. Play pays and starts the level (GameController::
// PlayLevelSpecial, which closes the popup); skip moves on past the level.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "tower/data/level_config.h"

namespace kf {

class Button;
class Image;
class Text;

/// Pictures of the three ways of paying.
struct IconSource {
  std::string ads = "icons/ads";
  std::string gold = "items/coin";
  std::string diamond = "items/diamond";
};

/// Pictures of a price button.
struct ButtonImageData {
  std::string enableOrange = "ui/button-orange";
  std::string enableGreen = "ui/button-green";
  std::string disable = "ui/button-disabled";
};

struct RequireToPlayParts {
  Ref<Image> iconMoney;       ///< the coin or gem on the cost button
  Ref<Button> btnWatchAds;    ///< shown as authored for a video price
  Ref<Button> btnCostMoney;   ///< authored hidden
  Ref<Text> textPrice;
  Ref<Button> btnSkip;
  Ref<Text> textMsg;
  Ref<Text> textGold;     ///< the challenge's reward; challenge offers only
  Ref<Text> textDiamond;
  IconSource iconSet;
  ButtonImageData imgBtnSet;
};

class PopupRequireToPlay : public Component {
 public:
  /// Pays the price and starts the level.
  void PlayOnClick();
  /// Moves on past the level.
  void SkipOnClick();

  const CastleModeConfig& LevelInfo() const { return _levelInfo; }
  void RemapReferences(const CloneMap& map) override;

 protected:
  PopupRequireToPlay() = default;
  explicit PopupRequireToPlay(RequireToPlayParts parts) : parts_(std::move(parts)) {}
  PopupRequireToPlay(const PopupRequireToPlay& other) : Component(other), parts_(other.parts_), authoredMessage_(other.authoredMessage_) {}

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override { taps_.Clear(); }
  /// What a kind of offer adds to the price display.
  virtual void ShowExtra() {}
  const RequireToPlayParts& parts() const { return parts_; }

 private:
  void ShowPrice();

  RequireToPlayParts parts_;
  CastleModeConfig _levelInfo;
  std::string authoredMessage_;
  bool answered_ = false;
  ConnectionSet taps_;
};

/// The offer of a "superhard", "boss" or "bean" level; it also shows the level's reward.
class PopupLevelChallenge final : public Cloneable<PopupLevelChallenge, PopupRequireToPlay> {
 public:
  PopupLevelChallenge() = default;
  explicit PopupLevelChallenge(RequireToPlayParts parts) : Cloneable(std::move(parts)) {}

 protected:
  void ShowExtra() override;
};

/// The offer of a "bonus" level.
class PopupLevelBonus final : public Cloneable<PopupLevelBonus, PopupRequireToPlay> {
 public:
  PopupLevelBonus() = default;
  explicit PopupLevelBonus(RequireToPlayParts parts) : Cloneable(std::move(parts)) {}
};

}  // namespace kf
