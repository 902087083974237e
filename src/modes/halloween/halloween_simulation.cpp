#include "modes/halloween/halloween_simulation.h"

#include <algorithm>
#include <cctype>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "modes/halloween/halloween_scene.h"
#include "tower/data/level_config.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

namespace gc = GameConstant;

void PlaceHalloweenLevel(const SimulationOptions& options) {
  CastleLevel catalogue = options.catalogue ? *options.catalogue : CastleLevel{};
  const int32_t level = std::max(options.index, 0);
  const size_t entry = size_t(level % gc::COUNT_TOTAL_HALLOWEEN_LEVEL);
  if (catalogue.levels.size() <= entry) catalogue.levels.resize(entry + 1);
  catalogue.levels[entry] = options.level;
  MainModel::halloweenLevelConfig = std::move(catalogue);
  MainModel::halloweenLevel = level;
  MainModel::SetHalloweenLevelPlaying(level);
}

const SimulatedScene kHalloweenScene{.name = gc::SCENE_HALLOWEEN, .build = BuildHalloweenScene, .placeLevel = PlaceHalloweenLevel};

/// A level number of at most this many digits fits in the simulator's index.
constexpr size_t kMaxLevelDigits = 6;

bool IsWholeNumber(const std::string& word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

const SimulatedScene& HalloweenSimulatedScene() { return kHalloweenScene; }

int RunHalloweenSimulate(const std::vector<std::string>& args, std::ostream& out) {
  std::vector<std::string> words;
  for (size_t i = 0; i < args.size(); ++i) {
    // A level number names the shipped Halloween level; the simulator reads it as a file.
    // Too long a number is left to the option table, which refuses it.
    if (args[i] == "--level" && i + 1 < args.size() && IsWholeNumber(args[i + 1]) && args[i + 1].size() <= kMaxLevelDigits) {
      const std::string& number = args[++i];
      const std::vector<std::string> files = HalloweenLevelAssets();
      const size_t entry = size_t(std::stoll(number) % gc::COUNT_TOTAL_HALLOWEEN_LEVEL);
      words.insert(words.end(), {"--level", files[entry], "--index", number});
    } else {
      words.push_back(args[i]);
    }
  }
  return RunSimulate(words, out, kHalloweenScene);
}

}  // namespace kf
