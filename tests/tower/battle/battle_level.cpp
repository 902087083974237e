/*
 * Builds a playable tower level from a level record and plays it by dragging the hero with a
 * finger. Floor and Level turn short lists into that record; the constructor clears the game's
 * static state, builds castle, hero and castle run, then connects the game's events to the run and
 * to the win and loss counters. A test calls Play, which drags and then lets time pass, and reads
 * the counters and accessors. The events are static and outlive a level, so the destructor
 * disconnects them.
 */
#include "battle_level.h"

#include <algorithm>
#include <stdexcept>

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
#include "support/game/game_statics.h"
#include "tower/bean.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/cut_scene_controller.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/slot.h"
#include "tower/tap_battle_controller.h"

namespace kf::test {

// Collects a new draw list from the world as it stands, without running a frame, and matches the
// picture's whole name.
bool Draws(TestWorld& t, const std::string& picture) {
  DrawList list;
  CollectDrawList(t.world(), list);
  return std::any_of(list.Commands().begin(), list.Commands().end(), [&](const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::Picture && c.picture.picture == picture;
  });
}

using kf::tower::Slot;
namespace {

constexpr Vec2 kStartingCastle{-300.0f, -700.0f};

/// The level scene's own drop zone: a drop outside every floor sends the hero back.
class SceneDropZone final : public Cloneable<SceneDropZone>, public IDropHandler {
 public:
  void OnDrop(PointerEventData&) override {
    if (BluePlayer* hero = BluePlayer::LevelHero(GetWorld())) hero->OnDrop(false);
  }
};

void StretchOverCanvas(Object& object) {
  // Anchors at opposite corners tie the object to its parent's full rectangle.
  object.Transform().anchorMin = {0.0f, 0.0f};
  object.Transform().anchorMax = {1.0f, 1.0f};
}

SlotConfig SlotOf(const Occupant& occupant) {
  SlotConfig slot;
  slot.type = occupant.type;
  slot.point = occupant.point;
  slot.shield = occupant.shield;
  return slot;
}

}  // namespace

// The position in the list is the place on the floor, so an entry without a type leaves a gap and
// the others do not move up. Entries beyond nSlots are dropped without a word.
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
  // Comes before all else, so that nothing an earlier test left in the static state reaches this
  // level, and the values set below are not wiped.
  ResetGameStatics();
  // A fixed seed makes each run draw the same random numbers.
  Rng().Seed(7);
  MainModel::level = 10;
  MainModel::levelPlaying = 0;
  // Stores a copy, as the record is needed again for the hero and the castle run.
  MainModel::levelConfig = CastleLevel({record});

  Object& root = world.root();
  root.CreateChild("audio").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  Object& background = root.CreateChild("background");
  StretchOverCanvas(background);
  // Lets the background be hit wherever the finger is, so a drop that misses every floor reaches
  // the drop zone added next.
  background.AddComponent<RaycastTarget>();
  background.AddComponent<SceneDropZone>();
  game_ = &root.CreateChild("game");
  StretchOverCanvas(*game_);

  const BattleTemplates templates = BuildBattleTemplates(root, art);
  EnemyPool::Instance().Init();
  // Castle before hero: he is built into it, and the castle run needs it as well.
  Castle& start = BuildStartingCastle(*game_, templates, kStartingCastle);
  startingCastle_ = Ref<Castle>(start);
  BluePlayer& hero = BuildHero(start, *game_, art);
  hero_ = Ref<BluePlayer>(hero);
  hero.SetInfo(record.player, record.goal.empty() ? std::string("Kill enemies") : record.goal);
  const BattleContext context = BattleContext::ForTowerLevel();
  hero.SetContext(context);
  Object& meter = root.CreateChild("key-count");
  meter.SetTag(std::string(GameConstant::TAG_KEY_COUNT));
  meter.Transform().anchoredPosition = {0.0f, 850.0f};
  keyMeter_ = Ref<KeyMeter>(meter.AddComponent<KeyMeter>());

