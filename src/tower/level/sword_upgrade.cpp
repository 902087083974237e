/*
 * Runs the level screen's sword offer, from a hidden holder to an armed hero. Load picks the
 * sword, tells the flying copy its route and schedules the slide-in; a tap then either raises the
 * upgrade event directly or requests the rewarded video. The work after that is driven by
 * GameController events: one launches the sword and sends the holder back, another changes the
 * hero's weapon and points. The sword number chosen in Load is shared state, so the picture on the
 * button, the flying picture and the weapon worn agree.
 */
#include "tower/level/sword_upgrade.h"

#include <cmath>
#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "tower/blue_player.h"
#include "tower/level/meters/upgrade_point.h"

namespace kf {
namespace {

namespace gc = GameConstant;

void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void SwordUpgrade::Awake() {
  // These handlers capture a bare `this`, so OnDestroy has to clear connections_. They are
  // subscribed before the holder check, so the hero can still be armed when there is no holder.
  connections_ += GameController::onUpgradePoint.Subscribe([this](int32_t ratio) { UpgradeHero(ratio); });
  connections_ += GameController::onShowUpgradePointChar.Subscribe([this] { SendSwordToHero(); });
  connections_ += GameController::onUpgradeChooseYourWeapon.Subscribe([this](int32_t point, int32_t sword) { ArmHero(point, sword); });
  Object* holder = parts_.holder.Get();
  if (!holder) return;
  const auto tap = [this](Object* object, void (SwordUpgrade::*action)()) {
    if (Button* button = object ? object->GetComponent<Button>() : nullptr)
      connections_ += button->onClick.Subscribe([this, action] { (this->*action)(); });
  };
  tap(holder->Find("bt"), &SwordUpgrade::WatchAdUpgradePointOnClick);
  tap(holder->Find("mask-tutorial"), &SwordUpgrade::TutorialSwordRewardedOnclick);
}

void SwordUpgrade::OnDestroy() { connections_.Clear(); }

BluePlayer* SwordUpgrade::Hero() const { return BluePlayer::LevelHero(GetWorld()); }

void SwordUpgrade::Load(bool show, bool freeSword) {
  Object* holder = parts_.holder.Get();
  if (!holder) return;
  // Slide-in and return both derive from this x, so it must be read while the holder is still off
  // screen. Resting at -300, for example, the holder slides to 300 and later returns to -300.
  restingX_ = holder->Transform().anchoredPosition.x;
  if (show) {
    m_spriteSword = Rng().Range(2, 16);
    const std::string picture = Concat("weapons/", m_spriteSword);
    if (parts_.sword) parts_.sword->SetPicture(picture);
    SetActive(holder->Find("hand-tutorial"), false);
    Object* icon = holder->Find("bt/icon-sword");
    BluePlayer* hero = Hero();
    if (parts_.upgradePoint && hero) {
      // Fallbacks keep the flight usable with parts absent: no waypoint means the world origin, no
      // icon means starting from the holder at 100 by 100.
      const Vec2 center = parts_.waypoint ? parts_.waypoint->Transform().WorldPosition() : Vec2{};
      const Vec2 size = icon ? icon->Transform().Size() : Vec2{100.0f, 100.0f};
      parts_.upgradePoint->SetPositionMove(picture, icon ? *icon : *holder, center, hero->GetObject(), size);
    }
    // The component may be gone when the delay or the tween ends, so the callbacks hold a Ref and
    // test it first.
    Ref<SwordUpgrade> self(this);
    tween::DelayedCall(*holder, kSlideInDelay, [self] {
      if (self) self->Slide(std::abs(self->restingX_), true);
    });
  }
  if (freeSword) {
    SetActive(holder->Find("bt/icon-ads"), MainModel::tuning.useTutSwordRewarded);
    // Set after the slide is scheduled, yet in time: Slide reads it only on landing, 3.0 + 0.5 =
    // 3.5 seconds after Load.
    m_freeUpgradeSword = true;
  }
}

void SwordUpgrade::WatchAdUpgradePointOnClick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  if (locked_) return;
  TrackingManager::WatchAdsGetSword();
  // Even a free sword goes through the video when useTutSwordRewarded is on, which is why Load
  // shows the ads icon in that case.
  if (m_freeUpgradeSword && !MainModel::tuning.useTutSwordRewarded) {
    GameController::ShowUpgradePointChar();
  } else {
    AdsManager::Instance().RequestReward(gc::ADS_UPGRADE_POINT_CHAR);
  }
}

void SwordUpgrade::TutorialSwordRewardedOnclick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  // Only clears the tutorial; the sword still has to be claimed with the button itself.
  ShowTutorial(false);
}

void SwordUpgrade::Slide(float x, bool showTutorial) {
  Object* holder = parts_.holder.Get();
  if (!holder) return;
  Ref<SwordUpgrade> self(this);
  tween::AnchorPosX(*holder, x, kSlideSeconds).OnComplete([self, showTutorial] {
    if (self && showTutorial && self->m_freeUpgradeSword) self->ShowTutorial(true);
  });
}

void SwordUpgrade::ShowTutorial(bool show) const {
  Object* holder = parts_.holder.Get();
  if (!holder) return;
  for (const char* part : {"hand-tutorial", "mask-tutorial", "event"}) SetActive(holder->Find(part), show);
}

void SwordUpgrade::SendSwordToHero() {
  if (parts_.upgradePoint) parts_.upgradePoint->MoveToTarget();
  ShowTutorial(false);
  // The button goes back off screen, where it started.
  Slide(restingX_, false);
}

void SwordUpgrade::UpgradeHero(int32_t ratio) const {
  BluePlayer* hero = Hero();
  if (!hero) return;
  hero->ChangeWeapon(m_spriteSword);
  hero->UpgradePoint(ratio);
}

// Uses the sword number from the event and leaves m_spriteSword alone, so the button's own offer
// is unchanged.
void SwordUpgrade::ArmHero(int32_t point, int32_t sword) const {
  BluePlayer* hero = Hero();
  if (!hero) return;
  hero->ChangeWeapon(sword);
  hero->UpgradeChooseWeapon(point);
}

void SwordUpgrade::RemapReferences(const CloneMap& map) {
  parts_.holder = map.Map(parts_.holder);
  parts_.sword = map.Map(parts_.sword);
  parts_.upgradePoint = map.Map(parts_.upgradePoint);
  parts_.waypoint = map.Map(parts_.waypoint);
}

}  // namespace kf
