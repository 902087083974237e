#pragma once
// The boss girl of the cut-scene levels: the figure standing after the extra castle, and the one
// who smashes the hero's tower in the boss-girl scene. Her figure carries an UpdateSkinGirl, which
// picks the figure set and skin of her id; she is dressed when she starts, or by SetSkin.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace kf {

class SkeletonAnimation;

class ObjectBossGirl final : public Cloneable<ObjectBossGirl> {
 public:
  /// How far into her attack the first set's blow lands, and the second set's.
  static constexpr float kBlowShareFirstSet = 0.6125f;
  static constexpr float kBlowShareSecondSet = 0.58f;

  ObjectBossGirl() = default;
  explicit ObjectBossGirl(Ref<SkeletonAnimation> skeleton) : m_skeleton(std::move(skeleton)) {}

  void SetSkin(int32_t skin);
  int32_t skin() const { return m_skin; }
  /// The share of "attack" before her blow lands, by her figure set.
  float BlowShare() const;

  /// "attack" once, then "idle" in a loop; returns the seconds until the blow lands.
  float Attack() const;
  /// "hit" once, then "idle" when `thenIdle`.
  void Hit(bool thenIdle) const;
  /// "summon" when she has one, then "idle"; the seconds to wait for it.
  float Summon() const;
  void SetTimeScale(float scale) const;
  SkeletonAnimation* Skeleton() const { return m_skeleton.Get(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Start() override;

 private:
  float Duration(const char* animation) const;

  Ref<SkeletonAnimation> m_skeleton;
  int32_t m_skin = 1;
  bool dressed_ = false;
};

}  // namespace kf
