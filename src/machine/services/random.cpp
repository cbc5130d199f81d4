/*
 * Steps a 24-bit state kept between calls.
 */
#include "machine/services/random.hpp"

namespace zuduzoze {

Real RandomGenerator::randomUnit() {
    constexpr std::uint64_t multiplier = 0xFD43FD;
    constexpr std::uint64_t increment = 0xC39EC3;
    constexpr std::uint64_t modulus = 1u << 24;
    // The product needs up to 48 bits, hence 64-bit arithmetic; 0x50000 steps to 0xB49EC3, about
    // 0.7055.
    state_ = static_cast<std::uint32_t>((state_ * multiplier + increment) % modulus);
    return static_cast<Real>(state_) / static_cast<Real>(modulus);
}

}  // namespace zuduzoze
