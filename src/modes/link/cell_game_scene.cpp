/*
 * Runs one link level: the finger strings cells into a chain from a start cell, the chain's worth
 * becomes the player's power, and letting go of two or more cells starts the fight. Awake reads
 * the level, Start builds the board and starts the counting loop, and Update reads touches until
 * the release. The sequences share m_hpNew, the power aimed at, and m_hpMyTeamValue, the power
 * shown. The counting loop must stop before the fight drains the shown power, or both would write
 * it.
 */
#include "modes/link/cell_game_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/link_game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/link/cell.h"
#include "modes/link/data/link_rules.h"
#include "modes/link/link_actors.h"
#include "modes/link/link_parts.h"
#include "services/ads_manager.h"
#include "tower/level/end_screens.h"
#include "ui/scene_fader.h"
#include "services/tracking_manager.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

/// A shown power as a whole number, truncated; powers near the 32-bit limits stay in range.
int32_t Whole(double value) {
  // The clamp is done in double, which holds both 32-bit limits exactly; a float would round
  // 2147483647 up to 2147483648. Casting a value outside the range would be undefined behaviour.
  return int32_t(std::clamp(value, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

}  // namespace

// ---- Start ------------------------------------------------------------------------------------------------

void CellGameScene::Awake() {
  OnInit();
  Subscribe();
}

void CellGameScene::OnInit() {
  m_currentLevel = MainModel::linkGameLevel;
  m_tutorial = m_currentLevel == 0;
  m_config = RecordForLevel(parts_.m_cellDatas, m_currentLevel);
  // The kinds are read row by row as r * width + c when the board is built, so the list needs
  // Width() times Height() entries.
  m_cellEnumData = m_config.ConvertToList();
  m_cellGameList.clear();
  m_lockClickButton = false;
  m_canTouch = true;
  m_countShake = 0;
  m_hpNew = 0.0f;
  m_hpMyTeamValue = 0.0f;
  m_hpEnemyTeamValue = float(m_config.enemyTotalPower);
  // The player's bar is measured against a chain as long as GetTotalSoldier(), so it fills
  // completely only when the chain is worth that much.
  m_hpMyTeamValueMax = float(m_config.ChainWorth(m_config.GetTotalSoldier()));
  m_hpEnemyTeamValueMax = float(m_config.enemyTotalPower);
  if (Text* text = parts_.m_hpEnemyTeamText.Get()) text->SetText(std::to_string(Whole(m_hpEnemyTeamValue)));
  if (Image* bar = parts_.m_hpEnemyTeamImg.Get()) bar->SetFillAmount(1.0f);
  ShowMyTeamPower(m_hpMyTeamValue);
  // Widened to 64 bits before adding 1, so the largest level number cannot overflow. Level 0 is
  // shown as "Level 1".
  if (Text* title = parts_.textLevel.Get()) title->SetText("Level " + std::to_string(int64_t(m_currentLevel) + 1));
}

void CellGameScene::DressFigures() const {
  const auto dress = [](const Ref<SkeletonAnimation>& figure, const std::string& skin) {
    if (figure) SkeletonExtensions::SetSkin(*figure, skin);
  };
  dress(parts_.m_kingAvatar, MainModel::usedSkin);
  dress(parts_.m_bossAvatar, std::to_string(m_config.skinEnemy));
  if (parts_.m_boss && parts_.m_boss->Skeleton()) SkeletonExtensions::SetSkin(*parts_.m_boss->Skeleton(), std::to_string(m_config.skinEnemy));
  if (parts_.m_king) {
    // The soldiers who run beside the king get the same tier as those on the board, as both come
    // from heroPower.
    for (const Ref<SkeletonAnimation>& creep : parts_.m_king->Creeps()) dress(creep, HeroCell::SkinTier(m_config.heroPower));
  }
}

void CellGameScene::Subscribe() {
  connections_ += LinkGameController::onSkipLevel.Subscribe([this] { OnSkipLevel(); });
  connections_ += AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); });
  // Pairs each button's Ref with the method it calls, so one loop can hook them all and pass over
  // a button the scene does not have.
  const std::pair<Ref<Button>*, void (CellGameScene::*)()> buttons[] = {
      {&parts_.btnHome, &CellGameScene::HomeOnClick},
      {&parts_.btnReplay, &CellGameScene::ReplayOnClick},
      {&parts_.btnSkip, &CellGameScene::SkipLevelOnClick},
  };
  for (const auto& [button, action] : buttons) {
    // The init-capture copies the member pointer into the handler, which outlives both the loop
    // variable and the local array.
    if (*button) connections_ += (*button)->onClick.Subscribe([this, action = action] { (this->*action)(); });
  }
}

