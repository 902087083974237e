#pragma once
// One running game: the scene tree with its persistent root, the clock, the scene manager, the
// sequence scheduler, the tween manager and the pointer router. Step() runs one frame:
// input -> Start/Update -> sequences -> LateUpdate -> tweens -> frame systems -> deferred
// destroys and the scene switch -> the sound output's clock.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/sequence/sequence_scheduler.h"

namespace kf {

class TweenManager;
class InputRouter;
struct PlatformServices;

struct WorldSettings {
  /// Canvas size of the scene root in canvas units.
  Vec2 referenceResolution{1080.0f, 1920.0f};
};

class World {
 public:
  /// `platform` must outlive the world.
  explicit World(PlatformServices& platform, WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The most recently made world that is still alive (for static game services).
  static World* Current();

  /// Runs one frame of `realSeconds` (1/60 in tests).
  void Step(float realSeconds = Clock::kFixedStep);

  Clock& Time() { return clock_; }
  const Clock& Time() const { return clock_; }
  SceneManager& Scenes() { return scenes_; }
  SequenceScheduler& Sequences() { return sequences_; }
  TweenManager& Tweens() { return *tweens_; }
  InputRouter& Input() { return *input_; }
  PlatformServices& Platform() { return platform_; }
  const WorldSettings& Settings() const { return settings_; }

  /// The root of the current scene (replaced on every scene switch).
  Object& SceneRoot() { return *sceneRoot_; }
  /// Counts scene switches: a renderer knows a new scene by it.
  uint64_t SceneGeneration() const { return sceneGeneration_; }
  /// The root of objects that survive scene switches.
  Object& PersistentRoot() { return *persistentRoot_; }
  /// Moves `object` under the persistent root, keeping its world placement.
  void DontDestroyOnLoad(Object& object);

  /// A deep copy of `original` (children, components, transforms, active flags) as the last
  /// child of `parent`, named like the original with "(Clone)". Awake/OnEnable run at once if
  /// the copy is active in the hierarchy.
  Object& Instantiate(const Object& original, Object& parent);
  /// Queues for the end of the frame.
  void Destroy(Object& object);
  void Destroy(Component& component);

  // Queries over the scene and persistent roots, in tree order.
  Object* FindObject(std::string_view name, bool includeInactive = false);
  Object* FindWithTag(std::string_view tag);
  std::vector<Object*> FindAllWithTag(std::string_view tag);
  template <class T>
  T* FindComponent(bool includeInactive = false) {
    for (Object* root : {sceneRoot_.get(), persistentRoot_.get()})
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  /// Every active object in drawing order (parents before children, by sibling index),
  /// the scene first, then the persistent root.
  template <class Visit>
  void ForEachActive(Visit&& visit) {
    auto walk = [&](auto& self, Object& object) -> void {
      if (!object.ActiveSelf()) return;
      visit(object);
      for (size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
    };
    walk(walk, *sceneRoot_);
    walk(walk, *persistentRoot_);
  }

  /// Registered single instances, by type (see Singleton).
  Component* FindService(std::type_index type) const;
  void RegisterService(std::type_index type, Component& service);

  /// A per-frame step run after tweens (figures use it); removed by destroying the token.
  [[nodiscard]] std::shared_ptr<void> AddFrameSystem(std::function<void(float dt, float unscaledDt)> step);

 private:
  friend class Lifecycle;
  void RunComponents();
  void FlushDestroyed();
  void SwitchSceneIfRequested();
  void DestroyNow(Object& object);
  std::unique_ptr<Object> MakeRoot(std::string name);
  std::unique_ptr<Object> CloneTree(const Object& original, CloneMap& map);

  PlatformServices& platform_;
  WorldSettings settings_;
  Clock clock_;
  SceneManager scenes_;
  SequenceScheduler sequences_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<Object> sceneRoot_;
  std::unique_ptr<Object> persistentRoot_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Component*> frameComponents_;
  std::unordered_map<std::type_index, Ref<Component>> services_;
  struct FrameSystem {
    std::weak_ptr<void> token;
    std::function<void(float, float)> step;
  };
  std::vector<FrameSystem> frameSystems_;
  World* previousCurrent_ = nullptr;
  uint64_t sceneGeneration_ = 0;
};

}  // namespace kf
