#pragma once
// The sword upgrade button of a level screen: it waits off screen, shows a sword picked at
// random, and slides in three seconds after the level opens. Tapping it asks for the
// "ads-upgrade-point-char" video (or, on the level that teaches it, gives the first sword free
// behind a tutorial mask); the reward flies the sword from the button over the castle meter to
// the hero, who wears it and grows by the upgrade ratio. It also arms the hero with the sword
// the weapon-choice popup gives.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class BluePlayer;
class Image;
class Object;
class UpgradePoint;

struct SwordUpgradeParts {
  /// The holder, with children "bt" (the button), "bt/icon-sword", "bt/icon-ads",
  /// "hand-tutorial", "mask-tutorial" and "event".
  Ref<Object> holder;
  Ref<Image> sword;
  Ref<UpgradePoint> upgradePoint;
  /// The flying sword passes over this on its way to the hero.
  Ref<Object> waypoint;
};

class SwordUpgrade final : public Cloneable<SwordUpgrade> {
 public:
  static constexpr float kSlideInDelay = 3.0f;
  static constexpr float kSlideSeconds = 0.5f;

  SwordUpgrade() = default;
  explicit SwordUpgrade(SwordUpgradeParts parts) : parts_(std::move(parts)) {}

  /// Prepares the button as the level opens: when `show`, picks the sword and slides the button
  /// in; `freeSword` makes this level's first sword free, taught by the tutorial mask.
  void Load(bool show, bool freeSword);
  /// Taps do nothing while locked (the level is decided).
  void SetLocked(bool locked) { locked_ = locked; }

  void WatchAdUpgradePointOnClick();
  void TutorialSwordRewardedOnclick();

  int SpriteSword() const { return m_spriteSword; }
  bool FreeUpgradeSword() const { return m_freeUpgradeSword; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Slide(float x, bool showTutorial);
  void ShowTutorial(bool show) const;
  void SendSwordToHero();
  void UpgradeHero(int32_t ratio) const;
  void ArmHero(int32_t point, int32_t sword) const;
  BluePlayer* Hero() const;

  SwordUpgradeParts parts_;
  int32_t m_spriteSword = 0;
  bool m_freeUpgradeSword = false;
  bool locked_ = false;
  float restingX_ = 0.0f;
  ConnectionSet connections_;
};

}  // namespace kf
