/*
 * Stages the player's side of the arena, with soldier 0's completed animations as the clock. Awake
 * subscribes to them, Init sets up round 1, and RunToCenter leads through Fight and Attack to a
 * count of blows that ends in ArenaController::CalculateRoundResult. The outcome comes back from
 * outside as NextRound, Win or Lose; NextRound starts no fight itself, so Fight must be called
 * again. fighting_ marks the stretch in which completions count.
 */
#include "modes/arena/arena_player_team.h"

#include <charconv>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "modes/arena/arena_controller.h"

namespace kf {
namespace {

namespace gc = GameConstant;

/// The hero's looks the arena's king may wear; from here on they belong to other figures' sets.
constexpr int kKingLooks = 20;

AudioManager& Audio() { return AudioManager::Instance(); }

void SetShown(SkeletonAnimation* figure, bool shown) {
  if (figure) figure->GetObject().SetActive(shown);
}

}  // namespace

// The whole string must be a number from 0 to 19: "7" is kept, while "20", "-1" and "7a" give the
// default. After a failed parse `number` is still -1.
std::string KingSkin(const std::string& usedSkin) {
  int number = -1;
  const auto [end, error] = std::from_chars(usedSkin.data(), usedSkin.data() + usedSkin.size(), number);
  const bool whole = error == std::errc() && end == usedSkin.data() + usedSkin.size();
  return whole && number >= 0 && number < kKingLooks ? usedSkin : std::string(gc::SKIN_DEFAULT_PLAYER);
}

// One subscription serves all rounds, since soldier 0 leads throughout; without that figure no
// blow is counted and no round is decided.
void ArenaPlayerTeam::Awake() {
  if (SkeletonAnimation* leader = parts_.creeps[0].Get(); leader && leader->State())
    connections_ += leader->State()->onComplete.Subscribe([this](const TrackEntry& entry) { OnLeaderComplete(entry); });
}

void ArenaPlayerTeam::OnDestroy() { connections_.Clear(); }

void ArenaPlayerTeam::Init(int32_t point) {
  _point = point;
  _countAttack = 0;
  _round = 1;
  if (SkeletonAnimation* king = parts_.king.Get())
    SkeletonExtensions::SetMixSkin(*king, KingSkin(MainModel::usedSkin), gc::SKIN_DEFAULT_WEAPON);
  for (int i = 0; i < kArenaSoldiers; ++i) {
    SkeletonAnimation* creep = parts_.creeps[std::size_t(i)].Get();
    if (!creep) continue;
    SkeletonExtensions::SetSkin(*creep, "1");
    SetShown(creep, i == 0);
  }
  if (parts_.effectCombat) parts_.effectCombat->SetActive(false);
  ShowPoint(point);
}

void ArenaPlayerTeam::ShowPoint(int32_t point) {
  _point = point;
  if (parts_.textPoint) ShowNumber(*parts_.textPoint, point);
  if (parts_.boxPoint) parts_.boxPoint->SetActive(true);
}

// Each gain is its own copy of the hidden template, so quick upgrades can overlap. The copy goes
// beside the template, which must therefore have a parent, and is destroyed when its rise ends.
void ArenaPlayerTeam::ShowGain(int32_t gain) {
  if (!parts_.effectUpgrade) return;
  Object& gainShown = GetWorld().Instantiate(*parts_.effectUpgrade, *parts_.effectUpgrade->Parent());
  gainShown.SetActive(true);
  if (Text* text = gainShown.GetComponent<Text>()) text->SetText(Concat("+", gain));
  const Vec2 from = gainShown.Transform().anchoredPosition;
  tween::AnchorPos(gainShown, from + Vec2{0.0f, 120.0f}, kGainSeconds).SetEase(Ease::OutQuad);
  const Ref<Object> shown(gainShown);
  tween::DelayedCall(gainShown, kGainSeconds, [shown] {
    if (shown) shown->Destroy();
  });
}

void ArenaPlayerTeam::PlayAll(const char* kingAnimation, const char* creepAnimation, bool loop) {
  if (SkeletonAnimation* king = parts_.king.Get()) king->SetAnimation(0, kingAnimation, loop);
  for (const Ref<SkeletonAnimation>& creep : parts_.creeps)
    if (creep) creep->SetAnimation(0, creepAnimation, loop);
}

void ArenaPlayerTeam::RunToCenter() {
  PlayAll("run1", "run1", true);
  const Ref<Object> footsteps = Audio().Play(GameConstant::AUDIO_ARENA_FOOT_STEP, true, false);
  const Ref<ArenaPlayerTeam> self(this);
  tween::AnchorPos(GetObject(), parts_.centre, kRunSeconds).SetEase(Ease::Linear).OnComplete([self, footsteps] {
    if (footsteps) footsteps->Destroy();
    if (self) self->Fight();
  });
}

void ArenaPlayerTeam::Fight() {
  fighting_ = true;
  _countAttack = 0;
  PlayAll("fight", "fight", false);
  Audio().Play(GameConstant::AUDIO_ARENA_BATTLE);
}

void ArenaPlayerTeam::Attack() {
  PlayAll("attack2", "attack1", true);
  if (parts_.effectCombat) parts_.effectCombat->SetActive(true);
}

// The names are those of soldier 0, so a blow is "attack1" although the king plays "attack2".
void ArenaPlayerTeam::OnLeaderComplete(const TrackEntry& entry) {
  const std::string& name = entry.Name();
  if (name == "fight" && fighting_) {
    Attack();
  } else if (name == "attack1" && fighting_) {
    // With two blows to strike, the first completion counts 1 and returns; the second counts 2 and
    // ends the round.
    if (++_countAttack < BlowsThisRound()) return;
    _countAttack = 0;
    // Cleared before the hub is called, because subscribers run at once: clearing it afterwards
    // would cancel a fight begun from inside that call. It also makes later completions of the
    // looping attack1 go uncounted.
    fighting_ = false;
    if (parts_.effectCombat) parts_.effectCombat->SetActive(false);
    ArenaController::CalculateRoundResult();
  } else if (name == "die") {
    SetShown(parts_.king.Get(), false);
    for (const Ref<SkeletonAnimation>& creep : parts_.creeps) SetShown(creep.Get(), false);
  }
}

void ArenaPlayerTeam::NextRound() {
  // Goes up first, because the soldiers shown and the skin below both depend on it.
  ++_round;
  if (SkeletonAnimation* king = parts_.king.Get()) king->SetAnimation(0, "idle", true);
  ShowSoldiersOfRound();
  const std::string skin = Concat(_round);
  for (int i = 0; i < kArenaSoldiers; ++i) {
    SkeletonAnimation* creep = parts_.creeps[std::size_t(i)].Get();
    if (!creep) continue;
    Object& body = creep->GetObject();
    // Each soldier restarts from the team's origin, hidden ones included, and runs out to its own
    // place.
    body.Transform().anchoredPosition = {};
    SkeletonExtensions::SetSkin(*creep, skin);
    creep->SetAnimation(0, "run1", true);
    const Ref<SkeletonAnimation> runner(creep);
    tween::AnchorPos(body, parts_.creepStandardPositions[std::size_t(i)], kRespawnRunSeconds)
        .SetEase(Ease::Linear)
        .OnComplete([runner] {
          if (runner) runner->SetAnimation(0, "idle1", true);
        });
  }
}

// Adds to the figures already on the field, giving 3 soldiers in round 2 and 4 in round 3. Init
// sets up round 1, so reaching here with it is logged as an error.
void ArenaPlayerTeam::ShowSoldiersOfRound() {
  switch (_round) {
    case 2:
      SetShown(parts_.creeps[1].Get(), true);
      SetShown(parts_.creeps[2].Get(), true);
      break;
    case 3:
      SetShown(parts_.creeps[3].Get(), true);
      break;
    case 4:
      break;
    default:
      Log::Error("Round Index is invalid");
      break;
  }
}

void ArenaPlayerTeam::Win() { PlayAll("win2", "win2", true); }

void ArenaPlayerTeam::Lose() {
  // Keeps a late blow from asking for a round result; the leader's "die" completion then hides the
  // team.
  fighting_ = false;
  PlayAll("die", "die", false);
  if (parts_.boxPoint) parts_.boxPoint->SetActive(false);
  if (parts_.effectCombat) parts_.effectCombat->SetActive(false);
  Audio().Play(GameConstant::AUDIO_DEAD_4);
}

// Points a clone at its own figures instead of the original's. A Ref added to the parts needs a
// line here; the positions are plain values and need none.
void ArenaPlayerTeam::RemapReferences(const CloneMap& map) {
  parts_.king = map.Map(parts_.king);
  for (Ref<SkeletonAnimation>& creep : parts_.creeps) creep = map.Map(creep);
  parts_.textPoint = map.Map(parts_.textPoint);
  parts_.boxPoint = map.Map(parts_.boxPoint);
  parts_.effectCombat = map.Map(parts_.effectCombat);
  parts_.effectUpgrade = map.Map(parts_.effectUpgrade);
}

}  // namespace kf
