/*
 * Queues typed keys in order, for plain polling from the front and for a pause that looks only
 * past the keys already waiting.
 */
#include "machine/seam/keyboard.hpp"

#include <algorithm>

namespace zuduzoze {

void Keyboard::typeKey(std::string text, Resumes resumes) {
    buffer_.push_back(TypedKey{std::move(text), resumes});
}

std::string Keyboard::take() {
    while (!buffer_.empty()) {
        std::string key = std::move(buffer_.front().text);
        buffer_.pop_front();
        if (!key.empty()) {
            return key;
        }
    }
    return {};
}

bool Keyboard::hasKey() const {
    return std::any_of(buffer_.begin(), buffer_.end(),
                       [](const TypedKey& key) { return !key.text.empty(); });
}

bool Keyboard::takeResumingKeyAfter(std::size_t alreadyWaiting) {
    // Without this, begin() plus the offset could pass the end.
    if (alreadyWaiting >= buffer_.size()) {
        return false;
    }
    const auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(alreadyWaiting);
    for (auto key = first; key != buffer_.end(); ++key) {
        if (key->resumes == Resumes::pause) {
            // Earlier keys stay: with two waiting, then INS and A typed, INS and A go and the two
            // remain.
            buffer_.erase(first, key + 1);
            return true;
        }
    }
    return false;
}

}  // namespace zuduzoze
