/*
 * The tween turns the arrow, and Update translates its angle into a cell index and acts when that
 * index changes. Exit takes off the points that Enter added to the label's current size, so the
 * two must stay paired or labels drift in size.
 */
#include "tower/level/arrow_spin_bonus_gold.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/vibration_extension.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace kf {

void ArrowSpinBonusGold::OnEnable() {
  // Enabling the object again must not stack a second endless tween.
  if (stopped_ || swinging_) return;
  swinging_ = true;
  Object& arrow = GetObject();
  arrow.Transform().localRotation = def_.swingDegrees;
  swing_ = tween::Rotate(arrow, -def_.swingDegrees, def_.swingSeconds).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void ArrowSpinBonusGold::Stop() {
  stopped_ = true;
  swing_.Kill();
}

void ArrowSpinBonusGold::Update() {
  if (stopped_) return;
  const int cell = CellAt(GetObject().Transform().localRotation);
  if (cell == current_) return;
  // In a gap CellAt gives -1: the old cell is put back, and value_ keeps its last multiplier.
  if (current_ >= 0) Exit(current_);
  current_ = cell;
  if (cell >= 0) Enter(cell);
}

int ArrowSpinBonusGold::CellAt(float degrees) const {
  for (size_t i = 0; i < cells_.size(); ++i) {
    const ArrowCell& cell = cells_[i];
    const float low = std::min(cell.fromDegrees, cell.toDegrees);
    const float high = std::max(cell.fromDegrees, cell.toDegrees);
    // The upper end is excluded, so with arcs 10 to 20 and 20 to 30 an angle of 20 belongs to the
    // second.
    if (degrees >= low && degrees < high && cell.multiplier > 0) return int(i);
  }
  return -1;
}

void ArrowSpinBonusGold::Enter(int cell) {
  value_ = cells_[size_t(cell)].multiplier;
  Text* label = cells_[size_t(cell)].label.Get();
  if (!label) return;
  label->SetColor(def_.cellColorOnTrigger);
  label->SetFontSize(label->FontSize() + def_.growPoints);
  GameController::UpdateBonusGoldWatchAds(value_);
  if (MainModel::vibraState == 1) VibrationExtension::Vibrate(kPulseMilliseconds);
}

void ArrowSpinBonusGold::Exit(int cell) const {
  Text* label = cells_[size_t(cell)].label.Get();
  if (!label) return;
  label->SetColor(def_.cellColorOnExit);
  label->SetFontSize(label->FontSize() - def_.growPoints);
}

void ArrowSpinBonusGold::RemapReferences(const CloneMap& map) {
  for (ArrowCell& cell : cells_) cell.label = map.Map(cell.label);
}

}  // namespace kf
