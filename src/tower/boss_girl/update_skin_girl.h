#pragma once
// Dresses a boss-girl figure by her skin id. The boss girls come in two figure sets: ids up to
// MAX_COLLECTION_BOSS_GIRL_OLD wear the skin of the same number in the first set ("boss-girl"),
// the later ones the skin (id - MAX_COLLECTION_BOSS_GIRL_OLD) of the second set ("boss-girl-2"),
// which has emotes instead of a walk. Every boss-girl preview (level scene, cut scenes, home
// screen, collection, album) carries an UpdateSkinGirl beside its figure.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace kf {

/// Which figure set and which of its skins a boss-girl skin id wears.
struct BossGirlLook {
  std::string_view figure;
  int skinName = 1;
  bool newerSet = false;
};

/// The look of skin id `skin`; an id outside 1..(old + new) is logged for the designer and
/// dressed as skin 1.
BossGirlLook BossGirlLookOf(int skin);

class UpdateSkinGirl final : public Cloneable<UpdateSkinGirl> {
 public:
  static constexpr std::string_view kFigureOld = "boss-girl";
  static constexpr std::string_view kFigureNew = "boss-girl-2";
  /// Frames between re-initialising the figure and wearing the skin.
  static constexpr int kSkinDelayFrames = 3;

  /// Puts the figure set of `skin` on the figure of this object (re-initialised from its
  /// definition) and wears the skin three frames later; at once when the object is off, as no
  /// frame runs for it then. Returns the skin name number worn.
  int UpdateSkeleton(int skin);

  /// The skin name the figure was last told to wear; empty before any.
  const std::string& SkinName() const { return skinName_; }

 protected:
  void OnEnable() override;

 private:
  Sequence ISetSkinLater();
  void WearSkin() const;

  std::string skinName_;
  bool wearPending_ = false;
  SequenceHandle pending_;
};

}  // namespace kf
