/*
 * Keeps the scene list and at most one pending index, which World takes at the end of a frame.
 * Entries are never removed, so an index stays valid once handed out.
 */
#include "engine/core/scene_manager.h"

#include "engine/log/log.h"

namespace kf {

void SceneManager::Register(std::string name, SceneBuilder builder) {
  for (Entry& entry : scenes_) {
    if (entry.name == name) {
      // Replacing in place keeps the build index of the existing name.
      entry.builder = std::move(builder);
      return;
    }
  }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const {
  for (const Entry& entry : scenes_)
    if (entry.name == name) return true;
  return false;
}

void SceneManager::Load(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) {
      // A later request in the same frame replaces this one; a failed one leaves it standing.
      pending_ = int(i);
      return;
    }
  }
  Log::Error(Concat("Scene '", name, "' is not registered; staying in '", activeName_, "'"));
}

void SceneManager::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
    Log::Error(Concat("Scene index ", buildIndex, " is not registered; staying in '", activeName_, "'"));
    return;
  }
  pending_ = buildIndex;
}

void SceneManager::Reload() {
  if (activeIndex_ >= 0) pending_ = activeIndex_;
}

std::optional<int> SceneManager::TakePending() {
  std::optional<int> pending = pending_;
  // Cleared before the scene is built, so a Load made while building waits for the next frame.
  pending_.reset();
  return pending;
}

void SceneManager::MarkActive(int index) {
  activeIndex_ = index;
  activeName_ = scenes_[size_t(index)].name;
}

}  // namespace kf
