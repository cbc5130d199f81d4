/*
 * Weighs years, months and days into one count, leaving out the time of day: ten years give 3650.
 */
#include "program/elapsed/elapsed.hpp"

namespace zuduzoze {

Integer daysPassed(const Elapsed& elapsed) {
    const Integer fromYears = checkedMultiply(365, elapsed.years);
    const Integer fromMonths = checkedMultiply(30, elapsed.months);
    return checkedAdd(checkedAdd(fromYears, fromMonths), elapsed.days);
}

}  // namespace zuduzoze
