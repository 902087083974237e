/*
 * Limits a group's alpha to 0..1 and walks an object's parent chain, where one enabled group with
 * interactable off outweighs any others that allow interaction.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/object.h"

namespace kf {

void CanvasGroup::SetAlpha(float alpha) { def_.alpha = std::clamp(alpha, 0.0f, 1.0f); }

bool CanvasGroup::AllowsInteraction(const Object& object) {
  for (const Object* o = &object; o; o = o->Parent())
    for (const auto& component : o->Components()) {
      const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
      if (group && group->Enabled() && !group->Interactable()) return false;
    }
  return true;
}

}  // namespace kf
