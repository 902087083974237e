/*
 * Plays a story scene that can turn into a playable fight. Start builds the level and runs IPlay,
 * which ends with the figures frozen and a popup open. Then events decide: onKickHero ends the
 * scene at once, while onPlayLevelCutSceneGirl runs ISummon, which brings out the hidden enemies
 * and unlocks input. The fight ends in IAttackBossGirl or ILoseCutSceneGirl. All three endings
 * call RecordEnding and then IKickHero, which replays the level. Once ended_ is set, the play,
 * kick and lose handlers ignore further events.
 */
#include "tower/level/cut_scenes/cut_scene_girl.h"

#include <algorithm>
#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/tracking_manager.h"
#include "tower/battle_context.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/cut_scene_controller.h"
#include "tower/floor_node.h"
#include "tower/hero_cut_scenes.h"
#include "tower/level/cut_scenes/cut_scene_level.h"
#include "tower/level/cut_scenes/object_boss_girl.h"
#include "tower/objects/asset_map_object_manager.h"
#include "tower/slot.h"
#include "tower/target.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

namespace gc = GameConstant;

constexpr float kFadeSeconds = 1.0f;
constexpr float kCloudScale = 1.8f;
// The hero's resting place inside a slot, in that slot's own space.
const Vec2 kStand{0.0f, 50.0f};

AudioManager& Audio() { return AudioManager::Instance(); }

Vec2 Units(float x, float y) { return Vec2{x, y} * kCanvasUnitsPerWorldUnit; }

}  // namespace

// ---- Life of the scene --------------------------------------------------------------------------------

void CutSceneGirl::OnEnable() {
  connections_ += GameController::onPlayLevelCutSceneGirl.Subscribe([this] { OnPlayLevelCutSceneGirl(); });
  connections_ += CutSceneController::onKickHero.Subscribe([this] { OnKickHero(); });
  connections_ += CutSceneController::onHeroAttackBossGirl.Subscribe([this] { OnAttackBossGirl(); });
  connections_ += CutSceneController::onLoseAttackBossGirl.Subscribe([this] { OnLoseCutSceneGirl(); });
  connections_ += CutSceneController::onBloodMaskBossGirl.Subscribe([this](bool active) { OnShowBloodMask(active); });
}

void CutSceneGirl::OnDisable() { connections_.Clear(); }

void CutSceneGirl::OnDestroy() {
  connections_.Clear();
  // The flag is up from the end of ISummon until RecordEnding, so when it is down the fight either
  // never began or is already recorded.
  if (!CutSceneController::isAttackLevelCutScene) return;
  // Leaving mid-fight: she waits for the hero on this level. The fight's flag would otherwise
  // keep every later level's floors from collapsing.
  CutSceneController::isAttackLevelCutScene = false;
  MainModel::UpdateShowCutSceneBossGirl(true);
  MainModel::UpdateLevelShowKickBossGirl(MainModel::levelPlaying);
  MainModel::SaveGame();
}

void CutSceneGirl::Start() {
  // Copied once, so dressing, unlocking and tracking name the same girl even if the model's value
  // changes during the scene.
  m_skinBoss = MainModel::skinBossGirl;
  Log::Debug(Concat("Boss girl ", m_skinBoss, " smashes the tower on level ", MainModel::levelPlaying));
  m_castleSpace = MainModel::isTablet() ? 800.0f : 600.0f;
  HideLevelScreen(parts_.level, true);
  ShowBackground(parts_.level, MainModel::backgroundIndex);
  // Comes before Display, which puts the hero on the top floor found here and hides the starting
  // castle whose position is read here.
  Build();
  Display();
  StartSequence(IPlay());
}

BluePlayer* CutSceneGirl::Hero() const { return BluePlayer::LevelHero(GetObject().GetWorld()); }

// Null when Build found no floor.
Castle* CutSceneGirl::RedCastle() const { return m_floorFirst ? m_floorFirst->castle() : nullptr; }

