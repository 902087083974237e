#pragma once
// A small, fast, stable 64-bit hash (FNV-1a) for fingerprints of game state: the same values
// give the same number on every platform and in every run.

#include <cstdint>
#include <string_view>

namespace kf {

class StableHash {
 public:
  void Add(std::string_view text) {
    for (const char c : text) Byte(uint8_t(c));
    Byte(0);  // "ab","c" and "a","bc" hash apart
  }
  void Add(int64_t number) {
    for (int shift = 0; shift < 64; shift += 8) Byte(uint8_t(uint64_t(number) >> shift));
  }
  uint64_t Value() const { return value_; }

 private:
  void Byte(uint8_t byte) {
    value_ ^= byte;
    value_ *= 0x100000001b3ull;
  }
  uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace kf
