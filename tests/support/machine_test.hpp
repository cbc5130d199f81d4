#pragma once

#include <gtest/gtest.h>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "support/fakes.hpp"

namespace zuduzoze::testing {

// The emulated machine on fakes: a display and its services, with clocks that move only when
// a test moves them and a host that records the polling passes.
class MachineTest : public ::testing::Test {
protected:
    Display display;
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeHost host;
    Services services{display, wallClock, monotonic, host};
};

}  // namespace zuduzoze::testing
