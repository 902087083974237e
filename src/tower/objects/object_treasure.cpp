/*
 * Pays the chest's gold at once, then plays the opening as a sequence: animation, a short wait,
 * label, sound and vibration. OnInit works out the size that OnDisplay applies, so it has to run
 * first.
 */
#include "tower/objects/object_treasure.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/vibration_extension.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace kf {

float ObjectTreasure::GetSize(int32_t point) {
  if (point <= 20) return MIN_SIZE;
  if (point >= 200) return MAX_SIZE;
  // The slope meets both limits without a jump: 110 gives 0.7 + 90/600 = 0.85, and 200 would give
  // 0.7 + 180/600 = 1.0.
  return MIN_SIZE + float(point - 20) / 600.0f;
}

void ObjectTreasure::OnInit() {
  Ref<Object> chest = chest_;
  onComplete_ = Figure(chest.Get()).OnComplete([chest](const std::string& animation, int) {
    // Other animations that complete are ignored; only the opening hides the chest.
    if (animation == ANIM_OPEN && chest) chest->SetActive(false);
  });
  size_ = GetSize(point());
}

void ObjectTreasure::OnDisplay() {
  ShowPointText("+ " + std::to_string(point()));
  if (Object* chest = chest_.Get()) chest->Transform().localScale = {size_, size_};
}

void ObjectTreasure::DoAction(BluePlayer&) {
  GameController::EarnGold(point());
  StartSequence(IOpen());
}

Sequence ObjectTreasure::IOpen() {
  Figure(chest_.Get()).Play(ANIM_OPEN, false);
  co_await Wait(0.25f);
  ShowPointLabel(true);
  if (MainModel::soundState == 1)
    if (auto* audio = GetObject().GetComponent<AudioSource>()) audio->Play();
  if (MainModel::vibraState == 1) VibrationExtension::Vibrate(20);
}

void ObjectTreasure::RemapReferences(const CloneMap& map) {
  MapObject::RemapReferences(map);
  chest_ = map.Map(chest_);
}

}  // namespace kf
