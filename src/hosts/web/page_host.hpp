#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "hosts/common/key_meaning.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/page_cause.hpp"
#include "hosts/web/page_presenter.hpp"
#include "machine/seam/host.hpp"

namespace zuduzoze {
class Keyboard;
class Screen;
}  // namespace zuduzoze

namespace zuduzoze::web {

// The machine's screen and keyboard as a web page: shows the machine's finished frame
// mostFramesPerSecond times a second, as the window does at most, and suspends the program between
// frames so the page sleeps (and does not run it at all while the page is hidden); feeds the keys
// the page saw to the keyboard. The page is the console, so a fatal report waits for a key.
// It tells the page the start and the count as text whenever they change, and announces the
// events a person must know of once: the fatal report with its cause line, the break prompt,
// the completion and the wrong-clock warning.
class PageHost final : public Host {
public:
    // What the page says of a fatal error's code.
    using CauseFor = std::function<PageCause(int code)>;

    PageHost(Screen& screen, CauseFor causeFor);

    void loopPass(PollLoop loop, Keyboard& keyboard) override;
    bool isConsole() const override { return true; }
    void reportCopy(int code, std::string_view shiftJisReport) override;

    // A key went down in the page: queued for the next loop pass. The page acts on
    // toggleFullscreen itself, inside its event handler, where the browser allows it.
    KeyAction::Kind keyDown(const KeyPress& press);

    // After the program has ended with words worth reading (the wrong-clock stop): the
    // screen as the machine's end leaves it, the text over black, stays until a key.
    void holdLastWords();

private:
    void showFrame();
    void announceOnce(bool& announced, const std::string& text);
    void feedKeys(Keyboard& keyboard);
    // Shows the frame until a key comes; for a test's hold and the last words.
    void holdUntilKey(std::string_view waiting);

    Screen& screen_;
    PagePresenter presenter_;
    int passesRunThisFrame_ = 0;
    std::int64_t mainLoopPasses_ = 0;
    int holdAfterPasses_;
    std::deque<KeyAction> pending_;
    CauseFor causeFor_;
    std::string shownCount_;
    bool promptAnnounced_ = false;
    bool completionAnnounced_ = false;
    bool lastWordsAnnounced_ = false;
};

}  // namespace zuduzoze::web