void CellGameScene::Start() { OnDisplayUI(); }

void CellGameScene::OnDisplayUI() {
  DressFigures();
  Audio().StopAll();
  Audio().Play(gc::AUDIO_LINK_MUSIC);
  if (Image* fading = parts_.m_fading.Get()) {
    if (SceneFader* fader = fading->GetObject().GetComponent<SceneFader>()) {
      fader->SetDuration(kFadeSeconds);
      fader->FadeIn();
    }
  }
  // The handle is kept because this loop never ends by itself; ActionMode3 stops it before the
  // drain begins.
  displayLoop_ = StartSequence(RunUpdateHP());
  CreateParentCellGame(m_config.Width(), m_config.Height());
  if (m_tutorial && parts_.m_handTutorial) tutorialLoop_ = StartSequence(ITutorial(0.0f));
}

void CellGameScene::OnDestroy() { MainModel::SaveGame(); }

// Lays the board out under a new parent, centred across and growing downwards from 1.5 cells below
// the parent's origin. Each square is a clone of the cell template holding a clone of either the
// stone or the soldier.
void CellGameScene::CreateParentCellGame(int width, int height) {
  Object* holder = parts_.board.Get();
  Object* cellItem = parts_.m_cellItem.Get();
  if (!holder || !cellItem) return;
  Object& parent = holder->CreateChild("Parent Cell Game");
  m_parentGO = Ref<Object>(parent);
  const float s = parts_.cellSize;
  // This equals half the distance between the first and last column centres. With 5 columns of
  // size 100 it is 50 + 1.5 * 100 = 200, so the columns stand at -200, -100, 0, 100 and 200.
  const float b = s * 0.5f + (float(width) * 0.5f - 1.0f) * s;
  // The tutorial hand strokes between these two points, the centres of the first and last cells of
  // the top row.
  m_startPoint = parent.Transform().WorldPosition() + Vec2{-b, -1.5f * s};
  m_endPoint = parent.Transform().WorldPosition() + Vec2{s * float(width - 1) - b, -1.5f * s};
  // The panel is centred on the middle of the rows: with 4 rows of size 100 they stand at -150 to
  // -450, and the centre is -150 - 150 = -300.
  FitBoardPanel(parent.Transform().WorldPosition() + Vec2{0.0f, -1.5f * s - float(height - 1) * s * 0.5f},
                Vec2{float(width), float(height)} * s);
  cells_.clear();
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      Object& cellObject = GetWorld().Instantiate(*cellItem, parent);
      cellObject.SetName(Concat("CellGame", "_", r, ",", c));
      cellObject.Transform().anchoredPosition = {s * float(c) - b, -1.5f * s - float(r) * s};
      cellObject.SetActive(true);
      Cell* cell = cellObject.GetComponent<Cell>();
      const CellEnum kind = m_cellEnumData[std::size_t(r * width + c)];
      // Every kind but Stone gets a soldier, start cells included. A stone therefore fails
      // HasSoldier, no cell links to it, and a chain cannot cross it.
      const Ref<Object>& content = kind == CellEnum::Stone ? parts_.m_wallGrass : parts_.m_heroCell;
      if (content) {
        Object& made = GetWorld().Instantiate(*content, cellObject);
        made.Transform().anchoredPosition = {};
        made.Transform().localScale = {1.0f, 1.0f};
        made.SetActive(true);
        if (HeroCell* soldier = made.GetComponent<HeroCell>()) soldier->UpdatePower(m_config.heroPower);
      }
      if (cell) {
        cell->isStartPoint = kind == CellEnum::Start;
        cell->setColorStart();
      }
      // Pushed even when the clone has no Cell, because a position in cells_ must stay equal to
      // the row-major index that Init and CellAt use.
      cells_.push_back(Ref<Cell>(cell));
    }
  }
  StartSequence(ILinkCells());
}

