/*
 * Chooses between the bare name, the completion text and the running count; only years, months and
 * days enter the count, whatever the time of day.
 */
#include "hosts/common/window_title.hpp"

#include "program/panel/text_helpers.hpp"

namespace zuduzoze {

std::string windowTitle(const std::optional<Elapsed>& elapsed) {
    std::string title = "Zuduzoze";
    if (!elapsed) {
        return title;
    }
    if (elapsed->years == 10) {
        return title + " - ten years have passed";
    }
    return title + " - " + numberText(elapsed->years) + " years " + numberText(elapsed->months) +
           " months " + numberText(elapsed->days) + " days";
}

}  // namespace zuduzoze
