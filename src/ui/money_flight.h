#pragma once
// Coins and diamonds flying into a balance: copies of an icon leave one by one, each lands with
// the "collect-coin" sound, the balance counts up from the first landing and shows its exact
// total when the last lands, so it is never counted back down.

#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Component;
class Object;
class Text;

namespace ui {

struct MoneyFlight {
  Ref<Object> icon{};    ///< the inactive template; copies start where it stands
  Ref<Object> target{};  ///< where they land
  Ref<Object> layer{};   ///< holds the flying copies; the template's parent when empty
  Ref<Text> total{};     ///< the balance that counts up to `totalValue`
  int32_t count = 0;
  int32_t totalValue = 0;
  float seconds = 0.5f;   ///< of one flight
  float interval = 0.1f;  ///< between launches
  float countSeconds = 1.0f;  ///< zero: no counting, the total shows when the last lands
  /// After the last landing, or at once when nothing can fly (the total is then shown at once).
  std::function<void()> landed = nullptr;
};

/// Flies the money; start it on `owner`, which also runs the counting.
Sequence IFlyMoney(Component& owner, MoneyFlight flight);

}  // namespace ui
}  // namespace kf
