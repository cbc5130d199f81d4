#pragma once

#include <string_view>

namespace zuduzoze {

class Display;
class Services;

inline constexpr std::string_view completionBanner =
    "    Time Flies Like an Arrow!   Start Next Ten Years now!            (o!o)v     ";

// The ten-year ending: the stream erased, the banner on row 25, then a wait for a key.
void showCompletion(Display& display, Services& services);

}  // namespace zuduzoze
