#pragma once
// The advert consent popup of the first run, shown by the boot scene when the tuning asks for the
// consent step: "agree" saves "Adbridge_Consent" = 1, "disagree" = 2, and either hides the popup.
// While it is on screen the boot waits and the advert facade holds back its start, so the
// adverts begin with the answer. No click sound.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;

struct PopupGDPRParts {
  Ref<Button> btnAgree;
  Ref<Button> btnNoAgree;
};

class PopupGDPR final : public Cloneable<PopupGDPR> {
 public:
  static constexpr int kAgreed = 1;
  static constexpr int kRefused = 2;
  static constexpr float kScaleInSeconds = 0.25f;

  /// True from the popup's showing to the answer, for whoever waits for the answer.
  static inline bool waitingForAnswer = false;
  /// Raised once the answer is saved.
  static inline Event<> onAnswered;
  static void ResetForTests() {
    waitingForAnswer = false;
    onAnswered.Clear();
  }

  PopupGDPR() = default;
  explicit PopupGDPR(PopupGDPRParts parts) : parts_(std::move(parts)) {}

  /// True while the popup is on screen.
  bool showGDPR = false;

  /// Shows the popup with a 0.25 s scale-in from nothing.
  void Show();
  void AgreeOnClick() { Answer(kAgreed); }
  void NoAgreeOnClick() { Answer(kRefused); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Answer(int consent);

  PopupGDPRParts parts_;
  ConnectionSet taps_;
};

}  // namespace kf
