#include "hosts/shot/screen_dumps.hpp"

#include <string_view>

#include "hosts/png/png_image.hpp"

namespace zuduzoze {

namespace {

template <class CellCharacter>
std::string rowsOfCells(std::span<const TextCell> cells, CellCharacter character) {
    std::string dump;
    dump.reserve(cells.size() + textRows);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        dump.push_back(character(cells[i]));
        if ((i + 1) % textColumns == 0) {
            dump.push_back('\n');
        }
    }
    return dump;
}

}  // namespace

std::string textDump(std::span<const TextCell> cells) {
    return rowsOfCells(cells, [](const TextCell& cell) { return static_cast<char>(cell.byte); });
}

std::string colourDump(std::span<const TextCell> cells) {
    constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    return rowsOfCells(cells, [&](const TextCell& cell) { return digits[cell.colour % 32]; });
}

std::vector<std::uint8_t> pngImage(std::span<const std::uint32_t> frame, int width, int height) {
    return encodePng(frame, width, height, PngChannels::rgb);
}

}  // namespace zuduzoze
