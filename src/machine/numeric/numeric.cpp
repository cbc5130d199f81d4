#include "machine/numeric/numeric.hpp"

#include <cmath>
#include <cstdint>

#include "machine/services/errors.hpp"

namespace zuduzoze {

namespace {

Integer checkedResult(std::int32_t exact) {
    if (exact < INT16_MIN || exact > INT16_MAX) {
        raiseError(error_code::overflow);
    }
    return static_cast<Integer>(exact);
}

}  // namespace

Integer roundToInt(Real value) {
    if (std::isnan(value)) {
        raiseError(error_code::overflow);
    }
    // Rounded by hand rather than through the floating-point environment, whose rounding
    // mode is not ours to rely on. Whole part and fraction of a float are exact.
    const Real magnitude = std::fabs(value);
    Real whole = std::trunc(magnitude);
    const Real fraction = magnitude - whole;
    if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) {
        whole = whole + 1.0f;
    }
    const Real rounded = std::signbit(value) ? -whole : whole;
    if (rounded < -32768.0f || rounded > 32767.0f) {
        raiseError(error_code::overflow);
    }
    return static_cast<Integer>(rounded);
}

Real floorReal(Real value) {
    return std::floor(value);
}

Integer checkedAdd(Integer a, Integer b) {
    return checkedResult(std::int32_t{a} + std::int32_t{b});
}

Integer checkedSubtract(Integer a, Integer b) {
    return checkedResult(std::int32_t{a} - std::int32_t{b});
}

Integer checkedMultiply(Integer a, Integer b) {
    return checkedResult(std::int32_t{a} * std::int32_t{b});
}

}  // namespace zuduzoze
