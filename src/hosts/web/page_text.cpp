/*
 * Reads rows of the text screen as trimmed UTF-8 and joins the panel's start and count rows into
 * one line.
 */
#include "hosts/web/page_text.hpp"

#include "machine/screen/screen_view.hpp"
#include "platform/iconv/shift_jis.hpp"
#include "program/panel/panel.hpp"

namespace zuduzoze::web {

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    // A character other than a blank exists here, so find_last_not_of finds one too: "  ab " gives
    // first 2 and last 3, hence two characters.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string rowText(const ScreenView& view, int row) {
    return trimmed(shiftJisToUtf8(view.rowBytes(row)));
}

std::string countText(const ScreenView& view) {
    const std::string date = rowText(view, panelStartDateRow);
    // A blank date row alone decides; the time and value rows are not read then.
    if (date.empty()) {
        return {};
    }
    std::string text = "since " + date + " " + rowText(view, panelStartTimeRow) + ", passed";
    for (int row = panelFirstValueRow; row < panelFirstValueRow + panelValueRows; ++row) {
        text += " " + rowText(view, row);
    }
    return text;
}

}  // namespace zuduzoze::web
