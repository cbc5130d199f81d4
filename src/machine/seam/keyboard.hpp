#pragma once

#include <deque>
#include <optional>
#include <string>

namespace zuduzoze {

// The type-ahead buffer and the requests that never reach it. The host feeds it; pollKey,
// the pause and the break take from it.
class Keyboard {
public:
    // Whether a key press ends a pause. INS does not; neither do SHIFT, CTRL, GRPH, CAPS and
    // KANA, which never reach the buffer.
    enum class Resumes { pause, nothing };

    // A key as the console reports it: one or two characters. An empty text stands for a
    // prefixed report without a translation, which pollKey drops.
    void typeKey(std::string text, Resumes resumes = Resumes::pause);

    // CTRL+C or STOP.
    void requestBreak() { breakRequested_ = true; }
    // CTRL+S.
    void requestPause() { pauseRequested_ = true; }
    // The host asks the program to end (window closed, SIGTERM) with this status; a fatal
    // ending in progress keeps its own status.
    void requestEnd(int status) { endRequested_ = status; }

    // The next waiting key, or the empty text; never waits. Empty reports are dropped on the
    // way. (A console sequence of several characters is typed as one key per character.)
    std::string take();
    bool hasKey() const;
    void clear() { buffer_.clear(); }

    // How many key presses wait in the buffer, empty reports included.
    std::size_t waiting() const { return buffer_.size(); }
    // Takes the first key press that ends a pause among those typed after the first
    // `alreadyWaiting` ones, dropping the presses before it that do not; true if there was one.
    bool takeResumingKeyAfter(std::size_t alreadyWaiting);

    bool breakRequested() const { return breakRequested_; }
    bool pauseRequested() const { return pauseRequested_; }
    std::optional<int> endRequested() const { return endRequested_; }
    void clearBreak() { breakRequested_ = false; }
    void clearPause() { pauseRequested_ = false; }

    // Anything a step boundary must act on.
    bool anyRequest() const { return breakRequested_ || pauseRequested_ || endRequested_; }

private:
    struct TypedKey {
        std::string text;
        Resumes resumes;
    };

    std::deque<TypedKey> buffer_;
    bool breakRequested_ = false;
    bool pauseRequested_ = false;
    std::optional<int> endRequested_;
};

}  // namespace zuduzoze
