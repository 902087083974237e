#pragma once
// The try-again panel of a lost challenge level: replay it, or go home after a fade (with an
// interstitial from the level the level scene's home button shows one at).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;
class Image;

struct TryAgainParts {
  Ref<Button> btnReplay;
  Ref<Button> btnHome;
  Ref<Image> fading;  ///< the level scene's overlay
  float fadeDuration = 1.0f;
};

class TryAgain final : public Cloneable<TryAgain> {
 public:
  TryAgain() = default;
  explicit TryAgain(TryAgainParts parts) : parts_(std::move(parts)) {}

  void ReplayOnClick();
  void HomeOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override { answered_ = false; }
  void OnDestroy() override { taps_.Clear(); }

 private:
  TryAgainParts parts_;
  bool answered_ = false;
  ConnectionSet taps_;
};

}  // namespace kf