void CutSceneGirl::Build() {
  const GamePlayParts& level = parts_.level;
  CastleModeConfig record = LoadCutSceneLevel(kLevelCutSceneGirlAsset);
  // The asset's own goal is replaced in this copy before both the model and BuildBattle receive
  // it.
  record.goal = std::string(gc::GOAL_KILL_ENEMIES);
  MainModel::UpdateLevelCutSceneConfig(record);
  BuildBattle(level, record, BattleContext{});
  CastleRun* run = level.castleRun.Get();
  const Vec2 at = level.startingCastle ? level.startingCastle->position() : Vec2{};
  const std::vector<Castle*> castles = run ? run->Remaining() : std::vector<Castle*>{};
  // The castles take the starting castle's place, since Display hides that one; without a starting
  // castle they go to (0, 0).
  for (Castle* castle : castles) castle->SetPosition(at);
  if (castles.empty()) return;
  for (FloorNode* floor : castles.front()->floorNodes()) {
    for (int i = 0; i < floor->SlotCount(); ++i) {
      Target* target = floor->GetSlot(i)->target();
      if (!target || target->type() != TargetType::Enemy) continue;
      // Enemies stay out of sight through the story; hidden_ remembers them so that ISummon brings
      // back the same ones.
      target->GetObject().SetActive(false);
      hidden_.emplace_back(target);
    }
  }
  const std::vector<FloorNode*> floors = castles.front()->floorNodes();
  // The hero starts on the last floor and is knocked down to the first; in a castle of one floor
  // both refs name the same one.
  if (!floors.empty()) {
    m_floorFirst = Ref<FloorNode>(floors.front());
    m_floorEnd = Ref<FloorNode>(floors.back());
  }
  if (!level.game) return;
  if (Object* girl = AssetMapObjectManager::Instance().GetMapObject(ObjectType::BossGirl, *level.game)) {
    // With a spacing of 600, a castle at x 0 puts her at x 600 on the same ground line.
    girl->Transform().anchoredPosition = {at.x + m_castleSpace, at.y};
    if (auto* boss = girl->GetComponent<ObjectBossGirl>()) {
      boss->SetSkin(m_skinBoss);
      m_objectGril = Ref<ObjectBossGirl>(boss);
    }
  }
}

void CutSceneGirl::Display() {
  const GamePlayParts& level = parts_.level;
  Audio().Stop(gc::AUDIO_MUSIC_1);
  music_ = Audio().Play(gc::AUDIO_CUT_SCENE_MUSIC, true, true);
  BluePlayer* hero = Hero();
  FloorNode* top = m_floorEnd.Get();
  // The hero is moved before the starting castle is switched off, because an inactive parent would
  // hide him with it.
  if (hero && top && top->GetSlot(3)) hero->SetPositionInSlot(*top->GetSlot(3), BluePlayer::MoveType::Blink);
  if (level.startingCastle) level.startingCastle->GetObject().SetActive(false);
  if (SceneFader* fader = LevelFader(level)) {
    fader->SetDuration(kFadeSeconds);
    fader->FadeIn();
  }
}

Sequence CutSceneGirl::IPlay() {
  co_await Wait(1.0f);
  ObjectBossGirl* girl = m_objectGril.Get();
  if (girl) girl->Attack();
  co_await Wait(0.6f);
  // The sound and the shake come 0.6 s into her attack, and the hero's fall follows at 0.8 s.
  Audio().Play(gc::AUDIO_CUT_SCENE_METEOUR_IMPACT);
  if (Castle* castle = RedCastle()) tween::ShakeRotation(castle->GetObject(), 0.6f, 30.0f, 30, 2.0f);
  co_await Wait(0.2f);
  // Started and not awaited, so her second attack comes 3 seconds later however long he takes to
  // stand up.
  StartSequence(IHeroFalls());
  co_await Wait(3.0f);
  // Fetched again, since she may have been destroyed during the waits.
  girl = m_objectGril.Get();
  // Attack returns its length; waiting it out lets the blow finish before the freeze. Without her
  // there is no wait.
  const float blow = girl ? girl->Attack() : 0.0f;
  co_await Wait(blow);
  // The figures stand still behind the popup until OnPlayLevelCutSceneGirl or OnKickHero sets them
  // moving again.
  FreezeFigures(true);
  GameController::OpenPopup(PopupType::LevelCutScene);
}

