#pragma once
// The boss-girl scene, played on the level after a "cutscene" level in place of that level: the
// boss girl smashes the hero's tower, the hero falls to its foot and she offers a fight for a
// rewarded video (PopupLevelCutScene). Accepted, her guards appear in smoke and the player
// clears her castle by the usual rules; the hero then strikes her twice and she throws it out.
// Declined, timed out, lost or left, she throws the hero out. Every ending clears the boss-girl
// level, arms her ambush on this level and plays the level again. It plays in the level scene's
// own world: its "game", castle run, hero and cover.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "tower/level/level_scene.h"

namespace kf {

class CanvasGroup;
class Castle;
class FloorNode;
class ObjectBossGirl;
class Target;

struct CutSceneGirlParts {
  GamePlayParts level;
  Ref<CanvasGroup> bloodMask;  ///< red at the screen's edges, hidden
  Ref<Object> effectCloud;   ///< the smoke a guard appears in, a hidden template
};

class CutSceneGirl final : public Cloneable<CutSceneGirl> {
 public:
  CutSceneGirl() = default;
  explicit CutSceneGirl(CutSceneGirlParts parts) : parts_(std::move(parts)) {}

  ObjectBossGirl* BossGirl() const { return m_objectGril.Get(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build();
  void Display();
  Sequence IPlay();
  Sequence IHeroFalls();

  void OnPlayLevelCutSceneGirl();
  Sequence ISummon();
  void OnAttackBossGirl();
  Sequence IAttackBossGirl();
  void OnKickHero();
  void OnLoseCutSceneGirl();
  Sequence ILoseCutSceneGirl();
  void OnShowBloodMask(bool active);
  Sequence IPulseBloodMask();
  Sequence IFlashWhite();

  /// Every ending: the boss-girl level is over and her ambush waits on this level.
  void RecordEnding();
  Sequence IKickHero(bool dead, float delay, Vec2 over, Vec2 away, float seconds);
  void FreezeFigures(bool frozen) const;
  BluePlayer* Hero() const;
  Castle* RedCastle() const;

  CutSceneGirlParts parts_;
  Ref<ObjectBossGirl> m_objectGril;
  Ref<FloorNode> m_floorFirst;
  Ref<FloorNode> m_floorEnd;
  std::vector<Ref<Target>> hidden_;
  Ref<Object> music_;
  Ref<Object> m_soundWarning;
  Ref<Object> fallSound_;
  SequenceHandle m_sequenceBloodMask;
  float m_castleSpace = 600.0f;
  int32_t m_skinBoss = 1;
  /// An ending has begun: the hero is on its way out and the level will play again.
  bool ended_ = false;
  ConnectionSet connections_;
};

}  // namespace kf
