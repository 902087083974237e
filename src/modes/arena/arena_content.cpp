/*
 * Makes the arena's levels from a seed, writes them as files and checks the files on disk. Damage,
 * price and creep counts follow from the level's index by fixed formulas, while points, bosses and
 * skins also draw from a random source made for that level. Writing and checking take their file
 * names from the same list, where a level's position picks its name. ArenaContentKind wraps both
 * jobs as callbacks.
 */
#include "modes/arena/arena_content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>

#include "core/game_constant.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "tower/data/level_tool.h"

namespace kf {
namespace {

/// The share of the level's last point each formation asks, round 1 first.
constexpr double kRoundShares[kArenaFormCount] = {0.45, 0.65, 0.85, 1.0};
constexpr int kFirstPrice = 300;
constexpr int kPriceStep = 50;

// The division drops the remainder, so the upgrade grows in steps of four levels: 15 for indices 0
// to 3, 20 for 4 to 7, 25 for 8 to 11.
int DamagePlus(int index) { return 15 + 5 * (index / 4); }
int Price(int index) { return kFirstPrice + kPriceStep * index; }

// Round 3 of index 12 asks 1 + 1 + 2 = 4 creeps, before the cap.
int CreepsFor(int round, int index) { return std::min(kArenaMaxCreeps, 1 + round / 2 + index / 6); }

ArenaLevelConfig MakeLevel(std::uint64_t seed, int index) {
  // The index is part of the seed, so a level comes out the same whichever others are made. The
  // draws below share this source: adding, dropping or moving one changes the values after it.
  Random rng(seed * 1000003u + std::uint64_t(index) + 1u);
  ArenaLevelConfig level;
  level.damagePlus = DamagePlus(index);
  level.goldUpgradeDamage = Price(index);
  const int planned = ArenaPointPlanned(index);
  // Below the plan by less than an upgrade, so this level's upgrade is still the one that wins.
  const int last = planned - rng.Range(0, std::max(1, level.damagePlus / 3));
  int previous = 0;
  for (int round = 0; round < kArenaFormCount; ++round) {
    ArenaTeamFormConfig& form = level.enemyTeamForms[std::size_t(round)];
    // The last round takes no random cut, so it asks exactly the level's last point.
    const double share = kRoundShares[round] - (round + 1 < kArenaFormCount ? rng.Range(0.0f, 0.06f) : 0.0);
    // With a last point of 100, round 1 lands between 39 and 45. The other two bounds keep points
    // at 1 or more and strictly rising, even where rounding would make two rounds equal.
    form.point = std::max({1, previous + 1, int(std::lround(last * share))});
    previous = form.point;
    form.nCreeps = CreepsFor(round, index);
    const bool lastRound = round + 1 == kArenaFormCount;
    // The chance draw is reached only in the round before the last, from index 8 on; elsewhere no
    // random number is used up.
    form.isHaveBoss = lastRound || (round == kArenaFormCount - 2 && index >= 8 && rng.Range(0, 2) == 0);
    form.bossSkin = form.isHaveBoss ? rng.Range(0, kArenaBossSkins) : 0;
  }
  return level;
}

std::filesystem::path FileOf(const std::filesystem::path& root, const std::string& name) {
  return root / (name + ".json");
}

std::string Summary(const ArenaLevelConfig& level) {
  std::string points;
  for (const ArenaTeamFormConfig& form : level.enemyTeamForms)
    points += Concat(points.empty() ? "" : ", ", form.point, form.isHaveBoss ? " with boss" : "");
  return Concat("formations ", points, "; upgrade +", level.damagePlus, " for ", level.goldUpgradeDamage, " gold");
}

}  // namespace

// Index 0 gives the default point alone. Index 5 adds 15 three times and 20 twice, 85 in all, the
// level's own upgrade included.
int ArenaPointPlanned(int index) {
  int point = GameConstant::DEFAULT_ARENA_POINT;
  for (int level = 1; level <= index; ++level) point += DamagePlus(level);
  return point;
}

std::vector<ArenaLevelConfig> GenerateArenaLevels(std::uint64_t seed) {
  std::vector<ArenaLevelConfig> levels;
  for (int i = 0; i < kArenaLevelCount; ++i) levels.push_back(MakeLevel(seed, i));
  return levels;
}

bool WriteArenaLevels(const std::vector<ArenaLevelConfig>& levels, const std::filesystem::path& root,
                      std::string& error) {
  const std::vector<std::string> names = ArenaLevelAssets();
  for (std::size_t i = 0; i < levels.size() && i < names.size(); ++i) {
    const std::filesystem::path path = FileOf(root, names[i]);
    std::error_code ignored;
    // A folder that cannot be made is not reported here: opening the file then fails, and the test
    // below catches it.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToFileText(levels[i]);
    // Closing first flushes the buffer, so a write that fails only at that point still shows in
    // the test.
    file.close();
    if (!file) {
      error = Concat("cannot write ", path.string());
      return false;
    }
  }
  return true;
}

int CheckShippedArenaLevels(const std::filesystem::path& root, std::ostream& out) {
  const Assets assets({root});
  int failing = 0;
  for (const std::string& name : ArenaLevelAssets()) {
    std::vector<std::string> faults;
    ArenaLevelConfig level;
    if (const std::optional<std::string> text = assets.LoadText(name)) {
      std::optional<std::string> error;
      level = ParseArenaLevel(*text, error);
      if (error) faults.push_back(Concat("cannot be read: ", *error));
      for (std::string& fault : FindArenaFaults(level)) faults.push_back(std::move(fault));
    } else {
      faults.push_back("the file is missing");
    }
    out << name << (faults.empty() ? Concat("  sound: ", Summary(level)) : std::string()) << "\n";
    for (const std::string& fault : faults) out << "    FAULT: " << fault << "\n";
    // Counts files, not faults: a level with three faults adds one.
    if (!faults.empty()) ++failing;
  }
  return failing;
}

ContentKind ArenaContentKind() {
  ContentKind kind;
  kind.name = "arena levels";
  kind.checkShipped = [](const std::filesystem::path& root, std::ostream& out) {
    return CheckShippedArenaLevels(root, out);
  };
  kind.generate = [](std::uint64_t seed, const std::filesystem::path& root, std::ostream& out, std::string& error) {
    if (!WriteArenaLevels(GenerateArenaLevels(seed), root, error)) return false;
    out << "wrote " << kArenaLevelCount << " arena levels under " << (root / "arena-config").string() << "\n";
    return true;
  };
  return kind;
}

}  // namespace kf