void CellGameScene::FitBoardPanel(Vec2 centre, Vec2 size) const {
  Object* panel = parts_.boardPanel.Get();
  if (!panel) return;
  // Added once to each dimension: a 500 by 400 board gets a 570 by 470 panel.
  constexpr float kMargin = 70.0f;
  panel->Transform().SetSize(size + Vec2{kMargin, kMargin});
  panel->Transform().SetWorldPosition(centre);
}

Sequence CellGameScene::ILinkCells() {
  // The links wait until the whole board and its soldiers stand, as each cell looks for its
  // neighbours' soldiers.
  for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (Cell* cell = cells_[i].Get()) cell->Init(m_config, int(i), cells_);
  }
}

// ---- Every frame ------------------------------------------------------------------------------------------

bool CellGameScene::IsWin() const { return parts_.m_boss && parts_.m_boss->IsDead(); }

// Finds the win by looking at the boss, not by being told: once the boss is dead it starts YouWin,
// and m_gameOver keeps the next frame from starting it again. A loss sets m_gameOver in
// WaittingFightingFinishCB instead.
void CellGameScene::Update() {
  if (m_gameOver) {
    DropTouches();
    return;
  }
  if (IsWin()) {
    won_ = true;
    StartSequence(YouWin());
    m_gameOver = true;
  } else if (m_canTouch) {
    TouchMode3();
  } else {
    DropTouches();
  }
}

void CellGameScene::DropTouches() const {
  // Once the board is no longer read, what the finger does there is let go.
  if (parts_.touch) parts_.touch->TakeTouches();
}

// ---- The finger -------------------------------------------------------------------------------------------

void CellGameScene::TouchMode3() {
  LinkTouchInput* touch = parts_.touch.Get();
  if (!touch) return;
  for (const LinkTouchInput::Touch& event : touch->TakeTouches()) {
    // FingerUp may start the fight halfway through the batch; the touches after it have already
    // been taken and must not alter the chain.
    if (!m_canTouch) break;
    switch (event.kind) {
      case LinkTouchInput::Kind::Down:
        FingerDown(event.point);
        FingerMoved(event.point);
        break;
      case LinkTouchInput::Kind::Move: FingerMoved(event.point); break;
      case LinkTouchInput::Kind::Up: FingerUp(); break;
    }
  }
}

Cell* CellGameScene::CellUnder(Vec2 point) const {
  for (const Ref<Cell>& cell : cells_) {
    if (cell && cell->Contains(point)) return cell.Get();
  }
  return nullptr;
}

void CellGameScene::FingerDown(Vec2 point) {
  // A press anywhere ends the tutorial, even one that misses the board.
  if (m_tutorial) StopTutorial();
  m_cellGameList.clear();
  Cell* cell = CellUnder(point);
  // Only a start cell opens a chain. After any other press the chain stays empty, and FingerMoved
  // ignores the finger until the next press.
  if (!cell || !cell->isStartPoint) return;
  cell->setColorSelect();
  m_cellGameList.emplace_back(cell);
  AddIconSwordEffect(cell->GetObject().Transform().WorldPosition());
  ScaleHeoKingInCellGame();
  Audio().Play(gc::AUDIO_POP_WHEN_DRAG);
}

