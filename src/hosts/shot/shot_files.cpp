#include "hosts/shot/shot_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

#include "hosts/png/png_image.hpp"
#include "hosts/shot/output_paths.hpp"
#include "hosts/shot/screen_dumps.hpp"
#include "machine/screen/geometry.hpp"

namespace zuduzoze {

namespace {

std::string failure(const std::string& path, int errorNumber) {
    return "cannot write " + path + ": " + std::strerror(errorNumber);
}

template <class Byte>
std::span<const char> asChars(const std::vector<Byte>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::optional<std::string> writeWholeFile(const std::string& path, std::span<const char> bytes) {
    const std::filesystem::path target = outputTarget(path);
    std::string temporary =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return failure(path, errno);
    }
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return failure(path, error);
    };
    // The mode a plain create would give, or the one of the file it replaces.
    struct stat existing {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR) {
            error = errno;
        } else if (written > 0) {
            done += static_cast<std::size_t>(written);
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        return fail(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail(errno);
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
        const auto png =
            encodePng(snapshot.frame, screenWidth_px, screenHeight_px, PngChannels::rgb);
        if (png.empty()) {
            return "cannot write " + path + ": the PNG encoder failed";
        }
        return writeWholeFile(path, asChars(png));
    });
    write(options.pagePath, [&](const std::string& path) {
        return writeWholeFile(path, asChars(snapshot.shownPage));
    });
    write(options.textPath, [&](const std::string& path) {
        const std::string text = textDump(snapshot.cellBytes);
        return writeWholeFile(path, text);
    });
    write(options.coloursPath, [&](const std::string& path) {
        const std::string colours = colourDump(snapshot.cellColours);
        return writeWholeFile(path, colours);
    });
    return allWritten;
}

}  // namespace zuduzoze
