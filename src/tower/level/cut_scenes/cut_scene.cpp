/*
 * Builds a battle inside the level scene and plays it through timed sequences. Start builds it and
 * launches IPlay, which runs the hero to the guard, starts his attack and ends in IWidenCamera,
 * where the witch attacks. The fall is not called from there: IFall waits for onFallCutScene, and
 * finishes by replaying the level. Build sets m_floorTarget, the floor the later steps work from,
 * and m_stop tells LateUpdate whether the mask follows the hero.
 */
#include "tower/level/cut_scenes/cut_scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tower/battle_context.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/floor_node.h"
#include "tower/hero_cut_scenes.h"
#include "tower/level/cut_scenes/cut_scene_level.h"
#include "tower/level/cut_scenes/object_witch_boss.h"
#include "tower/slot.h"
#include "tower/target.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

namespace gc = GameConstant;

constexpr float kFadeSeconds = 1.0f;
constexpr float kZoomIn = 1.5f;
constexpr float kZoomOut = 0.55f;
constexpr float kWitchAbove = 760.0f;
constexpr float kFallRise = 6000.0f;
const Vec2 kMaskOffset = Vec2{-0.2f, 0.2f} * kCanvasUnitsPerWorldUnit;

AudioManager& Audio() { return AudioManager::Instance(); }

// World coordinates start in mid-screen, so the bottom-left corner is minus half the resolution:
// 1080 by 1920 gives (-540, -960).
Vec2 RestPosition(const World& world) { return world.Settings().referenceResolution * -0.5f; }

}  // namespace

// A local point p is seen at position + p * scale, and this solves for the position. With rest x
// -540, screen x 540, local x 100 and scale 1.5 it gives -150, and -150 + 150 puts the point at 0,
// mid-screen.
Vec2 FrameWorld(Vec2 rest, Vec2 screen, Vec2 local, float scale) { return rest + screen - local * scale; }

void CutScene::OnEnable() {
  // The handlers capture this, so OnDisable has to drop them.
  connections_ += GameController::onFallCutScene.Subscribe([this] { StartSequence(IFall()); });
  connections_ += GameController::onShakeCutScene.Subscribe([this] { OnShake(); });
}

void CutScene::Start() {
  const GamePlayParts& level = parts_.level;
  Log::Debug("The opening cut scene plays");
  Audio().Stop(gc::AUDIO_MUSIC_1);
  music_ = Audio().Play(gc::AUDIO_CUT_SCENE_MUSIC, true, true);
  // Set before Build, which places the witch by it.
  _castleSpace = MainModel::isTablet() ? 800.0f : 600.0f;
  m_stop = true;
  HideLevelScreen(level);
  ShowBackground(level, MainModel::backgroundIndex);
  Build();
  if (SceneFader* fader = LevelFader(level)) {
    fader->SetDuration(kFadeSeconds);
    fader->FadeIn();
  }
  StartSequence(IPlay());
}

void CutScene::Build() {
  const GamePlayParts& level = parts_.level;
  BuildBattle(level, LoadCutSceneLevel(kLevelCutSceneAsset), BattleContext{});
  CastleRun* run = level.castleRun.Get();
  BluePlayer* hero = BluePlayer::LevelHero(GetWorld());
  if (!run || !hero) return;
  const std::vector<Castle*> castles = run->Remaining();
  if (ObjectWitchBoss* witch = parts_.witch.Get(); witch && !castles.empty()) {
    const Vec2 last = castles.back()->position();
    // At a spacing of 600 she hovers 900 to the right of the last castle; she stays inactive until
    // IWidenCamera shows her.
    witch->GetObject().Transform().anchoredPosition = {last.x + 1.5f * _castleSpace, last.y + kWitchAbove};
    witch->GetObject().SetActive(false);
  }
  for (Castle* castle : castles) {
    for (FloorNode* floor : castle->floorNodes()) {
      if (floor->isClear()) continue;
      const int enemyAt = floor->firstEnemyPosition();
      // The hero stands one slot before the first enemy; max keeps the index from reaching -1 when
      // that enemy is in slot 0.
      tower::Slot* stand = floor->GetSlot(std::max(enemyAt - 1, 0));
      tower::Slot* enemy = floor->GetSlot(enemyAt);
      if (!stand || !enemy) continue;
      m_floorTarget = Ref<FloorNode>(floor);
      hero->SetSlot(enemy->target(), nullptr, floor, castle);
      // SetSlot has aimed him at the enemy, but his parent is the stand slot, so the {0, 50} that
      // IPlay gives IRunTo is a point in that slot.
      hero->GetObject().SetParent(stand->GetObject(), true);
      stand->SetType(SlotType::PlayerOn);
      return;
    }
  }
}

