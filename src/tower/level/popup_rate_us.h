#pragma once
// The rating request of the win screen: five stars, all dark when shown. A star n lights stars
// 1 to n, reports the rating (and a good one for 4 and 5), and 0.5 s later asks the store-review
// service for a review when n is 4 or 5 (on the desktop it opens the game's store page), then
// closes; a new star within the 0.5 s replaces the step still pending. OK asks for a review and
// closes; the close button only closes.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"

namespace kf {

class Button;
class Image;
class Object;

struct RateUsParts {
  Ref<Object> content1;  ///< the question
  Ref<Object> content2;  ///< kept hidden
  std::array<Ref<Button>, 5> stars;
  Ref<Button> buttonOk;
  Ref<Button> buttonClose;
};

class PopupRateUs final : public Cloneable<PopupRateUs> {
 public:
  static constexpr float kCloseDelay = 0.5f;
  static constexpr int kGoodRating = 4;

  PopupRateUs() = default;
  explicit PopupRateUs(RateUsParts parts) : parts_(std::move(parts)) {}

  void StarOnClick(int stars);
  void OkOnClick() const;
  void CloseOnClick() const;
  /// Stars lit now.
  int Lit() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { pending_.Kill(); }
  void OnDestroy() override { taps_.Clear(); }

 private:
  void LightStars(int stars) const;

  RateUsParts parts_;
  TweenRef pending_;
  ConnectionSet taps_;
};

}  // namespace kf
