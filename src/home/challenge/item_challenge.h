#pragma once
// One card of the challenge list: the level number and title over the card's picture (premium
// levels take the three premium pictures in turn, races their own), the state mark (a green tick
// once won, a red mark while still to win, a big lock while ahead), and for premium levels a row
// of up to five castles with "+N" for the castles beyond five. A won card pays the fixed replay
// reward instead of the level's own.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "home/challenge/challenge_info.h"
#include "tower/data/level_config.h"

namespace kf {

class Image;
class Object;
class Text;

/// Pictures of the state mark; pass and fail are white and tinted.
struct ChallengeStateIconData {
  std::string fail = "challenge/state-fail";
  std::string pass = "challenge/state-pass";
  std::string locked = "challenge/state-locked";
};

struct ChallengeBackgroundData {
  std::array<std::string, 3> bgPremium{"challenge/bg-premium-0", "challenge/bg-premium-1", "challenge/bg-premium-2"};
  std::string bgBoss = "challenge/bg-boss";
};

struct ItemChallengeParts {
  Ref<Text> textLevel;
  Ref<Text> textTitle;
  Ref<Image> itemBackground;
  Ref<Image> iconState;
  Ref<Text> textTowers;      ///< the castles caption; the row and the count are its children
  Ref<Object> lineTowers;    ///< a row holding objectIconTower and its copies
  Ref<Object> objectIconTower;
  Ref<Text> textCountTower;  ///< "+N", authored hidden
  ChallengeStateIconData iconStateSet;
  ChallengeBackgroundData bgImgSet;
};

class ItemChallenge final : public Cloneable<ItemChallenge> {
 public:
  /// Castle icons shown at most; more castles show as "+N".
  static constexpr int32_t kMaxTowerIcons = 5;
  static constexpr float kTitleDropWithoutTowers = 50.0f;

  ItemChallenge() = default;
  explicit ItemChallenge(ItemChallengeParts parts) : parts_(std::move(parts)) {}

  /// Shows `info`; `premiumIndex` counts the premium cards before this one, -1 for a race.
  void Init(const ChallengeInfo& info, int32_t premiumIndex);

  int32_t Level() const { return _level; }
  ChallengeState State() const { return _state; }
  const std::string& Title() const { return _title; }
  int32_t PremiumIndex() const { return _premiumIndex; }

  int32_t goldReward = 0;
  int32_t diamondReward = 0;
  RequireCondition require;

  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowBackground();
  void ShowState();
  void ShowTowers();

  ItemChallengeParts parts_;
  int32_t _level = 0;
  std::string _title;
  ChallengeState _state = ChallengeState::Lock;
  int32_t _nTowers = 0;
  int32_t _premiumIndex = -1;
};

/// The card template under `parent`, hidden; the list copies it once a challenge level.
ItemChallenge& BuildItemChallengeTemplate(Object& parent, Vec2 size);

}  // namespace kf
