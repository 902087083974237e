#pragma once
// The home screen's preview of the next boss girl: five towers for the five levels that fill
// her, the reached ones lit, a bar with the hero's figure standing where the player is, and the
// boss girl at its end, in colour up to the share filled. Hidden on the first level and once
// every boss girl is unlocked. Tapping it opens the collection.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class Button;
class Image;
class Object;
class SkeletonAnimation;
class Text;
class UpdateSkinGirl;

struct ProgressCollectionBossParts {
  std::array<Ref<Image>, 5> itemTower;
  Ref<Image> barProgress;
  Ref<Object> rectAvatarHero;  ///< moves along the bar
  Ref<SkeletonAnimation> avatarHero;
  Ref<UpdateSkinGirl> bossGirlFigure;
  Ref<UpdateSkinGirl> bossGirlShadow;
  Ref<Object> rectMaskBossGirl;
  Ref<Text> textPercent;
  Ref<Button> button;
  std::array<std::string, 2> spriteTowers{"collection/tower-on", "collection/tower-off"};
};

class ProgressCollectionBossUI final : public Cloneable<ProgressCollectionBossUI> {
 public:
  static constexpr int M_MAX_PROCESS = 5;

  ProgressCollectionBossUI() = default;
  explicit ProgressCollectionBossUI(ProgressCollectionBossParts parts) : parts_(std::move(parts)) {}

  bool Shown() const { return m_show; }
  /// 0 to 0.8: the share of the current boss girl filled.
  float Percent() const { return m_percent; }
  int32_t BossGirl() const { return m_config; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  ProgressCollectionBossParts parts_;
  bool m_show = false;
  int32_t m_levelPlaying = 0;
  float m_percent = 0.0f;
  int32_t m_config = -1;
  float m_maxWidthBarProgress = 0.0f;
  float m_sizeMaskAvatarBoss = 0.0f;
  ConnectionSet connections_;
};

/// The bar, ready to show itself when it starts.
ProgressCollectionBossUI& BuildProgressCollectionBoss(Object& parent, Vec2 position);

}  // namespace kf