// Grows or shortens the chain by one cell. With A, B, C chained, moving to a new cell linked to C
// adds it, moving back to B drops C, and staying on C or touching A changes nothing.
void CellGameScene::FingerMoved(Vec2 point) {
  if (m_cellGameList.empty()) return;
  Cell* cell = CellUnder(point);
  if (!cell) return;
  const auto in = std::find_if(m_cellGameList.begin(), m_cellGameList.end(), [cell](const Ref<Cell>& c) { return c.Get() == cell; });
  Cell* last = m_cellGameList.back().Get();
  if (in == m_cellGameList.end() && last && last->CanConnectTo(*cell)) {
    cell->setColorSelect();
    m_cellGameList.emplace_back(cell);
    AddIconSwordEffect(cell->GetObject().Transform().WorldPosition());
  } else if (m_cellGameList.size() >= 2 && in == m_cellGameList.end() - 2) {
    if (last) last->setColorStart();
    m_cellGameList.pop_back();
    // The cell is already off the chain, so the worth read here is the lower one, and it applies
    // at once; growth goes through AddIconSwordEffect and waits.
    StartSequence(UpdateHPMyTeamMode3(float(computeHpMyTeamMode3()), 0.0f));
  } else {
    return;
  }
  ScaleHeoKingInCellGame();
  Audio().Play(gc::AUDIO_POP_WHEN_DRAG);
}

void CellGameScene::FingerUp() {
  // Two cells are the least that can fight. The shown power jumps to its target, so the battle
  // does not depend on how far the counter had climbed, and both the touches and the buttons are
  // shut off.
  if (m_cellGameList.size() > 1) {
    m_hpMyTeamValue = m_hpNew;
    StartSequence(ActionMode3());
    m_lockClickButton = true;
    m_canTouch = false;
    return;
  }
  for (const Ref<Cell>& cell : m_cellGameList) {
    if (cell) cell->setColorStart();
  }
  // Emptied before the two calls below, since both read the chain: the king shrinks back to scale
  // 1 and the power is capped by the worth of no cells.
  m_cellGameList.clear();
  StartSequence(UpdateHPMyTeamMode3(0.0f, 0.0f));
  ScaleHeoKingInCellGame();
}

// Sends an icon from the cell to the power text and schedules the new worth. Callers add the cell
// to the chain first, because the worth is taken from the chain here.
void CellGameScene::AddIconSwordEffect(Vec2 point) {
  Object* templ = parts_.m_iconSwordEffect.Get();
  Object* layer = parts_.iconLayer.Get();
  if (templ && layer) {
    Object& icon = GetWorld().Instantiate(*templ, *layer);
    icon.Transform().SetWorldPosition(point);
    if (IconMoveToPower* mover = icon.GetComponent<IconMoveToPower>(); mover && parts_.m_hpMyTeamText)
      mover->SetTarget(parts_.m_hpMyTeamText->GetObject().Transform().WorldPosition());
    // Switched on last, when its place and its target are already set.
    icon.SetActive(true);
  }
  StartSequence(UpdateHPMyTeamMode3(float(computeHpMyTeamMode3()), link_rules::kWorthDelaySeconds));
}

void CellGameScene::ScaleHeoKingInCellGame() {
  CellGamePlayer* king = parts_.m_king.Get();
  if (!king) return;
  Object& body = king->GetObject();
  // Ends the previous growth first; two scale tweens on one body would fight over its size.
  GetWorld().Tweens().Kill(body);
  // Each chained cell adds a fortieth: 4 cells give 1.1, and an empty chain gives 1.
  const float grown = 1.0f + float(m_cellGameList.size()) / 40.0f;
  tween::Scale(body, Vec2{grown, grown}, kKingScaleSeconds);
}

int32_t CellGameScene::computeHpMyTeamMode3() const { return m_config.ChainWorth(int(m_cellGameList.size())); }

int32_t CellGameScene::ChainWorth() const { return computeHpMyTeamMode3(); }

// ---- The power display ------------------------------------------------------------------------------------

