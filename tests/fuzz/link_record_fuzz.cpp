// Link level records from any bytes: the reader, the longest-chain search and the content check
// must neither crash nor hang.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "modes/link/data/link_content.h"

// The search is exhaustive with no budget and the reader takes boards of any size; the game's
// boards hold at most 5 x 6 cells, so larger ones are read but not searched.
constexpr int kMostCellsSearched = 30;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  std::vector<std::string> faults;
  const std::optional<kf::CellGameData> level = kf::ParseCellGameData(kf::fuzz::Text(data, size), faults);
  if (!level || level->Width() * level->Height() > kMostCellsSearched) return 0;
  const kf::LongestChain longest = kf::FindLongestChain(*level);
  (void)kf::FindLinkLevelFaults(*level, longest);
  return 0;
}