Sequence CutSceneGirl::IHeroFalls() {
  BluePlayer* hero = Hero();
  FloorNode* bottom = m_floorFirst.Get();
  tower::Slot* landing = bottom ? bottom->GetSlot(3) : nullptr;
  if (!hero || !landing) co_return;
  const Figure& body = hero->figure();
  body.Play("nga_1", false);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_SLIDE, false, false);
  // He now belongs to the bottom floor, with no target; the parent set next makes kStand a point
  // in the landing slot.
  hero->SetSlot(nullptr, nullptr, bottom, bottom->castle());
  hero->GetObject().SetParent(landing->GetObject(), true);
  tween::AnchorPos(hero->GetObject(), kStand, 0.5f).OnComplete([] {
    AudioManager::Instance().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING, false, false);
  });
  co_await Wait(body.Duration("nga_1"));
  body.Play("nga_2", true);
  // The drop takes 0.5 s. If "nga_1" lasts 0.3 s, "nga_2" loops for the other 0.2 s; if it lasts
  // longer than the drop, nothing is added.
  co_await Wait(std::max(0.5f - body.Duration("nga_1"), 0.0f));
  if (auto* scenes = hero->GetObject().GetComponent<HeroCutScenes>()) co_await scenes->IStandUp();
}

void CutSceneGirl::FreezeFigures(bool frozen) const {
  const float scale = frozen ? 0.0f : 1.0f;
  if (ObjectBossGirl* girl = m_objectGril.Get()) girl->SetTimeScale(scale);
  if (BluePlayer* hero = Hero()) hero->figure().SetTimeScale(scale);
}

// ---- The blood mask -------------------------------------------------------------------------------------

void CutSceneGirl::OnShowBloodMask(bool active) {
  CanvasGroup* mask = parts_.bloodMask.Get();
  if (!mask) return;
  // Sequence, fade and sound of the last pulse end first, whether the mask goes on or off, so a
  // repeated "on" restarts the pulse and never doubles it.
  StopSequence(m_sequenceBloodMask);
  GetWorld().Tweens().Kill(mask->GetObject());
  if (m_soundWarning) m_soundWarning->Destroy();
  mask->GetObject().SetActive(active);
  if (active) m_sequenceBloodMask = StartSequence(IPulseBloodMask());
}

Sequence CutSceneGirl::IPulseBloodMask() {
  CanvasGroup* mask = parts_.bloodMask.Get();
  if (!mask) co_return;
  // A killed fade can leave the alpha anywhere between 0 and 1.
  mask->SetAlpha(1.0f);
  // The loop has no exit of its own; OnShowBloodMask stops it from outside. One round takes a
  // second and plays the warning once.
  for (;;) {
    m_soundWarning = Audio().Play(gc::AUDIO_CUT_SCENE_BOSS_APPEAR, false, false);
    tween::Fade(mask->GetObject(), 0.0f, 0.5f);
    co_await Wait(0.5f);
    tween::Fade(mask->GetObject(), 1.0f, 0.5f);
    co_await Wait(0.5f);
  }
}

// ---- The fight ----------------------------------------------------------------------------------------------

void CutSceneGirl::OnPlayLevelCutSceneGirl() {
  // Ignored once the fight is on or the scene has ended.
  if (ended_ || CutSceneController::isAttackLevelCutScene) return;
  FreezeFigures(false);
  StartSequence(ISummon());
}

