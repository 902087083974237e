/*
 * Turns a level record and the saved progress into the data of one challenge card. The level type
 * picks the title and whether castles are counted, and StateOf reads MainModel for the player's
 * standing, so the result is a snapshot that later progress does not update.
 */
#include "home/challenge/challenge_info.h"

#include "core/game_constant.h"
#include "core/main_model.h"

namespace kf {

namespace GC = GameConstant;

bool IsChallengeLevelType(std::string_view levelType) {
  return levelType == GC::LEVEL_TYPE_SUPERHARD || levelType == GC::LEVEL_TYPE_BOSS;
}

bool IsPremiumLevelType(std::string_view levelType) { return levelType == GC::LEVEL_TYPE_SUPERHARD; }

namespace {

// The order of the tests matters: a level both paid and passed must read as Pass, not Fail. Levels
// count from 0 and the player's current one is still locked: with MainModel::level at 12, level 12
// is Lock and level 11 is not.
ChallengeState StateOf(int32_t level) {
  if (level >= MainModel::level) return ChallengeState::Lock;
  if (MainModel::IsChallengePassed(level)) return ChallengeState::Pass;
  if (MainModel::IsChallengePaid(level)) return ChallengeState::Fail;
  return ChallengeState::Skipped;
}

}  // namespace

ChallengeInfo MakeChallengeInfo(int32_t level, const CastleModeConfig& record) {
  const bool premium = IsPremiumLevelType(record.levelType);
  return {.level = level,
          .title = std::string(premium ? GC::CHALLENGE_TITLE_PREMIUM : GC::CHALLENGE_TITLE_SQUID_1),
          .state = StateOf(level),
          .nTowers = premium ? record.nCastles() : 0,
          .gold = record.gold,
          .diamond = record.diamond,
          .require = record.require};
}

}  // namespace kf
