/*
 * Animates both sides of a fight and the sword icons. The caller starts the run, and from there
 * each step is set off by the end of the last: the run tween starts the fight animation, whose
 * completion starts a looping attack that lasts until a win or a death is called for. Handlers
 * listen to the king's and the boss's own figures, so the squad follows the king without being
 * listened to.
 */
#include "modes/link/link_actors.h"

#include <string_view>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

void PlayOn(SkeletonAnimation* figure, std::string_view animation, bool loop) {
  if (figure && figure->State()) figure->SetAnimation(0, animation, loop);
}

// Without a figure or its state there is nothing to listen to, and an empty connection is
// returned, so callers need no check.
Connection ListenToCompletions(SkeletonAnimation* figure, std::function<void(const TrackEntry&)> handler) {
  AnimationState* state = figure ? figure->State() : nullptr;
  return state ? state->onComplete.Subscribe(std::move(handler)) : Connection{};
}

}  // namespace

// ---- The king ---------------------------------------------------------------------------------------------

void CellGamePlayer::Awake() {
  SkeletonAnimation* king = m_skeleton.Get();
  connections_ += ListenToCompletions(king, [this](const TrackEntry& entry) { OnComplete(entry); });
  if (king) SkeletonExtensions::SetMixSkin(*king, MainModel::usedSkin, "sword_1");
}

void CellGamePlayer::Play(const char* king, const char* soldiers, bool loop) {
  PlayOn(m_skeleton.Get(), king, loop);
  for (const Ref<SkeletonAnimation>& creep : m_creeps) PlayOn(creep.Get(), soldiers, loop);
}

void CellGamePlayer::RunToCenter(float centreX) {
  Play("run1", "run1", true);
  Audio().Play(gc::AUDIO_ARENA_FOOT_STEP);
  // The king may be gone before the run ends; self is then empty and the callback does nothing.
  Ref<CellGamePlayer> self(this);
  tween::MoveX(GetObject(), centreX, kRunSeconds).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    self->Fight();
    Audio().Stop(gc::AUDIO_ARENA_FOOT_STEP);
  });
}

void CellGamePlayer::Fight() {
  Play("fight", "fight", false);
  Audio().Play(gc::AUDIO_ARENA_BATTLE);
}

// Loops, and OnComplete has no branch for it, so it goes on until another animation replaces it.
void CellGamePlayer::Attack() { Play("attack_1", "attack1", true); }

void CellGamePlayer::Win() { Play("win2", "win2", true); }

void CellGamePlayer::Idle() { Play("idle", "idle1", false); }

void CellGamePlayer::Lose() {
  Play("die", "die", false);
  Audio().Play(gc::AUDIO_DEAD_4);
}

void CellGamePlayer::ShowSoldiers(bool active) {
  for (const Ref<SkeletonAnimation>& creep : m_creeps) {
    if (creep) creep->GetObject().SetActive(active);
  }
}

// win2 is started as a loop, yet its first completion switches to idle, so it is seen once. The
// king's death also hides the squad, whose own animations are not watched.
void CellGamePlayer::OnComplete(const TrackEntry& entry) {
  const std::string& name = entry.Name();
  if (name == "fight") {
    Attack();
  } else if (name == "win2") {
    Idle();
  } else if (name == "die") {
    ShowSoldiers(false);
    if (m_skeleton) m_skeleton->GetObject().SetActive(false);
  }
}

// A clone must point at its own copies of the figures, or it would animate those of the object it
// was made from.
void CellGamePlayer::RemapReferences(const CloneMap& map) {
  m_skeleton = map.Map(m_skeleton);
  for (Ref<SkeletonAnimation>& creep : m_creeps) creep = map.Map(creep);
}

// ---- The boss ---------------------------------------------------------------------------------------------

void CellGameEmeny::Awake() {
  connections_ += ListenToCompletions(m_skeleton.Get(), [this](const TrackEntry& entry) { OnComplete(entry); });
}

void CellGameEmeny::RunToCenter(float centreX) {
  PlayOn(m_skeleton.Get(), "run", true);
  Ref<CellGameEmeny> self(this);
  tween::MoveX(GetObject(), centreX, kRunSeconds).SetEase(Ease::Linear).OnComplete([self] {
    if (self) PlayOn(self->m_skeleton.Get(), "fight", false);
  });
}

void CellGameEmeny::Attack() { PlayOn(m_skeleton.Get(), "attack_1", true); }

void CellGameEmeny::Win() { PlayOn(m_skeleton.Get(), "win", true); }

void CellGameEmeny::Die() {
  PlayOn(m_skeleton.Get(), "die", false);
  Audio().Play(gc::AUDIO_ARENA_BOSS_DEATH);
}

void CellGameEmeny::OnComplete(const TrackEntry& entry) {
  if (entry.Name() == "fight") {
    Attack();
  } else if (entry.Name() == "die") {
    m_dead = true;
    if (m_skeleton) m_skeleton->GetObject().SetActive(false);
  }
}

void CellGameEmeny::RemapReferences(const CloneMap& map) { m_skeleton = map.Map(m_skeleton); }

// ---- The sword icon ---------------------------------------------------------------------------------------

void IconMoveToPower::Start() {
  Object& icon = GetObject();
  // Growing and flying start together: the icon is full-sized after 0.2 s and arrives after 0.5 s.
  tween::Scale(icon, Vec2{kGrownScale, kGrownScale}, kGrowSeconds);
  Ref<Object> self(icon);
  tween::Move(icon, m_position, kFlySeconds).OnComplete([self] {
    if (!self) return;
    self->SetActive(false);
    // The wait runs on the scene's root, as the icon itself has just been switched off; it is
    // destroyed about 1.1 s after starting.
    tween::DelayedCall(self->GetWorld().SceneRoot(), kLingerSeconds, [self] {
      if (self) self->Destroy();
    });
  });
}

}  // namespace kf
