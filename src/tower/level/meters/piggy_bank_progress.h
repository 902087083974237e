#pragma once
// The piggy bank: every won level from the piggy bank level on drops 100 gold plus the chest
// gold of the level into it, up to 2000. On the home screen it shows what it holds; in a level
// it fills with flying coins (presented big the first time it appears). Tapping the pig opens
// the PiggyBank popup, whose open button (a rewarded video at "ads_piggy_bank") is live only
// when the bank is full; breaking it pays exactly 2000 gold and empties it.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonAnimation;
class Slider;
class Text;

/// The bank on screen and its PiggyBank popup. Templates are inactive; the popup's close
/// button is authored hidden.
struct PiggyBankParts {
  bool inHome = false;
  // The bank.
  Ref<Image> progress;
  Ref<Object> iconNoti;
  Ref<Text> textGoldAccumulated;
  Ref<Object> textFrame;
  Ref<Object> objectGoldAccumulated;  ///< coin template flown into the bank
  Ref<Object> objectGoldAccumulatedEndPosition;
  Ref<SkeletonAnimation> pig;
  Ref<Button> pigButton;
  Ref<Object> effectOpenPig;
  // The popup.
  Ref<Button> btnClose;
  Ref<Button> btnOpen;  ///< with a child "icon" and a child "text"
  std::string imgDisable = "ui/button-disabled";
  Ref<Slider> progressPopup;
  Ref<Text> textPopup;
  Ref<Object> content1;  ///< what the popup says while the bank fills
  Ref<Object> content2;  ///< what it says once the bank is full
  Ref<Image> pigPopup;
  std::string imgPigNormal = "ui/piggy-bank";
  std::string imgPigFull = "ui/piggy-bank-full";
  // Where the payout flies.
  Ref<Text> textTotalGold;
  Ref<Object> totalGoldPosition;
  Ref<Object> objectGold;  ///< coin template of the payout
  Ref<Object> canvas;      ///< where flying coins are made
};

class PiggyBankProgress final : public Cloneable<PiggyBankProgress> {
 public:
  static constexpr int32_t kAccumulatedCoins = 5;
  static constexpr int32_t kPayoutCoins = 10;
  static constexpr Vec2 kPresentedAt{0.0f, -300.0f};

  PiggyBankProgress() = default;
  explicit PiggyBankProgress(PiggyBankParts parts) : parts_(std::move(parts)) {}

  /// Tapping the pig: opens the popup and says how full the bank is.
  void PiggyBankOnClick();
  void CloseOnClick();
  /// Asks to break the bank: a rewarded video (the bank breaks at once in a development run).
  void OpenPigOnClick();
  /// The hub's answer: the popup closes and the pig breaks; the payout follows.
  void OpenPiggyBank();

  bool isFull() const;
  int32_t GoldAccumulated() const { return _goldAccumulated; }
  float Value() const { return _value; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowFrame();
  void ShowHeld();
  void Present();
  void Accumulate();
  Sequence IFlyCoinsIn();
  void Vibrate();
  void OnBroken();
  Sequence IPayOut();
  void OpenPopup(bool open) const;
  Sequence IShowClose();

  PiggyBankParts parts_;
  int32_t _goldAccumulated = 0;
  float _value = 0.0f;
  bool shown_ = false;
  bool savedWasFull_ = false;
  bool breaking_ = false;
  std::string openPicture_;
  SequenceHandle closeShowing_;
  Connection pigAnimation_;
  ConnectionSet connections_;
};

}  // namespace kf
