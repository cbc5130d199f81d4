/*
 * Turns a fatal error code into one English sentence that names the cause and what to do about it.
 * fatalCauseLine goes from the most specific explanation to the least: a file trouble that carries
 * the same code, then causes known for particular codes, then a general line with the number. File
 * troubles go to storeLine, which joins the file's place, the system's reason and advice chosen by
 * errno. Nothing is kept between calls, and the text has no line end.
 */
#include "hosts/common/cause_line.hpp"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "machine/services/errors.hpp"
#include "program/record/start_record_file.hpp"

namespace zuduzoze {

namespace {

using Kind = StoreTrouble::Kind;

// strerror's text, as it reads inside a sentence.
std::string reasonOf(int error) {
    std::string reason = std::strerror(error);
    if (!reason.empty()) {
        // The cast matters because tolower is undefined for negative char values other than EOF.
        // "Permission denied" becomes "permission denied".
        reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    }
    return reason;
}

std::string verbOf(Kind kind) {
    switch (kind) {
        case Kind::cannotOpen:
            return "cannot open";
        case Kind::cannotRead:
            return "cannot read";
        case Kind::cannotCreate:
            return "cannot create";
        case Kind::cannotWrite:
        case Kind::unflushedDirectory:
        case Kind::unreadable:
        case Kind::danglingLink:
        case Kind::shortFile:
            break;
    }
    // Of the kinds that end here, storeLine words danglingLink, unreadable and unflushedDirectory
    // itself before it asks for a verb.
    return "cannot write";
}

// The kind changes the advice only for refused permission and for errors not listed: a failed read
// needs a readable file, a failed write a writable directory. The other errors have the same
// remedy either way.
std::string adviceFor(Kind kind, int error) {
    const bool reading = kind == Kind::cannotOpen || kind == Kind::cannotRead;
    switch (error) {
        case EACCES:
        case EPERM:
            return reading ? "make it readable, or start it in another directory"
                           : "start it in a directory you can write";
        case EROFS:
            return "start it in a directory on a disk that can be written";
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "free some space on that disk and start it again";
        case EMFILE:
        case ENFILE:
            return "close some programs and start it again";
        case EMLINK:
            return "start it in another directory";
        case EIO:
            return "check the disk and start it again";
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
        case ENAMETOOLONG:
            return "start it in a directory that exists";
        case EISDIR:
            return "move that directory away to start a new span";
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
            return "end the program that holds it and start it again";
        default:
            return reading ? "start it again" : "start it in a directory you can write";
    }
}

// The kinds with a sentence of their own must be tested first, since the general form at the end
// would call them a plain failure to write.
std::string storeLine(const StoreTrouble& trouble) {
    const std::string where = trouble.name + " in " + trouble.directory;
    if (trouble.kind == Kind::danglingLink) {
        return where + " is a symbolic link to " + trouble.linkTarget +
               ", which does not exist: remove the link to start a new span";
    }
    if (trouble.kind == Kind::unreadable) {
        return where + " was made meanwhile by another program but cannot be read (" +
               reasonOf(trouble.error) + "): remove it to start a new span";
    }
    // The file itself was written in this case, so the sentence must say that the span has
    // started.
    if (trouble.kind == Kind::unflushedDirectory) {
        return where +
               " was written and kept, so the span has started, but its directory "
               "could not be flushed to disk (" +
               reasonOf(trouble.error) + "): " + adviceFor(trouble.kind, trouble.error);
    }
    // Tested before the general advice, because for a full disk that says to free space, and
    // freeing space need not free an inode.
    if (trouble.noInodes) {
        return verbOf(trouble.kind) + " " + where + " (" + reasonOf(trouble.error) +
               "): the file system there has no free inodes left; remove some files on it, or "
               "start it in a directory on another disk";
    }
    // With cannotOpen and EACCES this reads "cannot open NAME in DIRECTORY (permission denied):
    // make it readable, or start it in another directory".
    return verbOf(trouble.kind) + " " + where + " (" + reasonOf(trouble.error) +
           "): " + adviceFor(trouble.kind, trouble.error);
}

}  // namespace

std::string fatalCauseLine(int code, const std::optional<StoreTrouble>& trouble,
                           const std::optional<ClockReading>& lastClockReading) {
    // A trouble explains the failure only when its code is the fatal one. Code 0 never matches, so
    // a trouble without a code can still serve the short-file test below.
    if (trouble && trouble->code != 0 && trouble->code == code) {
        return storeLine(*trouble);
    }
    // Two causes share this code. A short file is looked for first, then a clock year that the
    // date text cannot hold; when neither fits, control falls through to the general line at the
    // end.
    if (code == error_code::illegalArgument) {
        if (trouble && trouble->kind == Kind::shortFile) {
            return trouble->name + " in " + trouble->directory + " holds only " +
                   std::to_string(trouble->bytes) +
                   " bytes, too few for the 12 of a start: remove it to start a new span";
        }
        if (lastClockReading && !dateTextHolds(*lastClockReading)) {
            return "the system clock says year " + std::to_string(lastClockReading->year) +
                   ", which a four-digit date cannot hold: set the clock right and start it "
                   "again";
        }
    }
    if (code == error_code::overflow) {
        return "the time since the start stored in " + std::string(startRecordFileName) +
               " is too large to count (overflow): check the system clock and that file";
    }
    if (code == error_code::outOfMemory) {
        return "out of memory: close some programs and start it again";
    }
    return "stopped by error " + std::to_string(code) + ": start it again";
}

std::string breakCauseLine() {
    return "broken off by the break key (Ctrl+C) or SIGINT: press any key in the window to end "
           "it";
}

}  // namespace zuduzoze
