/*
 * Keeps a count of reached castles and a list of marks in step: Init resets both and clones the
 * first mark, then each NextMilestone lights the mark at the current count and moves on.
 */
#include "tower/level/meters/castle_milestone.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "ui/widget_animation.h"

namespace kf {

void CastleMilestone::Init(int32_t nCastles) {
  value_ = 0;
  _totalCastles = std::max(0, nCastles);
  // Mark 0 is the template itself, so only the copies from index 1 on are destroyed.
  for (size_t i = 1; i < _milestones.size(); ++i)
    if (_milestones[i]) _milestones[i]->GetObject().Destroy();
  _milestones.clear();
  if (!_objectMilestone) return;

  Object& first = *_objectMilestone;
  Image* firstMark = first.GetComponent<Image>();
  if (firstMark) {
    // Kept from the first Init, since by a later one the template may already show the lit
    // picture.
    if (_imgOff.empty()) _imgOff = firstMark->Picture();
    firstMark->SetPicture(_imgOff);
  }
  _milestones.emplace_back(firstMark);
  for (int32_t i = 1; i < _totalCastles; ++i) {
    Object& copy = GetWorld().Instantiate(first, GetObject());
    copy.SetName(first.Name() + "-" + std::to_string(i));
    _milestones.emplace_back(copy.GetComponent<Image>());
  }
}

void CastleMilestone::NextMilestone() {
  if (value_ >= _totalCastles || size_t(value_) >= _milestones.size()) return;
  if (Image* mark = _milestones[size_t(value_)].Get()) {
    mark->SetPicture(_imgOn);
    PlayWidgetAnimation(&mark->GetObject(), "on");
  }
  // The count advances even when the mark has no Image.
  ++value_;
}

void CastleMilestone::RemapReferences(const CloneMap& map) {
  _objectMilestone = map.Map(_objectMilestone);
  for (Ref<Image>& mark : _milestones) mark = map.Map(mark);
}

}  // namespace kf
