#include "platform/posix/posix_record_store.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "machine/services/errors.hpp"
#include "platform/posix/leftover_temporaries.hpp"
#include "support/program_run.hpp"
#include "support/raised_code.hpp"
#include "support/temporary_folder.hpp"
#include "support/tmpfs_mount.hpp"

namespace zuduzoze {
namespace {

using testing::raisedCode;

namespace fs = std::filesystem;
using testing::fileContents;
using testing::TemporaryFolder;
using testing::TmpfsMount;

StartRecordBytes sampleBytes() {
    StartRecordBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

std::string asText(const StartRecordBytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

class PosixRecordStoreTest : public ::testing::Test {
protected:
    std::set<std::string> entries() const { return folder.entries(); }
    fs::path dataFile() const { return directory / "zuduzoze.dat"; }
    void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Creates through the store; says whether the clock (the contents) was asked for and
    // how the creation ended.
    int create(PosixRecordStore& store, bool& asked, Creation* creation = nullptr) {
        asked = false;
        return raisedCode([&] {
            const Creation ended = store.create([&] {
                asked = true;
                return sampleBytes();
            });
            if (creation != nullptr) {
                *creation = ended;
            }
        });
    }

    TemporaryFolder folder{"zuduzoze-store"};
    const fs::path directory = folder.path();
    // Unmounted before the folder goes.
    TmpfsMount mount;
};

TEST_F(PosixRecordStoreTest, CreatesExactlyTheBytesUnderTheNameAndNothingElse) {
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] { store.probe(); }), error_code::fileNotFound);

    bool asked = false;
    ASSERT_EQ(create(store, asked), 0);

    EXPECT_EQ(entries(), std::set<std::string>{"zuduzoze.dat"});
    EXPECT_EQ(fileContents(dataFile()), asText(sampleBytes()));
    EXPECT_EQ(raisedCode([&] { store.probe(); }), 0);
    const std::vector<std::uint8_t> leading = store.readLeading(12);
    EXPECT_EQ(std::string(leading.begin(), leading.end()), asText(sampleBytes()).substr(0, 12));
}

// What is under the name by the time the new file would get it stays as it is: a readable
// file is another start's record, to be loaded; anything else is fatal, and says why.
TEST_F(PosixRecordStoreTest, NeverReplacesWhatIsUnderTheName) {
    write(directory / "victim", "untouched");
    const struct {
        const char* what;
        std::function<void()> plant;
        int code;
        int error;
        StoreTrouble::Kind kind = StoreTrouble::Kind::unreadable;
    } cases[] = {
        {"a file", [&] { write(dataFile(), "untouched"); }, 0, 0},
        {"a link to a file, not written through",
         [&] { fs::create_symlink(directory / "victim", dataFile()); }, 0, 0},
        {"a link to nothing", [&] { fs::create_symlink("gone", dataFile()); }, 70, ENOENT,
         StoreTrouble::Kind::danglingLink},
        {"a directory", [&] { fs::create_directory(dataFile()); }, 70, EISDIR,
         StoreTrouble::Kind::unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        PosixRecordStore store(directory.string());
        bool asked = false;
        Creation creation = Creation::created;
        EXPECT_EQ(create(store, asked, &creation), c.code);
        EXPECT_TRUE(asked);
        if (c.code == 0) {
            EXPECT_EQ(creation, Creation::foundExisting);
            EXPECT_EQ(fileContents(dataFile()), "untouched");
            EXPECT_FALSE(store.trouble());
        } else {
            ASSERT_TRUE(store.trouble());
            EXPECT_EQ(store.trouble()->kind, c.kind);
            EXPECT_EQ(store.trouble()->error, c.error);
            EXPECT_EQ(store.trouble()->linkTarget,
                      c.kind == StoreTrouble::Kind::danglingLink ? "gone" : "");
            EXPECT_EQ(store.trouble()->code, c.code);
        }
        EXPECT_EQ(fileContents(directory / "victim"), "untouched");
        EXPECT_EQ(entries(), (std::set<std::string>{"victim", "zuduzoze.dat"}));
        fs::remove(dataFile());
    }
}

TEST_F(PosixRecordStoreTest, ReadsAsMuchAsThereIsAndOpensReadOnlyFiles) {
    write(dataFile(), "12345");
    ::chmod(dataFile().c_str(), 0444);
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] { store.probe(); }), 0);
    const std::vector<std::uint8_t> leading = store.readLeading(12);
    EXPECT_EQ(std::string(leading.begin(), leading.end()), "12345");
    // Too short for a start: noted, so the fatal error that follows can say so.
    ASSERT_TRUE(store.trouble());
    EXPECT_EQ(store.trouble()->kind, StoreTrouble::Kind::shortFile);
    EXPECT_EQ(store.trouble()->bytes, 5u);
    EXPECT_EQ(store.trouble()->directory, directory.string());
    store.probe();
    EXPECT_FALSE(store.trouble());
}

TEST_F(PosixRecordStoreTest, ADirectoryUnderTheNameCannotBeOpened) {
    fs::create_directory(dataFile());
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] { store.probe(); }), 75);
    EXPECT_EQ(raisedCode([&] { store.readLeading(12); }), 75);
}

TEST_F(PosixRecordStoreTest, AFifoUnderTheNameReadsAsEmptyWithoutWaiting) {
    ASSERT_EQ(::mkfifo(dataFile().c_str(), 0644), 0);
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] { store.probe(); }), 0);
    EXPECT_TRUE(store.readLeading(12).empty());
}

