#pragma once

#include <cstddef>
#include <string>

namespace zuduzoze {

// What went wrong with the data file, as a person can be told: the store keeps the last such
// thing until its next operation begins.
struct StoreTrouble {
    enum class Kind {
        cannotOpen,          // probing or reading could not open the file
        cannotRead,          // the file opened but reading it failed
        cannotCreate,        // no new file could be made in the directory
        cannotWrite,         // writing, flushing or naming the new file failed
        unflushedDirectory,  // the new file was named, but its directory could not be flushed
        unreadable,          // another program made the name meanwhile, but it cannot be read
        danglingLink,        // the name is a symbolic link to a file that does not exist
        shortFile,           // the file holds fewer bytes than were asked for
    };
    Kind kind;
    std::string name;             // the file's name, "zuduzoze.dat"
    std::string directory;        // where it is, as an absolute path when it can be found
    int error = 0;                // the system's error number, 0 for a short file
    int code = 0;                 // the program's code raised for it, 0 for a short file
    std::size_t bytes = 0;        // for a short file: how many there are
    bool noInodes = false;        // no space because the file system has no free inodes
    std::string linkTarget = {};  // for a dangling link: where it points
};

}  // namespace zuduzoze
