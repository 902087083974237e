/*
 * Forwards each actor request to the SkeletonAnimation behind a component reference, resolving
 * that reference anew on every call so that a freed figure is noticed. Most methods walk the same
 * chain, from component to skeleton, animation state or data, and stop with a neutral result at
 * the first missing link. Bone queries also convert between skeleton space and world space through
 * the object's world matrix.
 */
#include "tower/figure.h"

#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {
namespace {

// The cast is unchecked: it relies on component_ having been set from a SkeletonAnimation, as the
// constructor does. An empty reference stays null through the cast, and the callers test for that.
SkeletonAnimation* FigureOf(const Ref<Component>& component) {
  return static_cast<SkeletonAnimation*>(component.Get());
}

// Bone positions are held in the skeleton's space; this matrix carries them into the world, and
// its inverse brings world points back.
Affine ObjectWorld(const SkeletonAnimation& figure) { return figure.GetObject().Transform().WorldMatrix(); }

}  // namespace

// A null object, or one without a figure component, leaves the handle empty rather than failing.
Figure::Figure(Object* object) {
  if (object)
    if (auto* figure = object->GetComponent<SkeletonAnimation>()) component_ = Ref<Component>(figure);
}

Figure Figure::Add(Object& object, const FigureDef& def) {
  SkeletonAnimationDef figureDef;
  figureDef.figure = def.figure;
  figureDef.data = def.data;
  figureDef.skin = def.skin;
  figureDef.animation = def.animation;
  figureDef.loop = def.loop;
  figureDef.raycastTarget = def.catchesRays;
  SkeletonGraphic& figure = object.AddComponent<SkeletonGraphic>(std::move(figureDef));
  // Combining skins needs the skeleton, which exists only once the component has been added, so
  // the figure first starts with `skin` alone. For skins "a" and "b" the combined one is named
  // "a+b", and that is what WornSkin reports afterwards.
  if (!def.extraSkin.empty())
    if (Skeleton* skeleton = figure.GetSkeleton()) {
      skeleton->SetCombinedSkin(def.skin + "+" + def.extraSkin, {def.skin, def.extraSkin});
      // Applies the new skin at once instead of leaving the earlier look up until the next update.
      figure.ApplyNow();
    }
  return Figure(&object);
}

Figure::operator bool() const { return bool(component_); }

Object* Figure::GetObject() const { return component_ ? &component_->GetObject() : nullptr; }

void Figure::Play(std::string_view animation, bool loop, int track) const {
  if (SkeletonAnimation* figure = FigureOf(component_)) figure->SetAnimation(track, animation, loop);
}

void Figure::ClearTrack(int track) const {
  if (SkeletonAnimation* figure = FigureOf(component_))
    if (AnimationState* state = figure->State()) state->ClearTrack(track);
}

// A missing figure, missing data and an unknown name all give 0, so a caller that waits for this
// long simply doesn't wait.
float Figure::Duration(std::string_view animation) const {
  const SkeletonAnimation* figure = FigureOf(component_);
  const SkeletonData* data = figure ? figure->Data() : nullptr;
  const Animation* found = data ? data->FindAnimation(animation) : nullptr;
  return found ? found->duration : 0.0f;
}

bool Figure::HasAnimation(std::string_view animation) const {
  const SkeletonAnimation* figure = FigureOf(component_);
  return figure && figure->HasAnimation(animation);
}

std::string Figure::Current(int track) const {
  SkeletonAnimation* figure = FigureOf(component_);
  AnimationState* state = figure ? figure->State() : nullptr;
  // Holding the shared pointer keeps the entry alive while its name is read.
  const std::shared_ptr<TrackEntry> entry = state ? state->GetCurrent(track) : nullptr;
  return entry ? entry->Name() : std::string();
}

void Figure::SetTimeScale(float scale) const {
  if (SkeletonAnimation* figure = FigureOf(component_)) figure->SetTimeScale(scale);
}

// The speed goes on the entry now playing, not on the track itself, so call this after Play; on an
// empty track it does nothing.
void Figure::SetTrackTimeScale(int track, float scale) const {
  SkeletonAnimation* figure = FigureOf(component_);
  AnimationState* state = figure ? figure->State() : nullptr;
  if (const std::shared_ptr<TrackEntry> entry = state ? state->GetCurrent(track) : nullptr) entry->SetTimeScale(scale);
}

void Figure::SetMixZero(std::string_view from, std::string_view to) const {
  SkeletonAnimation* figure = FigureOf(component_);
  if (AnimationState* state = figure ? figure->State() : nullptr) state->SetMix(from, to, 0.0f);
}

void Figure::ResetState() const {
  if (SkeletonAnimation* figure = FigureOf(component_)) figure->Initialize();
}

void Figure::SetMixSkin(std::string_view body, std::string_view weapon) const {
  if (SkeletonAnimation* figure = FigureOf(component_)) SkeletonExtensions::SetMixSkin(*figure, body, weapon);
}

