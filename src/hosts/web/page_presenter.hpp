#pragma once

#include <cstdint>
#include <vector>

#include "machine/screen/frame.hpp"

namespace zuduzoze::web {

// Brings the canvas up to date with the machine's finished frame: only the rectangles that
// changed are converted to RGBA and put on it.
class PagePresenter {
public:
    PagePresenter();

    void present(const FrameUpdate& frame);

private:
    std::vector<std::uint8_t> rgba_;
};

}  // namespace zuduzoze::web
