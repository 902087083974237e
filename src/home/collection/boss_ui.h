#pragma once
// A boss girl living in her collection frame once she is unlocked. Girls of the first figure set
// walk: after a pause of two to five seconds each walks to one side of her frame, turns about
// and walks back to a random spot, then pauses again. Girls of the newer set have no walk: they
// stand idle and now and then play one of their emotes ("idle", "thanks", "help"). A leg across
// the whole frame takes `moveSpeed` seconds; shorter legs take their share of it.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Object;
class SkeletonAnimation;

class BossUi final : public Cloneable<BossUi> {
 public:
  enum class EmojiAction { Idle = 0, Thanks = 1, Help = 2 };
  static constexpr std::string_view kWalk = "walk";
  static constexpr std::string_view kIdle = "idle";
  static constexpr float kTurnPause = 0.2f;

  BossUi() = default;
  /// `figure` stands in `frame`; her width is her figure object's width.
  BossUi(Ref<SkeletonAnimation> figure, Ref<Object> frame, float moveSpeed = 5.0f)
      : m_skeleton(std::move(figure)), m_colliderItem(std::move(frame)), m_moveSpeed(moveSpeed) {}

  bool IsNewSkin() const { return m_isNewSkin; }
  /// The mode is chosen three frames after she starts.
  bool ModeChosen() const { return modeChosen_; }
  /// How far from the frame's middle she may go.
  float SizeExtent() const { return m_sizeExtent; }
  int Direction() const { return m_direction; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Sequence ILive();
  Sequence IWalkAbout();
  Sequence IEmote();
  Sequence IWalkTo(float x);
  void Face(int direction);
  void MeasureFrame();

  Ref<SkeletonAnimation> m_skeleton;
  Ref<Object> m_colliderItem;
  float m_moveSpeed = 5.0f;
  float m_extent = 0.0f;
  float m_sizeExtent = 0.0f;
  float m_maxDistance = 0.0f;
  float m_pointRand = 0.0f;
  int m_direction = 1;
  Vec2 m_localScale{1.0f, 1.0f};
  bool m_isNewSkin = false;
  bool modeChosen_ = false;
  bool scaleRead_ = false;
};

}  // namespace kf
