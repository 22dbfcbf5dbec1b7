#include "engine/platform/FileSystem.h"

#include "engine/platform/Console.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int code) { return std::error_code(code, std::generic_category()).message(); }

// Hands a failure to the caller's string, or to the console when the caller gave none.
void Report(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    else Debug::LogError(reason);
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Closes `fd` once on scope exit unless released.
class FileHandle {
public:
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int Get() const { return fd; }
    // Closes now and returns the errno of a failed close (0 on success). On Linux the
    // descriptor is gone even when close reports EINTR, so that case counts as closed.
    int Close() {
        const int result = ::close(fd);
        fd = -1;
        return (result != 0 && errno != EINTR) ? errno : 0;
    }

private:
    int fd;
};

int SyncRetrying(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

std::atomic<unsigned> temporaryCounter{0};

// "." + file name + ".tmp-" + process id + "-" + counter, in the folder of the file.
std::string TemporaryPrefix(const fs::path& path) { return "." + path.filename().string() + ".tmp-"; }

// The process id in a temporary file's name after its prefix, or -1.
long TemporaryOwner(std::string_view rest) {
    long pid = 0;
    size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && pid < (1L << 40); ++i)
        pid = pid * 10 + (rest[i] - '0');
    return i > 0 && i < rest.size() && rest[i] == '-' ? pid : -1;
}

} // namespace

bool WriteFileAtomically(const fs::path& path, std::span<const uint8_t> bytes, bool flush, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        Report(error, "cannot write " + Quoted(path) + ": not a file path");
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

    // A fresh name in the same folder, so that the rename stays on one file system.
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder / (TemporaryPrefix(path) + std::to_string(::getpid()) + "-" +
                              std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed)));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Report(error, "cannot write " + Quoted(path) + ": cannot create a temporary file in " + Quoted(folder) + ": " +
                          ErrnoText(errno));
        return false;
    }
    FileHandle file(fd);

    auto fail = [&](const std::string& step, int code) {
        if (file.Get() >= 0) file.Close();
        ::unlink(temporary.c_str());
        Report(error, "cannot write " + Quoted(path) + ": " + step + ": " + ErrnoText(code));
        return false;
    };

    // Keep the permissions the player (or the installer) gave the file being replaced.
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(fd, existing.st_mode & 07777);

    const uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return fail("write failed", errno);
        }
        if (written == 0) return fail("write made no progress", EIO);
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    if (flush) {
        if (const int code = SyncRetrying(fd)) return fail("sync failed", code);
    }
    if (const int code = file.Close()) return fail("close failed", code);

    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("rename failed", errno);

    if (flush) {
        // Makes the rename itself durable. The new file is already in place, so a folder that
        // cannot be synced (some file systems refuse) is not a failed write.
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            SyncRetrying(dirFd);
            ::close(dirFd);
        }
    }
    return true;
}

int RemoveStaleTemporaryFiles(const fs::path& path, std::chrono::seconds olderThan) {
    return RemoveStaleTemporaryFiles(std::span(&path, 1), olderThan);
}

int RemoveStaleTemporaryFiles(std::span<const fs::path> paths, std::chrono::seconds olderThan) {
    if (paths.empty()) return 0;
    const fs::path folder = paths[0].has_parent_path() ? paths[0].parent_path() : fs::path(".");
    std::vector<std::string> prefixes;
    for (const fs::path& p : paths) prefixes.push_back(TemporaryPrefix(p));
    const auto now = fs::file_time_type::clock::now();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const auto prefix =
            std::find_if(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return name.starts_with(p); });
        if (prefix == prefixes.end()) continue;
        const long owner = TemporaryOwner(std::string_view(name).substr(prefix->size()));
        if (owner < 0) continue; // not one of ours
        std::error_code statEc;
        if (!it->is_regular_file(statEc)) continue;
        const auto written = it->last_write_time(statEc);
        const bool old = !statEc && now - written > olderThan;
        const bool ownerGone = owner != ::getpid() && ::kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH;
        if (!old && !ownerGone) continue; // perhaps a write going on right now
        if (fs::remove(it->path(), statEc)) ++removed;
    }
    return removed;
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const fs::path& path, std::string* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Report(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    FileHandle file(fd);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        Report(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        Report(error, "cannot read " + Quoted(path) + ": it is a folder");
        return std::nullopt;
    }
    auto tooLarge = [&] {
        Report(error, "cannot read " + Quoted(path) + ": larger than " + std::to_string(maxReadFileBytes) + " bytes");
        return std::nullopt;
    };
    if (S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) > maxReadFileBytes) return tooLarge();

    // The size from fstat is only a hint: the file may change while being read, and files
    // such as those under /proc report 0.
    std::vector<uint8_t> bytes;
    bytes.resize(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 4096);
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > maxReadFileBytes) return tooLarge();
            bytes.resize(std::min(bytes.size() * 2, maxReadFileBytes + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR) continue;
            Report(error, "cannot read " + Quoted(path) + ": " + ErrnoText(errno));
            return std::nullopt;
        }
        if (got == 0) break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxReadFileBytes) return tooLarge();
    bytes.resize(used);
    return bytes;
}

bool EnsureDirectory(const fs::path& dir, std::string* error) {
    if (dir.empty()) {
        Report(error, "cannot create a folder with an empty path");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Whatever create_directories said, the question is whether a folder is there now.
    std::error_code statEc;
    if (fs::is_directory(dir, statEc)) return true;
    if (fs::exists(dir, statEc)) {
        Report(error, "cannot create folder " + Quoted(dir) + ": something that is not a folder is in the way");
        return false;
    }
    Report(error, "cannot create folder " + Quoted(dir) + ": " + (ec ? ec.message() : std::string("unknown error")));
    return false;
}

} // namespace vq
