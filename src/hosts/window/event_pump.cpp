/*
 * Routes each SDL event: keys and end requests go to the keyboard, visibility and redraw marks to
 * the presenter, the full-screen switch to the window. Nothing is drawn here; the presenter is
 * only marked stale, and such events return false, so the caller learns of a due redraw from the
 * presenter and not from the result. A signal's event returns true although the keyboard got
 * nothing yet.
 */
#include "hosts/window/event_pump.hpp"

#include "hosts/window/key_map.hpp"
#include "hosts/window/presenter.hpp"
#include "hosts/window/signal_wakeup.hpp"
#include "hosts/window/window.hpp"
#include "machine/seam/keyboard.hpp"
#include "platform/x11/foreign_window.hpp"

namespace zuduzoze::window {

namespace {

// Closing the window is an orderly end.
constexpr int closedStatus = 0;

}  // namespace

EventPump::EventPump(Window& window, Presenter& presenter)
    : window_(window), presenter_(presenter), covering_(*window.get()) {
    // Keys come from SDL_KEYDOWN alone; text input would report each of them twice.
    SDL_StopTextInput();
    // SDL drops ignored types before they are queued, so they neither end a wait nor reach drain.
    SDL_EventState(SDL_TEXTINPUT, SDL_IGNORE);
    SDL_EventState(SDL_TEXTEDITING, SDL_IGNORE);
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
}

bool EventPump::dispatch(const SDL_Event& event, Keyboard& keyboard) {
    switch (event.type) {
        case SDL_QUIT:
            keyboard.requestEnd(closedStatus);
            return true;
        case SDL_WINDOWEVENT:
            return dispatchWindowEvent(event.window, keyboard);
        case SDL_KEYDOWN:
            // While a foreign window is watched the key is dropped before it is translated, so the
            // full-screen key does nothing either.
            return foreignWatch_ == nullptr && dispatchKey(event.key, keyboard);
        case SDL_SYSWMEVENT:
            if (foreignWatch_ != nullptr) {
                foreignWatch_->observe(*event.syswm.msg);
                if (foreignWatch_->gone()) {
                    keyboard.requestEnd(closedStatus);
                    return true;
                }
            }
            // Without a value the message says nothing about covering, and the visibility stays as
            // it was.
            if (const auto covered = covering_.coveredBy(*event.syswm.msg)) {
                presenter_.setVisible(!*covered);
            }
            return false;
        // The test against 0 keeps an event of type 0 from passing as a signal should eventType()
        // itself be 0.
        default:
            // A signal: the host turns it into a request as soon as the wait is over.
            return event.type != 0 && event.type == SignalWakeup::eventType();
    }
}

bool EventPump::drain(Keyboard& keyboard) {
    bool fed = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // dispatch stands left of the ||, so it runs for every event; the other way round, events
        // after the first key would be taken from the queue and lost.
        fed = dispatch(event, keyboard) || fed;
    }
    return fed;
}

bool EventPump::dispatchWindowEvent(const SDL_WindowEvent& event, Keyboard& keyboard) {
    if (event.windowID != window_.id()) {
        return false;
    }
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            keyboard.requestEnd(closedStatus);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            presenter_.setVisible(false);
            return false;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            // setVisible invalidates only when the window was not visible before; an expose of a
            // visible window needs the invalidate below.
            presenter_.setVisible(true);
            presenter_.invalidate();
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            presenter_.invalidate();
            return false;
        default:
            return false;
    }
}

bool EventPump::dispatchKey(const SDL_KeyboardEvent& event, Keyboard& keyboard) {
    const SdlKeyPress press{event.keysym.scancode, SDL_GetKeyFromScancode(event.keysym.scancode),
                            event.keysym.mod};
    const KeyAction action = keyMeaning(press);
    if (action.kind != KeyAction::Kind::toggleFullscreen) {
        return feedKeyAction(action, keyboard);
    }
    // Holding the keys must not flicker between the two.
    if (event.repeat == 0) {
        window_.toggleFullscreen();
        presenter_.invalidate();
    }
    return false;
}

}  // namespace zuduzoze::window
