#pragma once

#include <optional>
#include <string>

namespace zuduzoze {

// A small file of the program's settings in $XDG_CONFIG_HOME/zuduzoze/ (~/.config/zuduzoze/
// when that is unset or not absolute). It is replaced whole and atomically: the new text goes
// to a temporary file beside it, flushed, then renamed over it, so a reader sees the old file
// or the new one, never a part.
class SettingsFile {
public:
    // The file `name` in the settings folder; none when neither variable names a home.
    static std::optional<SettingsFile> named(const std::string& name);
    // The file `name` in `directory`.
    SettingsFile(std::string directory, const std::string& name);

    const std::string& path() const { return path_; }

    // The whole text; none when the file is missing or cannot be read.
    std::optional<std::string> read() const;
    // Writes the text in place of the file, making the folder first; the reason when it
    // could not, with the file as it was.
    std::optional<std::string> replace(const std::string& text) const;

private:
    std::string directory_;
    std::string path_;
};

}  // namespace zuduzoze
