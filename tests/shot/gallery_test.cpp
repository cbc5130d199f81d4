#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;

// The repository this test was built from: __FILE__ is tests/shot/gallery_test.cpp in it.
const fs::path sourceRoot = fs::path(__FILE__).parent_path().parent_path().parent_path();

struct Picture {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<std::uint8_t> rgb;
};

Picture decoded(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << path << ": " << image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = image.width;
    picture.height = image.height;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
        ADD_FAILURE() << path << ": " << image.message;
    }
    return picture;
}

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
    ASSERT_EQ(run((sourceRoot / "scripts" / "gallery").string(),
                  {"--shot", ZUDUZOZE_SHOT_BINARY, fresh.string()}),
              0)
        << errors();

    const std::set<std::string> names = pngNames(committed);
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(pngNames(fresh), names);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Picture want = decoded(committed / name);
        const Picture got = decoded(fresh / name);
        EXPECT_EQ(got.width, 640u);
        EXPECT_EQ(got.height, 400u);
        EXPECT_TRUE(got.rgb == want.rgb) << "regenerate with scripts/gallery";
    }
}

}  // namespace
