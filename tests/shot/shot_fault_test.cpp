// Faults injected into real runs of the headless program: system calls that fail, are
// delayed or are killed (strace), racing second runs, another user, a bare /proc-less mount
// namespace, a clock before year 1, and outputs that are devices, pipes, odd names and files
// that may not change. Whatever happens, no record is lost or torn, no other file is taken
// away or replaced, and nothing of a broken-off run stays behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "support/data_file.hpp"
#include "support/program_run.hpp"

namespace {

namespace fs = std::filesystem;
using zuduzoze::testing::fileContents;
using zuduzoze::testing::shellQuoted;

// Builds a whole 55-byte data file: six 16-bit fields, low byte first, with the last two fixed at
// zero, then 43 bytes of trailer. The year 1999 is 0x07CF, so the file begins with CF 07. Tests
// compare complete files with this, so a change of layout has to be followed here.
std::string recordBytes(std::int16_t year, std::int16_t month, std::int16_t day,
                        std::int16_t hour) {
    std::string bytes;
    for (std::int16_t field : {year, month, day, hour, std::int16_t{0}, std::int16_t{0}}) {
        const auto bits = static_cast<std::uint16_t>(field);
        bytes += static_cast<char>(bits & 0xFF);
        bytes += static_cast<char>(bits >> 8);
    }
    return bytes + "\r\n[ZUDUZOZE.DAT ZAVURAD & Rizidadi]\x81\x40    \r\n";
}

// What a case needs from the machine beyond the program itself. A new value needs its own case in
// unavailable(): the last return there would otherwise report it as available and the script would
// run unprobed.
enum class Needs {
    nothing,
    strace,
    faketime,
    anotherUser,
    privateMounts,
    privateProcesses,
    immutableFiles,
    leftoverWithoutProc,
    fatFileSystem,
};

// Whether a facility works here, tried once and for real: being root is not enough where a
// container or a plain chroot refuses ptrace, another user or a mount namespace. The reason
// when it does not, else the empty text.
std::string tried(const std::string& probe, const char* why) {
    // The results outlive the call and are keyed by the full command text, so a probe shared by
    // several cases runs once per process. A probe that names a folder, as the chattr one does, is
    // tried again for another folder.
    static std::map<std::string, bool> works;
    // try_emplace stores false only for a new probe, and known points at the stored entry, so the
    // result written below is what later calls read. Exit status 0 alone counts as working; a
    // missing tool gives 127 and stays false.
    const auto [known, fresh] = works.try_emplace(probe, false);
    if (fresh) {
        known->second = std::system((probe + " >/dev/null 2>&1 </dev/null").c_str()) == 0;
    }
    return known->second ? "" : why;
}

// Why the fault cannot be injected here, or the empty text; folder is where the outputs go.
std::string unavailable(Needs needs, const fs::path& folder) {
    // The lambdas put off their probes until a case asks for them, and let leftoverWithoutProc
    // share the text and so the stored result.
    const auto strace = [] {
        return tried("strace -o /dev/null -e inject=fsync:error=EIO true",
                     "strace cannot inject faults here (not installed, or ptrace is refused)");
    };
    const auto anotherUser = [] {
        return tried("setpriv --reuid=nobody --regid=nogroup --clear-groups true",
                     "setpriv cannot run a program as nobody here (that needs root)");
    };
    const auto privateMounts = [] {
        return tried("unshare -m --propagation private true",
                     "unshare cannot make a private mount namespace here (that needs root, "
                     "and a root directory that is a mount point)");
    };
    switch (needs) {
        case Needs::nothing:
            return {};
        case Needs::strace:
            return strace();
        case Needs::faketime:
            return fs::exists(ZUDUZOZE_FAKETIME_LIBRARY)
                       ? ""
                       : "libfaketime is not installed (the libfaketime package)";
        case Needs::anotherUser:
            return anotherUser();
        case Needs::privateMounts:
            return privateMounts();
        case Needs::privateProcesses:
            return tried("unshare -m -p -f --mount-proc true",
                         "unshare cannot make private mount and process namespaces here (that "
                         "needs root, and a root directory that is a mount point)");
        case Needs::immutableFiles:
            // The probe file is made in the folder the outputs go to, because the flag depends on
            // that file system. The flag comes off before rm, which could not delete the file
            // otherwise, and $s keeps the result from being replaced by the cleanup's status.
            return tried("f=$(mktemp -p " + shellQuoted(folder.string()) +
                             ") && chattr +i \"$f\" && chattr -i \"$f\"; s=$?; rm -f \"$f\"; "
                             "exit $s",
                         "chattr cannot make a file immutable here (that needs root, and a file "
                         "system that keeps the flag)");
        case Needs::fatFileSystem:
            return tried(
                "d=$(mktemp -d) && mkfs.vfat -C \"$d/img\" 64 && mkdir \"$d/m\" && "
                "fusefat -o rw+ \"$d/img\" \"$d/m\" && fusermount -u \"$d/m\"; s=$?; "
                "rm -rf \"$d\"; exit $s",
                "a FAT image cannot be mounted through FUSE here (that needs the fusefat "
                "and dosfstools packages, /dev/fuse and root)");
        case Needs::leftoverWithoutProc:
#ifdef __SANITIZE_ADDRESS__
            return "AddressSanitizer cannot start without /proc";
#else
            // The list is built in full before the loop starts, so all three probes are consulted;
            // their order decides which reason is reported when several fail.
            for (const std::string& why : {privateMounts(), strace(), anotherUser()}) {
                if (!why.empty()) {
                    return why;
                }
            }
            return {};
#endif
    }
    return {};
}

// Adds shell scripts to the base fixture, because the faults need background runs, wrappers such
// as strace and checks between two runs.
class ShotFaultTest : public zuduzoze::testing::ProgramRunTest {
protected:
    // Runs a bash script in the run directory, $SHOT being the program and $OUT a folder
    // beside the run directory; its status. LeakSanitizer cannot work under ptrace, nor with
    // libfaketime preloaded: the other runs of the program check for leaks.
    int script(const std::string& text) {
        // The variables are set for this one bash and inherited by what it starts, which the
        // scripts with an inner bash rely on. Standard error goes to a file in base, so it does
        // not turn up among the run directory's entries. verify_asan_link_order=0 lets a sanitized
        // program start although libfaketime is preloaded ahead of the sanitizer's runtime.
        const std::string command =
            "cd " + shellQuoted(runDirectory.string()) +
            " && SHOT=" ZUDUZOZE_SHOT_BINARY " OUT=" + shellQuoted(base.string()) +
            " FAKETIME_LIBRARY=" ZUDUZOZE_FAKETIME_LIBRARY
            " ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 bash -c " +
            shellQuoted(text) + " </dev/null 2>" + shellQuoted((base / "stderr").string());
        const int result = std::system(command.c_str());
        // A shell ended by a signal gives -1, which no case lists as its status, so it cannot pass
        // for an expected result.
        return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    }
    fs::path dataFile() const { return runDirectory / "zuduzoze.dat"; }
};

TEST_F(ShotFaultTest, InjectedFaultsLoseNothingAndLeaveNothingBehind) {
    // Two starts far apart, so the record left behind shows whose start was kept. In the race it
    // must be other, from the second run; after the killed run without /proc it must be started,
    // though the next run's clock says 1999.
    const std::string other = recordBytes(1999, 9, 9, 9);
    const std::string started = zuduzoze::testing::dataFileFor(2020, 1, 1, 9, 30, 0);
    // Timing decides two cases. In the race, linkat is held for 1,000,000 microseconds while the
    // second run starts after 0.3 seconds, so the second can name its record first. In the flush
    // case the second fsync is held for 1.5 seconds and then fails, while the other run looks for
    // the data file up to 500 times, 0.01 seconds apart, and counts from it. With shorter delays a
    // slow machine could let the runs pass in the wrong order.
    const struct {
        const char* what;
        Needs needs;
        // Runs in the test's own process, after the folders are made anew and before the script.
        // Mode 0711 on base lets the user nobody pass through to the run directory.
        std::function<void()> before;
        std::string run;
        // The status of the whole script, not always the program's. 3 and 9 mark a failed step
        // inside a script, and the killed first run ends on 4 to show that its check for an empty
        // folder was reached and held.
        int status;
        std::vector<std::string> says;
        std::string dataFile;  // empty: no data file afterwards
        std::string shows;     // the start the first run's text dump shows, if any
    } cases[] = {
        {"the second of two racing first runs goes on with the first one's record",
         Needs::strace,
         {},
         "strace -f -o /dev/null -e inject=linkat:delay_enter=1000000 \"$SHOT\" --now "
         "'2020-01-01 09:30:00' --text \"$OUT/a.txt\" & sleep 0.3; \"$SHOT\" --now "
         "'1999-09-09 09:00:00' || exit 9; wait $!",
         0,
         {},
         other,
         "1999/9/9"},
        {"a folder that can be written but not listed keeps the record",
         Needs::anotherUser,
         [&] { fs::permissions(base, fs::perms(0711)); },
         "chmod 333 . && setpriv --reuid=nobody --regid=nogroup --clear-groups \"$SHOT\" "
         "--now '1999-09-09 09:00:00'; status=$?; chmod 755 .; exit $status",
         0,
         {},
         other,
         ""},
        {"a failed folder flush keeps the record another run has already counted from",
         Needs::strace,
         {},
         "strace -o /dev/null -e inject=fsync:error=EIO:delay_enter=1500000:when=2 \"$SHOT\" "
         "--now '2020-01-01 09:30:00' & for i in $(seq 500); do [ -e zuduzoze.dat ] && break; "
         "sleep 0.01; done; \"$SHOT\" --now '2020-03-01 09:30:00' --text \"$OUT/a.txt\" || "
         "exit 9; wait $!",
         1,
         {"(ERR=57)", "zuduzoze-shot: zuduzoze.dat in ",
          " was written and kept, so the span has started, but its directory could not be "
          "flushed to disk (input/output error)"},
         started,
         "2020/1/1"},
        {"a failed folder flush with nobody else there keeps the record",
         Needs::strace,
         {},
         "strace -o /dev/null -e inject=fsync:error=EIO:when=2 \"$SHOT\" --now "
         "'2020-01-01 09:30:00'",
         1,
         {"(ERR=57)"},
         started,
         ""},
        {"without hard links or a no-replace rename the record is made under its own name",
         Needs::strace,
         {},
         "strace -o /dev/null -e inject=link,linkat:error=EPERM -e inject=renameat2:error=EINVAL "
         "\"$SHOT\" --now '2020-01-01 09:30:00' --text \"$OUT/a.txt\"",
         0,
         {},
         started,
         "2020/1/1"},
        {"a first run killed before its file is named leaves nothing",
         Needs::strace,
         {},
         "strace -o /dev/null -e inject=fsync:signal=SIGKILL \"$SHOT\" --now "
         "'2020-01-01 09:30:00'; [ \"$(ls -A)\" = '' ] || exit 3; exit 4",
         4,
         {},
         "",
         ""},
        {"without /proc a killed run's named leftover goes at the next run",
         Needs::leftoverWithoutProc,
         [&] { fs::permissions(base, fs::perms(0711)); },
         "chown nobody . && unshare -m bash -c 'mount -t tmpfs none /proc && exec strace -o "
         "/dev/null -e inject=unlink:signal=SIGKILL setpriv --reuid=nobody --regid=nogroup "
         "--clear-groups \"$SHOT\" --now \"2020-01-01 09:30:00\"'; "
         "ls -A | grep -q '^\\.zuduzoze\\.dat\\.[0-9]*-[0-9]*\\.tmp$' || exit 3; "
         "\"$SHOT\" --now '1999-09-09 09:00:00'",
         0,
         {},
         started,
         ""},
        {"a link to nothing under the name stays fatal and says what it is",
         Needs::nothing,
         [&] { fs::create_symlink("nowhere", dataFile()); },
         "\"$SHOT\" --now '2020-01-01 09:30:00'",
         1,
         {"(ERR=70)",
          " is a symbolic link to nowhere, which does not exist: remove the link to start a "
          "new span"},
         "",
         ""},
        {"a folder of another user names the file, the reason and what to do",
         Needs::anotherUser,
         [&] { fs::permissions(base, fs::perms(0711)); },
         "setpriv --reuid=nobody --regid=nogroup --clear-groups \"$SHOT\" --now "
         "'2020-01-01 09:30:00'",
         1,
         {"(ERR=75)\nline=10  module=ZUDUZOZE at address 1000:0070\nzuduzoze-shot: cannot "
          "create zuduzoze.dat in ",
          "/run (permission denied): start it in a directory you can write\n"},
         "",
         ""},
        {"a clock in year 0 counts like any other",
         Needs::faketime,
         {},
         "LD_PRELOAD=\"$FAKETIME_LIBRARY\" FAKETIME='@0000-06-01 12:00:00' \"$SHOT\" --text "
         "\"$OUT/a.txt\"",
         0,
         {},
         zuduzoze::testing::dataFileFor(0, 6, 1, 12, 0, 0),
         "0/6/1"},
        {"a clock before year 1 records nothing",
         Needs::faketime,
         {},
         "LD_PRELOAD=\"$FAKETIME_LIBRARY\" FAKETIME=-4316y \"$SHOT\" --text \"$OUT/a.txt\"",
         1,
         {"(ERR=5)", "zuduzoze-shot: the system clock says year -2"},
         "",
         ""},
    };
    std::string skipped;
    int ran = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const std::string why = unavailable(c.needs, base); !why.empty()) {
            skipped += "skipped here: " + std::string(c.what) + ": " + why + "\n";
            continue;
        }
        ++ran;
        // Starting from nothing undoes the mode the last case set on base and drops its a.txt, so
        // a dump that was not written cannot pass on old text.
        fs::remove_all(base);
        fs::create_directories(runDirectory);
        if (c.before) {
            c.before();
        }
        EXPECT_EQ(script(c.run), c.status) << errors();
        for (const std::string& text : c.says) {
            EXPECT_NE(errors().find(text), std::string::npos) << text << "\n" << errors();
        }
        if (c.dataFile.empty()) {
            // is_regular_file follows links, so a link to nothing counts as no file. That link
            // bears the data file's own name, which is why the loop accepts this name and reports
            // any other entry, such as a temporary.
            EXPECT_FALSE(fs::is_regular_file(dataFile())) << errors();
            for (const std::string& name : entries()) {
                EXPECT_EQ(name, "zuduzoze.dat") << "left behind";
            }
        } else {
            // Complete bytes are compared, so a torn or doubled record fails, and the set of names
            // shows that no temporary stayed beside it. Text dumps go to $OUT for that reason.
            EXPECT_EQ(fileContents(dataFile()), c.dataFile) << errors();
            EXPECT_EQ(entries(), std::set<std::string>{"zuduzoze.dat"});
        }
        if (!c.shows.empty()) {
            EXPECT_NE(fileContents(base / "a.txt").find(c.shows), std::string::npos)
                << fileContents(base / "a.txt");
        }
    }
    // The faults that cannot be injected here are named; only when none can is it a skip.
    if (ran == 0) {
        GTEST_SKIP() << skipped;
    }
    if (!skipped.empty()) {
        std::cout << skipped;
    }
}

