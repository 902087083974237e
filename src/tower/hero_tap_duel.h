#pragma once
// The hero's part in the tap duel with a boss, beside its BluePlayer: the duel begins with the
// sword raised and frozen, taps strike, the boss's strikes hit, and the hero may fall.

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace kf {

class BluePlayer;

class HeroTapDuel final : public Cloneable<HeroTapDuel> {
 public:
  /// Zooms in on the boss and freezes both fighters, sword raised.
  void Begin();
  /// Both fighters move again.
  void Release();
  void Strike();
  void TakeHit();
  Sequence IDie();
  Sequence IBleed();

 private:
  Sequence IRaiseSword();
  BluePlayer& Hero() const;
};

}  // namespace kf
