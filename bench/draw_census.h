#pragma once
// What a frame asks the renderer to draw, counted for the benchmarks' counters: how many
// commands, how many of them turned (the software renderer fills those as triangles, pixel by
// pixel, far slower than an upright copy), and the screen pixels each kind covers. Commands
// wholly outside their clip are counted apart: they cost the collecting, not the filling.

#include <algorithm>
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/render/draw_list.h"
#include "platform/sdl/letterbox.h"

namespace kf {

struct DrawCensus {
  int commands = 0;
  int turned = 0;
  int clippedAway = 0;
  double uprightPixels = 0;
  double turnedPixels = 0;

  static DrawCensus Of(const DrawList& list, const Letterbox& box) {
    DrawCensus census;
    const Affine canvasToPixels = box.CanvasToPixelMatrix();
    for (const DrawCommand& command : list.Commands()) {
      ++census.commands;
      const Affine toPixels = canvasToPixels * command.placement.transform;
      const Rect& local = command.placement.localRect;
      if (command.placement.clip && !Meets(WorldBounds(command.placement.transform, local), *command.placement.clip)) {
        ++census.clippedAway;
        continue;
      }
      const double area = std::abs(double(toPixels.a) * toPixels.d - double(toPixels.b) * toPixels.c) *
                          std::abs(double(local.size.x) * local.size.y);
      if (toPixels.b == 0 && toPixels.c == 0) {
        census.uprightPixels += area;
      } else {
        ++census.turned;
        census.turnedPixels += area;
      }
    }
    return census;
  }

  void Report(benchmark::State& state) const {
    state.counters["commands"] = commands;
    state.counters["turned"] = turned;
    state.counters["clipped_away"] = clippedAway;
    state.counters["upright_kpx"] = uprightPixels / 1000.0;
    state.counters["turned_kpx"] = turnedPixels / 1000.0;
  }

 private:
  static Rect WorldBounds(const Affine& transform, const Rect& local) {
    const Vec2 corners[] = {transform.Apply(local.min), transform.Apply(local.Max()),
                            transform.Apply({local.min.x, local.Max().y}), transform.Apply({local.Max().x, local.min.y})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& p : corners) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low, high - low};
  }
  static bool Meets(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
  }
};

}  // namespace kf
