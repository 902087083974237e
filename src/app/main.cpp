#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "platform/null/null_platform.h"

namespace {

int RunHeadless(const kf::CommandLine& line) {
  kf::NullPlatform platform;
  platform.services.isEditor = line.dev;
  kf::World world(platform.services);
  const int64_t frames = line.frames.value_or(1);
  for (int64_t i = 0; i < frames; ++i) world.Step(kf::Clock::kFixedStep);
  std::printf("%s\n", world.Scenes().ActiveName().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const kf::CommandLine line = kf::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::fprintf(stderr, "keepfall: %s\n\n%s", line.error.c_str(), kf::UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::printf("%s", kf::UsageText().c_str());
    return 0;
  }
  if (line.seed) kf::Rng().Seed(*line.seed);
  if (line.command == "play" && line.headless) return RunHeadless(line);
  if (line.command == "play") {
    std::printf("Keepfall's window is not built yet: run with --headless to step the game without one.\n");
    return 0;
  }
  std::fprintf(stderr, "keepfall: unknown command '%s'\n\n%s", line.command.c_str(), kf::UsageText().c_str());
  return 2;
}
