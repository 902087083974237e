#pragma once
// The two sides of a link fight and the sword icon a drawn cell sends up to the power number.
// CellGamePlayer is the king, dressed as the player, with a squad of soldiers hidden until the
// fight; CellGameEmeny is the boss. Both run to the middle, fight, attack, and win or die, each
// animation handing over to the next as it completes. IconMoveToPower grows, flies to its
// target, hides and is destroyed.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class SkeletonAnimation;
struct TrackEntry;

class CellGamePlayer final : public Cloneable<CellGamePlayer> {
 public:
  static constexpr float kRunSeconds = 1.0f;

  CellGamePlayer() = default;
  CellGamePlayer(Ref<SkeletonAnimation> skeleton, std::vector<Ref<SkeletonAnimation>> creeps)
      : m_skeleton(std::move(skeleton)), m_creeps(std::move(creeps)) {}

  /// Runs to world x `centreX` and fights there.
  void RunToCenter(float centreX);
  void Fight();
  void Attack();
  void Win();
  void Idle();
  void Lose();
  void ShowSoldiers(bool active);

  SkeletonAnimation* Skeleton() const { return m_skeleton.Get(); }
  const std::vector<Ref<SkeletonAnimation>>& Creeps() const { return m_creeps; }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void Play(const char* king, const char* soldiers, bool loop);
  void OnComplete(const TrackEntry& entry);

  Ref<SkeletonAnimation> m_skeleton;
  std::vector<Ref<SkeletonAnimation>> m_creeps;
  ConnectionSet connections_;
};

class CellGameEmeny final : public Cloneable<CellGameEmeny> {
 public:
  static constexpr float kRunSeconds = 1.0f;

  CellGameEmeny() = default;
  explicit CellGameEmeny(Ref<SkeletonAnimation> skeleton) : m_skeleton(std::move(skeleton)) {}

  void RunToCenter(float centreX);
  void Attack();
  void Win();
  void Die();
  /// True once the death animation has completed (the boss is hidden then).
  bool IsDead() const { return m_dead; }

  SkeletonAnimation* Skeleton() const { return m_skeleton.Get(); }
  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  void OnComplete(const TrackEntry& entry);

  Ref<SkeletonAnimation> m_skeleton;
  bool m_dead = false;
  ConnectionSet connections_;
};

class IconMoveToPower final : public Cloneable<IconMoveToPower> {
 public:
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kLingerSeconds = 0.6f;
  static constexpr float kGrownScale = 3.0f;

  /// Sets the world point the icon flies to once it starts.
  void SetTarget(Vec2 target) { m_position = target; }
  Vec2 Target() const { return m_position; }

 protected:
  void Start() override;

 private:
  Vec2 m_position{};
};

}  // namespace kf