TEST_F(PosixRecordStoreTest, AMissingOrBlockedDirectoryFailsBeforeTheClockIsRead) {
    write(directory / "plain", "x");
    const struct {
        fs::path where;
        int probeCode;
    } cases[] = {{directory / "gone", error_code::fileNotFound},
                 {directory / "plain" / "below", 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        PosixRecordStore store(c.where.string());
        EXPECT_EQ(raisedCode([&] { store.probe(); }), c.probeCode);
        bool asked = true;
        EXPECT_EQ(create(store, asked), 76);
        EXPECT_FALSE(asked);
        ASSERT_TRUE(store.trouble());
        EXPECT_EQ(store.trouble()->kind, StoreTrouble::Kind::cannotCreate);
        EXPECT_EQ(store.trouble()->directory, c.where.string());
        EXPECT_EQ(store.trouble()->code, 76);
    }
    EXPECT_EQ(entries(), std::set<std::string>{"plain"});
}

TEST_F(PosixRecordStoreTest, TooManyOpenFilesIsError67) {
    // The same calls once with descriptors to spare: the sanitizers' type checks need a pipe
    // the first time they see a call, and there will be none left below.
    fs::create_directory(directory / "warm-up");
    PosixRecordStore warmUp((directory / "warm-up").string());
    bool warmedUp = false;
    ASSERT_EQ(create(warmUp, warmedUp), 0);
    fs::remove_all(directory / "warm-up");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    std::vector<int> held;
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) {
        held.push_back(fd);
    }
    PosixRecordStore store(directory.string());
    bool asked = false;
    const int code = create(store, asked);
    for (int fd : held) {
        ::close(fd);
    }
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(code, 67);
    EXPECT_TRUE(entries().empty());
}

// A disk that fills while the bytes are written: nothing of them is left behind.
TEST_F(PosixRecordStoreTest, AFullDiskIsError61AndLeavesNoFile) {
    ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(mount, directory, "size=4k");
    write(directory / "filler", std::string(4096, 'f'));
    PosixRecordStore store(directory.string());
    bool asked = false;
    EXPECT_EQ(create(store, asked), 61);
    EXPECT_TRUE(asked);
    ASSERT_TRUE(store.trouble());
    EXPECT_FALSE(store.trouble()->noInodes);
    EXPECT_EQ(entries(), std::set<std::string>{"filler"});
}

// No inode left: the file cannot even be created.
TEST_F(PosixRecordStoreTest, AFileSystemWithNoEntryLeftIsError61) {
    ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(mount, directory, "size=64k,nr_inodes=2");
    write(directory / "filler", "f");
    PosixRecordStore store(directory.string());
    bool asked = true;
    EXPECT_EQ(create(store, asked), 61);
    EXPECT_FALSE(asked);
    ASSERT_TRUE(store.trouble());
    EXPECT_TRUE(store.trouble()->noInodes);
    EXPECT_EQ(entries(), std::set<std::string>{"filler"});
}

// Root ignores permission bits, so only a read-only mount shows this for real.
TEST_F(PosixRecordStoreTest, AReadOnlyFileSystemIsError70AndStillAFirstRunNextTime) {
    ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(mount, directory, "size=64k", true);
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] { store.probe(); }), error_code::fileNotFound);
    bool asked = true;
    EXPECT_EQ(create(store, asked), 70);
    EXPECT_FALSE(asked);
    EXPECT_TRUE(entries().empty());
}

// A run killed while it made its file under a temporary name leaves it behind; the next run
// that gets as far as the file, first or later, takes away those whose maker is gone and that
// nobody holds, and nothing else.
TEST_F(PosixRecordStoreTest, RunsRemoveTemporaryFilesOfRunsThatAreGone) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = ".zuduzoze.dat." + std::to_string(child) + "-42.tmp";
    const std::string held = ".zuduzoze.dat." + std::to_string(child) + "-43.tmp";
    const std::string running = ".zuduzoze.dat." + std::to_string(::getppid()) + "-42.tmp";
    const std::set<std::string> others = {running, held, ".zuduzoze.dat.123.tmp",
                                          ".zuduzoze.dat.x-1.tmp", ".other.dat.1-1.tmp"};
    EXPECT_EQ(temporaryOwner(gone, "zuduzoze.dat"), child);
    const auto plant = [&] {
        write(directory / gone, "left");
        for (const std::string& name : others) {
            write(directory / name, "kept");
        }
    };
    // Held by a process its number does not name (one in another PID namespace, say).
    plant();
    const int holder = ::open((directory / held).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    std::set<std::string> expected = others;
    expected.insert("zuduzoze.dat");
    PosixRecordStore store(directory.string());
    bool asked = false;
    ASSERT_EQ(create(store, asked), 0);
    EXPECT_EQ(entries(), expected);

    plant();
    store.readLeading(12);
    EXPECT_EQ(entries(), expected);
    ::close(holder);
}

// An error the clock side raises while the file is being made takes the half-made file away.
TEST_F(PosixRecordStoreTest, AnErrorWhileTheContentsAreFormedLeavesNothing) {
    PosixRecordStore store(directory.string());
    EXPECT_EQ(raisedCode([&] {
                  store.create([]() -> StartRecordBytes { raiseError(error_code::overflow); });
              }),
              error_code::overflow);
    EXPECT_TRUE(entries().empty());
}

}  // namespace
}  // namespace zuduzoze
