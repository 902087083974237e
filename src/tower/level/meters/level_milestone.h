#pragma once
// The level milestone meter of the win screen: one item per level of the current stretch, from
// the level after the last bonus level passed to the next bonus level (ten items when no bonus
// level lies ahead), each marked by the kind of level it is and lit once completed. Two
// background previews show the level backgrounds of this stretch and the next. Showing it plays
// its animations: the completed marks one after another, then the next level's mark in yellow
// with the star effect on it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Image;
class Object;

struct LevelMilestonePictures {
  std::string itemLowOn = "ui/stage-small-on";
  std::string itemHighOn = "ui/stage-big-on";
  std::string itemHighOff = "ui/stage-big-off";
  std::string hardLevel = "icons/level-hard";
  std::string bonusLevel = "icons/level-bonus";
  std::string bossLevel = "icons/boss";
  std::string done = "ui/check";
  std::string yellowLow = "ui/stage-small-yellow";
  std::string yellowHigh = "ui/stage-big-yellow";
  std::array<std::string, 5> backgrounds{"bgs/bg-0", "bgs/bg-1", "bgs/bg-2", "bgs/bg-3", "bgs/bg-4"};
};

/// The meter's parts. `objectItem` is an inactive item template: an Image (its mark) with a
/// child "icon-state" (an Image, hidden), and a WidgetAnimation for "on" and
/// "item-milestone-blind". The meter's own WidgetAnimation has "level-milestones-scale-up",
/// "level-milestones-scale-down", "level-milestones-in" and "default".
struct LevelMilestoneParts {
  Ref<Object> objectItem;
  Ref<Object> layout;
  Ref<Image> imgBg1;
  Ref<Image> imgBg2;
  Ref<Object> effectStar;
};

class LevelMilestone final : public Cloneable<LevelMilestone> {
 public:
  /// The done tick's scale on its mark (the icon node is the mark's size).
  static constexpr float kDoneScale = 0.75f;
  static constexpr Vec2 kLaterStretchSize{756.0f, 259.0f};
  static constexpr int32_t kItemsWithoutBonusAhead = 10;
  static constexpr float kMarkInterval = 1.0f / 12.0f;

  LevelMilestone() = default;
  LevelMilestone(LevelMilestoneParts parts, LevelMilestonePictures pictures = {})
      : parts_(std::move(parts)), pictures_(std::move(pictures)) {}

  /// Shows the stretch holding `level`, the level just won.
  void Show(int32_t level);
  /// Moves on to the next stretch: nothing completed, the backgrounds one further.
  void NextProcess();

  int32_t value() const { return value_; }
  int32_t nItems() const { return nItems_; }
  int32_t FirstLevel() const { return firstLevel_; }
  int32_t BackgroundIndex1() const { return _backgroundIndex1; }
  int32_t BackgroundIndex2() const { return _backgroundIndex2; }
  /// The items of the stretch, in level order.
  const std::vector<Ref<Object>>& Items() const { return _milestones; }

  void RemapReferences(const CloneMap& map) override;

 private:
  void ComputeStretch();
  void ShowBackgrounds();
  void BuildItems();
  void ClearItems();
  Sequence IAnimate();
  std::string TypeOf(int32_t level) const;

  LevelMilestoneParts parts_;
  LevelMilestonePictures pictures_;
  int32_t value_ = 0;
  int32_t nItems_ = 0;
  int32_t firstLevel_ = 1;
  int32_t _backgroundIndex1 = 0;
  int32_t _backgroundIndex2 = 1;
  bool _isNextProcess = false;
  std::vector<Ref<Object>> _milestones;
  std::vector<Ref<Image>> _iconstates;
};

}  // namespace kf
