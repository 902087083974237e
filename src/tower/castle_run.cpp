/*
 * Builds a level's enemy castles, keeps the list of those still to win and moves the camera along
 * it. Build clears the earlier run's lists, stores the context that new castles are given, and
 * lays the castles out in a row or up a beanstalk. WinFirstCastle then moves the front castle from
 * remaining_ to won_ and starts the scroll, whose length was measured while building.
 * builtCastles_ and builtFloors_ are a separate record in level order, which wins and collapses
 * leave unchanged, so a floor keeps its indices for the whole level.
 */
#include "tower/castle_run.h"

#include <algorithm>
#include <cmath>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "tower/bean.h"
#include "tower/bean_layout.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"

namespace kf {
namespace {

// Castles that have gone are skipped, so an index into the result can differ from the index in the
// member list.
std::vector<Castle*> Living(const std::vector<Ref<Castle>>& castles) {
  std::vector<Castle*> living;
  for (const Ref<Castle>& castle : castles)
    if (Castle* c = castle.Get()) living.push_back(c);
  return living;
}

}  // namespace

// ---- Building ---------------------------------------------------------------------------------------

void CastleRun::Build(const CastleModeConfig& record, const BattleContext& context) {
  context_ = context;
  const CastleLayout layout = context.IsBean() ? CastleLayout::Beanstalk : CastleLayout::Row;
  layout_ = layout;
  // The lists are emptied but no castle is destroyed here; a second Build just stops tracking the
  // earlier ones.
  remaining_.clear();
  won_.clear();
  builtCastles_.clear();
  builtFloors_.clear();
  scrollDistance_ = 0.0f;
  beanScrolls_ = 0;
  if (Castle* own = parts_.startingCastle.Get()) {
    own->SetContext(context);
    // The hero's own castle goes in first, which is why CastlesWon() takes one off the size.
    won_.emplace_back(own);
  }
  EnemyPool::Instance().UseCastles(*this);
  if (layout == CastleLayout::Beanstalk) {
    BuildBeanstalk(record);
  } else {
    BuildRow(record);
  }
  for (size_t i = 1; i < remaining_.size(); ++i) remaining_[i]->OnLock();
}

// The template must carry a Castle, since the component is used without a check. Context and
// position are set before the caller builds any floors.
Castle& CastleRun::Instantiate(Object& templ, Object& parent, Vec2 at) {
  Object& copy = GetWorld().Instantiate(templ, parent);
  copy.SetActive(true);
  Castle& castle = *copy.GetComponent<Castle>();
  castle.SetContext(context_);
  castle.SetPosition(at);
  return castle;
}

// Call this once the floors exist: it takes a snapshot of floorNodes(), and floors added later are
// not in it.
void CastleRun::RecordBuilt(Castle& castle) {
  builtCastles_.emplace_back(castle);
  std::vector<Ref<FloorNode>> floors;
  for (FloorNode* floor : castle.floorNodes()) floors.emplace_back(floor);
  builtFloors_.push_back(std::move(floors));
}

void CastleRun::BuildRow(const CastleModeConfig& record) {
  lastRowPlace_ = parts_.startingCastle ? parts_.startingCastle->position() : Vec2{};
  if (!parts_.castleTemplate || !parts_.game) return;
  for (const CastleConfig& config : record.castles) {
    // The place moves on before it is used. With the hero's castle at x = 0 and a castleSpace of
    // 600, the castles stand at 600, 1200 and so on, and lastRowPlace_ ends on the last one.
    lastRowPlace_.x += settings_.castleSpace;
    Castle& castle = Instantiate(*parts_.castleTemplate, *parts_.game, lastRowPlace_);
    remaining_.emplace_back(castle);
    castle.OnBuild(config);
    RecordBuilt(castle);
  }
  // A single castle leaves the distance at 0, which ScrollToNext takes as nothing to scroll.
  if (remaining_.size() >= 2) scrollDistance_ = std::abs(remaining_[1]->position().x - remaining_[0]->position().x);
}

Vec2 CastleRun::NextRowPlace() const { return {lastRowPlace_.x + settings_.castleSpace, lastRowPlace_.y}; }

// The new castle joins remaining_ but not the built record, so BuiltCastle and BuiltFloor do not
// find it.
Castle* CastleRun::AddEmptyCastle(int floors) {
  if (!parts_.castleTemplate || !parts_.game) return nullptr;
  Castle& castle = Instantiate(*parts_.castleTemplate, *parts_.game, NextRowPlace());
  remaining_.emplace_back(castle);
  castle.OnBuildEmpty(floors);
  if (remaining_.size() >= 2) {
    castle.OnLock();
    scrollDistance_ = std::abs(remaining_[1]->position().x - remaining_[0]->position().x);
  }
  lastRowPlace_ = castle.position();
  return &castle;
}

// The "inside" of the new bean serves as the pattern: it is copied once per castle, the copies are
// stacked upwards, and the pattern is then hidden. If the bean or its inside is missing,
// remaining_ stays empty.
void CastleRun::BuildBeanstalk(const CastleModeConfig& record) {
  if (!parts_.beanTemplate || !parts_.game) return;
  const Vec2 at = parts_.startingCastle ? parts_.startingCastle->position() : Vec2{};
  const Bean* bean = parts_.beanTemplate->GetComponent<Bean>();
  Bean* main = bean ? bean->OnBuild(*parts_.game, "bean-main", {at.x + settings_.castleSpace - 150.0f, at.y}) : nullptr;
  if (!main || !main->inside()) return;
  Object& inner = *main->inside();
  Vec2 place = inner.Transform().anchoredPosition;
  int tallest = 0;
  for (const CastleConfig& config : record.castles) tallest = std::max(tallest, config.nFloors());
  // Evenly spaced castles, so every scroll of the camera brings the next one to the same place.
  const float spacing = BeanLayout::CastleHeight(tallest);
  for (const CastleConfig& config : record.castles) {
    Object& copy = GetWorld().Instantiate(inner, *inner.Parent());
    // Copies lose the roof they inherit from the pattern; the topmost castle is crowned after the
    // loop.
    if (Object* roof = copy.Find("roof")) roof->Destroy();
    copy.SetActive(true);
    Castle& castle = *copy.GetComponent<Castle>();
    castle.SetContext(context_);
    castle.SetPosition(place);
    remaining_.emplace_back(castle);
    castle.OnBuildBranch(config, copy);
    RecordBuilt(castle);
    BeanLayout::DressBranchCastle(castle);
    place.y += spacing;
  }
  inner.SetActive(false);
  for (const Ref<Castle>& own : won_)
    if (own) BeanLayout::DressHeroCastle(*own);
  if (!remaining_.empty()) {
    // One castle was added per config, in order, so remaining_.back() and record.castles.back()
    // describe the same castle.
    main->SetParentRoof(remaining_.back()->GetObject());
    BeanLayout::CrownTopCastle(*remaining_.back(), BeanLayout::CastleHeight(record.castles.back().nFloors()));
  }
  Object& stalk = main->GetObject();
  // After the loop place.y is one spacing above the last castle, so the stalk's top is worked out
  // from there, not from the castle's foot.
  BeanLayout::DressStalk(stalk, at.y, stalk.Transform().anchoredPosition.y + place.y);
  if (remaining_.size() >= 2)
    scrollDistance_ = std::abs(remaining_[1]->position().y - remaining_[0]->position().y) - kBeanStepOverlap;
}

// Only the list changes; scrollDistance_, won_ and the built record keep their values.
void CastleRun::ReplaceRemaining(const std::vector<Castle*>& castles) {
  remaining_.clear();
  for (Castle* castle : castles) remaining_.emplace_back(castle);
}

// ---- Playing ----------------------------------------------------------------------------------------

void CastleRun::WinFirstCastle(BluePlayer* hero) {
  if (remaining_.empty() || !remaining_.front()) {
    Log::Info("CastleRun: a castle was won with none left to win");
    return;
  }
  // This refers to the castle itself, not to its slot in the list, so it stays usable after the
  // erase below.
  Castle& won = *remaining_.front();
  won.OnLock();
  won_.emplace_back(won);
  won.OnOccupied();
  if (hero) hero->SetBlueCastle(&won);
  // Erased before the event, so listeners that ask for Remaining() already see the next castle in
  // front.
  remaining_.erase(remaining_.begin());
  onCastleTakenOver(won);
  if (remaining_.empty()) {
    onLastCastleWon();
    return;
  }
  if (remaining_.front()) remaining_.front()->OnUnlock();
  // If there is no distance to scroll, this returns without raising onScrolled, yet onMovingOn
  // still follows.
  ScrollToNext();
  onMovingOn();
}

void CastleRun::ScrollToNext() {
  Object* camera = parts_.camera.Get();
  if (scrollDistance_ == 0.0f || !camera) {
    Log::Info("CastleRun: no scroll to the next castle, as castles are no distance apart");
    return;
  }
  MainModel::isLockInput = true;
  // The callback holds a Ref because the run may be gone when the tween ends. Input is unlocked
  // either way; only the event needs the run.
  const Ref<CastleRun> self(this);
  auto done = [self] {
    MainModel::isLockInput = false;
    if (self) self->onScrolled();
  };
  if (layout_ == CastleLayout::Beanstalk) {
    // For a scrollDistance_ of 346 the first scroll is 346 / 2 - 15 = 158 and later ones are 346 +
    // 15 = 361. beanScrolls_ tells them apart, and Build resets it.
    const float step = beanScrolls_ == 0 ? scrollDistance_ / 2.0f - kBeanScrollMargin : scrollDistance_ + kBeanScrollMargin;
    ++beanScrolls_;
    tween::AnchorPosY(*camera, camera->Transform().anchoredPosition.y - step, settings_.scrollTime).OnComplete(done);
  } else {
    tween::AnchorPosX(*camera, camera->Transform().anchoredPosition.x - scrollDistance_, settings_.scrollTime).OnComplete(done);
  }
}

TweenRef CastleRun::MoveCameraTo(size_t index, float seconds) const {
  Object* camera = parts_.camera.Get();
  const std::vector<Castle*> castles = Remaining();
  if (!camera || castles.empty()) return {};
  // An index past the end goes to the last castle. The empty check above keeps size() - 1 from
  // wrapping.
  index = std::min(index, castles.size() - 1);
  if (layout_ == CastleLayout::Beanstalk) {
    const float d = scrollDistance_;
    // This target is absolute, whatever the camera's present place: with d = 346, index 0 gives
    // 158 and index 1 gives 158 - 361 = -203.
    return tween::AnchorPosY(*camera, (d / 2.0f - kBeanScrollMargin) - float(index) * (d + kBeanScrollMargin), seconds);
  }
  // On a row the move is relative to where the camera is now, so it lands right only if the view
  // is on the first remaining castle.
  const float distance = castles[index]->position().x - castles.front()->position().x;
  return tween::AnchorPosX(*camera, camera->Transform().anchoredPosition.x - distance, seconds);
}

void CastleRun::Sweep(float outSeconds, float backSeconds, std::function<void()> done, std::optional<float> farX) {
  Object* camera = parts_.camera.Get();
  const std::vector<Castle*> castles = Remaining();
  if (castles.size() < 2 || !camera) {
    // With nothing to sweep over, done still runs, at once, so the caller's next step is not lost.
    if (done) done();
    return;
  }
  // Taken before any tween starts, so the way back ends exactly where the sweep began.
  const Vec2 from = camera->Transform().anchoredPosition;
  TweenRef out;
  TweenRef back;
  if (layout_ == CastleLayout::Beanstalk) {
    out = MoveCameraTo(castles.size() - 1, outSeconds);
    back = tween::AnchorPosY(*camera, from.y, backSeconds);
  } else {
    // farX is in the same coordinates as castle positions: with the first castle at 600, a farX of
    // 1800 moves the camera by 1200. The beanstalk branch does not use it.
    const float distance = farX ? *farX - castles.front()->position().x : castles.back()->position().x - castles.front()->position().x;
    out = tween::AnchorPosX(*camera, from.x - distance, outSeconds);
    back = tween::AnchorPosX(*camera, from.x, backSeconds);
  }
  tween::NewSequence(*camera).Append(out).Append(back).AppendCallback([done = std::move(done)] {
    if (done) done();
  });
}

// ---- Queries ----------------------------------------------------------------------------------------

std::vector<Castle*> CastleRun::Remaining() const { return Living(remaining_); }

std::vector<Castle*> CastleRun::Won() const { return Living(won_); }

// Indices outside the record give null, and so does a floor whose object no longer exists.
FloorNode* CastleRun::BuiltFloorEvenGone(int castle, int floor) const {
  if (castle < 0 || size_t(castle) >= builtFloors_.size()) return nullptr;
  const auto& floors = builtFloors_[size_t(castle)];
  if (floor < 0 || size_t(floor) >= floors.size()) return nullptr;
  return floors[size_t(floor)].Get();
}

FloorNode* CastleRun::BuiltFloor(int castle, int floor) const {
  FloorNode* node = BuiltFloorEvenGone(castle, floor);
  return node && node->GetObject().ActiveSelf() ? node : nullptr;
}

Castle* CastleRun::BuiltCastle(int castle) const {
  return castle >= 0 && size_t(castle) < builtCastles_.size() ? builtCastles_[size_t(castle)].Get() : nullptr;
}

// Only the parts are remapped, because a copy starts without castles and so has no other
// references to follow.
void CastleRun::RemapReferences(const CloneMap& map) {
  parts_.game = map.Map(parts_.game);
  parts_.castleTemplate = map.Map(parts_.castleTemplate);
  parts_.beanTemplate = map.Map(parts_.beanTemplate);
  parts_.startingCastle = map.Map(parts_.startingCastle);
  parts_.camera = map.Map(parts_.camera);
}

}  // namespace kf
