#pragma once
// The controller of the scene "Arena". It plays the arena level at the saved arena level (the
// records repeat in a cycle) with the saved arena point: before the fight the point can be
// raised by gold or by an advert; Fight sends both teams to the centre; at the end of each
// round the point is compared with the formation's: a smaller point loses at once, a point as
// high or higher beats the formation, and beating the fourth wins the level. The animations
// only stage what the numbers have decided. The shared win and lose screens, in the arena
// mode, take over after the level is decided. Progress is saved when the scene ends and when
// the app is paused.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"
#include "modes/arena/arena_level_config.h"

namespace kf {

class ArenaEnemyTeam;
class ArenaPlayerTeam;
class Button;
class Object;
class SceneFader;
class Text;

/// The pictures of the upgrade buttons.
struct ArenaButtonSprites {
  std::string enableGreen = "ui/button-green";
  std::string enableOrange = "ui/button-orange";
  std::string disable = "ui/button-disabled";
};

struct ArenaSceneParts {
  Ref<ArenaPlayerTeam> playerTeam;
  Ref<ArenaEnemyTeam> enemyTeam;
  Ref<Button> btnFight;
  /// The upgrade panel, with a widget animation "panel-upgrade-hide".
  Ref<Object> panelUpgrade;
  Ref<Text> textLevel;
  Ref<Text> textTotalGold;
  Ref<Text> textGoldUpgrade;
  Ref<Text> textDamagePlus;
  Ref<Button> btnBuy;
  Ref<Button> btnWatchAds;
  Ref<Button> btnHome;
  Ref<Button> btnReplay;
  ArenaButtonSprites btnImgData;
  Ref<SceneFader> fading;
  /// Hidden when an end screen opens: the field and its buttons.
  Ref<Object> stage;
  Ref<Object> screenWin;
  Ref<Object> screenLose;
  Ref<Object> blockInput;
};

enum class ArenaOutcome { Undecided, Won, Lost };

class ArenaScene final : public Cloneable<ArenaScene> {
 public:
  static constexpr int MAX_ROUND = 4;
  /// Seconds between Fight and the teams setting off, and between the end and its screen.
  static constexpr float kFightDelay = 1.0f;
  static constexpr float kEndScreenDelay = 2.0f;
  static constexpr std::string_view ANIM_PANEL_UPGRADE_HIDE = "panel-upgrade-hide";

  ArenaScene() = default;
  ArenaScene(ArenaSceneParts parts, std::vector<ArenaLevelConfig> levels)
      : parts_(std::move(parts)), _listArenaLevelConfig(std::move(levels)) {}

  // Buttons; each plays "click" first.
  void FightOnClick();
  void UpgradeDamageOnClick();
  void WatchAdsUpgradeDamgeOnClick();
  void HomeOnClick();
  void ReplayOnClick();

  int32_t MyPoint() const { return _myPoint; }
  int32_t ArenaLevel() const { return _arenaLevel; }
  int Round() const { return _round; }
  const ArenaLevelConfig& CurrentConfig() const { return _curArenaConfig; }
  bool FightStarted() const { return fightStarted_; }
  ArenaOutcome Outcome() const { return outcome_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowButtonBuy();
  void StartFight();
  Sequence IStartFight();
  void CalculateRoundResult();
  void Encounter();
  void UpgradeDamage();
  void NextRound();
  void WinFight();
  void LoseFight();
  Sequence IShowScreen(Ref<Object> screen);
  void Leave(std::string_view scene);

  ArenaSceneParts parts_;
  std::vector<ArenaLevelConfig> _listArenaLevelConfig;
  ArenaLevelConfig _curArenaConfig;
  int32_t _myPoint = 0;
  int32_t _arenaLevel = 0;
  int _round = 1;
  bool fightStarted_ = false;
  ArenaOutcome outcome_ = ArenaOutcome::Undecided;
  ConnectionSet connections_;
};

}  // namespace kf
