#pragma once
// A boss race built alone in a headless world, with a finger that holds anywhere on the screen,
// the hub's win and loss counted, and every green light recorded as it starts.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_world.h"
#include "tower/boss/boss_race.h"
#include "tower/boss/squid_player.h"

namespace kf::test {

CastleModeConfig BossLevel(int countTime = 60);

struct GreenLight {
  float remaining;  ///< Seconds left on the race clock when it started.
  float seconds;    ///< Its announced length.
  float pitch;      ///< The song's pitch.
};

class BossRaceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Puts `level` at index 0 of the catalogue, plays it and builds its race.
  MinigameBoss& Build(const CastleModeConfig& level = BossLevel(), const BossRaceOptions& options = {});
  /// Steps until the count-down has raised Ready; false after `seconds`.
  bool WaitForRace(float seconds = 10.0f);
  /// Steps frame by frame until `done`; false after `seconds`.
  bool StepUntil(const std::function<bool()>& done, float seconds);

  void Hold();
  void Lift();
  bool Holding() const { return holding_; }

  /// Holds while the lamp is green and lifts as it turns red, until the race is decided.
  void PlayByTheLights(float seconds = 150.0f);

  bool LampIsRed() const;
  bool Decided() const { return wins + losses > 0; }
  std::string TextOf(std::string_view name);
  SquidPlayer& Me() const { return *race->MyPlayer(); }
  SquidPlayer& Runner(size_t index) const { return *race->Players().at(index); }
  /// World x left between the player's runner and the finish line.
  float DistanceToFinish() const;

  std::unique_ptr<TestWorld> world;
  MinigameBoss* race = nullptr;
  int wins = 0;
  int losses = 0;
  int prompts = 0;
  bool started = false;
  std::vector<GreenLight> greenLights;

 private:
  bool holding_ = false;
  std::vector<Connection> connections_;
};

}  // namespace kf::test
