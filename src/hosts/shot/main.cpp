/*
 * Turns the command line into one headless run and an exit status. A request for information is
 * answered first, then the options are parsed, the outputs opened and the run started, so bad
 * arguments or an output that cannot be opened end with status 2 before the program has run.
 */
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "hosts/common/command_line.hpp"
#include "hosts/shot/shot_files.hpp"
#include "hosts/shot/shot_options.hpp"
#include "hosts/shot/shot_run.hpp"
#include "platform/posix/standard_descriptors.hpp"
#include "program/record/start_record_file.hpp"

int main(int argc, char** argv) {
    // Before the data file or an output can take a closed descriptor 2 and receive messages.
    zuduzoze::openMissingStandardDescriptors();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Asked ahead of the parser, whose table holds --help and --version for the help text alone
    // and refuses them as options.
    if (const auto answer = zuduzoze::answerInformationRequest(
            args, "zuduzoze-shot", ZUDUZOZE_VERSION, zuduzoze::shotUsage())) {
        std::cout << answer->text;
        return 0;
    }
    const auto parsed = zuduzoze::parseShotOptions(args);
    if (const auto* error = std::get_if<zuduzoze::OptionsError>(&parsed)) {
        std::cerr << "zuduzoze-shot: " << error->reason << '\n' << zuduzoze::shotUsage();
        return 2;
    }
    const auto& options = std::get<zuduzoze::ShotOptions>(parsed);
    auto outputs = zuduzoze::openShotOutputs(options, std::string(zuduzoze::startRecordFileName));
    if (const auto* reason = std::get_if<std::string>(&outputs)) {
        std::cerr << "zuduzoze-shot: " << *reason << '\n';
        return 2;
    }
    return zuduzoze::runShot(options, std::get<zuduzoze::ShotOutputs>(outputs), std::cerr);
}
