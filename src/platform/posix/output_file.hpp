#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "platform/posix/descriptor.hpp"

namespace zuduzoze {

// A file named on a command line to take bytes that do not exist yet. It is opened before
// they do, so that whatever can be known about writing it is known then, and written all at
// once later. The name is resolved by the kernel as given, ".." after a symbolic link
// included. "-" and /dev/stdout are standard output, written where it stands (appended
// where it appends); a device, a FIFO or another descriptor's file is opened and written as
// it is, as a shell's redirection would. Only a regular file, or a name yet to be made, is
// written through a temporary file beside it that takes its place when complete, so that a
// failure leaves nothing of the bytes and an existing file as it was; a symbolic link keeps
// pointing where it did. Nothing but that temporary is ever removed, renamed over or changed.
class OutputFile {
public:
    // The reason it cannot be written when it cannot: "cannot write PATH: reason".
    static std::variant<OutputFile, std::string> open(const std::string& path);

    OutputFile(OutputFile&&) noexcept = default;
    OutputFile& operator=(OutputFile&&) noexcept = default;
    ~OutputFile();

    // Whether it is the file `name` of the current directory, under whatever name.
    bool isFile(const std::string& name) const;

    // Writes the bytes and, for a regular file, puts them in its place. Once only. The
    // reason when it failed.
    std::optional<std::string> write(std::span<const char> bytes);

    const std::string& path() const { return path_; }

private:
    OutputFile() = default;
    std::string failure(int error) const;
    int openNamedTemporary();
    int writeTemporary(std::span<const char> bytes);
    int putInPlace();
    void removeTemporaryName();

    std::string path_;
    // Written as it is when there is no folder; else the temporary, to be named `name_` in
    // `folder_`.
    Descriptor file_;
    Descriptor folder_;
    std::string name_;
    std::string temporaryName_;  // empty while unnamed
    bool replaces_ = false;      // whether a file is under the name, to be replaced
    unsigned mode_ = 0;          // that file's permissions, which the new one keeps
};

}  // namespace zuduzoze
