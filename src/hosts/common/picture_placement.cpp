/*
 * Fits the fixed-size picture into a drawable and maps coordinates both ways between them. The
 * constructor settles the destination rectangle once, and the other methods only read it.
 * sourceColumn and sourceRow round down while destinationOf rounds up through firstDestinationFor,
 * and that pairing makes the two directions agree pixel for pixel.
 */
#include "hosts/common/picture_placement.hpp"

#include <algorithm>

namespace zuduzoze {

namespace {

// The smallest destination offset whose source coordinate reaches source_px, for a picture
// edge of sourceLength_px shown over destinationLength_px.
int firstDestinationFor(int source_px, int sourceLength_px, int destinationLength_px) {
    // Widened before multiplying so that a large drawable cannot overflow int; adding
    // sourceLength_px - 1 makes the division round up.
    const long long scaled = static_cast<long long>(source_px) * destinationLength_px;
    return static_cast<int>((scaled + sourceLength_px - 1) / sourceLength_px);
}

}  // namespace

PicturePlacement::PicturePlacement(PixelSize drawable_px) {
    const int width_px = std::max(drawable_px.width_px, 0);
    const int height_px = std::max(drawable_px.height_px, 0);
    scale_ = std::min(width_px / screenWidth_px, height_px / screenHeight_px);
    int shownWidth_px = 0;
    int shownHeight_px = 0;
    // A 1300x900 drawable gives the factor min(2, 2) = 2, so 1280x800 is shown at (10, 50).
    if (scale_ >= 1) {
        shownWidth_px = screenWidth_px * scale_;
        shownHeight_px = screenHeight_px * scale_;
    } else if (static_cast<long long>(width_px) * screenHeight_px <=
               static_cast<long long>(height_px) * screenWidth_px) {
        // The width is the tighter limit: 500x400 gives 500 * 400 / 640 = 312 rows.
        shownWidth_px = width_px;
        shownHeight_px = width_px * screenHeight_px / screenWidth_px;
    } else {
        shownHeight_px = height_px;
        shownWidth_px = height_px * screenWidth_px / screenHeight_px;
    }
    // Rounding can leave one side at 0, as 1x1 gives 1x0; both are then cleared so that an empty
    // picture has one form.
    if (shownWidth_px == 0 || shownHeight_px == 0) {
        shownWidth_px = 0;
        shownHeight_px = 0;
    }
    destination_ = {(width_px - shownWidth_px) / 2, (height_px - shownHeight_px) / 2, shownWidth_px,
                    shownHeight_px};
}

// Needs a destination that is not empty, because its width is the divisor.
int PicturePlacement::sourceColumn(int destinationX_px) const {
    const long long offset_px = destinationX_px - destination_.x_px;
    return static_cast<int>(offset_px * screenWidth_px / destination_.width_px);
}

int PicturePlacement::sourceRow(int destinationY_px) const {
    const long long offset_px = destinationY_px - destination_.y_px;
    return static_cast<int>(offset_px * screenHeight_px / destination_.height_px);
}

PixelRect PicturePlacement::destinationOf(PixelRect source_px) const {
    const int left_px = std::clamp(source_px.x_px, 0, screenWidth_px);
    const int top_px = std::clamp(source_px.y_px, 0, screenHeight_px);
    // The lower bound left_px turns a negative width into an empty rectangle.
    const int right_px = std::clamp(source_px.x_px + source_px.width_px, left_px, screenWidth_px);
    const int bottom_px = std::clamp(source_px.y_px + source_px.height_px, top_px, screenHeight_px);
    // When shrunk, a source column may show nowhere: at 320 pixels wide, column 1 gives first 1
    // and end 1, a width of 0.
    const int first_x = firstDestinationFor(left_px, screenWidth_px, destination_.width_px);
    const int end_x = firstDestinationFor(right_px, screenWidth_px, destination_.width_px);
    const int first_y = firstDestinationFor(top_px, screenHeight_px, destination_.height_px);
    const int end_y = firstDestinationFor(bottom_px, screenHeight_px, destination_.height_px);
    return {destination_.x_px + first_x, destination_.y_px + first_y, end_x - first_x,
            end_y - first_y};
}

PixelSize defaultWindowSize(PixelSize usableDesktop_px) {
    // A tenth of the desktop is left for the window's frame and the desktop's panels.
    const int roomWidth_px = usableDesktop_px.width_px * 9 / 10;
    const int roomHeight_px = usableDesktop_px.height_px * 9 / 10;
    // 1920x1080 leaves 1728x972, so the factor is 2 and the window 1280x800.
    const int scale =
        std::max(1, std::min(roomWidth_px / screenWidth_px, roomHeight_px / screenHeight_px));
    return {screenWidth_px * scale, screenHeight_px * scale};
}

}  // namespace zuduzoze
