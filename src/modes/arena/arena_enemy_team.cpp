/*
 * Stages the enemy formations of one arena level, driven by the completed animations of a single
 * leading figure. Init must come first, as it stores the formations and the starting place.
 * RunToCenter reports the arrival to ArenaController and plays the fight, whose end starts the
 * looping blows. These last until Die or Win is called; after a death before the last round,
 * INextForm brings the next formation in and runs it to the centre by itself.
 */
#include "modes/arena/arena_enemy_team.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "modes/arena/arena_controller.h"

namespace kf {
namespace {

void SetShown(SkeletonAnimation* figure, bool shown) {
  if (figure) figure->GetObject().SetActive(shown);
}

bool Shown(const SkeletonAnimation* figure) { return figure && figure->GetObject().ActiveSelf(); }

}  // namespace

void ArenaEnemyTeam::OnDestroy() { listening_.Disconnect(); }

void ArenaEnemyTeam::Init(std::vector<ArenaTeamFormConfig> forms) {
  _teamForms = std::move(forms);
  if (_teamForms.empty()) _teamForms.emplace_back();
  _round = 1;
  _curForm = _teamForms.front();
  _originPosition = GetObject().Transform().anchoredPosition;
  LoadCurrentForm();
}

// Soldier 0 leads even when a boss stands beside it. The answer follows _curForm, so it can change
// from round to round.
SkeletonAnimation* ArenaEnemyTeam::Leader() const {
  return _curForm.nCreeps > 0 ? parts_.creeps[0].Get() : parts_.boss.Get();
}

void ArenaEnemyTeam::LoadCurrentForm() {
  if (parts_.textPoint) ShowNumber(*parts_.textPoint, _curForm.point);
  if (SkeletonAnimation* boss = parts_.boss.Get()) {
    SetShown(boss, _curForm.isHaveBoss);
    if (_curForm.isHaveBoss) {
      SkeletonExtensions::SetSkin(*boss, Concat(_curForm.bossSkin));
      boss->SetAnimation(0, "idle", true);
    }
  }
  const std::string look = Concat(_round);
  for (int i = 0; i < kArenaSoldiers; ++i) {
    SkeletonAnimation* creep = parts_.creeps[std::size_t(i)].Get();
    if (!creep) continue;
    const bool shown = i < _curForm.nCreeps;
    SetShown(creep, shown);
    if (!shown) continue;
    SkeletonExtensions::SetSkin(*creep, look);
    creep->SetAnimation(0, "idle1", true);
  }
  Listen();
}

// Subscribes anew for each formation, since the lead may have passed from a soldier to the boss.
// Dropping the old connection first keeps a completion from being handled twice.
void ArenaEnemyTeam::Listen() {
  listening_.Disconnect();
  SkeletonAnimation* leader = Leader();
  if (leader && leader->State())
    listening_ = leader->State()->onComplete.Subscribe([this](const TrackEntry& entry) { OnLeaderComplete(entry); });
}

void ArenaEnemyTeam::PlayAll(const char* bossAnimation, const char* creepAnimation, bool loop) {
  if (SkeletonAnimation* boss = parts_.boss.Get(); Shown(boss)) boss->SetAnimation(0, bossAnimation, loop);
  for (const Ref<SkeletonAnimation>& creep : parts_.creeps)
    if (Shown(creep.Get())) creep->SetAnimation(0, creepAnimation, loop);
}

void ArenaEnemyTeam::RunToCenter() {
  PlayAll("run", "run1", true);
  const Ref<ArenaEnemyTeam> self(this);
  tween::AnchorPos(GetObject(), parts_.centre, kRunSeconds).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    ArenaController::EncounterEnemy();
    self->PlayAll("fight", "fight", false);
  });
}

// "fight" and "die" are named alike for boss and soldiers, so either kind of leader can drive
// this; completions of other animations are ignored.
void ArenaEnemyTeam::OnLeaderComplete(const TrackEntry& entry) {
  if (entry.Name() == "fight") {
    PlayAll("attack_1", "attack1", true);
  } else if (entry.Name() == "die") {
    if (_round < kArenaMaxRound) {
      StartSequence(INextForm());
    } else {
      SetShown(parts_.boss.Get(), false);
    }
  }
}

void ArenaEnemyTeam::Die() {
  PlayAll("die", "die", false);
  if (parts_.boxPoint) parts_.boxPoint->SetActive(false);
  if (_curForm.isHaveBoss) AudioManager::Instance().Play(GameConstant::AUDIO_ARENA_BOSS_DEATH);
}

Sequence ArenaEnemyTeam::INextForm() {
  co_await Wait(kNextFormDelay);
  listening_.Disconnect();
  GetObject().Transform().anchoredPosition = _originPosition;
  const int finished = _round;
  ++_round;
  // Rounds count from 1 and the list from 0, so the finished round is the index of the next
  // formation: after round 1 comes _teamForms[1]. The modulo wraps a list that is too short.
  _curForm = _teamForms[std::size_t(finished) % _teamForms.size()];
  if (parts_.boxPoint) parts_.boxPoint->SetActive(true);
  LoadCurrentForm();
  RunToCenter();
}

void ArenaEnemyTeam::Win() { PlayAll("win", "win2", true); }

void ArenaEnemyTeam::RemapReferences(const CloneMap& map) {
  parts_.boss = map.Map(parts_.boss);
  for (Ref<SkeletonAnimation>& creep : parts_.creeps) creep = map.Map(creep);
  parts_.textPoint = map.Map(parts_.textPoint);
  parts_.boxPoint = map.Map(parts_.boxPoint);
}

}  // namespace kf
