#pragma once
// The controller of the Halloween event's scene "Halloween": the tower's level pieces (the castle
// run, the hero, the meters, the sword upgrade, the end screens) under the event's policy. It
// plays Halloween level `halloweenLevelPlaying` (catalogue entry mod 10) on the night background,
// fades in and sweeps the camera over the castles, then always offers the weapon choice and shows
// the castle meter. There is no tutorial, cut scene, boss girl, bean or race, no ally countdown
// and no play-condition popup. The last castle won opens the win screen (the treasure popup first
// when the keys are full); a loss opens the lose screen. Replay and a granted skip reload the
// scene; home leaves after a fade. `MainModel::isHalloween` is true while it exists.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/sequence/sequence.h"
#include "tower/battle_context.h"
#include "tower/data/level_config.h"
#include "tower/level/level_scene.h"

namespace kf {

class BluePlayer;

class HalloweenGamePlay final : public Cloneable<HalloweenGamePlay>, public IDropHandler, public PlayedLevel {
 public:
  static constexpr int32_t kBackgroundIndex = 5;
  static constexpr float kSweepOutSeconds = 2.0f;
  static constexpr float kSweepBackSeconds = 1.0f;
  static constexpr float kWinDelay = 2.0f;
  static constexpr float kLoseDelay = 1.0f;
  /// The tap that closes the weapon-choice popup must not also pick the hero up.
  static constexpr float kUnlockAfterPopup = 0.25f;

  /// The hero of the running Halloween scene.
  static inline Ref<BluePlayer> s_player;

  HalloweenGamePlay() = default;
  explicit HalloweenGamePlay(GamePlayParts parts, GamePlaySettings settings = {})
      : parts_(std::move(parts)), settings_(settings) {}

  // Buttons; each plays "click" and does nothing more once the level is decided.
  void HomeOnClick();
  void ReplayOnClick();
  void SkipLevelOnClick();

  /// A drop outside every open floor sends the hero back.
  void OnDrop(PointerEventData& e) override;

  int32_t LevelPlaying() const { return _levelPlaying; }
  const CastleModeConfig& Level() const { return _castleModeConfig; }
  const BattleContext& Context() const { return context_; }
  const std::string& WinType() const { return _winType; }
  bool LockClickButton() const { return _lockClickButton; }
  int32_t GoldEarned() const override { return _goldEarned; }
  bool PlayStarted() const override { return playStarted_; }
  const CastleRun* Run() const override { return parts_.castleRun.Get(); }

  void RemapReferences(const CloneMap& map) override { RemapParts(parts_, map); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void OnInit();
  void OnDisplayUI();
  void OnMoveCamera();
  void OnFinishMoveCamera();
  Sequence IReleaseInput(float delay);
  void WinGame();
  void LoseGame();
  Sequence IWinGame();
  Sequence ILoseGame();
  void LockButtons(bool locked);
  void LoadGameScene();
  BluePlayer* Hero() const { return s_player.Get(); }

  GamePlayParts parts_;
  GamePlaySettings settings_;
  CastleModeConfig _castleModeConfig;
  BattleContext context_;
  int32_t _levelPlaying = 0;
  int32_t _goldEarned = 0;
  std::string _winType;
  bool _lockClickButton = false;
  LevelEnding ending_;
  bool playStarted_ = false;
  ConnectionSet connections_;
};

}  // namespace kf
