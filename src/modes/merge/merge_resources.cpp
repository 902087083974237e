/*
 * Hands out the merge scene's resource holder and loads its tuning. A holder puts itself in one
 * static reference when it wakes and takes itself out when it is destroyed; while that reference
 * is empty, a lookup searches the current world instead. The tuning asset is checked before it is
 * read, and one with faults is dropped whole for the shipped values.
 */
#include "modes/merge/merge_resources.h"

#include <nlohmann/json.hpp>

#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "modes/merge/data/merge_content.h"

namespace kf::merge {
namespace {

Ref<MergeResources>& Registered() {
  static Ref<MergeResources> registered;
  return registered;
}

}  // namespace

MergeResources* MergeResources::Instance() {
  if (MergeResources* registered = Registered().Get()) return registered;
  World* world = World::Current();
  return world ? world->FindComponent<MergeResources>(true) : nullptr;
}

Object* MergeResources::GetObject(MergeEnemyType type) const {
  switch (type) {
    case MergeEnemyType::SwordMan: return m_swordMan.Get();
    case MergeEnemyType::Archer: return m_archer.Get();
  }
  return nullptr;
}

MergeTuning MergeResources::LoadTuning() {
  const std::optional<std::string> text = MainModel::GetAssets().LoadText(kTuningAsset);
  std::vector<std::string> faults;
  if (text) {
    // With exceptions off, text that is not JSON gives a discarded value, which the fault check
    // receives like any other document.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    faults = FindTuningFaults(document);
    if (faults.empty()) return ReadMergeTuning(document, faults);
  } else {
    faults.push_back("the file is missing");
  }
  for (const std::string& fault : faults)
    Log::Error(Concat("=======NOTE FOR DESIGNER=======MergeResources: ", kTuningAsset, ": ", fault));
  return ShippedTuning();
}

void MergeResources::Awake() { Registered() = Ref<MergeResources>(this); }

void MergeResources::OnDestroy() {
  // Only the holder still registered clears the slot, so one that woke later keeps its place.
  if (Registered().Get() == this) Registered().Reset();
}

void MergeResources::RemapReferences(const CloneMap& map) {
  m_swordMan = map.Map(m_swordMan);
  m_archer = map.Map(m_archer);
}

}  // namespace kf::merge
