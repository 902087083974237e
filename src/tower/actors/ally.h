#pragma once
// A captive ally waiting in a place. "ally-2" wears the skin "poppy". Rescued, it cheers; in a
// timed rescue level it starts the timer bar when it spawns and, once time has run out and the
// camera has reached it, it burns and the level is lost.

#include "engine/event/event.h"
#include "tower/figure.h"
#include "tower/target.h"

namespace kf {

class Ally final : public Cloneable<Ally, Target> {
 public:
  Ally() = default;
  explicit Ally(Ref<Object> skeleton) : skeleton_(std::move(skeleton)) {}

  void Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) override;
  void Cheer();
  void CloseFireAlly();
  void BurnToDieAlly();

  void RemapReferences(const CloneMap& map) override;

 private:
  Figure figure() const { return Figure(skeleton_.Get()); }

  Ref<Object> skeleton_;
  Connection burning_;
};

}  // namespace kf
