#pragma once
// A castle: a stack of floors, the bottom one first, under its child "inside", whose body
// rectangle (`castleHeight`) always matches the stack. Enemy castles are built from their level
// record; a cleared floor the hero leaves collapses out of its castle in 0.25 s, and the hero's
// own castle grows a floor at its bottom for each one. Bean levels hang castles on a beanstalk
// as alternating branches, and neither collapse nor grow them.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "tower/battle_context.h"

namespace kf {

class ArcherEnemy;
class FloorNode;
class Image;
class Object;
struct CastleConfig;
struct FloorConfig;

class Castle final : public Cloneable<Castle> {
 public:
  /// The pictures a castle takes once it belongs to the hero.
  struct CastleSkin {
    std::string inside, root, roof, floor;
  };
  /// The parts and authored values of a castle template.
  struct Def {
    Ref<Object> castleHeight;  ///< the body; its height follows `height`
    Ref<Object> objectNode;    ///< floor template; its position is the first floor's
    Ref<Object> inside;        ///< parent of the floors
    Ref<Image> insideImage, rootImage, roofImage;
    CastleSkin blueSkin;
    float nodeSpace = 20.0f;
    float widthSpace = -300.0f;
    Vec2 lowestPosition{0.0f, 148.0f};
  };

  Castle() = default;
  explicit Castle(Def def) : def_(std::move(def)) {}

  /// Builds one floor per configured floor, bottom up, `nodeSpace` apart.
  void OnBuild(const CastleConfig& config);
  /// Builds the floors as beanstalk branches under `parent`, alternating left and right.
  void OnBuildBranch(const CastleConfig& config, Object& parent);
  /// Builds `nFloor` floors with nothing in them.
  void OnBuildEmpty(int nFloor);
  /// Adds `nFloor` unbuilt floors on top.
  void UpgradeBuildEmpty(int nFloor);

  void SetPosition(Vec2 position);
  Vec2 position() const;
  /// The floors, index 0 at the bottom.
  std::vector<FloorNode*> floorNodes() const;
  float height() const { return height_; }
  float nodeSpace() const { return def_.nodeSpace; }
  bool isClear() const;

  void OnLock();
  /// Opens every floor that is not locked, clear ones included.
  void OnUnlock();
  /// Leaves open exactly the floors that are neither clear nor locked.
  void OnLockFloor(const FloorNode* floor = nullptr);
  void ShowStroke();
  void HideStroke();

  /// Removes a cleared floor (0.25 s scale-down) and lets the floors above settle; never the
  /// last floor, and not in bean levels or during the boss-girl fight.
  void OnCollapse(FloorNode& floor);
  /// Grows a new bottom floor at `lowestPosition` (0.25 s) and lifts the others.
  void OnUpgrade();
  /// Repaints a conquered castle with the hero's pictures (not in bean levels).
  void OnOccupied();
  /// In bean levels, hides the castle's own pictures and its floors'.
  void SetCastleInfo();

  /// The level the castle stands in; set before it is built.
  void SetContext(BattleContext context) { context_ = std::move(context); }
  const BattleContext& context() const { return context_; }

  /// Archers of the floors not yet clear, floor by floor, place by place.
  std::vector<ArcherEnemy*> GetArcherEnemies() const;
  bool HasAllyInCastle() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void CollectFloors();
  FloorNode* AddFloor(Object& parent, Vec2 at);
  void SetBodyHeight(float height);
  void AnimateBodyHeight(float height);
  void MoveFloorsBy(size_t from, float dy);
  /// Collapse and growth are paused in bean levels and while the boss-girl fight runs.
  bool FloorsAreFixed() const;

  Def def_;
  BattleContext context_;
  float height_ = 0.0f;
  std::vector<Ref<FloorNode>> floors_;
  bool floorsSet_ = false;
};

}  // namespace kf
