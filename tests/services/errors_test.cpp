/*
 * Checks how errors are raised and where they are routed. raiseError throws a code;
 * ErrorState::route hands it either to the installed trap, which may resume at a stage, or to a
 * handler for fatal errors. Both ways out are exceptions here, and routeThrough turns them into a
 * value that can be compared.
 */
#include "machine/services/errors.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace zuduzoze {
namespace {

// 1 and 255 are the outermost codes kept as they are; 0, 256 and negative codes become 5.
TEST(RaiseError, ReplacesCodesOutsideOneTo255WithFive) {
    const struct {
        int raised, expected;
    } cases[] = {{0, 5}, {256, 5}, {1000, 5}, {-3, 5}, {1, 1}, {53, 53}, {255, 255}};
    for (const auto& c : cases) {
        try {
            raiseError(c.raised);
            ADD_FAILURE() << "raiseError returned for " << c.raised;
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.code, c.expected) << c.raised;
        }
    }
}

// Routes an error and reports where it went: the fatal code, or the stage resumed at.
struct Outcome {
    std::optional<int> fatalCode;
    std::optional<int> resumedAt;
};

struct FatalReported {
    int code;
};

// An Outcome with both fields empty would mean that route() simply returned.
Outcome routeThrough(ErrorState& errors, int code) {
    Outcome outcome;
    try {
        // The handler throws so that control leaves route() at once and the code is caught below.
        errors.route(RaisedError{code}, [](int fatal) { throw FatalReported{fatal}; });
    } catch (const FatalReported& fatal) {
        outcome.fatalCode = fatal.code;
    } catch (const ResumeAt& resume) {
        outcome.resumedAt = resume.stage;
    }
    return outcome;
}

TEST(ErrorRouting, WithoutTrapEveryErrorIsFatal) {
    ErrorState errors;
    const Outcome outcome = routeThrough(errors, 53);
    EXPECT_EQ(outcome.fatalCode, 53);
}

TEST(ErrorRouting, TrapSeesTheCodeAndResumes) {
    ErrorState errors;
    std::optional<int> seenCode;
    bool runningInTrap = false;
    errors.installTrap([&] {
        seenCode = errors.errorCode();
        runningInTrap = errors.trapRunning();
        // Leaves the trap by throwing ResumeAt, so nothing after it would run.
        errors.resumeAfterError(9);
    });
    const Outcome outcome = routeThrough(errors, 53);
    EXPECT_EQ(outcome.resumedAt, 9);
    EXPECT_EQ(seenCode, 53);
    EXPECT_TRUE(runningInTrap);
    // Resuming clears both the running mark and the code; otherwise the next error would count as
    // raised inside the trap.
    EXPECT_FALSE(errors.trapRunning());
    EXPECT_EQ(errors.errorCode(), 0);

    // The trap stays installed and takes the next error too.
    EXPECT_EQ(routeThrough(errors, 53).resumedAt, 9);
}

TEST(ErrorRouting, ErrorRoutedWhileTheTrapRunsIsFatal) {
    ErrorState errors;
    Outcome nested;
    errors.installTrap([&] {
        // The inner fatal exception is caught inside this call, so the trap carries on and can
        // still resume for the outer error.
        nested = routeThrough(errors, 72);
        errors.resumeAfterError(9);
    });
    routeThrough(errors, 53);
    EXPECT_EQ(nested.fatalCode, 72);
}

TEST(ErrorRouting, TrapThatFallsOffItsEndLeavesTheErrorFatal) {
    ErrorState errors;
    // A trap that returns without resuming has not dealt with the error, which stays fatal under
    // its own code.
    errors.installTrap([] {});
    EXPECT_EQ(routeThrough(errors, 62).fatalCode, 62);
}

}  // namespace
}  // namespace zuduzoze
