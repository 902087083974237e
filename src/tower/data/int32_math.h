#pragma once
// Power and money are 32-bit signed numbers that wrap around like the game's own arithmetic
// instead of overflowing into undefined behaviour. Division truncates toward zero.

#include <cstdint>
#include <limits>

namespace kf::int32 {

constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

/// A divisor of 0 gives 0; the one overflowing case, INT_MIN / -1, wraps to INT_MIN.
constexpr std::int32_t Div(std::int32_t a, std::int32_t b) {
  if (b == 0) return 0;
  if (b == -1) return Sub(0, a);
  return a / b;
}

}  // namespace kf::int32

namespace kf {

/// What a map object does to the hero's power.
enum class PowerOp { Add, Multiply, Subtract, Divide };

/// `power` changed by `op` with `amount`, in the wrap-around arithmetic above.
constexpr std::int32_t ApplyPowerOp(PowerOp op, std::int32_t power, std::int32_t amount) {
  switch (op) {
    case PowerOp::Add: return int32::Add(power, amount);
    case PowerOp::Multiply: return int32::Mul(power, amount);
    case PowerOp::Subtract: return int32::Sub(power, amount);
    case PowerOp::Divide: return int32::Div(power, amount);
  }
  return power;
}

}  // namespace kf
