#pragma once
// The hero's part in the cut scenes, beside its BluePlayer: lying fallen at the opening, the fall
// into a scene, getting up, the scripted fight with the boss girl's guard, and the run over to
// the boss girl's castle.

#include <functional>

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace kf {

class BluePlayer;
class Object;

class HeroCutScenes final : public Cloneable<HeroCutScenes> {
 public:
  void LieFallen();
  /// Falls away under `target`, out of the level.
  void FallInto(Object& target);
  Sequence IStandUp();
  /// On its feet and ready to be dragged, after a scene that held it.
  void StandReady();
  Sequence IAttackBossGirlsGuard();
  /// The run into the boss-girl scene; `nextCastle` is invoked when the hero lands.
  Sequence IRunToBossGirl(std::function<void()> nextCastle);

 private:
  BluePlayer& Hero() const;
};

}  // namespace kf
