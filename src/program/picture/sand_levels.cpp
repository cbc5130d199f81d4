/*
 * Turns an elapsed time into the picture's measures: ten months give 300 days and a pile tip at
 * row 350.
 */
#include "program/picture/sand_levels.hpp"

#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"

namespace zuduzoze {

DaysAndApex daysAndApexFor(Services& services, const Elapsed& elapsed) {
    services.stepBoundary();
    const Real days = static_cast<Real>(daysPassed(elapsed));
    services.stepBoundary();
    return DaysAndApex{days, pileApexFor(days)};
}

}  // namespace zuduzoze
