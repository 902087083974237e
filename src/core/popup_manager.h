#pragma once
// Shows a scene's modal popups one at a time. Nobody calls it directly: it listens to the popup
// events of both hubs (GameController and MainController). A popup asked for while another is
// open waits in a first-in, first-out queue and opens once every open popup has finished
// closing. Opening shows the popup's object and springs its "content" child up from nothing
// (out-back, 0.25 s); closing shrinks it (in-back, 0.25 s) and then hides the object. The skin
// shop, the treasure chests and the boss-girl collection appear and disappear at once. The
// challenge list is only shown: it animates itself, is never recorded as open, and is never
// closed from here. Lives and dies with its scene; requests still queued then are dropped.

#include <array>
#include <deque>
#include <string_view>
#include <vector>

#include "core/popup_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/event/event.h"

namespace kf {

class PopupManager final : public Cloneable<PopupManager> {
 public:
  static constexpr float kScaleSeconds = 0.25f;

  /// The scene's popup object for `type`: authored hidden, with a child named "content" (the
  /// panel that scales; without one the object itself scales). A scene leaves out the popups it
  /// does not have.
  void Register(PopupType type, Object& popup);

  /// Both hubs' open request: opens at once when nothing is open, else queues.
  void OnOpenPopup(PopupType type);
  /// Both hubs' close request.
  void OnClosePopup(PopupType type) { ClosePopup(type); }
  /// Opens at once, ignoring the queue. True when the popup is now recorded as open.
  bool OpenPopup(PopupType type);
  /// Shrinks and hides the popup, then lets the queue move on.
  void ClosePopup(PopupType type);

  /// The scene registered a popup of `type`.
  bool Has(PopupType type) const { return IsKnownPopupType(type) && PopupOf(type); }
  /// The back key's close: the popup opened last goes as its own close button ("btn-close")
  /// would take it; one that must be answered (its close hidden) is answered by its button
  /// tagged kBackAnswerTag ("Skip", "No thanks", "Home"); one with neither goes plainly. False
  /// when no popup is open.
  bool CloseTop();
  static constexpr std::string_view kBackAnswerTag = "back-answer";

  /// The popup is recorded as open (from the start of its opening to the end of its closing).
  bool IsOpen(PopupType type) const;
  size_t OpenCount() const;
  size_t QueuedCount() const { return m_queue.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Object* PopupOf(PopupType type) const;
  static Object& ContentOf(Object& popup);
  static float ScaleSecondsOf(PopupType type);
  void FinishClosing(Object& popup);
  /// Opens queued requests while nothing is open; a request that opens nothing (a popup this
  /// scene does not have, or the challenge list) is passed over, so none waits for ever.
  void OpenNextQueued();

  std::array<Ref<Object>, kPopupTypeCount> popups_{};
  std::deque<PopupType> m_queue;
  std::vector<Ref<Object>> m_prev;
  ConnectionSet connections_;
};

}  // namespace kf
