#pragma once

#include <cstdint>

namespace zuduzoze {

// The program's two number types. Integer arithmetic is checked (error 6 outside 16 bits);
// reals are IEEE single precision, each operation rounded on its own.
using Integer = std::int16_t;
using Real = float;

// Nearest integer, ties to the even one; error 6 outside -32768..32767.
Integer roundToInt(Real value);

// The largest whole number not above the value, as a real.
Real floorReal(Real value);

// Integer arithmetic that raises error 6 instead of wrapping.
Integer checkedAdd(Integer a, Integer b);
Integer checkedSubtract(Integer a, Integer b);
Integer checkedMultiply(Integer a, Integer b);

}  // namespace zuduzoze
