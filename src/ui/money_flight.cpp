/*
 * Sends copies of an icon from the template's place to a target one at a time and moves a balance
 * text on as they land. The coroutine launches, while each copy's tween callback reports its
 * landing. Both hold the same settings and the same tally on the heap, so landings still count
 * after the coroutine has ended. The finish belongs to whichever comes later, the last landing or
 * the end of launching.
 */
#include "ui/money_flight.h"

#include <memory>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"

namespace kf::ui {
namespace {

struct Landings {
  int32_t launched = 0;
  int32_t landed = 0;
  bool allLaunched = false;
  SequenceHandle counting;
};

void Finish(Component& owner, const MoneyFlight& flight, Landings& landings) {
  // The count-up stops before the exact total is written, otherwise its next step could overwrite
  // that total.
  owner.StopSequence(landings.counting);
  if (flight.total) ShowNumber(*flight.total, flight.totalValue);
  if (flight.landed) flight.landed();
}

void Land(Component& owner, const MoneyFlight& flight, Landings& landings) {
  AudioManager::Instance(&owner.GetWorld()).Play(GameConstant::AUDIO_COLLECT_COIN);
  ++landings.landed;
  // A copy that lands before the next one leaves gives landed 1 of launched 1; allLaunched keeps
  // that from ending a flight with more to come.
  if (landings.allLaunched && landings.landed >= landings.launched) {
    Finish(owner, flight, landings);
  } else if (landings.landed == 1 && flight.total && flight.countSeconds > 0.0f) {
    landings.counting = owner.StartSequence(ICountUp(flight.total, flight.totalValue, 1, flight.countSeconds, &owner.Time()));
  }
}

}  // namespace

Sequence IFlyMoney(Component& owner, MoneyFlight flight) {
  Object* layer = flight.layer ? flight.layer.Get() : (flight.icon ? flight.icon->Parent() : nullptr);
  if (!flight.icon || !flight.target || !layer || flight.count <= 0) {
    if (flight.total) ShowNumber(*flight.total, flight.totalValue);
    if (flight.landed) flight.landed();
    co_return;
  }
  auto shared = std::make_shared<MoneyFlight>(std::move(flight));
  auto landings = std::make_shared<Landings>();
  const Ref<Component> self(&owner);
  const Ref<Object> holder(layer);
  for (int32_t i = 0; i < shared->count; ++i) {
    // The coroutine was suspended between launches, so the references are checked again before
    // each copy; a lost one ends the launching early.
    if (!shared->icon || !shared->target || !holder) break;
    Object& copy = owner.GetWorld().Instantiate(*shared->icon, *holder);
    copy.SetActive(true);
    copy.Transform().SetWorldPosition(shared->icon->Transform().WorldPosition());
    ++landings->launched;
    tween::Move(copy, shared->target->Transform().WorldPosition(), shared->seconds)
        .OnComplete([self, shared, landings, copy = Ref<Object>(copy)] {
          if (copy) copy->Destroy();
          if (self) Land(*self, *shared, *landings);
        });
    // There is no wait after the last launch: 5 copies at 0.1 s are all away after 0.4 s.
    if (i + 1 < shared->count) co_await Wait(shared->interval);
  }
  landings->allLaunched = true;
  // Cut short with nothing left in the air: nothing else would end the flight.
  if (landings->landed >= landings->launched) Finish(owner, *shared, *landings);
}

}  // namespace kf::ui
