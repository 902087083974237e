#pragma once
// A tappable control. A tap (press and release on the button without a drag) raises AnyClicked,
// where the game's audio plays its click, then onClick. A button that is not interactable, or
// lies under a CanvasGroup with interactable off, ignores taps. Its target image (the Image on
// its own object unless set) can show other pictures while pressed or disabled. Buttons take no
// drags, so a drag that starts on a button inside a scroll view scrolls it instead.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace kf {


struct ButtonDef {
  bool interactable = true;
  std::string pressedPicture{};   ///< Shown on the target image while held; empty keeps the picture.
  std::string disabledPicture{};  ///< Shown while not interactable; empty keeps the picture.
  /// Scale while held (0.95 for a small squeeze). Off by default: a squeezed button also shrinks
  /// the area that must be under the finger when it lifts.
  float pressScale = 1.0f;
};

class Button final : public Cloneable<Button>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  Button() = default;
  explicit Button(ButtonDef def) : def_(std::move(def)) {}
  /// A copy starts with no onClick handlers; its target image maps into the copied subtree.
  Button(const Button& other);

  /// Raised by every button's tap, before its own onClick, in subscription order.
  static Event<>& AnyClicked();
  Event<> onClick;

  bool Interactable() const { return def_.interactable; }
  void SetInteractable(bool interactable);
  /// Interactable, enabled, and under no group that forbids interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return pressed_; }

  /// The image whose picture the button swaps and the game's helpers change.
  Image* TargetImage() const;
  void SetTargetImage(Image& image) { target_ = Ref<Image>(image); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override { target_ = map.Map(target_); }

 protected:
  void OnEnable() override { ApplyLook(); }
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ApplyLook();
  void Squeeze(bool pressed);
  bool HasSwapPictures() const { return !def_.pressedPicture.empty() || !def_.disabledPicture.empty(); }

  ButtonDef def_;
  Ref<Image> target_;
  bool pressed_ = false;
  bool shownInteractable_ = true;
  Vec2 restScale_{1.0f, 1.0f};
  TweenRef squeeze_;
};

}  // namespace kf