Sequence CutScene::IPlay() {
  BluePlayer* hero = BluePlayer::LevelHero(GetWorld());
  Object* game = parts_.level.game.Get();
  FloorNode* target = m_floorTarget.Get();
  if (!hero || !game || !target) co_return;
  // As long as the fade-in, so the camera starts moving on a clear picture.
  co_await Wait(1.0f);
  const Vec2 screen = GetWorld().Settings().referenceResolution;
  if (Castle* first = target->castle()) {
    const Vec2 at = first->position() + Vec2{0.0f, 250.0f};
    tween::AnchorPos(*game, FrameWorld(RestPosition(GetWorld()), {screen.x * 0.62f, screen.y * 0.36f}, at, kZoomIn), 1.0f)
        .SetEase(Ease::Linear);
    // Same length and ease as the move: FrameWorld's position is right only for the final scale,
    // so both must arrive together.
    tween::Scale(*game, kZoomIn, 1.0f).SetEase(Ease::Linear);
  }
  co_await NextFrame();
  Audio().Play(gc::AUDIO_CUT_SCENE_BATTLE, false, false);
  hero->figure().Play("fight", false);
  co_await Wait(1.0f);
  co_await IRunTo(hero->GetObject(), {0.0f, 50.0f});
  co_await Wait(0.15f);
  // Started on the hero's own component and not awaited; the fixed 6 seconds below decide when the
  // camera widens.
  if (auto* scenes = hero->GetObject().GetComponent<HeroCutScenes>()) scenes->StartSequence(scenes->IAttackBossGirlsGuard());
  co_await Wait(6.0f);
  co_await IWidenCamera();
}

Sequence CutScene::IRunTo(Object& hero, Vec2 localTo) {
  const Figure& body = hero.GetComponent<BluePlayer>()->figure();
  const float distance = std::abs(hero.Transform().anchoredPosition.x - localTo.x);
  // Only the horizontal distance counts. The lower bound keeps a hero already in place from giving
  // a zero duration, by which the next step divides.
  const float seconds = std::max(distance / (kRunSpeed * kCanvasUnitsPerWorldUnit), 0.05f);
  body.Play("run1", true);
  const float cycle = body.Duration("run1");
  // Fits one run cycle to the whole run: a 0.8 s cycle over 1.6 s plays at 0.5. The scale goes
  // back to 1 afterwards.
  if (cycle > 0.0f) body.SetTrackTimeScale(0, cycle / seconds);
  tween::AnchorPos(hero, localTo, seconds).SetEase(Ease::Linear);
  co_await Wait(seconds);
  body.SetTrackTimeScale(0, 1.0f);
}

Sequence CutScene::IWidenCamera() {
  Object* game = parts_.level.game.Get();
  BluePlayer* hero = BluePlayer::LevelHero(GetWorld());
  ObjectWitchBoss* witch = parts_.witch.Get();
  if (!game || !hero) co_return;
  if (witch) witch->Show();
  const Vec2 screen = GetWorld().Settings().referenceResolution;
  // With the local point at zero the scale drops out: the world's origin lands 4% of the width
  // left of the screen and 28% of the height up.
  const Vec2 wide = FrameWorld(RestPosition(GetWorld()), {-0.04f * screen.x, 0.28f * screen.y}, {0.0f, 0.0f}, kZoomOut);
  tween::AnchorPos(*game, wide, 1.0f).SetEase(Ease::Linear);
  tween::Scale(*game, kZoomOut, 1.0f).SetEase(Ease::Linear);
  if (FloorNode* floor = m_floorTarget.Get(); floor && floor->GetSlot(3)) {
    hero->GetObject().SetParent(floor->GetSlot(3)->GetObject(), true);
    // The lambda takes parameters and captures nothing, because captures would die with the
    // temporary lambda once the coroutine suspends, while its parameters live in the coroutine's
    // frame.
    StartSequence([](CutScene& self, Object& body) -> Sequence {
      co_await self.IRunTo(body, {0.0f, 50.0f});
      body.GetComponent<BluePlayer>()->figure().Play("win2", true);
    }(*this, hero->GetObject()));
  }
  co_await Wait(1.0f);
  Castle* rained = RainedCastle();
  if (!witch || !rained) co_return;
  witch->Laugh();
  witch->StartSequence(witch->IAttack(rained->GetObject(), hero->GetObject(), *game));
}

Castle* CutScene::RainedCastle() const {
  // The meteors fall on the castle the hero stands in, and that is the tower it falls along.
  if (FloorNode* floor = m_floorTarget.Get()) return floor->castle();
  // With no target floor the castle won last stands in; with none won the result is null, which
  // both callers test for.
  const CastleRun* run = parts_.level.castleRun.Get();
  const std::vector<Castle*> won = run ? run->Won() : std::vector<Castle*>{};
  return won.empty() ? nullptr : won.back();
}

