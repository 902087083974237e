/*
 * Runs a boss girl's endless life as nested sequences. Enabling starts ILive, which waits a few
 * frames, measures the room she has and hands over to IWalkAbout or IEmote, neither of which
 * returns while her figure exists. Walking changes only her x position and the sign of her x
 * scale, and OnDisable puts both back.
 */
#include "home/collection/boss_ui.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"

namespace kf {
namespace {

constexpr int kFramesBeforeChoosing = 3;
constexpr std::array<std::string_view, 3> kEmotes{"idle", "thanks", "help"};

}  // namespace

void BossUi::OnEnable() {
  modeChosen_ = false;
  StartSequence(ILive());
}

void BossUi::OnDisable() {
  // She is back at her authored place and looks the authored way when she next wakes.
  if (SkeletonAnimation* figure = m_skeleton.Get(); figure && scaleRead_) {
    // Skipped until MeasureFrame has read the authored scale; before that m_localScale is still
    // the default 1, 1 and would overwrite it.
    figure->GetObject().Transform().localScale = m_localScale;
    figure->GetObject().Transform().anchoredPosition.x = 0.0f;
  }
  m_direction = 1;
}

void BossUi::MeasureFrame() {
  SkeletonAnimation* figure = m_skeleton.Get();
  const Object* frame = m_colliderItem.Get();
  if (!figure || !frame) return;
  RectTransform& rect = figure->GetObject().Transform();
  // Read once, so that a scale mirrored by Face is not taken for the authored one.
  if (!scaleRead_) {
    m_localScale = rect.localScale;
    scaleRead_ = true;
  }
  m_extent = rect.Size().x * std::abs(m_localScale.x) * 0.5f;
  const Rect frameRect = frame->Transform().LocalRect();
  // The frame's right edge goes through world space into the space of her parent, where her x
  // position is counted.
  Vec2 rightEdge = frame->Transform().LocalToWorld({frameRect.Max().x, frameRect.Center().y});
  if (const Object* parent = figure->GetObject().Parent()) rightEdge = parent->Transform().WorldToLocal(rightEdge);
  // With the edge at 380 and a half width of 150 she may go 230 to either side, and a full
  // crossing is 460. A girl wider than her frame gets 0 and stays in the middle.
  m_sizeExtent = std::max(0.0f, rightEdge.x - m_extent);
  m_maxDistance = 2.0f * m_sizeExtent;
}

Sequence BossUi::ILive() {
  for (int frame = 0; frame < kFramesBeforeChoosing; ++frame) co_await NextFrame();
  SkeletonAnimation* figure = m_skeleton.Get();
  if (!figure) co_return;
  // The skeleton itself decides the mode: without a "walk" animation she plays emotes.
  m_isNewSkin = !figure->HasAnimation(kWalk);
  modeChosen_ = true;
  MeasureFrame();
  if (m_isNewSkin) co_await IEmote();
  else co_await IWalkAbout();
}

Sequence BossUi::IWalkAbout() {
  for (;;) {
    if (SkeletonAnimation* figure = m_skeleton.Get()) figure->SetAnimation(0, kIdle, true);
    co_await Wait(float(Rng().Range(2, 6)));
    m_pointRand = m_sizeExtent * Rng().Range(-1.0f, 1.0f);
    // Direction 1 starts with the left side, -1 with the right. The turn below flips the direction
    // once a round, so the sides alternate, and the random spot lies behind her after the turn.
    const float firstLeg = m_direction <= 0 ? m_sizeExtent : -m_sizeExtent;
    Face(m_direction);
    if (SkeletonAnimation* figure = m_skeleton.Get()) figure->SetAnimation(0, kWalk, true);
    co_await Wait(kTurnPause);
    co_await IWalkTo(firstLeg);
    m_direction = -m_direction;
    Face(m_direction);
    co_await IWalkTo(m_pointRand);
  }
}

Sequence BossUi::IEmote() {
  for (;;) {
    SkeletonAnimation* figure = m_skeleton.Get();
    if (!figure) co_return;
    figure->SetAnimation(0, kIdle, true);
    // The upper bound is left out: 2 or 3 seconds.
    co_await Wait(float(Rng().Range(2, 4)));
    figure = m_skeleton.Get();
    if (!figure) co_return;
    const std::string_view emote = kEmotes[size_t(Rng().Range(0, int(kEmotes.size())))];
    figure->SetAnimation(0, emote, false);
    const Animation* played = figure->Data() ? figure->Data()->FindAnimation(emote) : nullptr;
    co_await Wait(std::max(played ? played->duration : 0.0f, Clock::kFixedStep));
  }
}

Sequence BossUi::IWalkTo(float x) {
  SkeletonAnimation* figure = m_skeleton.Get();
  if (!figure) co_return;
  const float from = figure->GetObject().Transform().anchoredPosition.x;
  // m_moveSpeed is the seconds a full crossing takes, so 230 of 460 at 5 lasts 2.5 seconds. With
  // no room to walk the time is 0, which skips the loop and its division.
  const float seconds = m_maxDistance > 0.0f ? m_moveSpeed * std::abs(from - x) / m_maxDistance : 0.0f;
  for (float elapsed = 0.0f; elapsed < seconds;) {
    co_await NextFrame();
    elapsed += Time().deltaTime;
    // Fetched again after each wait, as the figure may be gone by then.
    figure = m_skeleton.Get();
    if (!figure) co_return;
    const float t = std::min(1.0f, elapsed / seconds);
    figure->GetObject().Transform().anchoredPosition.x = from + (x - from) * t;
  }
  if ((figure = m_skeleton.Get())) figure->GetObject().Transform().anchoredPosition.x = x;
}

void BossUi::Face(int direction) {
  if (SkeletonAnimation* figure = m_skeleton.Get())
    figure->GetObject().Transform().localScale = {m_localScale.x * float(direction), m_localScale.y};
}

void BossUi::RemapReferences(const CloneMap& map) {
  m_skeleton = map.Map(m_skeleton);
  m_colliderItem = map.Map(m_colliderItem);
}

}  // namespace kf