Sequence CellGameScene::UpdateHPMyTeamMode3(float hp, float delay) {
  if (delay > 0.0f) co_await Wait(delay);
  // A chain let go or cut back during the wait is worth less than it was: never count above
  // what it is worth now.
  const float target = std::min(hp, float(computeHpMyTeamMode3()));
  if (m_hpNew == target) co_return;
  m_hpNew = target;
  const bool wasStill = m_countShake == 0;
  // Each change adds one step to the shake, and a single IStopShake works them off: three quick
  // changes shake for three steps. The count is raised before that sequence starts, as its loop
  // ends at once on zero.
  ++m_countShake;
  if (wasStill) {
    if (PowerDisplayShake* shake = parts_.m_myTeamAnimator.Get()) shake->SetBool(true);
    StartSequence(IStopShake());
  }
}

Sequence CellGameScene::IStopShake() {
  while (m_countShake > 0) {
    co_await Wait(kShakeStep);
    --m_countShake;
  }
  if (PowerDisplayShake* shake = parts_.m_myTeamAnimator.Get()) shake->SetBool(false);
}

bool CellGameScene::Shaking() const { return parts_.m_myTeamAnimator && parts_.m_myTeamAnimator->GetBool(); }

// Moves the shown power one point a frame towards m_hpNew, up or down, so going from 0 to 60 takes
// 60 frames. It keeps running at rest, ready for the next change.
Sequence CellGameScene::RunUpdateHP() {
  for (;;) {
    const int32_t shown = Whole(m_hpMyTeamValue);
    const int32_t target = Whole(m_hpNew);
    if (shown < target) {
      m_hpMyTeamValue = float(shown + 1);
    } else if (shown > target) {
      m_hpMyTeamValue = float(shown - 1);
    }
    ShowMyTeamPower(m_hpMyTeamValue);
    co_await NextFrame();
  }
}

void CellGameScene::ShowMyTeamPower(float shownValue) {
  if (Text* text = parts_.m_hpMyTeamText.Get()) text->SetText(std::to_string(Whole(shownValue)));
  if (Image* bar = parts_.m_hpMyTeamImg.Get())
    bar->SetFillAmount(m_hpMyTeamValueMax > 0.0f ? std::clamp(shownValue / m_hpMyTeamValueMax, 0.0f, 1.0f) : 0.0f);
}

// ---- The fight --------------------------------------------------------------------------------------------

Sequence CellGameScene::ActionMode3() {
  CellGamePlayer* king = parts_.m_king.Get();
  if (king) {
    ShowEffectAttackWin(king->GetObject());
    king->ShowSoldiers(true);
  }
  co_await Wait(link_rules::kSoldiersShowSeconds);
  for (const Ref<Object>& door : {parts_.m_doorLeft, parts_.m_doorRight}) {
    if (!door) continue;
    // Doubling x pushes each door outwards from the middle whichever side it is on: -200 goes to
    // -400, and 200 to 400.
    const Vec2 at = door->Transform().anchoredPosition;
    tween::LocalMove(*door, {at.x * 2.0f, at.y}, kDoorSeconds).SetEase(Ease::Linear);
  }
  MoveCamera();
  // Fetched again rather than reusing the pointer from before the wait, as the king may have gone
  // in the meantime.
  if (CellGamePlayer* runner = parts_.m_king.Get()) runner->RunToCenter(ArenaX(-parts_.meetingX));
  if (CellGameEmeny* boss = parts_.m_boss.Get()) boss->RunToCenter(ArenaX(parts_.meetingX));
  co_await Wait(link_rules::kRunSeconds);
  StartSequence(WaittingFightingFinishCB());
  // From here the drain alone writes the shown power; a counter still running would pull it back
  // towards m_hpNew each frame.
  StopSequence(displayLoop_);
  StartSequence(RunUIAttackWithEnemyBoss());
  // Kept until now because a delayed UpdateHPMyTeamMode3 caps its target by the chain's present
  // worth; clearing on release would lower the power while the counter still ran.
  m_cellGameList.clear();
}

// Turns an offset from the stage into a world x. With the stage at 540 and a meetingX of 80, the
// king stops at 460 and the boss at 620.
float CellGameScene::ArenaX(float localX) const {
  const Object* stage = parts_.camera.Get();
  return stage ? stage->Transform().WorldPosition().x + localX : localX;
}

