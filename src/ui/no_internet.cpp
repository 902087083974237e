/*
 * Builds a hidden offline notice and watches the network each update, stopping the world's clock
 * while the device is offline. The paused flag turns the steady polling into single pause and
 * resume steps. The time scale found at the pause is what resuming or destruction puts back.
 */
#include "ui/no_internet.h"

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/image.h"
#include "ui/widgets.h"

namespace kf {

Object& ui::AddNoInternetNotice(Object& parent) {
  Object& overlay = AddFill(parent, "no-internet");
  AddShade(overlay, "shade", Color::Hex(0x140c2a, 0.8f), true);
  Object& panel = AddPicture(overlay, "panel", "ui/popup-panel", {0.0f, 60.0f}, {760.0f, 620.0f}).GetObject();
  AddPicture(panel, "icon", "icons/no-internet", {0.0f, 140.0f}, {200.0f, 200.0f});
  AddLabel(panel, "title", "NO INTERNET", {0.0f, -20.0f}, {700.0f, 100.0f}, {.size = 72.0f, .color = Color::Hex(0xf0434f)});
  AddLabel(panel, "hint", "Check your connection\nto keep playing", {0.0f, -160.0f}, {700.0f, 140.0f},
           {.size = 42.0f, .color = kInk, .outline = 0.0f});
  overlay.SetActive(false);
  return overlay;
}

void NoInternetPause::Update() {
  if (!armed_) return;
  if (!MainModel::tuning.showNoInternet) {
    // Tuning switched off in the middle of a pause still has to undo it, or the clock would stay
    // at zero.
    if (paused_) Resume();
    return;
  }
  const Network* network = GetWorld().Platform().network.get();
  // A platform with no network service counts as online, so it is not paused.
  const bool online = !network || network->IsReachable();
  if (!online && !paused_) {
    Pause();
  } else if (online && paused_) {
    Resume();
  }
}

void NoInternetPause::Pause() {
  paused_ = true;
  Clock& clock = GetWorld().Time();
  // Saved before it is zeroed, and only when not yet paused: a second call would save 0, and
  // resuming would leave time stopped.
  timeScaleBefore_ = clock.timeScale;
  clock.timeScale = 0.0f;
  if (notice_) notice_->SetActive(true);
}

void NoInternetPause::Resume() {
  paused_ = false;
  GetWorld().Time().timeScale = timeScaleBefore_;
  if (notice_) notice_->SetActive(false);
}

void NoInternetPause::OnDestroy() {
  if (paused_) GetWorld().Time().timeScale = timeScaleBefore_;
}

void NoInternetPause::RemapReferences(const CloneMap& map) { notice_ = map.Map(notice_); }

}  // namespace kf
