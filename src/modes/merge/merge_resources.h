#pragma once
// The merge scene's resource holder: the two troop templates and the troop tuning (read from
// merge-config/troops, or the shipped values with a designer note when that file is missing or
// faulty). One per merge scene, reached through Instance().

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "modes/merge/data/merge_records.h"

namespace kf::merge {

class MergeResources final : public Cloneable<MergeResources> {
 public:
  MergeResources() = default;
  MergeResources(Ref<Object> swordMan, Ref<Object> archer, MergeTuning tuning)
      : m_swordMan(std::move(swordMan)), m_archer(std::move(archer)), tuning_(std::move(tuning)) {}

  /// The one registered when it woke, else the first in the scene; null when there is none.
  static MergeResources* Instance();

  /// The template of a kind.
  Object* GetObject(MergeEnemyType type) const;
  const MergeUnit& SwordManUnit() const { return tuning_.units[0]; }
  const MergeUnit& ArcherUnit() const { return tuning_.units[1]; }
  const MergeUnit& Unit(MergeEnemyType type) const { return tuning_.Unit(type); }
  const MergeTroop& TroopUnit() const { return tuning_.troop; }
  const MergeReward& RewardUnit() const { return tuning_.reward; }

  /// The tuning file's values, or the shipped ones (with a designer note) when it cannot be used.
  static MergeTuning LoadTuning();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Ref<Object> m_swordMan;
  Ref<Object> m_archer;
  MergeTuning tuning_;
};

}  // namespace kf::merge
