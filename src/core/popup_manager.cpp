/*
 * Shows the popups requested through the two controllers' events, one after another: a request
 * opens at once when nothing is open and otherwise waits in m_queue. m_prev tracks what is open,
 * including a popup still shrinking, so the next one starts only after FinishClosing has removed
 * its predecessor. A type needs a registered object before it can open. Challenge stands apart: it
 * is activated but not tracked, so it neither holds the queue back nor is closed here.
 */
#include "core/popup_manager.h"

#include <algorithm>

#include "core/game_controller.h"
#include "core/main_controller.h"
#include "engine/log/log.h"
#include "engine/ui/button.h"
#include "engine/tween/tweens.h"

namespace kf {

void PopupManager::Register(PopupType type, Object& popup) {
  if (!IsKnownPopupType(type)) {
    Log::Error("===========PopupManager: PopupType is not set");
    return;
  }
  // Registering a type again replaces its earlier object.
  popups_[size_t(type)] = Ref<Object>(popup);
}

void PopupManager::Awake() {
  auto open = [this](PopupType type) { OnOpenPopup(type); };
  auto close = [this](PopupType type) { OnClosePopup(type); };
  connections_ += MainController::openPopupEvent.Subscribe(open);
  connections_ += GameController::openPopupEvent.Subscribe(open);
  connections_ += MainController::closePopupEvent.Subscribe(close);
  connections_ += GameController::closePopupEvent.Subscribe(close);
}

void PopupManager::OnDestroy() { connections_.Clear(); }

void PopupManager::OnOpenPopup(PopupType type) {
  if (OpenCount() == 0) {
    OpenPopup(type);
  } else {
    m_queue.push_back(type);
  }
}

bool PopupManager::OpenPopup(PopupType type) {
  if (!IsKnownPopupType(type)) {
    Log::Error("===========PopupManager: PopupType is not set");
    return false;
  }
  Object* popup = PopupOf(type);
  if (!popup) return false;
  popup->SetActive(true);
  // False here does not mean that nothing happened: Challenge is already active, only without the
  // scale-in and the m_prev entry.
  if (type == PopupType::Challenge) return false;
  Object& content = ContentOf(*popup);
  content.Transform().localScale = {0.0f, 0.0f};
  tween::Scale(content, 1.0f, ScaleSecondsOf(type)).SetEase(Ease::OutBack);
  m_prev.emplace_back(*popup);
  return true;
}

void PopupManager::ClosePopup(PopupType type) {
  Object* popup = IsKnownPopupType(type) ? PopupOf(type) : nullptr;
  if (!popup || type == PopupType::Challenge) return;
  Object& content = ContentOf(*popup);
  content.Transform().localScale = {1.0f, 1.0f};
  tween::Scale(content, 0.0f, ScaleSecondsOf(type))
      .SetEase(Ease::InBack)
      .OnComplete([self = Ref<PopupManager>(this), closed = Ref<Object>(popup)] {
        // Either object may be destroyed while the tween runs, so both are held as Refs and tested
        // first.
        if (self && closed) self->FinishClosing(*closed);
      });
}

void PopupManager::FinishClosing(Object& popup) {
  popup.SetActive(false);
  const auto found = std::find(m_prev.begin(), m_prev.end(), &popup);
  if (found != m_prev.end()) m_prev.erase(found);
  std::erase_if(m_prev, [](const Ref<Object>& open) { return !open; });
  OpenNextQueued();
}

void PopupManager::OpenNextQueued() {
  // A request that adds nothing to m_prev leaves the count at 0, so the loop goes on. With
  // Challenge then Skin queued, Challenge is activated, the count stays 0, and a registered Skin
  // opens and ends the loop.
  while (OpenCount() == 0 && !m_queue.empty()) {
    const PopupType next = m_queue.front();
    m_queue.pop_front();
    OpenPopup(next);
  }
}

namespace {

Button* UsableButton(Object* object) {
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  return button && object->ActiveInHierarchy() && button->IsInteractable() ? button : nullptr;
}

// Depth-first search: a child's whole subtree is tried before its next sibling, and a tagged
// button that is hidden or not interactable is passed over.
Button* BackAnswer(const Object& popup) {
  for (const auto& child : popup.Children()) {
    if (child->CompareTag(PopupManager::kBackAnswerTag)) {
      if (Button* button = UsableButton(child.get())) return button;
    }
    if (Button* button = BackAnswer(*child)) return button;
  }
  return nullptr;
}

}  // namespace

bool PopupManager::CloseTop() {
  // Destroyed popups must go first, because the last entry is dereferenced below.
  std::erase_if(m_prev, [](const Ref<Object>& open) { return !open; });
  if (m_prev.empty()) return false;
  Object& top = *m_prev.back();
  // The close button runs the popup's own closing rules (the home buttons coming back, the shop's
  // totals); popup frames keep it under their content.
  Object* closeObject = top.Find("btn-close");
  if (!closeObject) closeObject = top.Find("content/btn-close");
  if (Button* close = UsableButton(closeObject)) {
    close->onClick.Invoke();
    return true;
  }
  if (Button* answer = BackAnswer(top)) {
    answer->onClick.Invoke();
    return true;
  }
  // With no usable button, the type is found by comparing registered objects. The result is true
  // whenever a popup was open, even if no type matches.
  for (int32_t type = 0; type < kPopupTypeCount; ++type) {
    if (PopupOf(PopupType(type)) == &top) ClosePopup(PopupType(type));
  }
  return true;
}

bool PopupManager::IsOpen(PopupType type) const {
  const Object* popup = IsKnownPopupType(type) ? PopupOf(type) : nullptr;
  return popup && std::find(m_prev.begin(), m_prev.end(), popup) != m_prev.end();
}

size_t PopupManager::OpenCount() const {
  // A popup destroyed while open no longer holds the queue back.
  return size_t(std::count_if(m_prev.begin(), m_prev.end(), [](const Ref<Object>& p) { return bool(p); }));
}

// The type indexes the array unchecked, so callers must rule out unknown types first.
Object* PopupManager::PopupOf(PopupType type) const { return popups_[size_t(type)].Get(); }

Object& PopupManager::ContentOf(Object& popup) {
  Object* content = popup.Find("content");
  return content ? *content : popup;
}

float PopupManager::ScaleSecondsOf(PopupType type) {
  const bool instant = type == PopupType::Skin || type == PopupType::Treasure || type == PopupType::CollectionBoss;
  return instant ? 0.0f : kScaleSeconds;
}

}  // namespace kf
