/*
 * Measures the gap between the runner and the finish line's left edge when the ready event fires,
 * then turns each later gap into a share of that first one. The share drives both the fill and the
 * marker, and it can only grow.
 */
#include "tower/boss/race_progress.h"

#include <algorithm>

#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "tower/boss/squid_player.h"

namespace kf {

void RaceProgress::OnEnable() {
  ready_ = GameController::readyEvent.Subscribe([this] { startDistance_ = DistanceLeft(); });
  Show(progress_);
}

void RaceProgress::OnDisable() { ready_.Disconnect(); }

float RaceProgress::DistanceLeft() const {
  const SquidPlayer* runner = parts_.runner.Get();
  const Object* line = parts_.finishLine.Get();
  if (!runner || !line) return 0.0f;
  const float lineLeft = line->Transform().LocalToWorld({-line->Transform().Size().x / 2.0f, 0.0f}).x;
  return lineLeft - runner->GetObject().Transform().WorldPosition().x;
}

void RaceProgress::LateUpdate() {
  // Zero or less means nothing has been measured yet, or a runner or line was absent at the start;
  // the strip then stays put and the division below never meets zero.
  if (startDistance_ <= 0.0f) return;
  const SquidPlayer* runner = parts_.runner.Get();
  if (runner && runner->Finished()) {
    Show(1.0f);
    return;
  }
  // Never back: a shot runner keeps what it ran.
  Show(std::max(progress_, std::clamp(1.0f - DistanceLeft() / startDistance_, 0.0f, 1.0f)));
}

void RaceProgress::Show(float progress) {
  progress_ = progress;
  if (Image* fill = parts_.fill.Get()) fill->SetFillAmount(progress);
  // Progress 0 puts the marker half a strip left of centre, 0.5 at the centre.
  if (Object* marker = parts_.marker.Get())
    marker->Transform().anchoredPosition.x = parts_.stripWidth * (progress - 0.5f);
}

void RaceProgress::RemapReferences(const CloneMap& map) {
  parts_.runner = map.Map(parts_.runner);
  parts_.finishLine = map.Map(parts_.finishLine);
  parts_.fill = map.Map(parts_.fill);
  parts_.marker = map.Map(parts_.marker);
}

}  // namespace kf
