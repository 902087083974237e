#pragma once
// What every level scene is built of, whatever its mode: the scene object (the background
// picture, the scrolling world with the hero's castle, the hero and the castle run, and the
// level's screen: title, top bar with the castle meter, corner buttons, sword upgrade, key
// meter), the mode's win and lose screens, the popups with their PopupManager and the
// full-screen cover with the UI kit's SceneFader. The tower's "InGame" and the Halloween event's scene are two policies over
// these parts; the helpers below are the steps both take with them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class BluePlayer;
class Button;
class Castle;
class CloneMap;
class CastleMilestone;
class CastleRun;
class Image;
class KeyCount;
class NoInternetPause;
class Object;
class ObjectTimer;
class SceneFader;
class SwordUpgrade;
class Text;
class TutorialHand;
class UpgradePoint;
class World;
struct BattleContext;
struct CastleModeConfig;
struct EndScreenRules;

/// Where the hero's castle stands in the world, from the screen's bottom-left corner.
inline constexpr float kStartingCastleX = 240.0f;
inline constexpr float kGroundY = 300.0f;

/// The scene-set parts of a level scene.
struct GamePlayParts {
  Ref<Object> background;       ///< the scrolling world: moving it is the camera
  Ref<Object> backgroundLayer;  ///< the picture behind the world
  Ref<Object> game;             ///< holds the castles and the actors
  Ref<CastleRun> castleRun;     ///< builds and plays the enemy castles
  Ref<Castle> startingCastle;
  Ref<Text> textLevelIndex;
  Ref<Object> screenWin;
  Ref<Object> screenLose;
  Ref<Image> fading;  ///< full-screen overlay with its SceneFader; blocks taps while it fades
  Ref<Button> btnHome;
  Ref<Button> btnSkip;
  Ref<Button> btnReplay;
  Ref<Object> topMenu;
  /// The sword upgrade button, with children "bt" (the button), "bt/icon-sword", "bt/icon-ads",
  /// "hand-tutorial", "mask-tutorial" and "event".
  Ref<Object> buttonUpgrade;
  Ref<SwordUpgrade> swordUpgrade;
  Ref<KeyCount> keyCount;
  Ref<CastleMilestone> castleProcess;
  Ref<UpgradePoint> upgradePoint;
  Ref<NoInternetPause> noInternet;  ///< armed by the scene after its entrance
  Ref<TutorialHand> handTutorial;
  /// The ally's countdown bar, hidden unless the level is a timed rescue.
  Ref<ObjectTimer> rescueTimer;
  /// A boss level builds its race in here (the castles' "game" is hidden).
  Ref<Object> gameBoss;
  // The cut scenes hand over to these; empty until they exist.
  Ref<Object> canvasCutScene;
  Ref<Object> canvasCutSceneGirl;
};

struct GamePlaySettings {
  float castleSpacePhone = 600.0f;
  float castleSpaceTablet = 800.0f;
  /// Horizontal place of the starting castle on a tablet, from the world's left edge.
  float startingCastleTabletX = 400.0f;
  float scrollTime = 1.0f;    ///< seconds of a scroll to the next castle
  float fadeDuration = 2.0f;  ///< seconds of the full-screen fades
};

/// What a mode's level screen has beyond the common parts.
struct LevelSceneExtras {
  bool bossRaceHolder = false;
  bool tutorialHand = false;
  /// The no-internet pause with its notice (ui/no_internet.h).
  bool noInternetPause = false;
  /// The ally's countdown bar of timed rescue levels.
  bool rescueTimer = false;
};

/// Builds a level scene under `root`: the scene object, named `name` (the controller goes on
/// it), the end screens playing by `rules`, the popups and the full-screen cover with its
/// SceneFader (taps blocked while it clears). Fills `parts`.
Object& BuildLevelScene(Object& root, std::string_view name, const EndScreenRules& rules, LevelSceneExtras extras,
                        GamePlayParts& parts);

/// A level is decided once and left once: a win after a loss (or the reverse) changes nothing,
/// and a second way out while the first fades is ignored.
class LevelEnding {
 public:
  /// True the first time only.
  bool Decide();
  bool Leaving() const { return leaving_; }
  /// The first time only: fades out through `fader` (SceneFader::FadeOutThen), then `then`.
  void Leave(SceneFader* fader, std::function<void()> then);
  /// Home from level `level` through ui::LeaveForHome: after the fade, the back-home
  /// interstitial from its tuning level on.
  void LeaveForHome(SceneFader* fader, int32_t level);

 private:
  bool decided_ = false;
  bool leaving_ = false;
};

/// What a level scene tells the finger that plays it (the simulator, the tests).
class PlayedLevel {
 public:
  virtual ~PlayedLevel() = default;
  /// Play has begun: the camera has come back and the input lock was released once.
  virtual bool PlayStarted() const = 0;
  /// The level's castles: those built, those won, those still to win.
  virtual const CastleRun* Run() const = 0;
  virtual int32_t GoldEarned() const = 0;
};

// ---- Steps every level scene takes with its parts.

/// A level scene's answers to what every level scene hears.
struct LevelSceneHandlers {
  std::function<void()> winGame;
  std::function<void()> loseGame;
  /// A replay: the scene fades out and opens itself again.
  std::function<void()> reload;
  std::function<void(int32_t)> earnGold;
  // The corner buttons.
  std::function<void()> home;
  std::function<void()> replay;
  std::function<void()> skip;
};

/// What every level scene listens to: a cleared castle is taken over (and counted on the castle
/// meter), the stroke of the castle fought, the level won or lost, a replay, gold earned, the
/// special levels' top bar, the special key, the app's pause (progress saved) and the corner
/// buttons. `parts` must outlive `connections`.
void SubscribeLevelScene(ConnectionSet& connections, const GamePlayParts& parts, LevelSceneHandlers on);
/// What every level scene does as it goes: the tutorial hubs are emptied, the hero's handle let
/// go when it is this world's, and progress saved.
void CloseLevelScene(World& world, Ref<BluePlayer>& hero);

/// Spaces the castles for the screen (wider on a tablet, where the hero's castle also stands
/// further in) and returns the space.
float PlaceCastles(const GamePlayParts& parts, const GamePlaySettings& settings);
/// Builds the level: the enemy pool, the hero's power and goal, the castles, all told
/// `context`. Returns the goal, "Kill enemies" when the record names none.
std::string BuildBattle(const GamePlayParts& parts, const CastleModeConfig& record, const BattleContext& context);
/// Puts "bgs/bg-INDEX" behind the world.
void ShowBackground(const GamePlayParts& parts, int32_t index);
/// The scene's one fade: the SceneFader on the full-screen cover, or null without one.
SceneFader* LevelFader(const GamePlayParts& parts);
/// Shows the top bar with the castle meter set to the castles still to win.
void ShowTopMenu(const GamePlayParts& parts);
/// Shows or hides the outline of the castle being fought.
void ShowStroke(const GamePlayParts& parts, bool show);
/// A won level hands over: the gold earned and the keys are stored, the scene object is hidden
/// and the win screen opens, or the treasure popup first once the keys are full.
void OpenWinScreen(const GamePlayParts& parts, Object& sceneObject, int32_t goldEarned);
/// A lost level hands over: a paid challenge level offers to try again (true: the level stays
/// open), the skip-lose-screen tuning replays at once, otherwise the scene object is hidden and
/// the lose screen opens.
bool OpenLoseScreen(const GamePlayParts& parts, Object& sceneObject, bool challengeLevel);
/// Every reference of `parts` into a copy of its scene.
void RemapParts(GamePlayParts& parts, const CloneMap& map);

}  // namespace kf
