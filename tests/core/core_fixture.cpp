/*
 * Gives each object its own temporary folder and deletes it at the end; level files pass from
 * WriteLevels through WriteLevel, which takes their text from LevelText, down to Write, which
 * creates the folders and the file.
 */
#include "core_fixture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "engine/log/log.h"

namespace kf::test {

ScratchAssets::ScratchAssets() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running side by side and the counter separates objects
  // within one, so the second object of process 812 gets keepfall-core-812-1.
  root_ = std::filesystem::temp_directory_path() /
          Concat("keepfall-core-", ::getpid(), "-", counter.fetch_add(1));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

ScratchAssets::~ScratchAssets() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void ScratchAssets::Write(std::string_view relativePath, std::string_view text) const {
  const std::filesystem::path path = root_ / std::string(relativePath);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string LevelText(std::string_view levelType) {
  return Concat(R"({"levelType": ")", levelType,
                R"(", "player": {"point": 5}, "castles": [{"floors": [{"slot3": {"type": "enemy-1", "point": 1}}]}]})");
}

void ScratchAssets::WriteLevel(int index, std::string_view levelType) const {
  Write(Concat("level-config/level-", index, ".json"), LevelText(levelType));
}

void ScratchAssets::WriteLevels(int count) const {
  for (int i = 0; i < count; ++i) WriteLevel(i);
}

}  // namespace kf::test
