/*
 * Tests the file helpers against a real disk: atomic writes, clean-up of temporary files,
 * whole-file reads and folder creation. Each test works in its own ScratchFolder and often lists
 * the folder afterwards, because a forgotten temporary file would show up there. Failures are
 * checked on both reporting paths: with an error string the reason goes into it and the console
 * stays quiet, without one a single console line appears.
 */
#include "engine/platform/FileSystem.h"

#include "engine/platform/Console.h"
#include "tests/engine/platform/PlatformTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::ScratchFolder;
using testing::WriteText;

// Goes by the view's length, so NUL bytes inside the text are kept.
std::vector<uint8_t> BytesOf(std::string_view text) { return {text.begin(), text.end()}; }

// Passes the error pointer on as it is; null is allowed and sends the reason to the console.
bool Write(const fs::path& path, std::string_view text, bool flush, std::string* error) {
    const auto bytes = BytesOf(text);
    return WriteFileAtomically(path, bytes, flush, error);
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNothingElse) {
    ScratchFolder folder;
    const auto file = folder / "save.dat";
    const std::string longText(10000, 'L');
    std::string error;

    // Long, then short, then empty: each write shrinks the file, so leftover bytes of the previous
    // contents would be seen. Both flush settings must give the same result.
    for (bool flush : {true, false}) {
        SCOPED_TRACE(flush ? "flushed" : "not flushed");
        ASSERT_TRUE(Write(file, longText, flush, &error)) << error;
        EXPECT_EQ(ReadText(file), longText);
        ASSERT_TRUE(Write(file, "short", flush, &error)) << error;
        EXPECT_EQ(ReadText(file), "short"); // nothing of the longer old file remains
        ASSERT_TRUE(Write(file, "", flush, &error)) << error;
        EXPECT_EQ(fs::file_size(file), 0u);
    }
    // The explicit length is needed because the first byte is NUL. The CR and LF would show any
    // newline translation.
    const std::string binary("\x00\xff\r\n\x1a", 5);
    ASSERT_TRUE(Write(file, binary, true, &error)) << error;
    EXPECT_EQ(ReadText(file), binary);
    EXPECT_EQ(ScratchFolder::Names(folder.Path()), std::vector<std::string>{"save.dat"});
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheFileItReplaces) {
    ScratchFolder folder;
    const auto file = folder / "prefs.json";
    WriteText(file, "old");
    // Readable by the owner alone, which a new file would not be under a usual umask, so a
    // replacement that ignored the old mode would be noticed.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);

    ASSERT_TRUE(Write(file, "new", true, nullptr));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask removes the file type bits, leaving only the permissions.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
}

TEST(WriteFileAtomically, RelativePathWritesIntoTheCurrentFolder) {
    ScratchFolder folder;
    const auto previous = fs::current_path();
    fs::current_path(folder.Path());
    const bool written = Write("here.txt", "abc", false, nullptr);
    // Restored before the assertion, since a failed ASSERT returns at once and would leave the
    // process in a folder that is about to be deleted.
    fs::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadText(folder / "here.txt"), "abc");
    EXPECT_EQ(ScratchFolder::Names(folder.Path()), std::vector<std::string>{"here.txt"});
}

// Lets a test run `body` with files limited to `limit` bytes, so that writes past it fail
// (EFBIG) as they would on a full disk. Works for root too.
bool WithFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Copied so that the hard limit stays as it was. Only the soft limit is lowered, which a
    // process without special rights can raise again.
    rlimit small = saved;
    small.rlim_cur = limit;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write call returns an error instead.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    // Nothing may be written to the console inside: a redirected log would hit the limit too.
    const bool result = body();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Put back only after the limit is restored, so no write in between can end the process.
    std::signal(SIGXFSZ, previousHandler);
    return result;
}