void CutScene::OnShake() const {
  // Loops without end; IFall stops it by killing the tweens on game.
  if (Object* game = parts_.level.game.Get()) tween::ShakeRotation(*game, 0.2f, 15.0f, 30, 1.0f).SetLoops(-1);
}

Sequence CutScene::IFall() {
  // A repeated event must not start a second fall, which would grow the tower and replay the level
  // twice.
  if (falling_) co_return;
  falling_ = true;
  Object* game = parts_.level.game.Get();
  BluePlayer* hero = BluePlayer::LevelHero(GetWorld());
  Object* mask = parts_.mask.Get();
  if (!game || !hero) co_return;
  co_await Wait(0.2f);
  Ref<Object> fall = Audio().Play(gc::AUDIO_CUT_SCENE_FALL, false, false);
  // The picture falls still: a tower twenty floors high would swing far out of the screen.
  GetWorld().Tweens().Kill(*game);
  // The killed shake leaves the world at whatever angle it had reached.
  game->Transform().localRotation = 0.0f;
  tween::Scale(*game, 1.0f, 0.5f);
  if (Text* label = hero->label()) label->GetObject().SetActive(false);
  if (auto* scenes = hero->GetObject().GetComponent<HeroCutScenes>(); scenes && parts_.level.background)
    scenes->FallInto(*parts_.level.background);
  // Width and height are kept equal, so the tween reads one side and writes both.
  auto maskSize = [mask](float to, float seconds) {
    if (!mask) return TweenRef{};
    return tween::To(*mask, [mask] { return mask->Transform().sizeDelta.x; },
                     [mask](float size) { mask->Transform().sizeDelta = {size, size}; }, to, seconds);
  };
  if (mask) {
    mask->SetActive(true);
    mask->Transform().sizeDelta = {kMaskFrom, kMaskFrom};
    maskSize(kMaskSmall, 0.6f).SetEase(Ease::Linear);
  }
  // From here LateUpdate keeps the mask on the hero.
  m_stop = false;
  co_await Wait(0.5f);
  if (Castle* tower = RainedCastle()) {
    const size_t before = tower->floorNodes().size();
    const float oldTop = before ? tower->floorNodes().back()->GetObject().Transform().anchoredPosition.y : 0.0f;
    tower->UpgradeBuildEmpty(kGrownFloors);
    const std::vector<FloorNode*> grown = tower->floorNodes();
    if (before && grown.size() > before + 10) {
      // Lowers the tower until its eleventh new floor stands where the old top was. With 3 floors
      // 200 apart and the first at 0, the old top is at 400 and floor index 13 at 2600, so the
      // tower drops by 2200.
      const float drop = grown[before + 10]->GetObject().Transform().anchoredPosition.y - oldTop;
      tower->SetPosition(tower->position() - Vec2{0.0f, drop});
    }
  }
  co_await Wait(0.1f);
  // The scene ends after 2.5 of these 9 seconds, so the world climbs about 1667 of the 6000 units
  // at an even speed.
  tween::AnchorPosY(*game, game->Transform().anchoredPosition.y + kFallRise, 9.0f).SetEase(Ease::Linear);
  co_await Wait(2.0f);
  maskSize(0.0f, 0.5f).SetEase(Ease::OutQuart);
  co_await Wait(0.5f);
  m_stop = true;
  if (fall) fall->Destroy();
  // Marked before the replay, so the restarted level already finds the scene watched.
  MainModel::UpdateShowCutScene(true);
  GameController::ReplayLevel();
}

void CutScene::LateUpdate() {
  if (m_stop) return;
  Object* mask = parts_.mask.Get();
  BluePlayer* hero = BluePlayer::LevelHero(GetWorld());
  if (!mask || !hero) return;
  // Kept on the screen, so the black round the hole covers it all even once the hero falls out.
  const Vec2 half = GetWorld().Settings().referenceResolution * 0.5f;
  const Vec2 at = hero->GetObject().Transform().WorldPosition() + kMaskOffset;
  mask->Transform().SetWorldPosition({std::clamp(at.x, -half.x, half.x), std::clamp(at.y, -half.y, half.y)});
}

void CutScene::RemapReferences(const CloneMap& map) {
  // A clone must drive its own objects; refs left unmapped would still point into the original.
  RemapParts(parts_.level, map);
  parts_.mask = map.Map(parts_.mask);
  parts_.witch = map.Map(parts_.witch);
}

}  // namespace kf
