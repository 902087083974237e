/*
 * Turns a back press into at most one action, offered first to the popups and then to the
 * registered screens from the last added to the first. The component listens only while it is
 * enabled. The quit prompt registers as one more screen above its host, so the same walk that
 * opens it also puts it away.
 */
#include "ui/back_key.h"

#include <utility>

#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/ui/button.h"
#include "services/desktop_ad_provider.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

void BackKey::AddScreen(Object& screen, Button& button) { screens_.push_back({Ref<Object>(screen), Ref<Button>(button), {}}); }

void BackKey::AddScreen(Object& screen, std::function<void()> action) {
  screens_.push_back({Ref<Object>(screen), {}, std::move(action)});
}

void BackKey::OnEnable() { back_ = AppEvents::Global().onBack.Subscribe([this] { Press(); }); }

void BackKey::OnDisable() { back_.Disconnect(); }

void BackKey::Press() {
  // A phone's full-screen advert keeps the back key to itself; the game underneath never sees it.
  if (GetWorld().FindObject(DesktopAdProvider::kFullScreenName)) return;
  if (PopupManager* popups = GetWorld().FindComponent<PopupManager>(); popups && popups->CloseTop()) return;
  for (auto it = screens_.rbegin(); it != screens_.rend(); ++it) {
    // Hidden or destroyed screens are passed over, so entries can stay registered for good and
    // need no removal.
    if (!it->screen || !it->screen->ActiveInHierarchy()) continue;
    if (it->action) {
      it->action();
    } else if (Button* button = it->button.Get(); button && button->GetObject().ActiveInHierarchy() && button->IsInteractable()) {
      button->onClick.Invoke();
    }
    // The topmost shown screen uses up the press even when its button could not be pressed;
    // otherwise a screen covered by it would react.
    return;
  }
}

void AskToQuitOnBack(BackKey& back, Object& screen, Object& parent) {
  const PopupFrame frame =
      BuildPopupFrame(parent, {.name = "popup-quit", .title = "QUIT?", .panelSize = {760.0f, 560.0f}});
  Object& prompt = *frame.popup;
  ui::AddLabel(*frame.content, "text", "Leave the game now?", {0.0f, 60.0f}, {640.0f, 100.0f}, 56.0f);
  Button& stay = ui::AddWideButton(*frame.content, "btn-no", "green", "NO", {-170.0f, -140.0f}, {300.0f, 130.0f});
  Button& leave = ui::AddWideButton(*frame.content, "btn-yes", "orange", "YES", {170.0f, -140.0f}, {300.0f, 130.0f});
  // The handlers below run long after this function returns, so they hold a reference they can
  // test rather than the bare object.
  const Ref<Object> shown(prompt);
  auto hide = [shown] {
    if (shown) shown->SetActive(false);
  };
  back.Keep(ui::OnTap(stay, hide));
  back.Keep(ui::OnTap(*frame.close, hide));
  back.Keep(ui::OnTap(leave, [] { AppEvents::Global().onExitRequested.Invoke(); }));
  back.AddScreen(screen, [shown] {
    if (shown) shown->SetActive(true);
  });
  // Must come after the host screen: the backward walk then meets the open prompt first and
  // presses NO. In the other order a second back press would only show the prompt again.
  back.AddScreen(prompt, stay);
}

void BackKey::RemapReferences(const CloneMap& map) {
  for (Screen& screen : screens_) {
    screen.screen = map.Map(screen.screen);
    screen.button = map.Map(screen.button);
  }
}

}  // namespace kf
