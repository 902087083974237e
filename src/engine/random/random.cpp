/*
 * Generates repeatable random numbers: Seed spreads one 64-bit value over four state words,
 * NextU64 steps them, and Value and both Range overloads draw from it, so an extra draw shifts all
 * later results.
 */
#include "engine/random/random.h"

namespace kf {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) {
  for (uint64_t& word : state_) word = SplitMix(seed);
}

uint64_t Random::NextU64() {  // xoshiro256**
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws no number, so the state stays put.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference can exceed int: from -2147483648 to 2147483647 the span is
  // 4294967295.
  const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  return int(int64_t(minInclusive) + int64_t(NextU64() % span));
}

// The top 24 bits give 0 to 16777215, which float holds exactly; dividing by 16777215 makes both 0
// and 1 reachable.
float Random::Value() { return float(NextU64() >> 40) / float((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Random& Random::Global() {
  static Random global;
  return global;
}

}  // namespace kf