Sequence CutSceneGirl::ISummon() {
  ObjectBossGirl* girl = m_objectGril.Get();
  // Summon returns its length; one second stands in when she is gone.
  co_await Wait(girl ? girl->Summon() : 1.0f);
  Audio().VolumeSound(gc::AUDIO_HIT_BOOM, 0.5f);
  Audio().Play(gc::AUDIO_HIT_BOOM);
  for (const Ref<Target>& ref : hidden_) {
    Target* target = ref.Get();
    if (!target) continue;
    target->GetObject().SetActive(true);
    // The instant fade to 0 gives the two-second fade its starting point; otherwise the enemy
    // would show at full strength at once.
    target->Fade(0.0f, 0.0f);
    target->Fade(1.0f, 2.0f);
    Object* cloud = parts_.effectCloud.Get();
    // An enemy with no cloud to copy, or no parent to hold one, still fades in.
    if (!cloud || !target->GetObject().Parent()) continue;
    // The copy shares the enemy's parent, so its position is counted from the same slot. It thins
    // out over the 2 seconds the enemy takes to appear, then is destroyed.
    Object& puff = GetWorld().Instantiate(*cloud, *target->GetObject().Parent());
    puff.Transform().anchoredPosition = {0.0f, 100.0f};
    puff.Transform().localScale = {kCloudScale, kCloudScale};
    puff.SetActive(true);
    Ref<Object> gone(puff);
    tween::Fade(puff, 0.0f, 2.0f).SetEase(Ease::InQuad).OnComplete([gone] {
      if (gone) gone->Destroy();
    });
  }
  if (BluePlayer* hero = Hero()) {
    if (auto* scenes = hero->GetObject().GetComponent<HeroCutScenes>()) scenes->StandReady();
  }
  if (Castle* castle = RedCastle()) {
    // Cleared and locked floors stay as they are.
    for (FloorNode* floor : castle->floorNodes())
      if (!floor->isClear() && !floor->isLock) floor->SetOpen(true);
  }
  if (const CastleRun* run = parts_.level.castleRun.Get()) CutSceneController::UpdateRedCastle(run->Remaining());
  // Nothing is awaited after the summon, so enemies, floors, input and the fight's flag change in
  // one go, while the enemies are still fading in.
  MainModel::isLockInput = false;
  MainModel::UpdatePlayLevelBossGirl(false);
  CutSceneController::isAttackLevelCutScene = true;
  // The girl is credited as the fight starts, whatever its outcome.
  MainModel::AddUnlockCollectionBoss(m_skinBoss);
  MainModel::RemoveCollectionBoss(m_skinBoss);
  TrackingManager::RewardDefenseBoss(m_skinBoss);
}

void CutSceneGirl::OnAttackBossGirl() { StartSequence(IAttackBossGirl()); }

Sequence CutSceneGirl::IAttackBossGirl() {
  BluePlayer* hero = Hero();
  ObjectBossGirl* girl = m_objectGril.Get();
  FloorNode* bottom = m_floorFirst.Get();
  if (!hero) co_return;
  Object& body = hero->GetObject();
  const Figure& figure = hero->figure();
  // Taps must not move the hero while the sequence does; the lock is not lifted again here.
  MainModel::isLockInput = true;
  figure.Play("run1", true);
  tween::AnchorPosX(body, body.Transform().anchoredPosition.x + 160.0f, 0.8f);
  co_await Wait(0.8f);
  figure.Play("idle", true);
  co_await Wait(1.5f);
  figure.Play("win2", false);
  co_await Wait(0.5f);
  if (bottom && bottom->GetSlot(3)) {
    // The landing point is 2 world units right of the bottom floor's slot 3 and 0.8 below it, in
    // world coordinates because the hero is still parented elsewhere.
    const Vec2 landing = bottom->GetSlot(3)->GetObject().Transform().WorldPosition() + Units(2.0f, -0.8f);
    tween::Jump(body, landing, 5.0f * kCanvasUnitsPerWorldUnit, 1, 1.2f);
    co_await Wait(1.2f);
  }
  co_await Wait(0.2f);
  for (const char* strike : {"attack_1", "attack_2"}) {
    figure.Play(strike, false);
    Audio().Play(gc::AUDIO_CUT_SCENE_SLASH, false, false);
    Audio().Play(gc::AUDIO_CUT_SCENE_BOSS_GIRL_HIT, false, false);
    StartSequence(IFlashWhite());
    // True for the second strike alone.
    if (girl) girl->Hit(std::string_view(strike) == "attack_2");
    co_await Wait(0.3f);
  }
  co_await Wait(2.0f);
  if (girl) girl->Attack();
  co_await Wait(0.5f);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING, false, false);
  if (girl) girl->SetTimeScale(0.5f);
  // Recorded before the kick plays, so leaving during it loses nothing.
  RecordEnding();
  co_await IKickHero(false, 0.0f, Units(-3.0f, 3.0f), Units(-15.0f, 0.0f), 0.375f);
}

