#pragma once
// The strip across the top of the race that shows how far the player's runner has come, from the
// start line (empty) to the finish line (full), with a marker riding on the fill's edge. The
// doll is off screen for most of the race, so this is the player's only sense of the distance
// left. It measures from where the runner stands when the race starts, and is full once the
// runner has crossed the line.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Image;
class Object;
class SquidPlayer;

struct RaceProgressParts {
  Ref<SquidPlayer> runner;  ///< The player's runner.
  Ref<Object> finishLine;  ///< Its left edge is where the race is won.
  Ref<Image> fill;         ///< Filled from the left.
  Ref<Object> marker;      ///< Moved along the strip to the fill's edge.
  float stripWidth = 0.0f;
};

class RaceProgress final : public Cloneable<RaceProgress> {
 public:
  RaceProgress() = default;
  explicit RaceProgress(RaceProgressParts parts) : parts_(std::move(parts)) {}

  /// 0 at the start line, 1 at the finish line.
  float Progress() const { return progress_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  float DistanceLeft() const;
  void Show(float progress);

  RaceProgressParts parts_;
  float startDistance_ = 0.0f;
  float progress_ = 0.0f;
  Connection ready_;
};

}  // namespace kf
