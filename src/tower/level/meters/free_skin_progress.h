#pragma once
// The free-skin meter of the win screen: how far the player has come towards the next skin won
// by progress. On the level that unlocks it, the FreeSkin popup offers the skin for a rewarded
// video. Replays of older levels do not move it: the meter hides itself. It reads the player's
// progress level when it is shown, before the win screen advances it.

#include <cstdint>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "tower/data/skin_config.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonAnimation;

/// The meter's fill and the parts of its FreeSkin popup (the close button authored hidden).
struct FreeSkinParts {
  Ref<Image> progress;
  Ref<SkeletonAnimation> skinSkeleton;
  Ref<Object> effectGetFreeSkin;
  Ref<Button> btnGet;
  Ref<Button> btnClose;
};

class FreeSkinProgress final : public Cloneable<FreeSkinProgress> {
 public:
  static constexpr float kFillSeconds = 1.0f;
  static constexpr float kCloseDelaySeconds = 2.0f;

  FreeSkinProgress() = default;
  explicit FreeSkinProgress(FreeSkinParts parts) : parts_(std::move(parts)) {}

  /// Asks for the skin: a rewarded video at "ads-free-skin" (given at once in a development run).
  void GetFreeSkinOnClick();
  void CloseOnClick();
  /// The skin was granted: the preview cheers and the get button goes.
  void OnGetFreeSkin();

  /// 0 to 1: the share of the way from the previous skin's level to this one's.
  float Value() const { return _value; }
  const std::optional<RescueSkinInfo>& RescueSkin() const { return _rescueSkin; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void AfterFill();
  Sequence IShowClose();

  FreeSkinParts parts_;
  float _value = 0.0f;
  std::optional<RescueSkinInfo> _rescueSkin;
  int32_t _prevLevelRescueSkin = 0;
  int32_t _currentLevel = 0;
  int32_t progressLevel_ = 0;
  bool dressPreview_ = false;
  ConnectionSet connections_;
};

}  // namespace kf
