/*
 * Prints the text panel about column 60. drawLabels puts down the fixed texts and drawValues the
 * six changing lines. The two interlock by row: the values fill rows 14 to 19, between the
 * triangle on row 12 and the closing heading on row 20.
 */
#include "program/panel/panel.hpp"

#include <array>
#include <string>
#include <string_view>

#include "machine/display/display.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/panel/text_helpers.hpp"
#include "program/record/start_record.hpp"

namespace zuduzoze {

namespace {

constexpr Real anchorColumn = 60;
constexpr Real baseRow = 5;

// "▼" in Shift-JIS.
constexpr std::string_view downTriangle = "\x81\xA5";

// Numbers are not padded with zeros: 7, 5 and 9 with ":" give "7:5:9".
std::string joined(Integer first, Integer second, Integer third, std::string_view separator) {
    return numberText(first) + std::string(separator) + numberText(second) +
           std::string(separator) + numberText(third);
}

}  // namespace

void drawLabels(Display& display, const StartRecord& start) {
    centreText(display, "[ Zuduzoze ]", anchorColumn, baseRow);
    display.setTextColour(3);
    centreText(display, "- since -", anchorColumn, baseRow + 3);
    display.setTextColour(7);
    centreText(display, joined(start.year, start.month, start.day, "/"), anchorColumn,
               panelStartDateRow);
    centreText(display, joined(start.hour, start.minute, start.second, ":"), anchorColumn,
               panelStartTimeRow);
    display.setTextColour(3);
    centreText(display, downTriangle, anchorColumn, baseRow + 7);
    display.setTextColour(3);
    centreText(display, "- passed -", anchorColumn, baseRow + 15);
    // drawValues sets no colour itself, so the values printed after the labels rely on this one.
    display.setTextColour(7);
    centreText(display, "[ZAVURAD & Rizidadi]", anchorColumn, baseRow + 17);
}

void drawValues(Display& display, const Elapsed& elapsed) {
    struct Line {
        Integer value;
        std::string_view unit;
    };
    const std::array lines{Line{elapsed.years, "years"},     Line{elapsed.months, "months"},
                           Line{elapsed.days, "days"},       Line{elapsed.hours, "hours"},
                           Line{elapsed.minutes, "minutes"}, Line{elapsed.seconds, "seconds"}};
    Real row = panelFirstValueRow;
    // A seventh line would land on row 20, over the heading drawLabels prints there.
    static_assert(std::tuple_size_v<decltype(lines)> == panelValueRows);
    for (const Line& line : lines) {
        // The leading blank wipes the digit left over when a value gets one digit shorter: " 59"
        // covers columns 54 to 56, and " 0" after it covers 55 and 56, so its blank replaces the
        // 5.
        const std::string valueText = std::string(" ").append(numberText(line.value));
        printValueUnit(display, valueText, line.unit, anchorColumn, row);
        row = row + 1;
    }
}

}  // namespace zuduzoze