TEST(WriteFileAtomically, FailedWriteKeepsTheOldFileAndRemovesTheTemporary) {
    struct Case {
        const char* name;
        std::function<fs::path(const ScratchFolder&)> setUp;      // gives the target
        std::function<bool(const fs::path&, std::string*)> write; // the attempt that must fail
        // Run after each of the two attempts, so a failed write must leave the folder intact both
        // times.
        std::function<void(const ScratchFolder&)> expectIntact;
    };
    // Far more than the 100 bytes allowed in the first case, so that write cannot finish.
    const std::string newText(4096, 'N');
    auto plainWrite = [&](const fs::path& target, std::string* error) { return Write(target, newText, true, error); };

    const std::vector<Case> cases = {
        {"the disk fills up mid-write",
         [](const ScratchFolder& f) {
             WriteText(f / "save.dat", "old save");
             return f / "save.dat";
         },
         [&](const fs::path& target, std::string* error) {
             return WithFileSizeLimit(100, [&] { return Write(target, newText, true, error); });
         },
         [](const ScratchFolder& f) {
             EXPECT_EQ(ReadText(f / "save.dat"), "old save");
             EXPECT_EQ(ScratchFolder::Names(f.Path()), std::vector<std::string>{"save.dat"});
         }},
        {"the target is a folder with files in it",
         [](const ScratchFolder& f) {
             // WriteText creates missing parent folders, so this turns save.dat itself into a
             // folder.
             WriteText(f / "save.dat" / "inside", "kept");
             return f / "save.dat";
         },
         plainWrite,
         [](const ScratchFolder& f) {
             EXPECT_EQ(ReadText(f / "save.dat" / "inside"), "kept");
             EXPECT_EQ(ScratchFolder::Names(f.Path()), std::vector<std::string>{"save.dat"});
         }},
        {"the target's folder is a regular file",
         [](const ScratchFolder& f) {
             WriteText(f / "data", "a file, not a folder");
             return f / "data" / "save.dat";
         },
         plainWrite,
         [](const ScratchFolder& f) {
             EXPECT_EQ(ReadText(f / "data"), "a file, not a folder");
             EXPECT_EQ(ScratchFolder::Names(f.Path()), std::vector<std::string>{"data"});
         }},
        {"the target's folder is missing", [](const ScratchFolder& f) { return f / "missing" / "save.dat"; },
         plainWrite, [](const ScratchFolder& f) { EXPECT_TRUE(ScratchFolder::Names(f.Path()).empty()); }},
        {"the path names no file",
         [](const ScratchFolder& f) {
             WriteText(f / "save.dat", "old save");
             // Appending an empty name leaves a trailing separator, so the path has a folder part
             // but no file name.
             return f.Path() / "";
         },
         plainWrite,
         [](const ScratchFolder& f) {
             EXPECT_EQ(ReadText(f / "save.dat"), "old save");
             EXPECT_EQ(ScratchFolder::Names(f.Path()), std::vector<std::string>{"save.dat"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const fs::path target = c.setUp(folder);
        // Created after the set-up and anew for each case, so it holds only lines from this case's
        // writes.
        ConsoleCapture console;
        std::string error;
        EXPECT_FALSE(c.write(target, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(console.Lines().empty()); // the caller words its own line
        c.expectIntact(folder);

        // Without an error string the reason goes to the console instead.
        EXPECT_FALSE(c.write(target, nullptr));
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].level, LogLevel::Error);
        c.expectIntact(folder);
    }
}

TEST(RemoveStaleTemporaryFiles, RemovesWhatInterruptedWritesLeftAndNothingElse) {
    ScratchFolder folder;
    const std::string ours = std::to_string(::getpid());
    // Process number 999999999 is above the highest that Linux hands out, so no such writer can be
    // running. The current process number stands for a live writer.
    const std::vector<std::string> names = {
        ".save.dat.tmp-999999999-0",    // its writer is gone
        ".save.dat.tmp-" + ours + "-1", // a write of this process, going on now
        ".save.dat.tmp-" + ours + "-2", // ...but an hour old: the number was reused
        ".prefs.json.tmp-999999999-0",  // another file's
        ".save.dat.tmp-notanumber",     // not a name writes make
        "save.dat",
    };
    for (const auto& name : names) WriteText(folder / name, "x");
    // The index refers to the order of the list above: entry 2 is the one with this process's
    // number that must look old.
    fs::last_write_time(folder / names[2], fs::file_time_type::clock::now() - std::chrono::hours(1));

    // Entries 0 and 2 go: one has no living writer, the other is too old to belong to the process
    // that now has its number.
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "save.dat"), 2);
    // Names sorts by character, so the dot files come first and digits come before the letters of
    // "notanumber".
    EXPECT_EQ(ScratchFolder::Names(folder.Path()),
              (std::vector<std::string>{".prefs.json.tmp-999999999-0", ".save.dat.tmp-" + ours + "-1",
                                        ".save.dat.tmp-notanumber", "save.dat"}));
    EXPECT_EQ(RemoveStaleTemporaryFiles(folder / "missing" / "save.dat"), 0);
}

TEST(ReadFileBytes, ReadsEveryByteAndRefusesWhatIsNotAFile) {
    ScratchFolder folder;
    const std::string binary("\x00\x01\xff\n", 4);
    WriteText(folder / "a.bin", binary);
    std::string error;
    const auto bytes = ReadFileBytes(folder / "a.bin", &error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, BytesOf(binary));

    WriteText(folder / "empty", "");
    // An empty file is a success with no bytes, which must stay distinct from the empty optional
    // that reports a failure.
    const auto empty = ReadFileBytes(folder / "empty", &error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->empty());

    // Files under /proc report a size of 0 but have text.
    const auto status = ReadFileBytes("/proc/self/status", &error);
    ASSERT_TRUE(status) << error;
    EXPECT_NE(std::string(status->begin(), status->end()).find("Pid:"), std::string::npos);

    ConsoleCapture console;
    for (const fs::path& bad : {folder / "missing", folder.Path()}) {
        // Cleared for each path, so a message left by the previous one cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(ReadFileBytes(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_TRUE(console.Lines().empty());
    EXPECT_FALSE(ReadFileBytes(folder / "missing"));
    EXPECT_EQ(console.Lines().size(), 1u);
}

TEST(EnsureDirectory, CreatesMissingParentsAndRefusesAFileInTheWay) {
    ScratchFolder folder;
    std::string error;
    EXPECT_TRUE(EnsureDirectory(folder / "a/b/c", &error)) << error;
    EXPECT_TRUE(fs::is_directory(folder / "a/b/c"));
    EXPECT_TRUE(EnsureDirectory(folder / "a/b/c", &error)) << error; // already there

    WriteText(folder / "file", "x");
    // Three ways to fail: a file at the path itself, a file where a parent folder should be, and
    // an empty path.
    for (const fs::path& bad : {folder / "file", folder / "file" / "sub", fs::path()}) {
        error.clear();
        EXPECT_FALSE(EnsureDirectory(bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // The file in the way must be neither removed nor replaced.
    EXPECT_EQ(ReadText(folder / "file"), "x");
}

} // namespace
} // namespace vq
