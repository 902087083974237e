/*
 * Sets up a boss race in a world of its own and drives it like a player with one finger. SetUp
 * connects counters to the hub before a race exists, Build then creates the race, and the stepping
 * helpers advance it frame by frame while the tests read the counters. Hold and Lift remember the
 * finger's state, so they can be called in every frame. TearDown takes things apart in the reverse
 * direction, ending with the global state.
 */
#include "race_fixture.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/random/random.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game/game_statics.h"
#include "tower/boss/squid_boss.h"

namespace kf::test {
namespace {
constexpr Vec2 kFinger{120.0f, -500.0f};
}

CastleModeConfig BossLevel(int countTime) {
  CastleModeConfig level;
  level.levelType = "boss";
  level.countTime = countTime;
  return level;
}

// Global state is reset first, so nothing from an earlier test leaks in, and the fixed seed makes
// the random choices repeat from run to run. The audio manager is added because the green light
// handler below reads the song from it.
void BossRaceTest::SetUp() {
  ResetGameStatics();
  Rng().Seed(11);
  world = std::make_unique<TestWorld>();
  world->world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  connections_.push_back(GameController::onWinGame.Subscribe([this] { ++wins; }));
  connections_.push_back(GameController::onLoseGame.Subscribe([this] { ++losses; }));
  connections_.push_back(GameController::onShowRequireToPlay.Subscribe([this] { ++prompts; }));
  connections_.push_back(GameController::readyEvent.Subscribe([this] { started = true; }));
  // The handler reads race when a light starts, so Build must have returned by then. A song
  // without a source is recorded with pitch 0.
  connections_.push_back(SquidBoss::onGreenLight.Subscribe([this](float seconds) {
    const Sound* song = AudioManager::Instance().GetSound(GameConstant::AUDIO_SQUID_PLAY_ORIGINAL);
    const float pitch = song && song->source ? song->source->Pitch() : 0.0f;
    greenLights.push_back({race->GetRemainTime(), seconds, pitch});
  }));
}

// The handlers capture this fixture and use race, so they are disconnected before the world is
// destroyed.
void BossRaceTest::TearDown() {
  connections_.clear();
  race = nullptr;
  world.reset();
  ResetGameStatics();
}

// The catalogue holds just this level and it is marked as playing before the race is built.
MinigameBoss& BossRaceTest::Build(const CastleModeConfig& level, const BossRaceOptions& options) {
  MainModel::levelConfig = CastleLevel({level});
  MainModel::SetLevelPlaying(0);
  race = &BuildBossRace(world->root(), level, options);
  return *race;
}

// A second is 60 frames. The condition is checked before each step and once more after the last,
// so it may also act on the race, as PlayByTheLights does.
bool BossRaceTest::StepUntil(const std::function<bool()>& done, float seconds) {
  for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
    if (done()) return true;
    world->Step();
  }
  return done();
}

bool BossRaceTest::WaitForRace(float seconds) {
  return StepUntil([this] { return started; }, seconds);
}

void BossRaceTest::Hold() {
  // Repeated calls send a single press; without the flag each frame would press again.
  if (holding_) return;
  holding_ = true;
  world->Press(kFinger);
}

void BossRaceTest::Lift() {
  if (!holding_) return;
  holding_ = false;
  world->Release(kFinger);
}

// The condition does the playing: it presses on green once the race has started, lifts on red, and
// ends the loop when the race is decided. Running out of time is not reported, so callers check
// wins and losses.
void BossRaceTest::PlayByTheLights(float seconds) {
  StepUntil(
      [this] {
        if (started && !LampIsRed()) Hold();
        if (LampIsRed()) Lift();
        return Decided();
      },
      seconds);
}

// The colour is judged by its red channel alone. A missing lamp or image counts as not red.
bool BossRaceTest::LampIsRed() const {
  const Object* lamp = world->Find("lamp");
  const Image* image = lamp ? lamp->GetComponent<Image>() : nullptr;
  return image && image->GetColor().r > 0.5f;
}

std::string BossRaceTest::TextOf(std::string_view name) {
  const Object* object = world->Find(name);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

// Measured from the runner's position to the left edge of the line, so it falls to zero at the
// line and turns negative beyond it.
float BossRaceTest::DistanceToFinish() const {
  const Object& line = *race->FinishLine();
  const float lineLeft = line.Transform().LocalToWorld({-line.Transform().Size().x / 2.0f, 0.0f}).x;
  return lineLeft - Me().GetObject().Transform().WorldPosition().x;
}

}  // namespace kf::test
