#pragma once
// The enemy's side of the arena: the four formations of a level, one a round, each a boss and
// up to four soldiers under the formation's point. One figure of the formation times the team
// (soldier 0, or the boss when the formation has no soldier): its fight turns into blows, and
// its death brings the next formation in from the team's starting place.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "modes/arena/arena_level_config.h"
#include "modes/arena/arena_player_team.h"

namespace kf {

class Object;
class SkeletonAnimation;
class Text;
class TrackEntry;

struct ArenaEnemyTeamParts {
  Ref<SkeletonAnimation> boss;
  std::array<Ref<SkeletonAnimation>, kArenaSoldiers> creeps;
  Ref<Text> textPoint;
  Ref<Object> boxPoint;
  /// Where the team fights, in its parent's space.
  Vec2 centre{};
};

class ArenaEnemyTeam final : public Cloneable<ArenaEnemyTeam> {
 public:
  static constexpr float kRunSeconds = 1.0f;
  /// The pause between a formation's death and the next one setting off.
  static constexpr float kNextFormDelay = 0.5f;

  ArenaEnemyTeam() = default;
  explicit ArenaEnemyTeam(ArenaEnemyTeamParts parts) : parts_(std::move(parts)) {}

  /// Round 1: the first of `forms` (four, as MakePlayable leaves them) stands at the start.
  void Init(std::vector<ArenaTeamFormConfig> forms);
  void RunToCenter();
  /// The formation falls; before the last round the next one comes on.
  void Die();
  void Win();

  /// The current formation's point.
  int32_t point() const { return _curForm.point; }
  const ArenaTeamFormConfig& CurrentForm() const { return _curForm; }
  int Round() const { return _round; }
  /// The figure whose animations time the team.
  SkeletonAnimation* Leader() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnDestroy() override;

 private:
  void LoadCurrentForm();
  void Listen();
  void OnLeaderComplete(const TrackEntry& entry);
  void PlayAll(const char* bossAnimation, const char* creepAnimation, bool loop);
  Sequence INextForm();

  ArenaEnemyTeamParts parts_;
  std::vector<ArenaTeamFormConfig> _teamForms;
  ArenaTeamFormConfig _curForm;
  int _round = 1;
  Vec2 _originPosition{};
  Connection listening_;
};

}  // namespace kf
