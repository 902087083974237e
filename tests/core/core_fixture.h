#pragma once
// What every application-core test starts from: the static store, hubs, hooks and clock back to
// a fresh start before and after each test, and a scratch asset folder to write level, skin and
// sound files into.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "support/game/game_statics.h"

namespace kf::test {

/// Resets every static of the core.

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGameStatics(); }
  void TearDown() override { ResetGameStatics(); }
};

/// A folder of assets that disappears with the object.
class ScratchAssets {
 public:
  ScratchAssets();
  ~ScratchAssets();
  ScratchAssets(const ScratchAssets&) = delete;
  ScratchAssets& operator=(const ScratchAssets&) = delete;

  /// Writes `text` to root/`relativePath` (folders made as needed).
  void Write(std::string_view relativePath, std::string_view text) const;
  /// level-config/level-<index>.json of that type with one castle of one enemy.
  void WriteLevel(int index, std::string_view levelType = "normal") const;
  /// Levels 0 .. count-1, all "normal".
  void WriteLevels(int count) const;

  const std::filesystem::path& Root() const { return root_; }
  std::shared_ptr<const Assets> Make() const { return std::make_shared<const Assets>(std::vector{root_}); }

 private:
  std::filesystem::path root_;
};

/// A level file's text of the given type, one castle holding one enemy of power 1.
std::string LevelText(std::string_view levelType);

}  // namespace kf::test
