#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zuduzoze::testing {

// A PNG as 0xRRGGBB per pixel, row-major; empty when it cannot be read or is not 640x400.
std::vector<std::uint32_t> screenFromPng(const std::filesystem::path& path);

}  // namespace zuduzoze::testing