  // The level scene's own castle run, scrolling the game itself as the camera.
  run_ = Ref<CastleRun>(game_->AddComponent<CastleRun>(CastleRunParts{.game = Ref<Object>(*game_),
                                                                      .castleTemplate = templates.castle,
                                                                      .beanTemplate = templates.bean,
                                                                      .startingCastle = startingCastle_,
                                                                      .camera = Ref<Object>(*game_)}));
  run_->Build(record, context);

  // A won castle is counted, then passed to the run. When it was the last, the run's own event
  // calls WinGame, which raises onWinGame, and that handler counts the game and lets the hero
  // celebrate.
  connections_ += GameController::onWinCastle.Subscribe([this] {
    ++castlesWon;
    if (run_) run_->WinFirstCastle(hero_.Get());
  });
  connections_ += run_->onLastCastleWon.Subscribe([] { GameController::WinGame(); });
  // Asks the run at each event which castle is in front, since the answer changes with every
  // castle won; null once none remain.
  const auto fought = [this]() -> Castle* {
    const std::vector<Castle*> castles = run_ ? run_->Remaining() : std::vector<Castle*>{};
    return castles.empty() ? nullptr : castles.front();
  };
  // Captures `fought` by value, because the local is gone once the constructor returns.
  connections_ += GameController::onShowStroke.Subscribe([fought] {
    if (Castle* castle = fought()) castle->ShowStroke();
  });
  connections_ += GameController::onHideStroke.Subscribe([fought] {
    if (Castle* castle = fought()) castle->HideStroke();
  });
  connections_ += GameController::onWinGame.Subscribe([this] {
    ++gamesWon;
    if (hero_) hero_->Win();
  });
  connections_ += GameController::onLoseGame.Subscribe([this] { ++gamesLost; });
  // Runs after the handlers are connected, so whatever the first frame raises is counted.
  world.Step();
}

BattleLevel::~BattleLevel() {
  // The handlers hold this object's address, so they go first; nothing raised during the reset can
  // then reach a level being torn down.
  connections_.Clear();
  ResetGameStatics();
}

BluePlayer& BattleLevel::hero() const { return *hero_; }
Castle& BattleLevel::castle(int index) const {
  Castle* built = run_->BuiltCastle(index);
  // A wrong index in a test ends in an exception that says so, not in a null reference.
  if (!built) throw std::out_of_range("no such castle");
  return *built;
}
FloorNode& BattleLevel::floor(int castle, int floor) const {
  FloorNode* built = run_->BuiltFloorEvenGone(castle, floor);
  if (!built) throw std::out_of_range("no such floor");
  return *built;
}
Castle& BattleLevel::startingCastle() const { return *startingCastle_; }
KeyMeter& BattleLevel::keyMeter() const { return *keyMeter_; }

// Null means that the place does not exist or that nobody stands in it; a wrong castle or floor
// throws instead.
Target* BattleLevel::occupant(int castle, int floor, int place) const {
  Slot* slot = this->floor(castle, floor).GetSlot(place);
  return slot ? slot->target() : nullptr;
}

Vec2 BattleLevel::HeroPoint() const { return hero_->GetObject().Transform().WorldPosition(); }

Vec2 BattleLevel::FloorPoint(int castle, int floor) const {
  return this->floor(castle, floor).GetObject().Transform().WorldPosition();
}

// Both points are read afresh for each drag, because the game scrolls between castles and old
// coordinates would miss. With the default eight moves the drag takes ten frames, press and
// release included.
void BattleLevel::DropOn(int castle, int floor) { world_.Drag(HeroPoint(), FloorPoint(castle, floor)); }

void BattleLevel::Play(int castle, int floor, float settleSeconds) {
  DropOn(castle, floor);
  Settle(settleSeconds);
}

int32_t BattleLevel::power() const { return hero_->power(); }

// Empty also when the hero has no label.
std::string BattleLevel::label() const { return hero_->label() ? hero_->label()->GetText() : std::string(); }

}  // namespace kf::test
