#pragma once
// A horizontal scroller that rests on whole pages (one card per page): the scroller's object is
// the viewport (give it a RectMask and something that catches rays), the active children of its
// content are the pages, and a page rests centred in the viewport. A swipe past a distance, or a
// fling, turns one page; a shorter, slower one springs back; a long drag rests on the page
// nearest to where it was let go. Runs on unscaled time.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/drag_velocity.h"

namespace kf {

class Object;

struct PageScrollerDef {
  int startingPage = 0;
  /// Canvas units a slow swipe must travel to turn the page.
  float swipeDistance = 150.0f;
  /// Release speed, in canvas units per second, that turns the page whatever the distance.
  float flingSpeed = 1000.0f;
  float snapSeconds = 0.3f;
  Ease snapEase = Ease::OutCubic;
};

class PageScroller final : public Cloneable<PageScroller>,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
 public:
  PageScroller() = default;
  explicit PageScroller(PageScrollerDef def) : def_(def), current_(def.startingPage < 0 ? 0 : def.startingPage) {}
  /// A copy starts with no onPageChanged handlers; its content maps into the copied subtree.
  PageScroller(const PageScroller& other);

  /// Raised with the new page index once each time the current page changes, when the snap
  /// towards it begins; never for the starting page.
  Event<int> onPageChanged;

  Object* Content() const { return content_.Get(); }
  /// `content` must be a child of the scroller's object.
  void SetContent(Object& content) { content_ = Ref<Object>(content); }

  int CurrentPage() const { return current_; }
  int PageCount() const;
  int StartingPage() const { return def_.startingPage; }
  /// The page shown when the scroller starts; once started, shows it at once. Never notifies.
  void SetStartingPage(int page);
  /// Clamped to the pages there are (with none, does nothing); notifies when the page changes.
  /// Called before the scroller starts, it replaces the starting page.
  void GoToPage(int page, bool animate = true);
  void NextPage() { GoToPage(current_ + 1); }
  void PreviousPage() { GoToPage(current_ - 1); }
  bool IsDragging() const { return dragging_; }
  bool IsSnapping() const { return snap_.IsActive(); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override { content_ = map.Map(content_); }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// For each page, the content's anchored x that centres it in the viewport.
  std::vector<float> PageRests() const;
  int PageAfterRelease(const std::vector<float>& rests, float x, float speed) const;
  float LocalCursorX(Vec2 world) const;
  /// Shows `page` (clamped) at once, without notice.
  void RestOn(int page);

  PageScrollerDef def_;
  Ref<Object> content_;
  int current_ = 0;
  bool started_ = false;
  bool dragging_ = false;
  float dragStartCursor_ = 0.0f;
  float dragStartX_ = 0.0f;
  DragVelocity tracker_;
  TweenRef snap_;
};

}  // namespace kf
