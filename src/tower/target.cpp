/*
 * Holds what every kind of occupant shares: its value, its kind and an optional point label. The
 * label may be absent, so the methods that fade, write or show it do nothing without one.
 */
#include "tower/target.h"

#include "core/string_extensions.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"

namespace kf {

TargetType Target::TypeOf(std::string_view slotType) {
  const auto has = [slotType](std::string_view part) { return slotType.find(part) != std::string_view::npos; };
  // Order matters: a type holding both "boss" and "ally" is an Enemy. Matching is case-sensitive,
  // and unknown text falls through to MapObject.
  if (has("enemy") || has("archer") || has("boss") || has("alphabet")) return TargetType::Enemy;
  if (has("ally")) return TargetType::Ally;
  return TargetType::MapObject;
}

// Only stores: the label's text is left as it was, so showing the value takes a separate
// ShowPointText call.
void Target::Init(std::string_view type, int32_t point, int32_t /*shield*/, Color /*textHealthColor*/,
                  int textPointLayer) {
  point_ = point;
  textPointLayer_ = textPointLayer;
  type_ = TypeOf(type);
}

void Target::Fade(float endValue, float duration) {
  if (Text* label = textPoint_.Get()) tween::Fade(label->GetObject(), endValue, duration).SetEase(Ease::Linear);
}

void Target::SetPointLabel(Text* label) { textPoint_ = Ref<Text>(label); }

void Target::RemapReferences(const CloneMap& map) { textPoint_ = map.Map(textPoint_); }

void Target::ShowPointText(std::string text) const {
  if (Text* label = textPoint_.Get()) label->SetText(std::move(text));
}

void Target::ShowPointLabel(bool show) const {
  if (Text* label = textPoint_.Get()) label->GetObject().SetActive(show);
}

std::string GroupedNumber(int32_t value) { return StringExtensions::FormatBigNumber(std::to_string(value)); }

}  // namespace kf
