#pragma once
// A level's run of enemy castles, as any battle scene plays it: the castles of a level record
// built beside the hero's own (in a row, or hanging on a beanstalk), the one list of the castles
// still to win (the first is the one being fought; EnemyPool reads it), the take-over of a
// cleared castle, the camera's scroll to the next, and the news that the last one fell. What a
// level does then (the win screen, a cut scene) is its owner's policy.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"
#include "tower/battle_context.h"
#include "tower/data/level_config.h"

namespace kf {

class BluePlayer;
class Castle;
class FloorNode;
class Object;

enum class CastleLayout { Row, Beanstalk };

struct CastleRunParts {
  Ref<Object> game{};            ///< holds the castles
  Ref<Object> castleTemplate{};  ///< an enemy castle, for rows
  Ref<Object> beanTemplate{};    ///< the beanstalk (holds a Bean), for bean levels
  Ref<Castle> startingCastle{};  ///< the hero's own
  Ref<Object> camera{};          ///< the world that scrolls; moving it moves the view
};

struct CastleRunSettings {
  float castleSpace = 600.0f;  ///< between castles of a row
  float scrollTime = 1.0f;     ///< seconds of a scroll to the next castle
};

class CastleRun final : public Cloneable<CastleRun> {
 public:
  /// Bean levels scroll half a castle step less this on the first scroll, and this more on the
  /// later ones; the step itself is the branch castles' distance less the stalk's overlap.
  static constexpr float kBeanScrollMargin = 15.0f;
  static constexpr float kBeanStepOverlap = 154.0f;

  CastleRun() = default;
  explicit CastleRun(CastleRunParts parts, CastleRunSettings settings = {}) : parts_(std::move(parts)), settings_(settings) {}
  /// A copy has the same parts and settings, no castles and no listeners.
  CastleRun(const CastleRun& other) : Cloneable(other), parts_(other.parts_), settings_(other.settings_) {}

  void Configure(CastleRunSettings settings) { settings_ = settings; }
  /// Builds the record's castles, told the level's context (a bean level hangs them on a
  /// beanstalk), and makes them the level's castle list; all but the first are locked.
  void Build(const CastleModeConfig& record, const BattleContext& context);
  /// One more castle of `floors` empty floors after the last of a row (the cut scene's), locked
  /// unless it is the only one.
  Castle* AddEmptyCastle(int floors);
  /// Where the castle after the last of a row would stand.
  Vec2 NextRowPlace() const;
  /// Replaces the castles still to win (a cut scene hands its own over).
  void ReplaceRemaining(const std::vector<Castle*>& castles);

  /// The first castle has been cleared: it is locked and taken over, the hero's castle becomes
  /// it, and either the last castle has fallen (onLastCastleWon) or the next is unlocked and the
  /// camera scrolls to it (onScrolled when it is there). Nothing when no castle is left.
  void WinFirstCastle(BluePlayer* hero);
  /// Scrolls the camera one castle on; input is locked meanwhile.
  void ScrollToNext();
  /// Moves the camera to the `index`th castle still to win over `seconds`.
  TweenRef MoveCameraTo(size_t index, float seconds) const;
  /// Sweeps the camera out to the last castle (or to `farX` on a row) and back, then `done`.
  void Sweep(float outSeconds, float backSeconds, std::function<void()> done, std::optional<float> farX = {});

  /// Raised after each take-over, before the next step.
  Event<Castle&> onCastleTakenOver;
  Event<> onLastCastleWon;
  /// The next castle is unlocked and the scroll to it has begun.
  Event<> onMovingOn;
  Event<> onScrolled;

  CastleLayout Layout() const { return layout_; }
  /// Castles still to win, the one being fought first.
  std::vector<Castle*> Remaining() const;
  /// The hero's castles: the starting one, then each taken over.
  std::vector<Castle*> Won() const;
  int CastlesWon() const { return int(won_.size()) - 1; }
  float ScrollDistance() const { return scrollDistance_; }
  int BeanScrolls() const { return beanScrolls_; }
  /// The floor built from floor `floor` of record castle `castle`; null when there is none or it
  /// has gone (a collapsed floor is inactive).
  FloorNode* BuiltFloor(int castle, int floor) const;
  /// Even once it has collapsed.
  FloorNode* BuiltFloorEvenGone(int castle, int floor) const;
  int BuiltCastleCount() const { return int(builtFloors_.size()); }
  Castle* BuiltCastle(int castle) const;

  void RemapReferences(const CloneMap& map) override;

 private:
  void BuildRow(const CastleModeConfig& record);
  void BuildBeanstalk(const CastleModeConfig& record);
  Castle& Instantiate(Object& templ, Object& parent, Vec2 at);
  void RecordBuilt(Castle& castle);

  CastleRunParts parts_;
  CastleRunSettings settings_;
  CastleLayout layout_ = CastleLayout::Row;
  BattleContext context_;
  std::vector<Ref<Castle>> remaining_;
  std::vector<Ref<Castle>> won_;
  std::vector<Ref<Castle>> builtCastles_;
  std::vector<std::vector<Ref<FloorNode>>> builtFloors_;
  Vec2 lastRowPlace_;
  float scrollDistance_ = 0.0f;
  int beanScrolls_ = 0;
};

}  // namespace kf
