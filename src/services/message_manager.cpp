/*
 * Shows one line of text at a time in a box that is built when the manager wakes and kept hidden
 * between messages. The static entry finds the running world's manager and passes the text on; the
 * instance sets the label, raises the box and starts a sequence that takes it down. The showing
 * flag ties these together, so each path that hides the box also clears it.
 */
#include "services/message_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kf {

namespace {

constexpr Vec2 kBoxSize{920.0f, 170.0f};
constexpr Color kInk = Color::Hex(0x2b2145, 0.9f);

}  // namespace

void MessageManager::Show(std::string_view message) {
  World* world = World::Current();
  if (!world) {
    Log::Info(Concat("Message with no game running: ", message));
    return;
  }
  Instance(world).ShowMessage(message);
}

void MessageManager::AwakeInstance() {
  Object& box = GetObject().CreateChild("box-message");
  box.Transform().sizeDelta = kBoxSize;
  ImageDef panel;
  panel.color = kInk;
  panel.raycastTarget = false;
  box.AddComponent<Image>(panel);

  Object& label = box.CreateChild("text-message");
  // The label is 880 by 150, that is 40 narrower and 20 lower than the box, so centred text keeps
  // a margin.
  label.Transform().sizeDelta = kBoxSize - Vec2{40.0f, 20.0f};
  TextDef text;
  text.size = 44.0f;
  text.align = TextAlign::Center;
  _message = Ref<Text>(label.AddComponent<Text>(text));

  box.SetActive(false);
  _boxMessage = Ref<Object>(box);
}

bool MessageManager::ShowMessage(std::string_view message) {
  if (_isShowing || !_boxMessage || !_message) return false;
  // A disabled manager refuses, since only its sequence would take the box down and clear the
  // flag.
  if (!IsActiveAndEnabled()) return false;
  _message->SetText(std::string(message));
  _isShowing = true;
  GetObject().SetAsLastSibling();
  _boxMessage->SetActive(true);
  StartSequence(IShowMessage());
  return true;
}

std::string MessageManager::Message() const { return _message ? _message->GetText() : std::string(); }

Sequence MessageManager::IShowMessage() {
  co_await WaitUnscaled(_animDuration);
  // The box is tested again because it may have gone during the wait.
  if (_boxMessage) _boxMessage->SetActive(false);
  _isShowing = false;
}

void MessageManager::OnDisable() {
  // Turning the manager off stops its sequence: the box must not stay up for ever.
  if (_boxMessage) _boxMessage->SetActive(false);
  _isShowing = false;
}

}  // namespace kf
