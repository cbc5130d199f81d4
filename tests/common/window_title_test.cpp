#include "hosts/common/window_title.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

TEST(WindowTitle, SaysThePassedSpanToTheDayInThePanelsWords) {
    struct Case {
        std::optional<Elapsed> elapsed;
        const char* title;
    };
    const Case cases[] = {
        {std::nullopt, "Zuduzoze"},
        {Elapsed{5, 2, 3, 4, 5, 6}, "Zuduzoze - 5 years 2 months 3 days"},
        // The panel's units never change with the number.
        {Elapsed{1, 1, 1, 23, 59, 59}, "Zuduzoze - 1 years 1 months 1 days"},
        {Elapsed{0, 0, 0, 0, 0, 0}, "Zuduzoze - 0 years 0 months 0 days"},
        {Elapsed{9, 11, 29, 23, 59, 59}, "Zuduzoze - 9 years 11 months 29 days"},
        {Elapsed{10, 0, 0, 0, 0, 0}, "Zuduzoze - ten years have passed"},
        // Only an extreme data file gives a negative field; it shows as the panel shows it.
        {Elapsed{0, -3, 2, 0, 0, 0}, "Zuduzoze - 0 years -3 months 2 days"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowTitle(c.elapsed), c.title);
    }
}

}  // namespace
}  // namespace zuduzoze