void CellGameScene::MoveCamera() {
  Object* stage = parts_.camera.Get();
  if (!stage || !parts_.m_king || !parts_.m_boss) return;
  // The stage is scaled about its own origin; the midpoint of the two sides comes to the middle.
  const Vec2 origin = stage->Transform().anchoredPosition;
  const float king = parts_.m_king->GetObject().Transform().anchoredPosition.x;
  const float boss = parts_.m_boss->GetObject().Transform().anchoredPosition.x;
  // With the king at -300 and the boss at 500 the middle is 500 - 400 = 100. The stage then moves
  // left by 100 times the zoom, because the zoom stretches that offset too.
  const float middle = boss + (king - boss) * 0.5f;
  tween::Scale(*stage, Vec2{kCameraZoom, kCameraZoom}, kCameraSeconds);
  tween::LocalMove(*stage, {origin.x - middle * kCameraZoom, origin.y}, kCameraSeconds);
}

Sequence CellGameScene::RunUIAttackWithEnemyBoss() {
  const float player = m_hpMyTeamValue;
  const float boss = m_hpEnemyTeamValue;
  const double drained = double(std::min(player, boss));
  // Rounded, not truncated, because a float quotient may fall just below the whole number and
  // would lose the last step.
  const int steps = int(std::lround(kDrainSeconds / kDrainStep));
  for (int step = 1; step <= steps; ++step) {
    co_await Wait(kDrainStep);
    // Each side loses a tenth of the smaller side a step, reckoned from the start so that the
    // smaller side ends at exactly 0 and the larger at exactly the difference.
    const double lost = drained * step / steps;
    m_hpMyTeamValue = float(std::max(0.0, double(player) - lost));
    m_hpEnemyTeamValue = float(std::max(0.0, double(boss) - lost));
    // The player's number is rounded up while the boss's is cut down, so 11.3 against 6.3 reads 12
    // against 6.
    if (Text* text = parts_.m_hpMyTeamText.Get()) text->SetText(std::to_string(Whole(std::ceil(double(m_hpMyTeamValue)))));
    if (Text* text = parts_.m_hpEnemyTeamText.Get()) text->SetText(std::to_string(Whole(m_hpEnemyTeamValue)));
    if (Image* bar = parts_.m_hpMyTeamImg.Get())
      bar->SetFillAmount(m_hpMyTeamValueMax > 0.0f ? m_hpMyTeamValue / m_hpMyTeamValueMax : 0.0f);
    if (Image* bar = parts_.m_hpEnemyTeamImg.Get())
      bar->SetFillAmount(m_hpEnemyTeamValueMax > 0.0f ? m_hpEnemyTeamValue / m_hpEnemyTeamValueMax : 0.0f);
  }
}

Sequence CellGameScene::WaittingFightingFinishCB() {
  Audio().Play(gc::AUDIO_BATTLE_SOUND);
  co_await Wait(kBattleSoundLead);
  if (parts_.m_king) ShowEffectCombat(parts_.m_king->GetObject().Transform().WorldPosition(), kCombatEffectSeconds);
  co_await Wait(kVerdictWait);
  // The drain takes the same amount from both sides, so what is left still names the stronger one:
  // 12 against 7 ends as 5 against 0.
  const int32_t player = Whole(m_hpMyTeamValue);
  const int32_t boss = Whole(m_hpEnemyTeamValue);
  CellGamePlayer* king = parts_.m_king.Get();
  CellGameEmeny* enemy = parts_.m_boss.Get();
  // A tie is a loss for the player: both sides drain to 0, the king loses, and the boss dies as
  // well.
  if (player <= boss) {
    if (king) king->Lose();
    if (enemy) {
      if (player < boss) {
        enemy->Win();
      } else {
        enemy->Die();
      }
    }
    StartSequence(YouLose());
    // Must be set in the same step as the boss's death in a tie; otherwise Update would see a dead
    // boss and open the win screen too.
    m_gameOver = true;
  } else {
    if (king) {
      king->Win();
      ShowEffectAttackWin(king->GetObject());
    }
    // No end screen is started here: Update notices the dead boss through IsWin and starts YouWin.
    if (enemy) enemy->Die();
  }
}

