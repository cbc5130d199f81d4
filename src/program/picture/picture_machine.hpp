#pragma once

#include <memory>

#include "machine/screen/screen.hpp"
#include "machine/seam/null_host.hpp"

namespace zuduzoze {

class Display;
class Services;

// A machine set up as the program's start-up has it when it draws the glass: page 1 drawn on
// while page 0 is shown, colour 6 shown as white, the tick registered and enabled. Its clocks
// stand still, so no tick falls due; no host shows it unless one is given. On it,
// drawStartUpPicture leaves the screen as a start does: the icon, the picture benchmark and
// the tests draw there.
class PictureMachine {
public:
    PictureMachine();
    explicit PictureMachine(Host& host);
    ~PictureMachine();
    PictureMachine(const PictureMachine&) = delete;
    PictureMachine& operator=(const PictureMachine&) = delete;

    Display& display() { return *display_; }
    const Display& display() const { return *display_; }
    Services& services() { return *services_; }
    Screen& screen() { return screen_; }

private:
    StillWallClock wallClock_;
    StillMonotonicClock monotonic_;
    NullHost nullHost_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Services> services_;
    Screen screen_;
};

}  // namespace zuduzoze
