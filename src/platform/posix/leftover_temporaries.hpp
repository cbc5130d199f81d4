#pragma once

#include <optional>
#include <string>

namespace zuduzoze {

// Files made under a temporary name of their own while their contents are written, in the
// folder where they will be put in place. A run killed midway leaves one behind; later runs
// recognise it by its name and take it away once nobody holds it. The name is
// ".<stem>.<process>-<random>.tmp"; the maker holds a lock on the file while it lives.

// A fresh temporary name for this process.
std::string temporaryName(const std::string& stem);

// Whether `fileName` is such a name for `stem`, and if so the process that made it.
std::optional<long> temporaryOwner(const std::string& fileName, const std::string& stem);

// Marks the open file as held by this process for as long as it is open (or the process
// lives): a lock, which needs no /proc to be seen. Best effort.
void holdTemporary(int fd);

// Takes away the temporaries for `stem` in the folder (a descriptor for it) whose maker is
// gone: no lock held on them, and no process by the number in their name. Best effort: a
// folder that cannot be listed keeps them.
void removeLeftoverTemporaries(int folderFd, const std::string& stem);

}  // namespace zuduzoze
