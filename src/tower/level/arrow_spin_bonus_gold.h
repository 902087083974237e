#pragma once
// The swinging arrow of the win screen's bonus wheel. It sweeps to and fro over cells, each with
// its multiplier and the label that shows it ("x5"). The cell under it lights up and grows, and the win screen hears the multiplier through the hub
// (GameController::UpdateBonusGoldWatchAds), with a 10 ms pulse when vibration is on. Stop()
// freezes the arrow where it is; the cell under it stays lit.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/tween/tween.h"

namespace kf {

class Text;

/// One cell of the wheel: its multiplier, its label and the arc of arrow angles over it, in
/// degrees counter-clockwise from straight up. A cell of no multiplier (0) is passed over.
struct ArrowCell {
  int32_t multiplier = 0;
  Ref<Text> label;
  float fromDegrees = 0.0f;
  float toDegrees = 0.0f;
};

struct ArrowSpinDef {
  Color cellColorOnTrigger = Color::Hex(0xfff38c);
  Color cellColorOnExit = Color::White();
  float swingDegrees = 60.0f;  ///< the arrow swings between this angle and its opposite
  float swingSeconds = 1.0f;   ///< one sweep from side to side
  float growPoints = 10.0f;    ///< font size added to the cell under the arrow
};

class ArrowSpinBonusGold final : public Cloneable<ArrowSpinBonusGold> {
 public:
  static constexpr int64_t kPulseMilliseconds = 10;

  ArrowSpinBonusGold() = default;
  ArrowSpinBonusGold(std::vector<ArrowCell> cells, ArrowSpinDef def = {}) : cells_(std::move(cells)), def_(def) {}

  void Stop();
  bool Stopped() const { return stopped_; }
  /// The multiplier under the arrow; 0 before it has met a cell.
  int32_t value() const { return value_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  int CellAt(float degrees) const;
  void Enter(int cell);
  void Exit(int cell) const;

  std::vector<ArrowCell> cells_;
  ArrowSpinDef def_;
  int32_t value_ = 0;
  int current_ = -1;
  bool stopped_ = false;
  bool swinging_ = false;
  TweenRef swing_;
};

}  // namespace kf
