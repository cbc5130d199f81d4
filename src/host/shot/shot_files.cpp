/*
 * Writes the requested outputs of a run to disk. For each path that is set, the matching part of
 * the snapshot is turned into bytes and passed to one whole-file writer, whose optional message
 * means failure and whose empty result means success. A failed output is reported and remembered,
 * and the next one is still tried.
 */
#include "host/shot/shot_files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "display/display.hpp"
#include "host/shot/screen_dumps.hpp"

namespace zuduzoze {

namespace {

std::string failure(const std::string& path, int errorNumber) {
    return "cannot write " + path + ": " + std::strerror(errorNumber);
}

// The span only borrows the vector's storage, so the vector must outlive its use. The byte count
// equals the element count, so this suits one-byte elements only.
template <class Byte>
std::span<const char> asChars(const std::vector<Byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::span<const char> bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return failure(path, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Saved at once because fclose may overwrite errno before the failed write is reported.
    const int writeError = errno;
    // fwrite may leave data in the stdio buffer, so an error such as a full disk can first show up
    // when fclose flushes it.
    const bool closed = std::fclose(file) == 0;
    if (!written) {
        return failure(path, writeError);
    }
    if (!closed) {
        return failure(path, errno);
    }
    return std::nullopt;
}

bool writeShotFiles(const ShotOptions& options, const ScreenSnapshot& snapshot,
                    std::ostream& errors) {
    bool allWritten = true;
    const auto write = [&](const std::optional<std::string>& path, auto makeBytes) {
        if (!path) {
            return;
        }
        if (const auto error = makeBytes(*path)) {
            errors << "zuduzoze-shot: " << *error << '\n';
            allWritten = false;
        }
    };
    write(options.pngPath, [&](const std::string& path) -> std::optional<std::string> {
        const auto png = pngImage(snapshot.frame, screenWidth_px, screenHeight_px);
        // An empty result is the encoder's failure signal; checking it here keeps an empty file
        // from replacing the one at the path.
        if (png.empty()) {
            return "cannot write " + path + ": the PNG encoder failed";
        }
        return writeWholeFile(path, asChars(png));
    });
    write(options.pagePath, [&](const std::string& path) {
        return writeWholeFile(path, asChars(snapshot.visualPage));
    });
    write(options.textPath, [&](const std::string& path) {
        // The string is held in a local because the writer takes a span that does not own its
        // characters.
        const std::string text = textDump(snapshot.cells);
        return writeWholeFile(path, text);
    });
    write(options.coloursPath, [&](const std::string& path) {
        const std::string colours = colourDump(snapshot.cells);
        return writeWholeFile(path, colours);
    });
    return allWritten;
}

}  // namespace zuduzoze
