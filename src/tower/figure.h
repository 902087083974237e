#pragma once
// A handle on the animated figure of a tower actor (hero, enemy, ally, chest, padlock): named
// animations on tracks, skins, bones and the three notifications, as the actors use them. Every
// call is a no-op on a handle whose figure is missing or gone, so an actor without art still
// plays by the rules. Positions are world (root canvas) units.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class CloneMap;
class Component;
class Object;
class SkeletonData;

/// What a new figure shows: a figure file by name ("hero" is figures/hero.json), or data
/// already loaded, with a skin and a looping start animation.
struct FigureDef {
  std::string figure;
  std::shared_ptr<const SkeletonData> data;
  std::string skin;
  std::string extraSkin;  ///< worn combined with `skin` when set
  std::string animation;
  bool loop = true;
  bool catchesRays = false;
};

class Figure {
 public:
  Figure() = default;
  /// The figure component on `object` itself.
  explicit Figure(Object* object);
  /// Puts a canvas figure on `object`.
  static Figure Add(Object& object, const FigureDef& def);

  explicit operator bool() const;
  Object* GetObject() const;

  /// Replaces what `track` plays; an unknown name is logged by the figure and changes nothing.
  void Play(std::string_view animation, bool loop, int track = 0) const;
  void ClearTrack(int track) const;
  /// Length in seconds of one play of `animation`; 0 when the figure has none.
  float Duration(std::string_view animation) const;
  bool HasAnimation(std::string_view animation) const;
  /// The name playing on `track`; empty when nothing plays.
  std::string Current(int track = 0) const;
  /// The whole figure's speed (0 freezes it).
  void SetTimeScale(float scale) const;
  /// The speed of what `track` plays now.
  void SetTrackTimeScale(int track, float scale) const;
  /// Mix of 0 seconds between each pair, both ways.
  void SetMixZero(std::string_view from, std::string_view to) const;
  void ResetState() const;

  /// Wears a skin named "character-base" combining `body` and `weapon`.
  void SetMixSkin(std::string_view body, std::string_view weapon) const;
  /// Wears the figure's skin `skin` and resets its parts to the set-up pose. False, with a
  /// log line naming the figure and the skin, when the figure has no such skin.
  bool SetSkin(std::string_view skin) const;
  bool HasSkin(std::string_view skin) const;
  /// Name of the worn skin; empty before any.
  std::string WornSkin() const;

  Vec2 BoneWorldPosition(std::string_view bone) const;
  float BoneWorldRotation(std::string_view bone) const;
  /// Places `bone` at `world` for this frame's pose.
  void SetBoneWorldPosition(std::string_view bone, Vec2 world) const;
  /// Opacity of the first slot whose name contains `part`.
  void SetSlotAlpha(std::string_view part, float alpha) const;
  /// The figure's own scale (a negative x mirrors it).
  Vec2 Scale() const;
  void SetScale(Vec2 scale) const;
  void SetColorAlpha(float alpha) const;

  /// Whether the figure catches pointer rays.
  void SetCatchesRays(bool catches) const;

  /// Handlers get the animation name and its track.
  [[nodiscard]] Connection OnComplete(std::function<void(const std::string&, int)> handler) const;
  [[nodiscard]] Connection OnStart(std::function<void(const std::string&, int)> handler) const;
  /// Handlers get the animation name and the event name.
  [[nodiscard]] Connection OnEvent(std::function<void(const std::string&, const std::string&)> handler) const;

  void Remap(const CloneMap& map);

 private:
  Ref<Component> component_;
};

}  // namespace kf
