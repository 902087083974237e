/*
 * Turns arena level files into records fit for play, and records back into file text.
 * LoadArenaLevels reads the files in play order, ParseArenaLevel applies the schema tables, and
 * MakePlayable mends what FindArenaFaults reports, so bad content ends in designer notes and a
 * playable level. ArenaLevelFor then picks from the loaded list by the number of levels passed.
 */
#include "modes/arena/arena_level_config.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "tower/data/record_schema.h"

namespace kf {
namespace {

using schema::FieldOf;

// These names are a formation's JSON keys. ToFileText writes the same keys by hand, so a field
// added or renamed here must change there too.
constexpr schema::Field kFormFields[] = {
    FieldOf<&ArenaTeamFormConfig::point>("point"), FieldOf<&ArenaTeamFormConfig::nCreeps>("nCreeps"),
    FieldOf<&ArenaTeamFormConfig::isHaveBoss>("isHaveBoss"), FieldOf<&ArenaTeamFormConfig::bossSkin>("bossSkin")};
constexpr schema::Schema kFormSchema{"formation", kFormFields};

constexpr schema::Field kLevelFields[] = {FieldOf<&ArenaLevelConfig::damagePlus>("damagePlus"),
                                          FieldOf<&ArenaLevelConfig::goldUpgradeDamage>("goldUpgradeDamage"),
                                          FieldOf<&ArenaLevelConfig::enemyTeamForms>("enemyTeamForms", &kFormSchema)};
constexpr schema::Schema kLevelSchema{"arena level", kLevelFields};

void Note(std::string_view name, std::string_view what) {
  Log::Error(Concat("=======NOTE FOR DESIGNER=======ArenaLevelConfig: ", name, " ", what));
}

/// Names the formation as a player counts rounds.
std::string Round(std::size_t index) { return Concat("round ", index + 1); }

bool CreepsInRange(int creeps) { return creeps >= 0 && creeps <= kArenaMaxCreeps; }
bool BossSkinExists(int skin) { return skin >= 0 && skin < kArenaBossSkins; }

}  // namespace

std::vector<std::string> ArenaLevelAssets() {
  std::vector<std::string> names;
  for (int i = 0; i < kArenaLevelCount; ++i) names.push_back(Concat("arena-config/level-", i));
  return names;
}

ArenaLevelConfig ParseArenaLevel(std::string_view text, std::optional<std::string>& error) {
  return schema::Read<ArenaLevelConfig>(text, kLevelSchema, error);
}

std::string ToFileText(const ArenaLevelConfig& level) {
  // ordered_json keeps keys in the order they are added, where plain json would sort them by name;
  // the assignments below therefore set the order in the file.
  nlohmann::ordered_json forms = nlohmann::ordered_json::array();
  for (const ArenaTeamFormConfig& form : level.enemyTeamForms) {
    nlohmann::ordered_json entry;
    entry["point"] = form.point;
    entry["nCreeps"] = form.nCreeps;
    entry["isHaveBoss"] = form.isHaveBoss;
    entry["bossSkin"] = form.bossSkin;
    forms.push_back(std::move(entry));
  }
  nlohmann::ordered_json record;
  record["damagePlus"] = level.damagePlus;
  record["goldUpgradeDamage"] = level.goldUpgradeDamage;
  record["enemyTeamForms"] = std::move(forms);
  return record.dump(2) + "\n";
}

// Checks go on after a hit, so one formation can give several lines: -1 soldiers without a boss is
// both out of range and without a figure.
std::vector<std::string> FindArenaFaults(const ArenaLevelConfig& level) {
  std::vector<std::string> faults;
  if (level.enemyTeamForms.size() != std::size_t(kArenaFormCount))
    faults.push_back(Concat("has ", level.enemyTeamForms.size(), " formations; ", kArenaFormCount, " are needed"));
  if (level.damagePlus < 1) faults.push_back(Concat("an upgrade gains ", level.damagePlus, " points"));
  if (level.goldUpgradeDamage < 1) faults.push_back(Concat("an upgrade costs ", level.goldUpgradeDamage, " gold"));
  for (std::size_t i = 0; i < level.enemyTeamForms.size(); ++i) {
    const ArenaTeamFormConfig& form = level.enemyTeamForms[i];
    if (form.point < 1) faults.push_back(Concat(Round(i), ": the point is ", form.point));
    if (!CreepsInRange(form.nCreeps)) faults.push_back(Concat(Round(i), ": ", form.nCreeps, " soldiers (0 to 4)"));
    if (form.isHaveBoss && !BossSkinExists(form.bossSkin))
      faults.push_back(Concat(Round(i), ": there is no boss look ", form.bossSkin));
    if (!form.isHaveBoss && form.nCreeps <= 0) faults.push_back(Concat(Round(i), ": no soldier and no boss"));
  }
  return faults;
}

ArenaLevelConfig MakePlayable(ArenaLevelConfig level, std::string_view name) {
  const std::vector<std::string> faults = FindArenaFaults(level);
  // A faultless record returns as it came, even with an unknown look on an absent boss; once
  // another fault starts the mending, that look is reset too.
  if (faults.empty()) return level;
  for (const std::string& fault : faults) Note(name, Concat(fault, "; it is played mended"));

  const ArenaLevelConfig defaults;
  std::vector<ArenaTeamFormConfig>& forms = level.enemyTeamForms;
  if (forms.size() > std::size_t(kArenaFormCount)) forms.resize(std::size_t(kArenaFormCount));
  // Formations are filled up before their numbers are mended, so the copies are mended as well.
  // With two formations, rounds 3 and 4 repeat the second; with none, all four are defaults.
  const ArenaTeamFormConfig last = forms.empty() ? ArenaTeamFormConfig{} : forms.back();
  forms.resize(std::size_t(kArenaFormCount), last);
  if (level.damagePlus < 1) level.damagePlus = defaults.damagePlus;
  if (level.goldUpgradeDamage < 1) level.goldUpgradeDamage = defaults.goldUpgradeDamage;
  for (ArenaTeamFormConfig& form : forms) {
    if (form.point < 1) form.point = ArenaTeamFormConfig{}.point;
    // Clamping has to come before the test for an empty formation: -2 soldiers becomes 0 and then,
    // without a boss, 1; 7 becomes 4.
    form.nCreeps = std::clamp(form.nCreeps, 0, kArenaMaxCreeps);
    if (!BossSkinExists(form.bossSkin)) form.bossSkin = 0;
    // The team's rounds are timed by its figures: one must stand.
    if (!form.isHaveBoss && form.nCreeps == 0) form.nCreeps = 1;
  }
  return level;
}

std::vector<ArenaLevelConfig> LoadArenaLevels(const Assets& assets) {
  std::vector<ArenaLevelConfig> levels;
  for (const std::string& name : ArenaLevelAssets()) {
    const std::optional<std::string> text = assets.LoadText(name);
    if (!text) {
      Note(name, "is missing and is played with the default formations");
      // A missing file still takes its place in the list, so index N stays level-N and later
      // levels do not move up.
      levels.emplace_back();
      continue;
    }
    std::optional<std::string> error;
    ArenaLevelConfig level = ParseArenaLevel(*text, error);
    if (error) Note(name, Concat("cannot be read and is played with the default formations: ", *error));
    levels.push_back(MakePlayable(std::move(level), name));
  }
  return levels;
}

const ArenaLevelConfig& ArenaLevelFor(const std::vector<ArenaLevelConfig>& levels, int arenaLevel) {
  const int count = int(levels.size());
  // The second modulo brings negative numbers into range: with 24 levels, 24 gives 0 and -1 gives
  // 23. An empty list would divide by zero.
  const int index = ((arenaLevel % count) + count) % count;
  return levels[std::size_t(index)];
}

}  // namespace kf
