/*
 * Turns drags, releases and page calls into an anchored x for the content. PageRests works out
 * afresh, from the current layout, the x at which each page is centred, and the other methods pick
 * from that list by index. A drag writes x directly, OnEndDrag chooses a page, and GoToPage moves
 * there by tween or at once. While dragging_ is set or snap_ is active, LateUpdate leaves x alone;
 * otherwise it holds the content on current_.
 */
#include "engine/ui/page_scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/scroll_motion.h"

namespace kf {
namespace {

// Smaller differences are left as they are, so rounding in the layout does not cause a write.
constexpr float kRestTolerance = 0.01f;  // canvas units

// The strict comparison keeps the lower index on a tie. Empty rests give 0, which is no valid
// index, so callers check for empty first.
int Nearest(const std::vector<float>& rests, float x) {
  int best = 0;
  for (int i = 1; i < int(rests.size()); ++i)
    if (std::abs(rests[size_t(i)] - x) < std::abs(rests[size_t(best)] - x)) best = i;
  return best;
}

}  // namespace

// Drag state, the running snap and started_ are left at their defaults, so the copy goes through
// its own Start. It begins on the page the source was on, not on startingPage.
PageScroller::PageScroller(const PageScroller& other)
    : Cloneable<PageScroller>(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      def_(other.def_),
      content_(other.content_),
      current_(other.current_) {}

int PageScroller::PageCount() const {
  Object* content = content_.Get();
  if (!content) return 0;
  return int(std::count_if(content->Children().begin(), content->Children().end(),
                           [](const auto& child) { return child->ActiveSelf() && !child->IsDestroying(); }));
}

// The layout is refreshed first so that pages added this frame are measured where they will sit.
// With the view centre at 0 and pages centred at 0, 800 and 1600, the rests are 0, -800 and -1600.
std::vector<float> PageScroller::PageRests() const {
  std::vector<float> rests;
  Object* content = content_.Get();
  if (!content) return rests;
  RefreshLayout(*content);
  const float viewCentre = GetObject().Transform().LocalRect().Center().x;
  // Measured at anchored x 0, so the rests do not carry the rounding of wherever the content is.
  RectTransform atZero = content->Transform();
  atZero.anchoredPosition.x = 0.0f;
  const Affine contentMatrix = atZero.LocalMatrix();
  for (const auto& page : content->Children()) {
    if (!page->ActiveSelf() || page->IsDestroying()) continue;
    const RectTransform& t = page->Transform();
    // Goes from page space to content space, then to the scroller's space, which is why the
    // content must be a direct child.
    const Vec2 centre = contentMatrix.Apply(t.LocalMatrix().Apply(t.LocalRect().Center()));
    rests.push_back(viewCentre - centre.x);
  }
  return rests;
}

float PageScroller::LocalCursorX(Vec2 world) const { return GetObject().Transform().WorldToLocal(world).x; }

// The upper limit is left to RestOn, because the pages may not exist yet when this is called.
void PageScroller::SetStartingPage(int page) {
  def_.startingPage = std::max(0, page);
  current_ = def_.startingPage;
  if (started_) RestOn(current_);
}

void PageScroller::RestOn(int page) {
  snap_.Kill();
  const std::vector<float> rests = PageRests();
  if (rests.empty()) return;
  current_ = std::clamp(page, 0, int(rests.size()) - 1);
  content_->Transform().anchoredPosition.x = rests[size_t(current_)];
}

void PageScroller::GoToPage(int page, bool animate) {
  const std::vector<float> rests = PageRests();
  // Without this return the clamp below would get an upper bound of -1.
  if (rests.empty()) return;
  page = std::clamp(page, 0, int(rests.size()) - 1);
  const bool changed = page != current_;
  current_ = page;
  snap_.Kill();
  Object& content = *content_;
  if (animate && IsActiveAndEnabled())
    snap_ = tween::AnchorPosX(content, rests[size_t(page)], def_.snapSeconds).SetEase(def_.snapEase).SetUnscaled();
  else
    content.Transform().anchoredPosition.x = rests[size_t(page)];
  // Raised last, so a handler that reads CurrentPage or calls GoToPage again finds the new page
  // and its movement already in place.
  if (changed) onPageChanged.Invoke(page);
}

// With rests 0, -800 and -1600, page 0 current and the default limits, a slow release at -200 is
// still nearest page 0 but has travelled over 150, so it turns to page 1. A release at -900
// returns page 1 straight away as the nearest.
int PageScroller::PageAfterRelease(const std::vector<float>& rests, float x, float speed) const {
  const int nearest = Nearest(rests, x);
  if (nearest != current_ || current_ >= int(rests.size())) return nearest;
  const float travelled = x - rests[size_t(current_)];
  const bool flung = std::abs(speed) >= def_.flingSpeed;
  if (!flung && std::abs(travelled) < def_.swipeDistance) return current_;
  // Turn towards the neighbour that lies the way the content was moving.
  const float direction = flung ? speed : travelled;
  // Comparing signs works whichever way the pages run. Past the first or last page no neighbour
  // matches, and the current page is kept.
  for (int neighbour : {current_ - 1, current_ + 1}) {
    if (neighbour < 0 || neighbour >= int(rests.size())) continue;
    if ((rests[size_t(neighbour)] - rests[size_t(current_)]) * direction > 0.0f) return neighbour;
  }
  return current_;
}

void PageScroller::OnBeginDrag(PointerEventData& e) {
  Object* content = content_.Get();
  if (!content) return;
  snap_.Kill();
  dragging_ = true;
  dragStartCursor_ = LocalCursorX(e.position);
  dragStartX_ = content->Transform().anchoredPosition.x;
  tracker_.Reset();
  tracker_.Add(Time().unscaledTime, {dragStartX_, 0.0f});
}

void PageScroller::OnDrag(PointerEventData& e) {
  Object* content = content_.Get();
  if (!dragging_ || !content) return;
  const std::vector<float> rests = PageRests();
  // Measured from the start of the drag rather than added up per event, so the resistance below is
  // applied once to the full pull and does not build up.
  float x = dragStartX_ + (LocalCursorX(e.position) - dragStartCursor_);
  if (!rests.empty()) {
    // Rests usually fall as the index rises, so the ends are found by value and not taken from the
    // first and last page.
    const auto [low, high] = std::minmax_element(rests.begin(), rests.end());
    const float viewWidth = GetObject().Transform().Size().x;
    if (x < *low) x = *low + RubberBand(x - *low, viewWidth);
    if (x > *high) x = *high + RubberBand(x - *high, viewWidth);
  }
  content->Transform().anchoredPosition.x = x;
  tracker_.Add(Time().unscaledTime, {x, 0.0f});
}

void PageScroller::OnEndDrag(PointerEventData&) {
  Object* content = content_.Get();
  if (!dragging_ || !content) return;
  dragging_ = false;
  const std::vector<float> rests = PageRests();
  if (rests.empty()) return;
  const float speed = tracker_.At(Time().unscaledTime).x;
  GoToPage(PageAfterRelease(rests, content->Transform().anchoredPosition.x, speed), true);
}

void PageScroller::Start() {
  started_ = true;
  RestOn(current_);
}

void PageScroller::LateUpdate() {
  // Pages added, removed or resized since the last snap: rest on the current page again.
  Object* content = content_.Get();
  // A drag or a snap is moving x at this point, and correcting it here would cancel that movement.
  if (!content || dragging_ || snap_.IsActive()) return;
  const std::vector<float> rests = PageRests();
  if (rests.empty()) return;
  current_ = std::min(current_, int(rests.size()) - 1);
  float& x = content->Transform().anchoredPosition.x;
  if (std::abs(x - rests[size_t(current_)]) > kRestTolerance) x = rests[size_t(current_)];
}

// The content may be left between pages; the next LateUpdate puts it on current_ without a tween.
void PageScroller::OnDisable() {
  dragging_ = false;
  snap_.Kill();
}

}  // namespace kf
