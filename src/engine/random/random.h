#pragma once
// The one seedable source of randomness. The same seed gives the same numbers on every platform
// (no std distributions, whose output differs between standard libraries).

#include <cstdint>

namespace kf {

class Random {
 public:
  /// The process-wide source starts from this seed unless told otherwise.
  static constexpr uint64_t kDefaultSeed = 0x6b656570u;

  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

  void Seed(uint64_t seed);
  /// Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Uniform in [0, 1].
  float Value();
  uint64_t NextU64();
  /// Where the source stands: equal for two sources that will give the same numbers.
  uint64_t Fingerprint() const { return state_[0] ^ (state_[1] * 3) ^ (state_[2] * 5) ^ (state_[3] * 7); }

  /// The process-wide source, reseeded by --seed and by tests.
  static Random& Global();

 private:
  uint64_t state_[4] = {};
};

/// Shorthand for Random::Global().
inline Random& Rng() { return Random::Global(); }

}  // namespace kf
