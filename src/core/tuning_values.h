#pragma once
// The values that decide where interstitials, rewarded offers, the piggy bank, the rating
// request and a few gameplay switches appear. Each starts at the class default below; remote
// tuning overwrites the whole set when its fetch completes, and nothing saves them. Level
// numbers are 0-based tower levels; the whole-number values are 64-bit and are compared with
// 32-bit level numbers as signed numbers. Times are in the units their names say.

#include <cstdint>
#include <string>
#include <vector>

namespace kf {

struct TuningValues {
  int64_t levelShowReward = 2;           ///< the win screen's bonus offer from this unlocked level on
  int64_t levelShowInterComplete = 5;    ///< no interstitial after a win below this playing level
  int64_t levelShowInterFail = 5;        ///< interstitial after a loss from this playing level on
  int64_t levelShowInterNext = 3;        ///< read by nothing
  int64_t levelShowInterReplay = 5;      ///< interstitial on replay from this playing level on
  int64_t levelShowInterBackWin = 5;     ///< the win screen's home button shows one from here on
  int64_t levelShowInterBackLose = 5;    ///< the lose screen's home button shows one from here on
  int64_t levelShowInterBackInGame = 4;  ///< the level scene's home button shows one from here on
  int64_t levelUnlockFeatureArena = 5;   ///< the win screen offers the arena from this unlocked level on
  int64_t levelShowWatchAdSword = 2;     ///< the sword upgrade from here on; free at exactly this level
  float timeShowInterReplay = 20.0f;     ///< read by nothing
  float timeShowInterComplete = 15.0f;   ///< read by nothing
  float timeWaitShowNextButton = 2000.0f;    ///< milliseconds before a win screen's next button
  float timeWaitShowReplayButton = 2000.0f;  ///< milliseconds before a lose screen's replay button
  float timeWatchAdDefense = 8.0f;           ///< seconds of the boss-girl offer's countdown
  int64_t levelShowPiggyBank = 3;            ///< the piggy bank from this playing level on
  std::vector<std::string> levelsShowRating{"6"};  ///< saved levels at which a rating is asked for
  bool isSkipLoseScreen = false;                   ///< a lost normal level restarts at once
  /// Up to three thresholds (decimal texts) that thin out interstitials on early levels; an
  /// entry that is not a whole number counts as 0.
  std::vector<std::string> levelsShowInterFrequency;
  std::vector<std::string> levelsNotShowInterReplay;  ///< playing levels that never get the replay one
  bool useCutScene = false;                           ///< the opening cut scene plays on level 0
  bool useCutSceneBossGirl = false;                   ///< the boss-girl scenes and "cutscene" levels
  bool showInterLevelBonus = false;                   ///< interstitials may follow bonus levels
  int64_t pointToScaleHero = 0;                       ///< power at which the hero grows once; 0 never
  bool useBossTap = false;                            ///< the final boss fight is a tap battle
  bool useConsentStep = false;                        ///< the first run asks for advert consent
  bool useTutSwordRewarded = true;   ///< the free tutorial sword still goes through an advert
  int64_t levelShowChooseYourWeapon = 7979;  ///< the weapon choice on playing levels above this
  bool showNoInternet = true;                ///< without a network the scenes pause and say so
  int64_t levelShowFreeMeme = 2;  ///< the meme skin is forced below this playing level, offered after
};

}  // namespace kf
