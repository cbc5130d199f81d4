/*
 * Queues typed keys in order of arrival; empty texts never count as keys: take discards them on
 * its way, while hasKey looks past them and changes nothing.
 */
#include "services/keyboard.hpp"

#include <algorithm>

namespace zuduzoze {

void Keyboard::typeKey(std::string text) {
    buffer_.push_back(std::move(text));
}

std::string Keyboard::take() {
    while (!buffer_.empty()) {
        std::string key = std::move(buffer_.front());
        buffer_.pop_front();
        if (!key.empty()) {
            return key;
        }
    }
    return {};
}

bool Keyboard::hasKey() const {
    return std::any_of(buffer_.begin(), buffer_.end(),
                       [](const std::string& key) { return !key.empty(); });
}

}  // namespace zuduzoze
