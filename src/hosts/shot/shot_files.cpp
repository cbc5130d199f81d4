/*
 * Opens the output files a command asks for and, once the run is over, fills them from a snapshot.
 * Options and outputs pair up slot by slot, and an empty slot means the file was not asked for.
 * Opening stops at the first refusal, while writing carries on past a failure, so one bad file
 * does not cost the others.
 */
#include "hosts/shot/shot_files.hpp"

#include <ostream>

#include "hosts/png/png_image.hpp"
#include "hosts/shot/screen_dumps.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze {

namespace {

// The count of elements is handed on as a count of chars, so Byte has to be one byte wide; the
// 32-bit frame pixels would be cut to a quarter.
template <class Byte>
std::span<const char> asChars(const std::vector<Byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::variant<ShotOutputs, std::string> openShotOutputs(const ShotOptions& options,
                                                       const std::string& dataFile) {
    ShotOutputs outputs;
    const std::pair<const std::optional<std::string>*, std::optional<OutputFile>*> named[] = {
        {&options.pngPath, &outputs.png},
        {&options.pagePath, &outputs.page},
        {&options.textPath, &outputs.text},
        {&options.coloursPath, &outputs.colours},
    };
    for (const auto& [path, output] : named) {
        if (!*path) {
            continue;
        }
        auto opened = OutputFile::open(**path);
        // Returning early destroys the local outputs, and with them the files opened so far.
        if (auto* reason = std::get_if<std::string>(&opened)) {
            return std::move(*reason);
        }
        OutputFile& file = output->emplace(std::move(std::get<OutputFile>(opened)));
        if (file.isFile(dataFile)) {
            return **path + " is the data file " + dataFile +
                   ", which holds the start of the span: name another file";
        }
    }
    return outputs;
}

bool writeShotFiles(ShotOutputs& outputs, const ScreenSnapshot& snapshot, std::ostream& errors) {
    bool allWritten = true;
    // makeBytes runs only for a file that was asked for, so no PNG is encoded without --png.
    const auto write = [&](std::optional<OutputFile>& output, auto makeBytes) {
        if (!output) {
            return;
        }
        if (const auto error = makeBytes(*output)) {
            errors << "zuduzoze-shot: " << *error << '\n';
            allWritten = false;
        }
    };
    write(outputs.png, [&](OutputFile& file) -> std::optional<std::string> {
        const auto png =
            encodePng(snapshot.frame, screenWidth_px, screenHeight_px, PngChannels::rgb);
        // A real PNG has at least its signature, so an empty result can stand for failure.
        if (png.empty()) {
            return "cannot write " + file.path() + ": the PNG encoder failed";
        }
        return file.write(asChars(png));
    });
    write(outputs.page, [&](OutputFile& file) { return file.write(asChars(snapshot.shownPage)); });
    write(outputs.text, [&](OutputFile& file) {
        const std::string text = textDump(snapshot.cellBytes);
        return file.write(text);
    });
    write(outputs.colours, [&](OutputFile& file) {
        const std::string colours = colourDump(snapshot.cellColours);
        return file.write(colours);
    });
    return allWritten;
}

}  // namespace zuduzoze
