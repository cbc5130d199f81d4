#pragma once

#include "machine/screen/geometry.hpp"

namespace zuduzoze {

// Where the 640x400 picture lands in a drawable: scaled by a whole factor and centred with
// black bars around it, or, in a drawable smaller than the picture, shrunk to fit with its
// shape kept. A nearest-neighbour scaling maps every destination pixel to the source pixel
// that sourceColumn / sourceRow give.
class PicturePlacement {
public:
    explicit PicturePlacement(PixelSize drawable_px);

    // The picture's rectangle in the drawable; empty when the drawable is.
    PixelRect destination_px() const { return destination_; }
    // The whole factor, or 0 when the picture is shrunk.
    int scale() const { return scale_; }

    // The source column shown at a destination column inside destination_px(), and the row.
    int sourceColumn(int destinationX_px) const;
    int sourceRow(int destinationY_px) const;

    // The destination pixels that show some pixel of the source rectangle: exactly those
    // whose source column and row fall inside it.
    PixelRect destinationOf(PixelRect source_px) const;

private:
    PixelRect destination_;
    int scale_ = 0;
};

// The window's size at start: the picture at the largest whole factor that fits comfortably
// in the usable desktop (room left for the window's frame and the desktop's panels), at
// least the factor 1.
PixelSize defaultWindowSize(PixelSize usableDesktop_px);

}  // namespace zuduzoze
