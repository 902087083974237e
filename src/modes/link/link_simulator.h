#pragma once
// The link simulator behind "keepfall simulate --mode link": it plays one link level through the
// real "LinkGame" scene in a headless world on the fixed clock, drawing a chain with real pointer
// events, and reports the outcome as one JSON line:
//   keepfall simulate --mode link --level N --chain R,C;R,C;... [--seed N]
//   {"chain":K,"worth":W,"outcome":"win"|"lose"}
// The finger presses on the first listed cell, moves to each next listed cell's centre in one
// move 0.25 s apart, waits 1 s and lets go; the scene then runs to its verdict. K is the chain's
// length at the release and W its worth. The level counter is N, with the shipped records, the
// class-default tuning values and no adverts. The progress store and hubs are static: a
// simulation replaces what they held.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/sequence/sequence.h"

namespace kf {


struct LinkCellPlace {
  int row = 0;
  int column = 0;
};

enum class LinkOutcome { Win, Lose, Undecided };

struct LinkSimulationReport {
  int chain = 0;
  int32_t worth = 0;
  LinkOutcome outcome = LinkOutcome::Undecided;
};

inline constexpr float kLinkMoveSeconds = 0.25f;
inline constexpr float kLinkHoldSeconds = 1.0f;

/// A finger that draws `chain` on the running link scene with the simulator's timing (the
/// longest chain of the record played when none is given), as the simulator and the review
/// scene "LinkGame-Autoplay" do.
class LinkAutoplay final : public Cloneable<LinkAutoplay> {
 public:
  LinkAutoplay() = default;
  explicit LinkAutoplay(std::vector<LinkCellPlace> chain) : chain_(std::move(chain)) {}

  bool Released() const { return released_; }
  /// The chain's length and worth as the finger lifted.
  int ChainAtRelease() const { return chainAtRelease_; }
  int32_t WorthAtRelease() const { return worthAtRelease_; }

 protected:
  void Start() override;

 private:
  Sequence IDraw();

  std::vector<LinkCellPlace> chain_;
  bool released_ = false;
  int chainAtRelease_ = 0;
  int32_t worthAtRelease_ = 0;
};

/// "R,C;R,C;..." as cell places; none when malformed.
std::optional<std::vector<LinkCellPlace>> ParseLinkChain(const std::string& text);

/// Plays link level counter `level` in a world of its own.
LinkSimulationReport SimulateLink(int32_t level, const std::vector<LinkCellPlace>& chain, uint64_t seed = 1);

/// "simulate --mode link" with the words after it. Returns 0, or 2 for a malformed command line
/// (a message on stderr).
int RunLinkSimulate(const std::vector<std::string>& args, std::ostream& out);

}  // namespace kf
