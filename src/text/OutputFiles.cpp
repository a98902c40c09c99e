// The writer of a run's output files.
#include "text/OutputFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Retries a call that a signal interrupted.
template <class Call>
auto Restarting(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

// The process id written in a lock file, or empty when it holds none.
std::string HolderId(int fd) {
    char text[24];
    const ssize_t n = Restarting([&] { return pread(fd, text, sizeof text, 0); });
    if (n <= 0) return {};
    std::string id(text, static_cast<std::size_t>(n));
    return id.find_first_not_of("0123456789") == std::string::npos ? id : std::string();
}

}  // namespace

OutputFiles::OutputFiles()
    : writeSome([](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }) {}

OutputFiles::~OutputFiles() {
    CloseAll();
    Unlock();
}

int OutputFiles::Append(const std::string& path, std::string_view text) {
    auto file = files_.find(path);
    if (file == files_.end()) {
        const int fd = Restarting([&] { return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666); });
        if (fd < 0) return errno;
        file = files_.emplace(path, fd).first;
    }
    const int fd = file->second;
    line_.assign(text).append("\r\n");
    std::size_t written = 0;
    while (written < line_.size()) {
        const ssize_t n = writeSome(fd, line_.data() + written, line_.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Whole line or nothing: the part that went in is cut off again.
            // O_APPEND put it at the end, so the file ended `written` bytes
            // earlier.
            const int error = n < 0 ? errno : EIO;
            struct stat st {};
            if (written > 0 && fstat(fd, &st) == 0)
                Restarting([&] { return ftruncate(fd, st.st_size - static_cast<off_t>(written)); });
            return error;
        }
    }
    return 0;
}

void OutputFiles::CloseAll() {
    for (const auto& [path, fd] : files_) close(fd);
    files_.clear();
}

OutputFiles::LockResult OutputFiles::Lock(const std::string& directoryPrefix) {
    if (lockFd_ >= 0 && lockedDirectory_ == directoryPrefix) return {};
    Unlock();
    const std::string path = directoryPrefix + std::string(kLockFileName);
    const int fd = Restarting([&] { return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666); });
    if (fd < 0) return {errno, {}};
    if (Restarting([&] { return flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
        LockResult busy{errno, HolderId(fd)};
        close(fd);
        return busy;
    }
    // The holder's process id, for the message of the run that finds the
    // directory taken: written over the last holder's, then the file cut to
    // its length. (Cutting a file to nothing first makes ext4 write its
    // blocks out at once, milliseconds of every run.)
    const std::string pid = std::to_string(getpid());
    if (pwrite(fd, pid.data(), pid.size(), 0) < 0 || ftruncate(fd, static_cast<off_t>(pid.size())) != 0) {
        // Only the other run's message would miss the id; the lock holds.
    }
    lockFd_ = fd;
    lockedDirectory_ = directoryPrefix;
    return {};
}

void OutputFiles::Unlock() {
    if (lockFd_ < 0) return;
    close(lockFd_);
    lockFd_ = -1;
    lockedDirectory_.clear();
}
