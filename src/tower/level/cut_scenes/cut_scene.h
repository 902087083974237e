#pragma once
// The opening cut scene, played once on level 0 in place of the level: the hero storms the first
// castle of the cut-scene level and beats its guard, the camera widens on the witch, whose meteor
// rain knocks the hero out of the picture; a round mask closes on the falling hero while the
// tower grows away above, then the scene is marked watched and level 0 starts again (the hero
// now falls into it). It plays in the level scene's own world: its "game", castle run, hero and
// cover.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "tower/level/level_scene.h"

namespace kf {

class Castle;
class FloorNode;
class ObjectWitchBoss;

struct CutSceneParts {
  GamePlayParts level;
  Ref<Object> mask;  ///< the round hole with black all round it, hidden
  Ref<ObjectWitchBoss> witch;
};

class CutScene final : public Cloneable<CutScene> {
 public:
  static constexpr float kRunSpeed = 1.75f;  ///< world units a second
  static constexpr int kGrownFloors = 20;
  static constexpr float kMaskFrom = 2000.0f;
  static constexpr float kMaskSmall = 300.0f;

  CutScene() = default;
  explicit CutScene(CutSceneParts parts) : parts_(std::move(parts)) {}

  /// The meteor that knocked the hero down has fallen and the picture is closing.
  bool Falling() const { return falling_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { connections_.Clear(); }
  void Start() override;
  void LateUpdate() override;

 private:
  void Build();
  Sequence IPlay();
  Sequence IRunTo(Object& hero, Vec2 localTo);
  Sequence IWidenCamera();
  Sequence IFall();
  void OnShake() const;
  Castle* RainedCastle() const;

  CutSceneParts parts_;
  Ref<FloorNode> m_floorTarget;
  Ref<Object> music_;
  float _castleSpace = 600.0f;
  bool m_stop = true;
  bool falling_ = false;
  ConnectionSet connections_;
};

/// Frames the level's world: where `game` (resting at `rest`) must stand so that its local point
/// `local`, scaled by `scale`, is seen at `screen` (from the screen's bottom-left corner).
Vec2 FrameWorld(Vec2 rest, Vec2 screen, Vec2 local, float scale);

}  // namespace kf