// Only a regular file, or a name yet to be made, is replaced through a temporary; anything
// else is written as a shell's redirection would, and stays what it was. Whatever can be known
// before the run is, so a refused output starts no span. Devices are made only on a private
// /dev of a mount namespace of the test's own. Each script checks its own outcome.
TEST_F(ShotFaultTest, OutputsAreWrittenWhereTheKernelSaysAndNeverReplaceWhatIsNoFile) {
    // Opens a single quote that each script built on it has to close, so those scripts can hold no
    // single quotes of their own, and $OUT and $s are expanded by the inner bash. The tmpfs hides
    // the machine's /dev, so null, full and stdout are made by hand.
    const std::string privateDev =
        "unshare -m --propagation private bash -c 'mount -t tmpfs none /dev && "
        "mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/full c 1 7 && "
        "ln -s /proc/self/fd/1 /dev/stdout && ";
    // Has to follow the program directly, since $? holds only the last command's status. A data
    // file turns the result into 8; otherwise the program's own status passes through.
    const std::string noSpan = "s=$?; [ -e zuduzoze.dat ] && exit 8; exit $s";
    // A text dump is 25 rows of 81 bytes, 2025; the log adds 5 for keep and its newline, giving
    // 2030. 45 folders of 100 letters with their slashes make 4545 bytes, past the 4096 of
    // PATH_MAX. A name may have 255 bytes, so 250 letters leave 5 for a suffix and 256 are one too
    // many. In the FAT record e407 is 2020, 0x07E4 with its low byte first: the run of 2021 must
    // leave that start alone.
    const struct {
        const char* what;
        Needs needs;
        // A script has to undo what would stop remove_all before the next case: it takes the
        // immutable flag off, and leaves the FAT mount with cd / before unmounting, as a mount in
        // use stays busy.
        std::string run;
        int status;
        // Empty where no message is asked for: searching for an empty text succeeds at position 0.
        const char* says;
    } cases[] = {
        {"a device is written and stays a device", Needs::privateMounts,
         privateDev + "\"$SHOT\" --text /dev/null && [ -c /dev/null ]'", 0, ""},
        {"a device that is full says so and stays a device", Needs::privateMounts,
         privateDev + "\"$SHOT\" --png /dev/full; s=$?; [ -c /dev/full ] || exit 8; exit $s'", 1,
         "zuduzoze-shot: cannot write /dev/full: No space left on device\n"},
        {"/dev/stdout is standard output and appends where it appends", Needs::privateMounts,
         privateDev + "echo keep >\"$OUT/log\" && \"$SHOT\" --text /dev/stdout >>\"$OUT/log\" && "
                      "[ \"$(head -n1 \"$OUT/log\")\" = keep ] && "
                      "[ \"$(wc -c <\"$OUT/log\")\" -eq 2030 ]'",
         0, ""},
        {"- is standard output, a pipe included", Needs::nothing,
         "\"$SHOT\" --now '2020-01-01 09:30:00' --png \"$OUT/ref.png\" && "
         "\"$SHOT\" --now '2020-01-01 09:30:00' --png - | cmp - \"$OUT/ref.png\"",
         0, ""},
        {"a FIFO is written to its reader and stays a FIFO", Needs::nothing,
         "mkfifo \"$OUT/p\" && { cat \"$OUT/p\" >\"$OUT/got\" & } && \"$SHOT\" --text \"$OUT/p\" "
         "&& wait && [ -p \"$OUT/p\" ] && [ \"$(wc -c <\"$OUT/got\")\" -eq 2025 ]",
         0, ""},
        {"a symbolic link's .. is the kernel's, not the text's", Needs::nothing,
         "mkdir -p \"$OUT/other/sub\" && ln -s \"$OUT/other/sub\" \"$OUT/here\" && "
         "\"$SHOT\" --text \"$OUT/here/../out2.txt\" && [ -s \"$OUT/other/out2.txt\" ] && "
         "[ ! -e \"$OUT/out2.txt\" ]",
         0, ""},
        {"a relative name works in a folder deeper than PATH_MAX", Needs::nothing,
         "for i in $(seq 45); do d=$(printf 'd%.0s' $(seq 100)); mkdir $d && cd $d || exit 7; "
         "done; \"$SHOT\" --text o.txt && [ -s o.txt ] && [ -s zuduzoze.dat ]",
         0, ""},
        {"a name as long as a folder takes is written", Needs::nothing,
         "n=$(printf 'a%.0s' $(seq 250)); \"$SHOT\" --png \"$OUT/$n\" && [ -s \"$OUT/$n\" ] && "
         "[ \"$(ls -A \"$OUT\" | grep -c .)\" -eq 3 ]",
         0, ""},
        {"a name too long for any folder is refused before the run", Needs::nothing,
         "\"$SHOT\" --png \"$OUT/$(printf 'a%.0s' $(seq 256))\"; " + noSpan, 2,
         ": File name too long\n"},
        {"a file of /proc is refused before the run", Needs::privateProcesses,
         "unshare -m -p -f --mount-proc \"$SHOT\" --png /proc/version; " + noSpan, 2,
         "cannot write /proc/version: "},
        {"a file that may not change is refused before the run", Needs::immutableFiles,
         "echo x >\"$OUT/kept\" && chattr +i \"$OUT/kept\" || exit 7; \"$SHOT\" --png "
         "\"$OUT/kept\"; s=$?; chattr -i \"$OUT/kept\"; [ \"$(cat \"$OUT/kept\")\" = x ] || "
         "exit 9; [ -e zuduzoze.dat ] && exit 8; exit $s",
         2, "cannot write "},
        {"a FAT file system, without hard links or a no-replace rename, takes the record and "
         "the outputs",
         Needs::fatFileSystem,
         "mkfs.vfat -C \"$OUT/img\" 8192 >/dev/null && mkdir \"$OUT/m\" && fusefat -o rw+ "
         "\"$OUT/img\" \"$OUT/m\" >/dev/null || exit 7; cd \"$OUT/m\" && \"$SHOT\" --now "
         "'2020-01-01 09:30:00' --png o.png && \"$SHOT\" --now '2021-01-01 09:30:00' --png "
         "o.png --text t.txt && [ \"$(wc -c <zuduzoze.dat)\" -eq 55 ] && "
         "[ \"$(head -c12 zuduzoze.dat | od -An -tx1 | tr -d ' \\n')\" = "
         "e4070100010009001e000000 ] && grep -q '2020/1/1' t.txt && [ -s o.png ]; s=$?; cd /; "
         "fusermount -u \"$OUT/m\"; exit $s",
         0, ""},
        {"a run killed while it replaced an output leaves nothing the next run keeps",
         Needs::strace,
         "\"$SHOT\" --png \"$OUT/o.png\" && strace -o /dev/null -e "
         "inject=rename,renameat,renameat2:signal=SIGKILL \"$SHOT\" --png \"$OUT/o.png\"; "
         "ls -A \"$OUT\" | grep -q '^\\.zuduzoze-shot\\.' || exit 3; "
         "\"$SHOT\" --png \"$OUT/o.png\" && ! ls -A \"$OUT\" | grep -q '^\\.zuduzoze-shot\\.'",
         0, ""},
    };
    std::string skipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (const std::string why = unavailable(c.needs, base); !why.empty()) {
            skipped += "skipped here: " + std::string(c.what) + ": " + why + "\n";
            continue;
        }
        fs::remove_all(base);
        fs::create_directories(runDirectory);
        EXPECT_EQ(script(c.run), c.status) << errors();
        EXPECT_NE(errors().find(c.says), std::string::npos) << c.says << "\n" << errors();
    }
    // Some cases need no facility, so the test has run something on any machine and only prints
    // what was left out.
    if (!skipped.empty()) {
        std::cout << skipped;
    }
}

}  // namespace
