/*
 * Parses the command line of a headless run and composes its usage text, both from one table of
 * options. Arguments are read in pairs: the name finds its table entry, and the entry's parser
 * checks the value and stores it in ShotOptions, or gives back the words that follow the name in
 * the error. The synopsis and the help walk the same table, so an option added there is parsed and
 * described without further code. The number and clock parsers work digit by digit and refuse
 * signs and stray characters.
 */
#include "hosts/shot/shot_options.hpp"

#include <cctype>
#include <functional>
#include <set>
#include <string_view>

#include "hosts/common/calendar.hpp"

namespace zuduzoze {

namespace {

// isdigit is undefined for a negative char, which a byte above 127 can be; hence the cast.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The number spelled by text[position, position + width), all digits.
std::optional<int> digitsAt(std::string_view text, std::size_t position, std::size_t width) {
    int value = 0;
    // There is no length check here: the caller has to make sure that text holds position + width
    // characters.
    for (std::size_t i = position; i < position + width; ++i) {
        if (!isDigit(text[i])) {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A sign, a space or an empty text is refused, while leading zeros pass.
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
        // Checked after each digit, so value is at most maximum before the next multiplication.
        // With a maximum of 1000000000 it can reach 10000000009, far inside 64 bits, and a long
        // run of digits is refused instead of overflowing.
        if (value > maximum) {
            return std::nullopt;
        }
    }
    return value;
}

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
    // Without the .cc part the hundredths are 0. With it, "08:05:10.07" gives 7, and another
    // character in place of the point leaves none, which refuses the whole text.
    std::optional<int> hundredths = 0;
    if (text.size() == 22) {
        hundredths = text[19] == '.' ? digitsAt(text, 20, 2) : std::nullopt;
    }
    if (!year || !month || !day || !hour || !minute || !second || !hundredths) {
        return std::nullopt;
    }
    // The month is tested before daysInMonth is asked, so that it gets a month from 1 to 12. The
    // year needs no upper test, as four digits end at 9999, and two digits keep the hundredths
    // below 100.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) ||
        *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    return ClockReading{*year, *month, *day, *hour, *minute, *second, *hundredths};
}

// Works in whole numbers, so no floating-point error enters: "1.2345" gives 1000 + 200 + 30 + 4,
// and the 5 in fourth place makes it 1235. "5." and ".5" are taken as 5000 and 500; a lone point
// is refused.
std::optional<std::int64_t> parseSecondsAsMs(const std::string& text) {
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    // Digits past the fourth do not count but are still checked. A second point falls into the
    // fraction and is refused here.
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
    // The fourth digit alone settles the rounding: 0.0005 becomes 1 ms, 0.00049 becomes 0.
    if (fraction.size() > 3 && fraction[3] >= '5') {
        ++ms;
    }
    // The whole part has passed its limit, but the fraction can still carry the sum over it:
    // 1000000000.5 is refused, 1000000000.0 is not.
    if (ms > maxShotSeconds * 1000) {
        return std::nullopt;
    }
    return ms;
}

namespace {

using Parser = std::function<std::optional<std::string>(const std::string& value, ShotOptions&)>;

// One option: its name, what its value is called in the usage line (none for the requests
// for information, which take no value and are answered before parsing), its lines in the
// help (continued lines indented under the first) and how its value is taken, with the
// reason when it cannot be.
struct ShotOption {
    std::string_view name;
    std::string_view argument;
    std::string help;
    Parser parse;
};

// Makes the parser for one file option; the member pointer says which path of ShotOptions it
// fills. Whether the file can be opened is not asked here.
Parser fileName(std::optional<std::string> ShotOptions::*path) {
    return [path](const std::string& value, ShotOptions& options) -> std::optional<std::string> {
        if (value.empty()) {
            return "needs a file name";
        }
        options.*path = value;
        return std::nullopt;
    };
}

// Built on the first call and then kept, so pointers to entries and views of their names stay
// valid. The order of the entries is their order in the synopsis and the help.
const std::vector<ShotOption>& shotOptions() {
    static const std::vector<ShotOption> table = {
        {"--now", "\"YYYY-MM-DD hh:mm:ss[.cc]\"",
         "the local clock reading to run at (default: the real clock)",
         [](const std::string& value, ShotOptions& options) -> std::optional<std::string> {
             options.now = parseClockReading(value);
             if (!options.now) {
                 return "needs a real moment as \"YYYY-MM-DD hh:mm:ss[.cc]\", not '" + value + "'";
             }
             return std::nullopt;
         }},
        {"--seconds", "S",
         "how far the clock advances over the run, 0 to " + std::to_string(maxShotSeconds) +
             ",\nrounded to the millisecond (default 0)",
         [](const std::string& value, ShotOptions& options) -> std::optional<std::string> {
             const auto ms = parseSecondsAsMs(value);
             if (!ms) {
                 return "needs a number from 0 to " + std::to_string(maxShotSeconds) + ", not '" +
                        value + "'";
             }
             options.durationMs = *ms;
             return std::nullopt;
         }},
        {"--passes", "N",
         "passes of the main loop before a key is typed, 1 to " + std::to_string(maxShotPasses) +
             " (default 1)",
         [](const std::string& value, ShotOptions& options) -> std::optional<std::string> {
             const auto passes = parseWholeNumber(value, maxShotPasses);
             // parseWholeNumber caps the value but lets 0 through, and HeadlessHost divides by the
             // number of passes.
             if (!passes || *passes < 1) {
                 return "needs a whole number from 1 to " + std::to_string(maxShotPasses) +
                        ", not '" + value + "'";
             }
             options.passes = *passes;
             return std::nullopt;
         }},
        {"--png", "FILE", "the screen as shown, 640x400 RGB", fileName(&ShotOptions::pngPath)},
        {"--page", "FILE", "the shown graphics page, 256000 colour numbers 0-15",
         fileName(&ShotOptions::pagePath)},
        {"--text", "FILE", "the 25 text rows, 80 Shift-JIS cell bytes each",
         fileName(&ShotOptions::textPath)},
        {"--colours", "FILE", "the 25 rows of cell colours as base-32 digits 0-V",
         fileName(&ShotOptions::coloursPath)},
        {"--help", "", "this text", {}},
        {"--version", "", "the version", {}},
    };
    return table;
}

const ShotOption* optionNamed(const std::string& name) {
    for (const ShotOption& option : shotOptions()) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The synopsis: the options that take a value, wrapped as wide as the first three need.
std::string usageLines() {
    const std::string start = "usage: zuduzoze-shot ";
    constexpr std::size_t width = 88;
    std::string text = start;
    std::size_t lineStart = 0;
    bool lineEmpty = true;
    for (const ShotOption& option : shotOptions()) {
        if (option.argument.empty()) {
            continue;
        }
        const std::string item =
            "[" + std::string(option.name) + " " + std::string(option.argument) + "]";
        // The 1 is the space before the item. The first three options fill 82 columns and --png
        // would make it 95, so it opens the second line. lineEmpty keeps an overlong item from
        // leaving a blank line above it.
        if (!lineEmpty && text.size() - lineStart + 1 + item.size() > width) {
            text += "\n" + std::string(start.size(), ' ');
            // The indent counts towards the width, so the line is taken to start right after the
            // LF.
            lineStart = text.size() - start.size();
            lineEmpty = true;
        }
        text += (lineEmpty ? "" : " ") + item;
        lineEmpty = false;
    }
    return text + "\n       zuduzoze-shot --help | --version\n";
}

// Each option's help, its name in a column of its own.
std::string optionLines() {
    constexpr std::size_t nameColumn = 13;
    std::string text;
    for (const ShotOption& option : shotOptions()) {
        std::string line = "  " + std::string(option.name);
        // resize pads a short name but would cut a long one: indent and name have to stay below 13
        // characters to leave a gap. The longest, such as --colours, take 11.
        line.resize(nameColumn, ' ');
        for (const char c : option.help) {
            line += c;
            if (c == '\n') {
                line += std::string(nameColumn, ' ');
            }
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

// Returns at the first problem, so options come back only when all arguments have been taken. A
// value is whatever follows a name, even if it looks like an option: "--png --text" names a file
// called --text.
std::variant<ShotOptions, OptionsError> parseShotOptions(const std::vector<std::string>& args) {
    ShotOptions options;
    std::set<std::string_view> given;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        const ShotOption* option = optionNamed(name);
        if (option == nullptr) {
            return OptionsError{"unknown argument '" + name + "'"};
        }
        // An empty parser marks --help and --version.
        if (!option->parse) {
            return OptionsError{name + " takes no other arguments"};
        }
        // Noted before the value is looked at, so a repeated option is reported as such even when
        // its second value is missing or bad.
        if (!given.insert(option->name).second) {
            return OptionsError{name + " given twice"};
        }
        if (i + 1 >= args.size()) {
            return OptionsError{name + " needs a value"};
        }
        if (const auto reason = option->parse(args[i + 1], options)) {
            return OptionsError{name + " " + *reason};
        }
    }
    return options;
}

// The limits in the option lines follow the constants, but the exit statuses are plain text: main
// sets 2 and runShot sets 1 for a failed write, so a change there has to be made here as well.
std::string shotUsage() {
    return usageLines() +
           "Runs the ten-year hourglass without a display, types a key after the passes, and\n"
           "writes what the screen showed. It reads zuduzoze.dat in the current directory, or\n"
           "on a first run writes it there with the clock reading as the start, like zuduzoze.\n" +
           optionLines() +
           "A FILE of - is standard output. A device or a FIFO is written as it is; only a\n"
           "regular file is replaced, all at once, never in part.\n"
           "Exit status: 0 on every orderly end; 1 after a fatal error, or when an output\n"
           "could not be written; 2 for bad arguments, or an output that cannot be written\n"
           "(checked before the run), or that is the data file.\n"
           "Example, in a scratch folder so that your own span's zuduzoze.dat is neither used\n"
           "nor started:\n"
           "  cd \"$(mktemp -d)\" && zuduzoze-shot --now \"1995-03-02 08:05:10\" --png "
           "screen.png\n";
}

}  // namespace zuduzoze
