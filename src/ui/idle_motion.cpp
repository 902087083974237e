/*
 * Swings an object's scale, height or rotation with one endless tween and puts that property back
 * when it stops. Begin records the rest pose and Rest restores it; moving_ pairs the two, so a
 * repeated Begin cannot record a pose taken in mid-swing.
 */
#include "ui/idle_motion.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace kf {

void IdleMotion::SetPlaying(bool playing) {
  if (def_.playing == playing) return;
  def_.playing = playing;
  // While disabled only the wish is stored; OnEnable acts on it later.
  if (!IsActiveAndEnabled()) return;
  playing ? Begin() : Rest();
}

void IdleMotion::OnEnable() {
  if (def_.playing) Begin();
}

void IdleMotion::OnDisable() { Rest(); }

void IdleMotion::Begin() {
  if (moving_) return;
  RectTransform& transform = GetObject().Transform();
  restScale_ = transform.localScale;
  restPosition_ = transform.anchoredPosition;
  restRotation_ = transform.localRotation;
  moving_ = true;
  // Yoyo plays each leg separately, so a period of 1.6 s gives 0.8 s out and 0.8 s back.
  const float half = def_.period * 0.5f;
  Object& object = GetObject();
  switch (def_.kind) {
    case IdleKind::Pulse:
      swing_ = tween::Scale(object, restScale_ * (1.0f + def_.amount), half);
      break;
    case IdleKind::Bob:
      swing_ = tween::AnchorPosY(object, restPosition_.y + def_.amount, half);
      break;
    case IdleKind::Sway:
      // Starting from one extreme centres the swing on the rest angle: rest 0 and amount 5 run
      // from -5 to 5.
      transform.localRotation = restRotation_ - def_.amount;
      swing_ = tween::Rotate(object, restRotation_ + def_.amount, half);
      break;
  }
  swing_.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void IdleMotion::Rest() {
  if (!moving_) return;
  moving_ = false;
  swing_.Kill();
  // Only what the motion moves goes back: a layout may have placed the object since it began.
  RectTransform& transform = GetObject().Transform();
  switch (def_.kind) {
    case IdleKind::Pulse:
      transform.localScale = restScale_;
      break;
    case IdleKind::Bob:
      transform.anchoredPosition.y = restPosition_.y;
      break;
    case IdleKind::Sway:
      transform.localRotation = restRotation_;
      break;
  }
}

}  // namespace kf
