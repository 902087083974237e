/*
 * Turns pointer events into a pressed state, a swapped picture, a scale tween and click events.
 * Pressing and releasing both go through Squeeze, which sets pressed_, refreshes the picture
 * through ApplyLook and scales the object between restScale_ and its pressed size. Interactability
 * is worked out afresh on demand, and shownInteractable_ keeps the answer last drawn so that
 * LateUpdate can notice a change made by a group above.
 */
#include "engine/ui/button.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace kf {
namespace {

constexpr float kSqueezeSeconds = 0.08f;

}  // namespace

Button::Button(const Button& other)
    : Cloneable<Button>(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerClickHandler(other),
      def_(other.def_), target_(other.target_), shownInteractable_(other.shownInteractable_) {}

Event<>& Button::AnyClicked() {
  static Event<> anyClicked;
  return anyClicked;
}

void Button::SetInteractable(bool interactable) {
  def_.interactable = interactable;
  if (!interactable && pressed_) Squeeze(false);
  ApplyLook();
}

bool Button::IsInteractable() const {
  return def_.interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetObject());
}

Image* Button::TargetImage() const {
  if (Image* image = target_.Get()) return image;
  return GetObject().GetComponent<Image>();
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  Squeeze(true);
}

// Interactability is not asked here, so a button barred by a group in mid-press still returns to
// rest.
void Button::OnPointerUp(PointerEventData&) {
  if (pressed_) Squeeze(false);
}

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  AnyClicked().Invoke();
  onClick.Invoke();
}

void Button::LateUpdate() {
  // Groups above can change interactable at any time without telling their buttons.
  if (HasSwapPictures() && IsInteractable() != shownInteractable_) ApplyLook();
}

void Button::OnDisable() {
  if (pressed_) Squeeze(false);
}

void Button::Squeeze(bool pressed) {
  pressed_ = pressed;
  ApplyLook();
  if (def_.pressScale == 1.0f) return;
  Object& object = GetObject();
  // A press during the release must not take the half-way scale as rest: caught at 0.97 on the way
  // from 0.95 to 1, the button would settle at 0.97 and shrink with repeated taps.
  if (pressed && !squeeze_.IsActive()) restScale_ = object.Transform().localScale;
  squeeze_.Kill();
  const Vec2 to = pressed ? restScale_ * def_.pressScale : restScale_;
  // Without an active, enabled button the scale is set at once, with no tween.
  if (!IsActiveAndEnabled()) {
    object.Transform().localScale = to;
    return;
  }
  squeeze_ = tween::Scale(object, to, kSqueezeSeconds).SetEase(Ease::OutQuad).SetUnscaled();
}

void Button::ApplyLook() {
  shownInteractable_ = IsInteractable();
  Image* image = TargetImage();
  if (!image || !HasSwapPictures()) return;
  if (!shownInteractable_ && !def_.disabledPicture.empty())
    image->SetOverridePicture(def_.disabledPicture);
  else if (pressed_ && !def_.pressedPicture.empty())
    image->SetOverridePicture(def_.pressedPicture);
  else
    image->SetOverridePicture({});
}

}  // namespace kf