bool Figure::HasSkin(std::string_view skin) const {
  const SkeletonAnimation* figure = FigureOf(component_);
  const SkeletonData* data = figure ? figure->Data() : nullptr;
  return data && data->FindSkin(skin);
}

std::string Figure::WornSkin() const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  const Skin* worn = skeleton ? skeleton->GetSkin() : nullptr;
  return worn ? worn->Name() : std::string();
}

bool Figure::SetSkin(std::string_view skin) const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  // Failure returns before the pose is touched, so the figure keeps its look. A missing skeleton
  // also gives false.
  if (!skeleton || !skeleton->SetSkin(skin)) return false;
  // Slots are reset after the skin change so that they take their set-up attachments from the new
  // skin; applying comes last, to pose the finished result.
  skeleton->SetSlotsToSetupPose();
  figure->ApplyNow();
  return true;
}

// Falls back in two stages: an unknown bone gives the object's own position, and a missing figure
// gives (0, 0).
Vec2 Figure::BoneWorldPosition(std::string_view bone) const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  const Bone* found = skeleton ? skeleton->FindBone(bone) : nullptr;
  if (!found) return figure ? figure->GetObject().Transform().WorldPosition() : Vec2{};
  return ObjectWorld(*figure).Apply(found->WorldPosition());
}

float Figure::BoneWorldRotation(std::string_view bone) const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  const Bone* found = skeleton ? skeleton->FindBone(bone) : nullptr;
  if (!found) return 0.0f;
  // Multiplying the matrices makes the object's rotation and scale count too: an object turned 30
  // degrees with a bone at 45 gives 75 when neither is mirrored or skewed.
  return (ObjectWorld(*figure) * found->world).RotationDegrees();
}

void Figure::SetBoneWorldPosition(std::string_view bone, Vec2 world) const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  Bone* found = skeleton ? skeleton->FindBone(bone) : nullptr;
  if (!found) return;
  // Works backwards from the world: the inverse matrix gives skeleton space, then WorldToLocal
  // gives the value the bone stores. With an unscaled, unrotated object at (100, 0), the world
  // point (130, 20) becomes (30, 20) before the second step.
  found->position = skeleton->WorldToLocal(*found, ObjectWorld(*figure).Inverse().Apply(world));
}

void Figure::SetSlotAlpha(std::string_view part, float alpha) const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  if (auto* slot = skeleton ? skeleton->FindSlotContaining(part) : nullptr) slot->color.a = alpha;
}

Vec2 Figure::Scale() const {
  SkeletonAnimation* figure = FigureOf(component_);
  Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr;
  // The fallback of 1 is neutral for callers that multiply by the scale or read its sign.
  return skeleton ? skeleton->scale : Vec2{1.0f, 1.0f};
}

void Figure::SetScale(Vec2 scale) const {
  SkeletonAnimation* figure = FigureOf(component_);
  // Changes the skeleton's scale and leaves the object's transform alone, so child objects are not
  // resized by it.
  if (Skeleton* skeleton = figure ? figure->GetSkeleton() : nullptr) skeleton->scale = scale;
}

void Figure::SetColorAlpha(float alpha) const {
  if (SkeletonAnimation* figure = FigureOf(component_)) {
    // The colour is read first so that only its opacity changes and the tint survives.
    Color color = figure->GetColor();
    color.a = alpha;
    figure->SetColor(color);
  }
}

void Figure::SetCatchesRays(bool catches) const {
  if (SkeletonAnimation* figure = FigureOf(component_)) figure->SetRaycastTarget(catches);
}

Connection Figure::OnComplete(std::function<void(const std::string&, int)> handler) const {
  SkeletonAnimation* figure = FigureOf(component_);
  AnimationState* state = figure ? figure->State() : nullptr;
  // Without an animation state the handler is dropped and an empty connection returned; it is not
  // kept for a figure that arrives later.
  if (!state) return {};
  return state->onComplete.Subscribe(
      [handler = std::move(handler)](const TrackEntry& entry) { handler(entry.Name(), entry.TrackIndex()); });
}

Connection Figure::OnStart(std::function<void(const std::string&, int)> handler) const {
  SkeletonAnimation* figure = FigureOf(component_);
  AnimationState* state = figure ? figure->State() : nullptr;
  if (!state) return {};
  return state->onStart.Subscribe(
      [handler = std::move(handler)](const TrackEntry& entry) { handler(entry.Name(), entry.TrackIndex()); });
}

Connection Figure::OnEvent(std::function<void(const std::string&, const std::string&)> handler) const {
  SkeletonAnimation* figure = FigureOf(component_);
  AnimationState* state = figure ? figure->State() : nullptr;
  if (!state) return {};
  return state->onEvent.Subscribe([handler = std::move(handler)](const TrackEntry& entry, const SkeletonEvent& event) {
    handler(entry.Name(), event.name);
  });
}

// Points a cloned actor's handle at the copy's own figure; without it both actors would drive the
// original.
void Figure::Remap(const CloneMap& map) { component_ = map.Map(component_); }

}  // namespace kf
