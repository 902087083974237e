#pragma once
// Named scenes. A scene is a registered builder that fills a fresh scene root; loading one is a
// request applied at the end of the frame: the old scene's objects are destroyed (OnDisable,
// OnDestroy), then the new root is built inactive and switched on, so every Awake sees the whole
// scene. Objects under the persistent root live for the run.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kf {

class Object;

using SceneBuilder = std::function<void(Object& root)>;

class SceneManager {
 public:
  /// Registers a scene; its build index is the registration order.
  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const;
  /// Requests a switch at the end of the frame; an unknown name logs one line and stays.
  void Load(const std::string& name);
  void Load(int buildIndex);
  /// Reopens the current scene.
  void Reload();
  const std::string& ActiveName() const { return activeName_; }
  int ActiveIndex() const { return activeIndex_; }
  int SceneCount() const { return int(scenes_.size()); }
  bool HasPendingLoad() const { return pending_.has_value(); }

 private:
  friend class World;
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::optional<int> TakePending();
  void MarkActive(int index);

  std::vector<Entry> scenes_;
  std::optional<int> pending_;
  std::string activeName_;
  int activeIndex_ = -1;
};

}  // namespace kf
