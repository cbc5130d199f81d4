/*
 * Runs the gallery script into a fresh directory and compares its PNG files with the committed
 * ones, first by name and then pixel by pixel. Comparing decoded pixels lets the files differ in
 * compression without failing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "hosts/png/png_image.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

// The repository this test was built from.
const fs::path sourceRoot = ZUDUZOZE_SOURCE_DIR;

// An unreadable file is recorded as a failure and gives empty pixels, so the caller's loop still
// reaches the remaining pictures.
zuduzoze::PngPixels decoded(const fs::path& path) {
    const auto picture = zuduzoze::readPngFile(path.string());
    if (!picture) {
        ADD_FAILURE() << path << ": not a readable PNG";
        return {};
    }
    return *picture;
}

// A set makes the comparison independent of the order in which the directory is listed.
std::set<std::string> pngNames(const fs::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.path().extension() == ".png") {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

class GalleryTest : public zuduzoze::testing::ProgramRunTest {};

// The pictures in docs/gallery are what the program draws now: drawn again into a fresh
// directory, each decodes to the same pixels as the committed one.
TEST_F(GalleryTest, CommittedPicturesAreWhatTheProgramDrawsNow) {
    const fs::path committed = sourceRoot / "docs" / "gallery";
    const fs::path fresh = base / "gallery";
    // Stops here on failure, since the listing below needs the directory the script fills.
    ASSERT_EQ(run((sourceRoot / "scripts" / "gallery").string(),
                  {"--shot", ZUDUZOZE_SHOT_BINARY, fresh.string()}),
              0)
        << errors();

    const std::set<std::string> names = pngNames(committed);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(pngNames(fresh), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const zuduzoze::PngPixels want = decoded(committed / name);
        const zuduzoze::PngPixels got = decoded(fresh / name);
        EXPECT_EQ(got.width, 640);
        EXPECT_EQ(got.height, 400);
        // Compared inside EXPECT_TRUE so that a mismatch prints the advice, not pixel values.
        EXPECT_TRUE(got.pixels == want.pixels) << "regenerate with scripts/gallery";
    }
}

}  // namespace
