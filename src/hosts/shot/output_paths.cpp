/*
 * Decides whether the named outputs may be written, and where their bytes go. Both answers start
 * from a resolved path with symbolic links followed, so a link is judged by the file it points to.
 * The first refusal found ends the check, and its text is the message to show. Nothing is created
 * or opened here.
 */
#include "hosts/shot/output_paths.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace zuduzoze {

namespace {

namespace fs = std::filesystem;

fs::path resolved(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error).lexically_normal();
    // Also a link to a file yet to be made: the file is made where it points.
    for (int hops = 0; hops < 40 && fs::is_symlink(absolute, error); ++hops) {
        const fs::path pointed = fs::read_symlink(absolute, error);
        if (error) {
            break;
        }
        // A relative link counts from the folder that holds it: /a/link pointing to ../b/f becomes
        // /b/f. An absolute one replaces the whole path.
        absolute = (absolute.parent_path() / pointed).lexically_normal();
    }
    // weakly_canonical accepts a missing tail, so an output yet to be made still resolves; on an
    // error the normalised path stands in.
    fs::path target = fs::weakly_canonical(absolute, error);
    return error ? absolute : target;
}

// Compares device and inode, which hard links share. A path that cannot be examined counts as
// different, so a data file not made yet is caught by its name and folder instead.
bool sameFile(const fs::path& one, const fs::path& other) {
    struct stat first {};
    struct stat second {};
    return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::optional<std::string> refused(const std::string& path, const std::string& dataFile) {
    const fs::path target = resolved(path);
    const fs::path data = resolved(dataFile);
    // The same name in the same folder, or the same file under another name.
    if ((target.filename() == data.filename() &&
         sameFile(target.parent_path(), data.parent_path())) ||
        target == data || sameFile(target, data)) {
        return path + " is the data file " + dataFile +
               ", which holds the start of the span: name another file";
    }
    const fs::path folder = target.parent_path();
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    if (!S_ISDIR(status.st_mode)) {
        // The stat succeeded, so errno says nothing here and the error is named outright.
        return "cannot write " + path + ": " + std::strerror(ENOTDIR);
    }
    // Making an entry in a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    if (::stat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        return "cannot write " + path + ": " + std::strerror(EISDIR);
    }
    return std::nullopt;
}

}  // namespace

std::string outputTarget(const std::string& path) {
    return resolved(path).string();
}

std::optional<std::string> refusedOutput(const ShotOptions& options, const std::string& dataFile) {
    for (const auto* path :
         {&options.pngPath, &options.pagePath, &options.textPath, &options.coloursPath}) {
        if (*path) {
            if (auto reason = refused(**path, dataFile)) {
                return reason;
            }
        }
    }
    return std::nullopt;
}

}  // namespace zuduzoze
