#pragma once

#include <stdexcept>
#include <string>

namespace zuduzoze::window {

// A failed SDL call: the function's name and what SDL_GetError said about it.
class SdlError : public std::runtime_error {
public:
    // Reads SDL_GetError() for the call that has just failed.
    explicit SdlError(const std::string& function);

    const std::string& function() const { return function_; }
    const std::string& sdlMessage() const { return sdlMessage_; }

private:
    SdlError(const std::string& function, const std::string& sdlMessage);

    std::string function_;
    std::string sdlMessage_;
};

// SDL's video subsystem for the lifetime of the object, set up so that it leaves the
// process's signals alone and draws without a GPU.
class SdlSession {
public:
    SdlSession();
    ~SdlSession();
    SdlSession(SdlSession&& other) noexcept;
    SdlSession& operator=(SdlSession&& other) noexcept;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    bool owned_ = true;
};

}  // namespace zuduzoze::window