Sequence CutSceneGirl::IFlashWhite() {
  Image* cover = parts_.level.fading.Get();
  if (!cover) co_return;
  // Read before the cover turns white. A flash lasts 0.1 s and the strikes are 0.3 s apart; if two
  // overlapped, the second would save white as the cover's own colour.
  const Color colour = cover->GetColor();
  cover->SetColor(Color::White());
  for (const float alpha : {0.6f, 0.0f}) {
    co_await Wait(0.05f);
    cover->SetAlpha(alpha);
  }
  // The old colour returns fully transparent, whatever alpha the cover had before the flash.
  cover->SetColor(Color{colour.r, colour.g, colour.b, 0.0f});
}

// ---- Every ending ------------------------------------------------------------------------------------------

void CutSceneGirl::RecordEnding() {
  ended_ = true;
  MainModel::UpdatePlayLevelBossGirl(false);
  MainModel::UpdateShowCutSceneBossGirl(true);
  MainModel::UpdateLevelShowKickBossGirl(MainModel::levelPlaying);
  // With the flag down, OnDestroy has nothing left to record.
  CutSceneController::isAttackLevelCutScene = false;
}

void CutSceneGirl::OnKickHero() {
  if (ended_) return;
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING, false, false);
  RecordEnding();
  GameController::ClosePopup(PopupType::LevelCutScene);
  // The popup left both figures at time scale 0, and the kick's animation would not move.
  FreezeFigures(false);
  StartSequence(IKickHero(false, 0.0f, Units(-2.0f, 1.5f), Units(-10.0f, 0.0f), 0.65f));
}

void CutSceneGirl::OnLoseCutSceneGirl() {
  if (ended_) return;
  StartSequence(ILoseCutSceneGirl());
}

Sequence CutSceneGirl::ILoseCutSceneGirl() {
  BluePlayer* hero = Hero();
  FloorNode* bottom = m_floorFirst.Get();
  if (hero && bottom && bottom->GetSlot(3)) {
    // The hero may be inactive after losing, and he has to be seen for the last blow.
    hero->GetObject().SetActive(true);
    hero->GetObject().SetParent(bottom->GetSlot(3)->GetObject(), true);
    tween::AnchorPos(hero->GetObject(), kStand, 1.0f);
  }
  co_await Wait(2.0f);
  ObjectBossGirl* girl = m_objectGril.Get();
  co_await Wait(girl ? girl->Attack() : 0.0f);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING, false, false);
  RecordEnding();
  // Passing true for dead leaves out the falling cry.
  co_await IKickHero(true, 0.0f, Units(-2.0f, 1.5f), Units(-10.0f, 0.0f), 0.65f);
}

Sequence CutSceneGirl::IKickHero(bool dead, float delay, Vec2 over, Vec2 away, float seconds) {
  ended_ = true;
  if (delay > 0.0f) co_await Wait(delay);
  if (BluePlayer* hero = Hero()) {
    Object& body = hero->GetObject();
    body.SetActive(true);
    hero->figure().Play("nga_2", true);
    if (!dead) fallSound_ = Audio().Play(gc::AUDIO_CUT_SCENE_FALL, false, false);
    const Vec2 from = body.Transform().WorldPosition();
    // Both offsets count from the starting point, not from one another: with over (-2, 1.5) and
    // away (-10, 0) he rises to the left, then ends 10 units left at his starting height. The ease
    // makes him gather speed.
    tween::Path(body, {from + over, from + away}, seconds, tween::PathType::CatmullRom).SetEase(Ease::InCubic);
  }
  co_await Wait(seconds);
  co_await Wait(1.0f);
  // The sound is cut before the replay so it does not run on into the new level.
  if (fallSound_) fallSound_->Destroy();
  GameController::ReplayLevel();
}

void CutSceneGirl::RemapReferences(const CloneMap& map) {
  RemapParts(parts_.level, map);
  parts_.bloodMask = map.Map(parts_.bloodMask);
  parts_.effectCloud = map.Map(parts_.effectCloud);
}

}  // namespace kf
