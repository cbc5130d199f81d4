#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "picture_support.hpp"
#include "program/picture/completion.hpp"

namespace zuduzoze::testing {
namespace {

// Golden pictures: a hash of the drawing page for the telling cases, so that any change of a
// single pixel is noticed. They guard against regressions only; what the picture must look
// like is asserted by the other tests. On a mismatch the page is written beside the test as
// <case>.ppm to look at.
struct GoldenCase {
    std::string name;
    int days;
    int passes;
    bool completion;
    std::uint64_t hash;
};

void PrintTo(const GoldenCase& c, std::ostream* out) {
    *out << c.name;
}

void writePpm(const Display& display, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", screenWidth_px, screenHeight_px);
    for (const std::uint8_t pixel : display.page(1).pixels) {
        const std::uint32_t rgb = toRgb888(display.palette().entry(pixel));
        const unsigned char bytes[] = {static_cast<unsigned char>(rgb >> 16),
                                       static_cast<unsigned char>(rgb >> 8),
                                       static_cast<unsigned char>(rgb)};
        std::fwrite(bytes, 1, sizeof bytes, file);
    }
    std::fclose(file);
}

class GoldenPicture : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenPicture, MatchesItsHash) {
    const GoldenCase& c = GetParam();
    PictureMachine machine;
    machine.display().setTextColour(7);
    const Real apex =
        drawStartUpPicture(machine.display(), machine.services(), elapsedForDays(c.days));
    for (int pass = 0; pass < c.passes; ++pass) {
        streamStep(machine.display(), machine.services(), apex);
    }
    if (c.completion) {
        machine.services().feedKeyboard().typeKey("x");
        showCompletion(machine.display(), machine.services());
    }
    const std::uint64_t hash = pageHash(drawingPage(machine));
    EXPECT_EQ(hash, c.hash) << std::hex << "0x" << hash;
    if (hash != c.hash) {
        writePpm(machine.display(), c.name + ".ppm");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoldenPicture,
    ::testing::Values(
        // The first day: the upper bulb nearly full, the lower one empty, the longest stream.
        GoldenCase{"first_day", 0, 0, false, 0xdf7ca71bbf024598ULL},
        // Halves on both levels: the rows of the first day, the stream one row shorter.
        GoldenCase{"day_15", 15, 0, false, 0x69b4788fc37d77d3ULL},
        // Whole rows, t = 260 and s = 172.
        GoldenCase{"day_3000", 3000, 0, false, 0x24b9fdc8b2b2e9a8ULL},
        // The last day before ten years, trickled: halves rounded to the rows of ten years,
        // so its start picture is that of ten years; its passes pick from 34.5 rows, not 34.33.
        GoldenCase{"day_3645_trickled", 3645, 100000, false, 0xcbeee4dfaa1eebe7ULL},
        // Ten years: the upper bulb empty but for the neck, the pile up to row 238.
        GoldenCase{"ten_years", 3650, 0, false, 0xeb166348b517817eULL},
        // The stream after many passes: grains spread over the column, piled at the tip.
        GoldenCase{"first_day_trickled", 0, 100000, false, 0xd953006207a085c8ULL},
        // Ten years reached while running from the first day: the neck erased, the grains
        // below row 238 left.
        GoldenCase{"completed_while_running", 0, 100000, true, 0x2c51bd7f9b01be7eULL}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zuduzoze::testing
