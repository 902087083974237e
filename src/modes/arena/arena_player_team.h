#pragma once
// The player's side of the arena: the king and up to four soldiers under the arena point. It
// stages what the numbers decide: the run to the centre, the fight, the blows, fresh soldiers
// after each round won (one in round 1, three from round 2, four from round 3), the win and the
// defeat. Soldier 0 is always on the field and its animations time the team: after its blows
// of a round (two, three in the last round) the team asks the hub to decide the round.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;
class SkeletonAnimation;
class Text;
class TrackEntry;

inline constexpr int kArenaSoldiers = 4;
inline constexpr int kArenaMaxRound = 4;

struct ArenaPlayerTeamParts {
  Ref<SkeletonAnimation> king;
  std::array<Ref<SkeletonAnimation>, kArenaSoldiers> creeps;
  Ref<Text> textPoint;
  Ref<Object> boxPoint;
  /// Where each soldier stands, in the team's own space.
  std::array<Vec2, kArenaSoldiers> creepStandardPositions{};
  Ref<Object> effectCombat;
  /// The gain shown over the team after an upgrade: a hidden template with a Text.
  Ref<Object> effectUpgrade;
  /// Where the team fights, in its parent's space.
  Vec2 centre{};
};

class ArenaPlayerTeam final : public Cloneable<ArenaPlayerTeam> {
 public:
  static constexpr float kRunSeconds = 1.0f;
  static constexpr float kRespawnRunSeconds = 0.5f;
  static constexpr float kGainSeconds = 2.0f;

  ArenaPlayerTeam() = default;
  explicit ArenaPlayerTeam(ArenaPlayerTeamParts parts) : parts_(std::move(parts)) {}

  /// Round 1 with `point` shown and the king in the worn look (the first look for a skin that
  /// is not a hero's own, from "20" on).
  void Init(int32_t point);
  void ShowPoint(int32_t point);
  /// "+gain" over the team for a while.
  void ShowGain(int32_t gain);
  void RunToCenter();
  void Fight();
  /// The round is won: the next round's soldiers run in while the king waits.
  void NextRound();
  void Win();
  void Lose();

  int Round() const { return _round; }
  int32_t Point() const { return _point; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Attack();
  void OnLeaderComplete(const TrackEntry& entry);
  void PlayAll(const char* kingAnimation, const char* creepAnimation, bool loop);
  void ShowSoldiersOfRound();
  int BlowsThisRound() const { return _round >= kArenaMaxRound ? 3 : 2; }

  ArenaPlayerTeamParts parts_;
  int _countAttack = 0;
  int _round = 1;
  int32_t _point = 0;
  bool fighting_ = false;
  ConnectionSet connections_;
};

/// The king's look in the arena: the worn skin when it is one of the hero's own looks below 20,
/// else "0".
std::string KingSkin(const std::string& usedSkin);

}  // namespace kf
