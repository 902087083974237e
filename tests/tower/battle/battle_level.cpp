#include "battle_level.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/input/raycast_target.h"
#include "engine/render/draw_collector.h"
#include "engine/render/draw_list.h"
#include "engine/random/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "tower/bean.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/cut_scene_controller.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/slot.h"
#include "tower/tap_battle_controller.h"

namespace kf::test {

bool Draws(TestWorld& t, const std::string& picture) {
  DrawList list;
  CollectDrawList(t.world(), list);
  return std::any_of(list.Commands().begin(), list.Commands().end(), [&](const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Picture && c.picture.picture == picture;
  });
}

using kf::tower::Slot;
namespace {

constexpr float kCastleSpace = 600.0f;
constexpr Vec2 kStartingCastle{-300.0f, -700.0f};

/// The level scene's own drop zone: a drop outside every floor sends the hero back.
class SceneDropZone final : public Cloneable<SceneDropZone>, public IDropHandler {
 public:
  void OnDrop(PointerEventData&) override {
    if (BluePlayer* hero = BluePlayer::LevelHero(GetWorld())) hero->OnDrop(false);
  }
};

void StretchOverCanvas(Object& object) {
  object.Transform().anchorMin = {0.0f, 0.0f};
  object.Transform().anchorMax = {1.0f, 1.0f};
}

void ResetStatics() {
  MainModel::ResetForTests();
  GameController::ResetForTests();
  CutSceneController::ResetForTests();
  TapBattleController::ResetForTests();
}

SlotConfig SlotOf(const Occupant& occupant) {
  SlotConfig slot;
  slot.type = occupant.type;
  slot.point = occupant.point;
  slot.shield = occupant.shield;
  return slot;
}

}  // namespace

FloorConfig Floor(std::vector<Occupant> occupants, std::string locked, bool specialKey) {
  FloorConfig floor;
  floor.locked = std::move(locked);
  floor.specialKey = specialKey;
  for (size_t i = 0; i < occupants.size() && i < FloorConfig::nSlots; ++i)
    if (!occupants[i].type.empty()) floor.Slot(int(i)) = SlotOf(occupants[i]);
  return floor;
}

CastleModeConfig Level(int power, std::vector<std::vector<FloorConfig>> castles, std::string goal,
                       std::string levelType) {
  CastleModeConfig level;
  level.player.point = power;
  level.goal = std::move(goal);
  level.levelType = std::move(levelType);
  for (auto& floors : castles) level.castles.push_back(CastleConfig{std::move(floors)});
  return level;
}

BattleLevel::BattleLevel(TestWorld& world, CastleModeConfig record, BattleArt art) : world_(world) {
  ResetStatics();
  Rng().Seed(7);
  MainModel::level = 10;
  MainModel::levelPlaying = 0;
  MainModel::levelConfig = CastleLevel({record});

  Object& root = world.root();
  root.CreateChild("audio").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  Object& background = root.CreateChild("background");
  StretchOverCanvas(background);
  background.AddComponent<RaycastTarget>();
  background.AddComponent<SceneDropZone>();
  game_ = &root.CreateChild("game");
  StretchOverCanvas(*game_);

  const BattleTemplates templates = BuildBattleTemplates(root, art);
  EnemyPool::Instance().Init();
  Castle& start = BuildStartingCastle(*game_, templates, kStartingCastle);
  startingCastle_ = Ref<Castle>(start);
  BluePlayer& hero = BuildHero(start, *game_, art);
  hero_ = Ref<BluePlayer>(hero);
  hero.SetInfo(record.player, record.goal.empty() ? std::string("Kill enemies") : record.goal);
  Object& meter = root.CreateChild("key-count");
  meter.SetTag(std::string(GameConstant::TAG_KEY_COUNT));
  meter.Transform().anchoredPosition = {0.0f, 850.0f};
  keyMeter_ = Ref<KeyMeter>(meter.AddComponent<KeyMeter>());

  if (MainModel::isLevelBean()) {
    BuildBeanCastles(record, templates);
  } else {
    BuildCastles(record, templates);
  }
  for (size_t i = 1; i < redCastles_.size(); ++i) redCastles_[i]->OnLock();

  connections_ += GameController::onWinCastle.Subscribe([this] { WinCastle(); });
  connections_ += GameController::onShowStroke.Subscribe([this] {
    if (!redCastles_.empty()) redCastles_.front()->ShowStroke();
  });
  connections_ += GameController::onHideStroke.Subscribe([this] {
    if (!redCastles_.empty()) redCastles_.front()->HideStroke();
  });
  connections_ += GameController::onWinGame.Subscribe([this] {
    ++gamesWon;
    if (hero_) hero_->Win();
  });
  connections_ += GameController::onLoseGame.Subscribe([this] { ++gamesLost; });
  world.Step();
}

BattleLevel::~BattleLevel() {
  connections_.Clear();
  ResetStatics();
}

void BattleLevel::BuildCastles(const CastleModeConfig& record, const BattleTemplates& templates) {
  Vec2 at = kStartingCastle;
  for (const CastleConfig& config : record.castles) {
    at.x += kCastleSpace;
    Object& copy = world_.world().Instantiate(*templates.castle, *game_);
    copy.SetActive(true);
    Castle& castle = *copy.GetComponent<Castle>();
    castle.SetPosition(at);
    EnemyPool::Instance().AddCastle(castle);
    castle.OnBuild(config);
    Register(castle);
  }
}

void BattleLevel::BuildBeanCastles(const CastleModeConfig& record, const BattleTemplates& templates) {
  Bean* main = templates.bean->GetComponent<Bean>()->OnBuild(
      *game_, "bean-main", {kStartingCastle.x + kCastleSpace - 150.0f, kStartingCastle.y});
  Object& inner = *main->inside();
  Vec2 at = inner.Transform().anchoredPosition;
  for (const CastleConfig& config : record.castles) {
    Object& copy = world_.world().Instantiate(inner, *inner.Parent());
    if (Object* roof = copy.Find("roof")) roof->Destroy();
    copy.SetActive(true);
    Castle& castle = *copy.GetComponent<Castle>();
    castle.SetPosition(at);
    EnemyPool::Instance().AddCastle(castle);
    castle.OnBuildBranch(config, copy);
    Register(castle);
    at.y += inner.Transform().Size().y;
  }
  startingCastle_->SetCastleInfo();
  if (!redCastles_.empty()) main->SetParentRoof(redCastles_.back()->GetObject());
}

void BattleLevel::Register(Castle& castle) {
  redCastles_.emplace_back(castle);
  enemyCastles_.emplace_back(castle);
  std::vector<Ref<FloorNode>> floors;
  for (FloorNode* floor : castle.floorNodes()) floors.emplace_back(floor);
  builtFloors_.push_back(std::move(floors));
}

void BattleLevel::WinCastle() {
  ++castlesWon;
  if (redCastles_.empty()) return;
  Castle& won = *redCastles_.front();
  won.OnLock();
  won.OnOccupied();
  hero_->SetBlueCastle(&won);
  redCastles_.erase(redCastles_.begin());
  EnemyPool::Instance().RemoveCastle();
  if (redCastles_.empty()) {
    GameController::WinGame();
    return;
  }
  Castle& next = *redCastles_.front();
  next.OnUnlock();
  if (MainModel::isLevelBean()) return;
  MainModel::isLockInput = true;
  const float distance = next.position().x - won.position().x;
  tween::AnchorPosX(*game_, game_->Transform().anchoredPosition.x - distance, 1.0f).OnComplete([] {
    MainModel::isLockInput = false;
  });
}

BluePlayer& BattleLevel::hero() const { return *hero_; }
Castle& BattleLevel::castle(int index) const { return *enemyCastles_.at(size_t(index)); }
FloorNode& BattleLevel::floor(int castle, int floor) const {
  return *builtFloors_.at(size_t(castle)).at(size_t(floor));
}
Castle& BattleLevel::startingCastle() const { return *startingCastle_; }
KeyMeter& BattleLevel::keyMeter() const { return *keyMeter_; }

Target* BattleLevel::occupant(int castle, int floor, int place) const {
  Slot* slot = this->floor(castle, floor).GetSlot(place);
  return slot ? slot->target() : nullptr;
}

Vec2 BattleLevel::HeroPoint() const { return hero_->GetObject().Transform().WorldPosition(); }

Vec2 BattleLevel::FloorPoint(int castle, int floor) const {
  return this->floor(castle, floor).GetObject().Transform().WorldPosition();
}

void BattleLevel::DropOn(int castle, int floor) { world_.Drag(HeroPoint(), FloorPoint(castle, floor)); }

void BattleLevel::Play(int castle, int floor, float settleSeconds) {
  DropOn(castle, floor);
  Settle(settleSeconds);
}

int32_t BattleLevel::power() const { return hero_->health(); }

std::string BattleLevel::label() const { return hero_->label() ? hero_->label()->GetText() : std::string(); }

}  // namespace kf::test
