#include "hosts/shot/shot_options.hpp"

#include <cctype>
#include <string_view>

#include "hosts/shot/calendar.hpp"

namespace zuduzoze {

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The number spelled by text[position, position + width), all digits.
std::optional<int> digitsAt(std::string_view text, std::size_t position, std::size_t width) {
    int value = 0;
    for (std::size_t i = position; i < position + width; ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<std::int64_t> parseWholeNumber(const std::string& text, std::int64_t maximum) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > maximum) {
            return std::nullopt;
        }
    }
    return value;
}

struct OptionSlot {
    std::string_view name;
    bool given = false;
};

}  // namespace

std::optional<ClockReading> parseClockReading(const std::string& text) {
    // "YYYY-MM-DD hh:mm:ss" is 19 characters, ".cc" makes 22.
    if (text.size() != 19 && text.size() != 22) {
        return std::nullopt;
    }
    constexpr struct {
        std::size_t position;
        char separator;
    } separators[] = {{4, '-'}, {7, '-'}, {10, ' '}, {13, ':'}, {16, ':'}};
    for (const auto& [position, separator] : separators) {
        if (text[position] != separator) {
            return std::nullopt;
        }
    }
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2);
    const auto minute = digitsAt(text, 14, 2);
    const auto second = digitsAt(text, 17, 2);
    std::optional<int> hundredths = 0;
    if (text.size() == 22) {
        hundredths = text[19] == '.' ? digitsAt(text, 20, 2) : std::nullopt;
    }
    if (!year || !month || !day || !hour || !minute || !second || !hundredths) {
        return std::nullopt;
    }
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return ClockReading{*year, *month, *day, *hour, *minute, *second, *hundredths};
}

std::optional<std::int64_t> parseSecondsAsMs(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    for (char c : fraction) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
    }
    const auto seconds =
        whole.empty() ? std::optional<std::int64_t>(0) : parseWholeNumber(whole, maxShotSeconds);
    if (!seconds) {
        return std::nullopt;
    }
    std::int64_t ms = *seconds * 1000;
    for (std::size_t i = 0; i < 3; ++i) {
        ms += (i < fraction.size() ? fraction[i] - '0' : 0) * (i == 0 ? 100 : i == 1 ? 10 : 1);
    }
    if (fraction.size() > 3 && fraction[3] >= '5') {
        ++ms;
    }
    if (ms > maxShotSeconds * 1000) {
        return std::nullopt;
    }
    return ms;
}

std::variant<ShotOptions, OptionsError> parseShotOptions(const std::vector<std::string>& args) {
    ShotOptions options;
    OptionSlot slots[] = {{"--now"},  {"--seconds"}, {"--passes"}, {"--png"},
                          {"--page"}, {"--text"},    {"--colours"}};
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        OptionSlot* slot = nullptr;
        for (OptionSlot& candidate : slots) {
            if (candidate.name == name) {
                slot = &candidate;
            }
        }
        if (slot == nullptr && (name == "--help" || name == "--version")) {
            return OptionsError{name + " takes no other arguments"};
        }
        if (slot == nullptr) {
            return OptionsError{"unknown argument '" + name + "'"};
        }
        if (slot->given) {
            return OptionsError{name + " given twice"};
        }
        slot->given = true;
        if (i + 1 >= args.size()) {
            return OptionsError{name + " needs a value"};
        }
        const std::string& value = args[i + 1];
        if (name == "--now") {
            options.now = parseClockReading(value);
            if (!options.now) {
                return OptionsError{
                    "--now needs a real moment as \"YYYY-MM-DD hh:mm:ss[.cc]\", not '" + value +
                    "'"};
            }
        } else if (name == "--seconds") {
            const auto ms = parseSecondsAsMs(value);
            if (!ms) {
                return OptionsError{"--seconds needs a number from 0 to " +
                                    std::to_string(maxShotSeconds) + ", not '" + value + "'"};
            }
            options.durationMs = *ms;
        } else if (name == "--passes") {
            const auto passes = parseWholeNumber(value, maxShotPasses);
            if (!passes || *passes < 1) {
                return OptionsError{"--passes needs a whole number from 1 to " +
                                    std::to_string(maxShotPasses) + ", not '" + value + "'"};
            }
            options.passes = *passes;
        } else {
            if (value.empty()) {
                return OptionsError{name + " needs a file name"};
            }
            std::optional<std::string>& path = name == "--png"    ? options.pngPath
                                               : name == "--page" ? options.pagePath
                                               : name == "--text" ? options.textPath
                                                                  : options.coloursPath;
            path = value;
        }
    }
    return options;
}

std::string shotUsage() {
    return "usage: zuduzoze-shot [--now \"YYYY-MM-DD hh:mm:ss[.cc]\"] [--seconds S] [--passes N]\n"
           "                     [--png FILE] [--page FILE] [--text FILE] [--colours FILE]\n"
           "       zuduzoze-shot --help | --version\n"
           "Runs the ten-year hourglass without a display, types a key after the passes, and\n"
           "writes what the screen showed. It reads zuduzoze.dat in the current directory, or\n"
           "on a first run writes it there with the clock reading as the start, like zuduzoze.\n"
           "  --now      the local clock reading to run at (default: the real clock)\n"
           "  --seconds  how far the clock advances over the run, 0 to " +
           std::to_string(maxShotSeconds) +
           ",\n"
           "             rounded to the millisecond (default 0)\n"
           "  --passes   passes of the main loop before a key is typed, 1 to " +
           std::to_string(maxShotPasses) +
           " (default 1)\n"
           "  --png      the screen as shown, 640x400 RGB\n"
           "  --page     the shown graphics page, 256000 colour numbers 0-15\n"
           "  --text     the 25 text rows, 80 Shift-JIS cell bytes each\n"
           "  --colours  the 25 rows of cell colours as base-32 digits 0-V\n"
           "  --help     this text\n"
           "  --version  the version\n"
           "Exit status: 0 on every orderly end; 1 after a fatal error, or when an output\n"
           "could not be written; 2 for bad arguments, or an output whose folder is missing or\n"
           "closed to writing, or that is the data file.\n";
}

}  // namespace zuduzoze
