/*
 * Drives a frame over two object trees, one replaced on scene switches and one kept. Components
 * are collected once per frame and then called in passes, while destruction is only queued. The
 * end of the frame empties those queues, running the handlers before memory is freed, and then
 * swaps the scene root if a load is pending. Cloned trees are wired up completely before any of
 * their components wake.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/lifecycle.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/tween/tween_manager.h"

namespace kf {
namespace {
World* g_current = nullptr;
}

World::World(PlatformServices& platform, WorldSettings settings)
    : platform_(platform),
      settings_(settings),
      sequences_(clock_),
      tweens_(std::make_unique<TweenManager>()),
      input_(std::make_unique<InputRouter>(*this)),
      sceneRoot_(MakeRoot("Scene")),
      persistentRoot_(MakeRoot("DontDestroyOnLoad")),
      previousCurrent_(g_current) {
  g_current = this;
}

World::~World() {
  // Everything gets its OnDisable and OnDestroy, as on a quit.
  Lifecycle::Destroy(*sceneRoot_);
  // Both trees get their handlers before either is freed, so a handler in one can still reach
  // objects in the other.
  Lifecycle::Destroy(*persistentRoot_);
  sequences_.Sweep();
  sceneRoot_.reset();
  persistentRoot_.reset();
  if (g_current == this) g_current = previousCurrent_;
}

World* World::Current() { return g_current; }

std::unique_ptr<Object> World::MakeRoot(std::string name) {
  auto root = std::make_unique<Object>(*this, std::move(name));
  // A root has no parent, so this is its whole size and the base for everything anchored below it.
  root->Transform().sizeDelta = settings_.referenceResolution;
  return root;
}

void World::Step(float realSeconds) {
  clock_.Advance(realSeconds);
  input_->ProcessQueued();
  RunComponents();
  sequences_.ResumeReady();
  for (Component* component : frameComponents_)
    if (*component->LifeFlag() && component->IsActiveAndEnabled()) Lifecycle::LateUpdate(*component);
  tweens_->Update(clock_.deltaTime, clock_.unscaledDeltaTime);
  std::erase_if(frameSystems_, [](const FrameSystem& s) { return s.token.expired(); });
  for (size_t i = 0; i < frameSystems_.size(); ++i) {
    // Checked again because an earlier step may have dropped this token. The size is reread each
    // round, so a system added by a step already runs in this frame.
    if (frameSystems_[i].token.expired()) continue;
    const auto step = frameSystems_[i].step;  // a step may add systems and move the vector
    step(clock_.deltaTime, clock_.unscaledDeltaTime);
  }
  FlushDestroyed();
  SwitchSceneIfRequested();
  if (platform_.audio) platform_.audio->Update(clock_.unscaledDeltaTime);
}

void World::RunComponents() {
  // Collecting first keeps the walk apart from callbacks that change the tree. A component added
  // during Start or Update is not in the list, so its first Update comes next frame.
  frameComponents_.clear();
  ForEachActive([this](Object& object) {
    for (const auto& component : object.Components())
      if (component->Enabled()) frameComponents_.push_back(component.get());
  });
  // Every pending Start runs before any Update of the frame. Nothing is freed before the end of
  // the frame, so the collected pointers stay valid; the checks skip what an earlier call turned off.
  for (Component* component : frameComponents_)
    if (component->IsActiveAndEnabled()) Lifecycle::Start(*component);
  for (Component* component : frameComponents_)
    if (component->IsActiveAndEnabled()) Lifecycle::Update(*component);
}

void World::DontDestroyOnLoad(Object& object) {
  if (!object.IsDescendantOf(*persistentRoot_)) object.SetParent(*persistentRoot_, true);
}

Object& World::Instantiate(const Object& original, Object& parent) {
  CloneMap map;
  std::unique_ptr<Object> copy = CloneTree(original, map);
  copy->SetName(original.Name() + "(Clone)");
  Object& ref = *copy;
  parent.InsertChild(std::move(copy), parent.ChildCount());
  // References are remapped once the whole tree is copied and before Activate, so Awake sees the
  // copy's own objects rather than the original's.
  for (const auto& [from, to] : map.components_) to->RemapReferences(map);
  Lifecycle::Activate(ref);
  return ref;
}

std::unique_ptr<Object> World::CloneTree(const Object& original, CloneMap& map) {
  auto copy = std::make_unique<Object>(*this, original.Name());
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->RefreshActiveInHierarchy();
  copy->transform_ = original.transform_;
  // The assignment above also copied the original's owner, which would make the copy measure
  // against the wrong parent.
  copy->transform_.owner_ = copy.get();
  map.objects_[&original] = copy.get();
  for (const auto& component : original.components_) {
    std::unique_ptr<Component> clone = component->Clone();
    clone->object_ = copy.get();
    map.components_[component.get()] = clone.get();
    // Added directly rather than through Attach, which could wake the component before its
    // references are remapped.
    copy->components_.push_back(std::move(clone));
  }
  for (const auto& child : original.children_) copy->InsertChild(CloneTree(*child, map), copy->children_.size());
  return copy;
}

void World::Destroy(Object& object) {
  // The roots cannot be queued, and the flag makes a second call on the same object do nothing.
  if (&object == sceneRoot_.get() || &object == persistentRoot_.get() || object.destroying_) return;
  object.destroying_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component) { componentDestroyQueue_.emplace_back(component); }

void World::FlushDestroyed() {
  // Destroy calls made by OnDestroy handlers are flushed in the same pass.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // Working on a local list lets handlers queue more without disturbing this loop; the outer
    // loop picks those up.
    std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const Ref<Component>& ref : components) {
      if (Component* component = ref.Get()) {
        Lifecycle::Destroy(*component);
        sequences_.Sweep();
        auto& list = component->object_->components_;
        std::erase_if(list, [component](const auto& c) { return c.get() == component; });
      }
    }
    std::vector<Ref<Object>> objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Handlers run for the whole batch before anything is freed, so doomed objects can still reach
    // each other. If a parent and its child are both queued, freeing the parent empties the
    // child's Ref and the last loop skips it.
    for (const Ref<Object>& ref : objects)
      if (Object* object = ref.Get()) Lifecycle::Destroy(*object);
    sequences_.Sweep();
    for (const Ref<Object>& ref : objects)
      if (Object* object = ref.Get()) DestroyNow(*object);
  }
  sequences_.Sweep();
  tweens_->Sweep();
}

void World::DestroyNow(Object& object) {
  // Detach takes ownership out of the parent's list, so dropping the pointer frees the object with
  // its subtree.
  std::unique_ptr<Object> detached = object.Detach();
  detached.reset();
}

void World::SwitchSceneIfRequested() {
  const std::optional<int> next = scenes_.TakePending();
  if (!next) return;
  Lifecycle::Destroy(*sceneRoot_);
  sequences_.Sweep();
  // Destroys still queued are handled while the old tree exists; the assignment below then frees
  // that tree.
  FlushDestroyed();
  sceneRoot_ = MakeRoot("Scene");
  ++sceneGeneration_;
  tweens_->Sweep();
  scenes_.MarkActive(*next);
  // Set directly, not through SetActive, as the new root is still empty and has nothing to
  // disable. Components the builder adds stay asleep until SetActive(true) below wakes them
  // together.
  sceneRoot_->activeSelf_ = false;
  sceneRoot_->RefreshActiveInHierarchy();
  scenes_.scenes_[size_t(*next)].builder(*sceneRoot_);
  sceneRoot_->SetActive(true);
  FlushDestroyed();  // copies that removed themselves while waking
}

Object* World::FindObject(std::string_view name, bool includeInactive) {
  Object* found = nullptr;
  auto walk = [&](auto& self, Object& object) -> void {
    // Skipping an inactive object also skips everything below it, so checking its own flag is
    // enough.
    if (found || (!includeInactive && !object.ActiveSelf())) return;
    if (object.Name() == name) {
      found = &object;
      return;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
  };
  walk(walk, *sceneRoot_);
  walk(walk, *persistentRoot_);
  return found;
}

Object* World::FindWithTag(std::string_view tag) {
  std::vector<Object*> all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Object*> World::FindAllWithTag(std::string_view tag) {
  std::vector<Object*> found;
  ForEachActive([&](Object& object) {
    if (object.CompareTag(tag)) found.push_back(&object);
  });
  return found;
}

Component* World::FindService(std::type_index type) const {
  const auto it = services_.find(type);
  // The map may outlive the service; its Ref then reads as null, the same as a type never
  // registered.
  return it == services_.end() ? nullptr : it->second.Get();
}

void World::RegisterService(std::type_index type, Component& service) { services_[type] = Ref<Component>(service); }

std::shared_ptr<void> World::AddFrameSystem(std::function<void(float, float)> step) {
  auto token = std::make_shared<int>(0);
  // Only a weak reference is stored, so the caller's token is the sole owner. Dropping it at once
  // means the step never runs.
  frameSystems_.push_back({token, std::move(step)});
  return token;
}

}  // namespace kf
