#pragma once

#include <optional>
#include <string>

#include "program/elapsed/elapsed.hpp"

namespace zuduzoze {

// The window's title, which is all a screen reader reaches of it: how much of the span has
// passed, in the panel's words, to the day ("Zuduzoze - 5 years 2 months 3 days"), and the
// completion once ten years are reached. Just the name while nothing is computed.
std::string windowTitle(const std::optional<Elapsed>& elapsed);

}  // namespace zuduzoze