Sequence CellGameScene::YouWin() {
  co_await Wait(kEndScreenDelay);
  SetActive(parts_.m_screenWin, true);
  Log::Debug("Win!!!");
}

Sequence CellGameScene::YouLose() {
  co_await Wait(kEndScreenDelay);
  SetActive(parts_.m_screenLose, true);
}

void CellGameScene::ShowEffectCombat(Vec2 point, float seconds) {
  Object* effect = parts_.m_combatEffect.Get();
  if (!effect) return;
  effect->Transform().SetWorldPosition(point);
  effect->SetActive(true);
  Ref<Object> shown(effect);
  // The delayed call holds a Ref to the effect instead of a raw pointer, since the effect could be
  // destroyed before the time is up.
  tween::DelayedCall(GetObject(), seconds, [shown] { SetActive(shown, false); });
}

void CellGameScene::ShowEffectAttackWin(const Object& target) {
  Object* effect = parts_.m_winEffect.Get();
  if (!effect) return;
  effect->Transform().SetWorldPosition(target.Transform().WorldPosition());
  effect->SetActive(true);
  Ref<Object> shown(effect);
  tween::DelayedCall(GetObject(), kWinEffectSeconds, [shown] { SetActive(shown, false); });
}

// ---- The tutorial hand ------------------------------------------------------------------------------------

Sequence CellGameScene::ITutorial(float pause) {
  // Plays one stroke of the hand along the top row, then starts itself again with a one-second
  // pause, until StopTutorial ends it.
  SkeletonAnimation* hand = parts_.m_handTutorial.Get();
  if (!hand) co_return;
  Object& body = hand->GetObject();
  // The stroke's fade outlasts the tap animation; left pending while the hand is hidden, it would
  // fade every later stroke out as soon as it shows.
  GetWorld().Tweens().Kill(body);
  body.SetActive(false);
  co_await Wait(pause);
  body.SetActive(true);
  hand->SetAnimation(0, "click3", false);
  body.Transform().SetWorldPosition(m_startPoint);
  hand->SetColor(Color::White());
  co_await Wait(0.2f);
  Ref<Object> moving(body);
  // From the moment the hand shows, 0.2 s of tapping, 0.55 s of sliding, 0.15 s at rest and 0.1 s
  // of fading make a stroke of 1 s.
  tween::MoveX(body, m_endPoint.x, 0.55f).SetEase(Ease::Linear).OnComplete([moving] {
    if (moving) tween::Fade(*moving, 0.0f, 0.1f).SetDelay(0.15f);
  });
  bool tapped = false;
  Connection done;
  if (AnimationState* state = hand->State())
    done = state->onComplete.Subscribe([&tapped](const TrackEntry& entry) { tapped = tapped || entry.Name() == "click3"; });
  co_await WaitUntil([&tapped] { return tapped; });
  // The handler writes to a local of this sequence, so it must be cut off before the sequence ends
  // and that local disappears.
  done.Disconnect();
  // The handle is replaced on each round, so StopTutorial stops the stroke now running and not a
  // finished one.
  tutorialLoop_ = StartSequence(ITutorial(1.0f));
}

void CellGameScene::StopTutorial() {
  m_tutorial = false;
  // The sequence is stopped before the hand is hidden; left running, it would switch the hand on
  // again after its pause.
  StopSequence(tutorialLoop_);
  if (parts_.m_handTutorial) {
    GetWorld().Tweens().Kill(parts_.m_handTutorial->GetObject());
    parts_.m_handTutorial->GetObject().SetActive(false);
  }
}

// ---- Buttons and leaving ----------------------------------------------------------------------------------

void CellGameScene::HomeOnClick() {
  if (m_lockClickButton) return;
  m_lockClickButton = true;
  Audio().Play(gc::AUDIO_CLICK);
  // Copied so that the callback, which runs after the fade, needs nothing from the scene object.
  const int32_t level = m_currentLevel;
  FadeOutThen([level] {
    AdsManager::Instance().ShowAds(gc::ADS_BACK_HOME_MODE_LINK, AdsType::INTERSTITIAL, level);
    LoadSceneByName(gc::SCENE_HOME);
  });
}

