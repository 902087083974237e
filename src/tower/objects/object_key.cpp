/*
 * Opens a locked floor in chained steps: the picture flies there, the floor unlocks on arrival,
 * and a shake leads into the pop that switches the key off. Each step starts when the one before
 * completes.
 */
#include "tower/objects/object_key.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "tower/blue_player.h"
#include "tower/floor_node.h"

namespace kf {

void ObjectKey::Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) {
  Target::Init(type, point, shield, textHealthColor, textPointLayer);
  keyType_ = std::string(type);
}

void ObjectKey::OnInit() {
  if (Object* picture = Picture())
    tween::Scale(*picture, 1.1f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void ObjectKey::DoAction(BluePlayer& player) {
  FloorNode* floor = player.FindFloorLocked(keyType_);
  ShowEffect(false);
  Object* picture = DetachPicture();
  if (picture) {
    // The endless pulse from OnInit would fight the pop over the scale, so it is killed and the
    // scale it left behind is put back to 1.
    GetWorld().Tweens().Kill(*picture);
    picture->Transform().localScale = {1.0f, 1.0f};
  }
  if (!floor || !picture) {
    // Nothing to open: the key just goes, and play carries on.
    PopAndDeactivate();
    return;
  }
  Ref<ObjectKey> self(this);
  Ref<FloorNode> locked(floor);
  tween::Move(*picture, floor->GetObject().Transform().WorldPosition(), 0.75f).OnComplete([self, locked] {
    if (!self) return;
    // A floor gone by now is skipped, yet the key still shakes and pops.
    if (locked) locked->Unlock();
    if (Object* picture = self->Picture())
      tween::ShakeRotation(*picture, 0.5f, 30.0f, 30, 90.0f, true).OnComplete([self] {
        if (self) self->PopAndDeactivate();
      });
  });
}

}  // namespace kf
