#pragma once
// The witch of the opening cut scene and her meteors. The witch laughs, casts, and rains a
// hundred meteors on the hero's castle: the first strikes the hero and shakes the camera, the
// eleventh knocks the hero out of the picture (GameController::FallCutScene). A meteor
// (ExploseEffect) blinks while it flies and bursts where it lands.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "tower/figure.h"

namespace kf {

class Image;
class Object;

class ExploseEffect final : public Cloneable<ExploseEffect> {
 public:
  static constexpr float kFlightSeconds = 0.8f;
  static constexpr float kBlinkStepSeconds = 0.35f;
  static constexpr float kBurstSeconds = 0.5f;

  ExploseEffect() = default;
  /// `blinks`: the images that blink while the meteor flies; `explose` the burst, hidden.
  ExploseEffect(std::vector<Ref<Image>> blinks, Ref<Object> rock, Ref<Object> explose)
      : m_exploses(std::move(blinks)), rock_(std::move(rock)), explose_(std::move(explose)) {}

  /// Flies to `worldTarget` and bursts there; `impact` is called as it lands. With
  /// `withCastSound` the landing is heard too. The meteor removes itself when the burst ends.
  void Launch(Vec2 worldTarget, bool withCastSound, std::function<void()> impact);

  void RemapReferences(const CloneMap& map) override;

 private:
  void Explode(bool withSound);

  std::vector<Ref<Image>> m_exploses;
  Ref<Object> rock_;
  Ref<Object> explose_;
};

class ObjectWitchBoss final : public Cloneable<ObjectWitchBoss> {
 public:
  static constexpr int kMeteors = 100;
  /// The meteor after which the hero is knocked out.
  static constexpr int kFallingMeteor = 11;

  ObjectWitchBoss() = default;
  ObjectWitchBoss(Ref<Object> skeleton, Ref<Object> meteorTemplate)
      : m_skeletonWitch(std::move(skeleton)), m_exploseEffect(std::move(meteorTemplate)) {}

  void Show();
  void Laugh();
  /// The meteor rain on `castle`, the first meteor aimed at `hero`; the meteors fly in `sky`.
  Sequence IAttack(Object& castle, Object& hero, Object& sky);

  void RemapReferences(const CloneMap& map) override;

 private:
  Figure Skeleton() const { return Figure(m_skeletonWitch.Get()); }

  Ref<Object> m_skeletonWitch;
  Ref<Object> m_exploseEffect;
  int cast_ = 0;
};

}  // namespace kf