void CellGameScene::ReplayOnClick() {
  if (m_lockClickButton) return;
  m_lockClickButton = true;
  Audio().Play(gc::AUDIO_CLICK);
  AdsManager::Instance().ShowInterstitial(gc::ADS_REPLAY_LEVEL_MODE_LINK, m_currentLevel);
  FadeOutThen([] { ReloadCurrentScene(); });
}

void CellGameScene::SkipLevelOnClick() {
  if (m_lockClickButton) return;
  m_lockClickButton = true;
  Audio().Play(gc::AUDIO_CLICK);
  // In the editor the skip is granted at once and the video's tracking is left out.
  if (GetWorld().Platform().isEditor) {
    LinkGameController::SkipLevel();
    return;
  }
  AdsManager::Instance().ShowVideoReward(gc::ADS_SKIP_MODE_LINK);
  TrackingManager::WatchAdsSkipModeLink();
}

void CellGameScene::OnSkipLevel() {
  if (m_gameOver) return;
  // The reloaded scene reads MainModel::linkGameLevel afresh in OnInit, so no level is passed
  // along here.
  FadeOutThen([] { ReloadCurrentScene(); });
}

void CellGameScene::FadeOutThen(std::function<void()> then) {
  // The first exit wins: a later request during the fade is dropped together with its callback.
  if (leaving_) return;
  leaving_ = true;
  // The fade that opened the scene may still be running.
  LeaveThroughFade(parts_.m_fading, kFadeSeconds, std::move(then));
}

// ---- Views for the simulator and tests --------------------------------------------------------------------

Cell* CellGameScene::CellAt(int row, int column) const {
  const int width = m_config.Width();
  // The column needs its own check, since the index alone would wrap: at width 5, row 0 column 5
  // would give index 5, the first cell of row 1.
  if (row < 0 || column < 0 || column >= width || row >= m_config.Height()) return nullptr;
  const std::size_t index = std::size_t(row * width + column);
  return index < cells_.size() ? cells_[index].Get() : nullptr;
}

std::vector<Cell*> CellGameScene::Chain() const {
  std::vector<Cell*> chain;
  for (const Ref<Cell>& cell : m_cellGameList) chain.push_back(cell.Get());
  return chain;
}

void CellGameScene::RemapReferences(const CloneMap& map) {
  // Each Ref is listed by hand. A part added to CellGameParts but not here would keep pointing at
  // the original's object after the scene is cloned.
  CellGameParts& p = parts_;
  for (Ref<Object>* object : {&p.m_cellItem, &p.m_heroCell, &p.m_wallGrass, &p.m_iconSwordEffect, &p.board, &p.boardPanel, &p.iconLayer,
                              &p.camera, &p.m_doorLeft, &p.m_doorRight, &p.m_screenWin, &p.m_screenLose, &p.m_combatEffect,
                              &p.m_winEffect})
    *object = map.Map(*object);
  p.touch = map.Map(p.touch);
  p.m_king = map.Map(p.m_king);
  p.m_boss = map.Map(p.m_boss);
  for (Ref<Image>* image : {&p.m_fading, &p.m_hpMyTeamImg, &p.m_hpEnemyTeamImg}) *image = map.Map(*image);
  for (Ref<Text>* text : {&p.m_hpMyTeamText, &p.m_hpEnemyTeamText, &p.textLevel}) *text = map.Map(*text);
  p.m_myTeamAnimator = map.Map(p.m_myTeamAnimator);
  for (Ref<SkeletonAnimation>* figure : {&p.m_kingAvatar, &p.m_bossAvatar, &p.m_handTutorial}) *figure = map.Map(*figure);
  for (Ref<Button>* button : {&p.btnHome, &p.btnReplay, &p.btnSkip}) *button = map.Map(*button);
}

}  // namespace kf
