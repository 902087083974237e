#pragma once
// Makes the shipped content from a seed: the tower catalogue (two teaching levels, then a rising
// curve of numbers and choices with bonus, premium, race, beanstalk and cut-scene levels placed
// along it), the two cut-scene levels, the Halloween levels and the skin catalogue. Every castle
// level is built around one order of drops that wins and is kept only when the solver proves it
// winnable with a loss chance near the target for its place in the catalogue. The same seed
// always gives the same files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tower/data/level_config.h"
#include "tower/data/skin_config.h"

namespace kf {

/// The seed the committed content was generated from.
inline constexpr std::uint64_t kShippedContentSeed = 7;

/// What the catalogue plan asks of one tower level before its castles are built.
struct LevelRole {
  std::string levelType = "normal";
  std::string goal = "Kill enemies";
  bool timedRescue = false;  // "Save ally" with a countdown
  bool specialKey = false;   // one floor carries a chest key
  RequireCondition require;
  int gold = 100;
  int diamond = 1;
};

struct ShippedContent {
  std::vector<CastleModeConfig> tower;  // catalogue order, kTowerLevelCount levels
  std::vector<CastleModeConfig> halloween;
  CastleModeConfig cutScene;      // the opening cut scene's castle
  CastleModeConfig cutSceneGirl;  // the boss-girl fight
  SkinConfig skins;
};

class LevelGenerator {
 public:
  explicit LevelGenerator(std::uint64_t seed);

  ShippedContent Generate() const;

  /// One tower level; the same as entry `index` of Generate().tower. index in [0, kTowerLevelCount).
  CastleModeConfig TowerLevel(int index) const;
  /// index in [0, kHalloweenLevelCount).
  CastleModeConfig HalloweenLevel(int index) const;
  CastleModeConfig CutSceneLevel() const;
  CastleModeConfig CutSceneGirlLevel() const;
  SkinConfig Skins() const;

  const LevelRole& Role(int index) const { return roles_[static_cast<std::size_t>(index)]; }
  /// The share of random drop orders meant to lose on tower level `index` (0 for races).
  double LossTarget(int index) const;

 private:
  std::uint64_t seed_;
  std::vector<LevelRole> roles_;
};

/// The file's text: JSON with 2-space indents and a final newline, keys in a fixed order.
std::string ToFileText(const CastleModeConfig& level);
std::string ToFileText(const SkinConfig& skins);

/// Writes every content file under the asset root `root`; on failure returns false and says why.
bool WriteContent(const ShippedContent& content, const std::filesystem::path& root, std::string& error);

}  // namespace kf
