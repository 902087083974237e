#pragma once
// What stands in a place of a floor: an enemy, a map object or a captive ally. Every occupant
// carries its value (`point`) and usually a label showing it. Init is called once by the place
// that spawns the occupant; the kind is read from the slot type text.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Text;

enum class TargetType { Enemy = 0, MapObject = 1, Ally = 2 };

/// Speeds of the battle are tuned in world units a second; one world unit is this many canvas
/// units.
inline constexpr float kCanvasUnitsPerWorldUnit = 100.0f;

class Target : public Component {
 public:
  /// "enemy", "archer", "boss" or "alphabet" in the type make an enemy, else "ally" an ally,
  /// else a map object. `shield` and the colour are for the kinds that show them.
  virtual void Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer);
  /// Fades the point label to `endValue` opacity over `duration` seconds.
  virtual void Fade(float endValue, float duration);

  TargetType type() const { return type_; }
  int32_t point() const { return point_; }
  Text* PointLabel() const { return textPoint_.Get(); }
  void SetPointLabel(Text* label);

  static TargetType TypeOf(std::string_view slotType);

  void RemapReferences(const CloneMap& map) override;

 protected:
  Target() = default;
  Target(const Target& other) = default;

  /// Shows `text` on the point label, when there is one.
  void ShowPointText(std::string text) const;
  void ShowPointLabel(bool show) const;

 private:
  TargetType type_ = TargetType::MapObject;
  int32_t point_ = 0;
  int textPointLayer_ = 0;
  Ref<Text> textPoint_;
};

/// A power or money figure with "," between groups of three digits: 1500 -> "1,500".
std::string GroupedNumber(int32_t value);

}  // namespace kf
