/*
 * Gives map objects their shared start and the way their picture leaves: it moves up to the
 * castle, is scaled away, then switched off before a callback runs.
 */
#include "tower/objects/map_object.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "tower/castle.h"

namespace kf {

void MapObject::Start() {
  OnInit();
  OnDisplay();
}

// A clone must show and pop its own parts, not the original's, so both go through the map.
void MapObject::RemapReferences(const CloneMap& map) {
  Target::RemapReferences(map);
  parts_.effect = map.Map(parts_.effect);
  parts_.image = map.Map(parts_.image);
}

void MapObject::ShowEffect(bool show) const {
  if (Object* effect = parts_.effect.Get()) effect->SetActive(show);
}

Object* MapObject::DetachPicture() const {
  Object* picture = parts_.image.Get();
  if (!picture) return nullptr;
  // A picture already directly under the castle stays put, so detaching twice is harmless.
  if (auto* castle = GetObject().GetComponentInParent<Castle>(); castle && picture->Parent() != &castle->GetObject())
    picture->SetParent(castle->GetObject(), true);
  return picture;
}

void MapObject::PopPicture(std::function<void()> then) const {
  Object* picture = DetachPicture();
  // With no picture there is nothing to wait for, so `then` runs at once.
  if (!picture) {
    if (then) then();
    return;
  }
  Ref<Object> popped(picture);
  tween::NewSequence(*picture)
      .Append(tween::Scale(*picture, 1.2f, 0.5f))
      .Append(tween::Scale(*picture, 0.0f, 0.25f))
      .AppendCallback([popped, then = std::move(then)] {
        if (popped) popped->SetActive(false);
        if (then) then();
      });
}

void MapObject::PopAndDeactivate() const {
  Ref<Object> self(&GetObject());
  PopPicture([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace kf
