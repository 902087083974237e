/*
 * Turns the rays by showing one ready-turned child picture at a time. Update gathers the angle
 * from game time and picks a frame, and Show swaps the active child when that frame changes. A
 * turn time of zero or less holds the current frame.
 */
#include "ui/turning_rays.h"

#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "ui/widgets.h"

namespace kf {

void TurningRays::Update() {
  if (secondsPerTurn_ <= 0.0f) return;
  const float period = float(kFrames) * kDegreesPerFrame;
  // The angle wraps at 30 degrees. At 24 s a turn the speed is 15 degrees a second, so a 0.1 s
  // step adds 1.5: 29.5 becomes 31, wraps to 1 and shows frame 1.
  degrees_ = std::fmod(degrees_ + Time().deltaTime * 360.0f / secondsPerTurn_, period);
  Show(int(degrees_ / kDegreesPerFrame) % kFrames);
}

void TurningRays::Show(int frame) {
  if (frame == frame_) return;
  Object& rays = GetObject();
  if (Object* shown = rays.Child(size_t(frame_))) shown->SetActive(false);
  if (Object* next = rays.Child(size_t(frame))) next->SetActive(true);
  frame_ = frame;
}

Object& AddTurningRays(Object& parent, std::string name, const TurningRaysDef& def) {
  Object& rays = ui::AddNode(parent, std::move(name), def.position, def.size);
  // Show finds a frame by its child index, so the frames must be the first children and in order.
  for (int frame = 0; frame < TurningRays::kFrames; ++frame) {
    const std::string number = Concat(frame < 10 ? "0" : "", frame);
    Object& shown = ui::AddFill(rays, number);
    shown.AddComponent<Image>(ImageDef{.picture = "ui/rays-turned/" + number, .raycastTarget = false}).SetAlpha(def.alpha);
    shown.SetActive(frame == 0);
  }
  rays.AddComponent<TurningRays>(def.secondsPerTurn);
  return rays;
}

}  // namespace kf
