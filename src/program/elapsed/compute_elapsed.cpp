// Schoolbook subtraction of the start from the clock, field by field from the seconds up: a
// field that comes out negative gets its wrap added (60, 60, 24, 31, 12) and borrows one from
// the next higher field of the clock. Every month borrows 31 days whatever its length, so an
// elapsed month is not a calendar month: 31 January to 28 February is 28 days, to 1 March one
// month and one day. Only the years can end up negative, and that is how a clock set before
// the start shows itself.

#include "program/elapsed/compute_elapsed.hpp"

#include <string>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/panel/text_helpers.hpp"
#include "program/record/start_record.hpp"

namespace zuduzoze {

namespace {

// One unit of the borrow chain: the difference, and when it is negative its wrap added and
// one taken from the next higher clock field.
void subtractUnit(Integer& result, Real clock, Integer start, Integer wrap, Real& higherClock) {
    result = roundToInt(clock - static_cast<Real>(start));
    if (result < 0) {
        result = checkedAdd(result, wrap);
        higherClock = higherClock - 1;
    }
}

}  // namespace

void computeElapsed(Elapsed& elapsed, const StartRecord& start, Display& display,
                    Services& services) {
    const std::string date = services.clockDate();
    const std::string time = services.clockTime();
    Real year = clockTextField(date, 1, 4);
    Real month = clockTextField(date, 6, 7);
    Real day = clockTextField(date, 9, 10);
    Real hour = clockTextField(time, 1, 2);
    Real minute = clockTextField(time, 4, 5);
    const Real second = clockTextField(time, 7, 8);

    subtractUnit(elapsed.seconds, second, start.second, 60, minute);
    subtractUnit(elapsed.minutes, minute, start.minute, 60, hour);
    subtractUnit(elapsed.hours, hour, start.hour, 24, day);
    subtractUnit(elapsed.days, day, start.day, 31, month);
    subtractUnit(elapsed.months, month, start.month, 12, year);
    elapsed.years = roundToInt(year - static_cast<Real>(start.year));

    if (elapsed.years < 0) {
        display.setTextColour(27);
        centreText(display, wrongClockWarning, 60, 23);
        display.setTextColour(7);
        services.endProgram();
    }
    if (elapsed.years >= 10) {
        elapsed.seconds = 0;
        elapsed.minutes = 0;
        elapsed.hours = 0;
        elapsed.days = 0;
        elapsed.months = 0;
        elapsed.years = 10;
    }
}

}  // namespace zuduzoze
