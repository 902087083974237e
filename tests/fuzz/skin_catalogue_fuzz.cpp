// The skin catalogue from any bytes: the reader and its checks neither crash nor hang.

#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "tower/data/level_tool.h"
#include "tower/data/skin_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  std::optional<std::string> error;
  const kf::SkinConfig skins = kf::ParseSkinConfig(kf::fuzz::Text(data, size), error);
  if (!error) (void)kf::FindSkinFaults(skins);
  return 0;
}
