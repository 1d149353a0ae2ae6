#include "platform/Files.h"

#include "platform/SjisBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace karvo {
namespace {

bool StatFs(const std::string& fsPath, struct stat& st) {
    return ::stat(fsPath.c_str(), &st) == 0;
}

// O_NONBLOCK keeps a pipe or device from blocking the open; callers refuse anything but a regular
// file right after it, and reading a regular file is not affected.
int OpenForReading(const std::string& path) {
    return ::open(ToFsPath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

// Reads up to `size` bytes, going on after short reads; returns the bytes read or -1.
ssize_t ReadFull(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// Our own folders are flat; the limit only keeps a hostile tree from exhausting the stack.
constexpr int kMaxTreeDepth = 256;

bool RemoveTreeAt(int parentFd, const char* name, int depth) {
    int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
        ::close(fd);
        return false;
    }
    // Names first: removing entries while the folder is being read is unspecified.
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    bool ok = true;
    for (const std::string& entry : names) {
        struct stat st {};
        if (::fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (depth >= kMaxTreeDepth || !RemoveTreeAt(fd, entry.c_str(), depth + 1)) ok = false;
        } else if (::unlinkat(fd, entry.c_str(), 0) != 0 && errno != ENOENT) {
            ok = false;
        }
    }
    ::closedir(dir); // closes fd
    return ok && ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

std::filesystem::path ResolvedPath(const std::string& path) {
    std::filesystem::path p(ToFsPath(path));
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(p, ec);
    if (!ec) return resolved;
    // Unreadable part on the way: the path as written, made absolute, "." and ".." taken out.
    std::filesystem::path absolute = std::filesystem::absolute(p, ec);
    return (ec ? p : absolute).lexically_normal();
}

} // namespace

bool FileExists(const std::string& path) {
    struct stat st {};
    return StatFs(ToFsPath(path), st) && S_ISREG(st.st_mode);
}

bool FileReadable(const std::string& path) {
    Fd fd(OpenForReading(path));
    struct stat st {};
    return fd.ok() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return StatFs(ToFsPath(path), st) && S_ISDIR(st.st_mode);
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(ToFsPath(path).c_str(), &st) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(ToFsPath(path).c_str()) == 0;
}

bool RenameFile(const std::string& from, const std::string& to) {
    return ::rename(ToFsPath(from).c_str(), ToFsPath(to).c_str()) == 0;
}

bool MoveFileNoReplace(const std::string& from, const std::string& to) {
    const std::string source = ToFsPath(from);
    const std::string target = ToFsPath(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails on an existing name as well.
    if (::link(source.c_str(), target.c_str()) != 0) return false;
    if (::unlink(source.c_str()) != 0) {
        ::unlink(target.c_str());
        return false;
    }
    return true;
}

bool CreateFolder(const std::string& path, unsigned mode) {
    const std::string fsPath = ToFsPath(path);
    if (::mkdir(fsPath.c_str(), static_cast<mode_t>(mode)) == 0) return true;
    struct stat st {};
    return errno == EEXIST && StatFs(fsPath, st) && S_ISDIR(st.st_mode);
}

bool CreateFolderPath(const std::string& path, unsigned mode) {
    const std::string fsPath = ToFsPath(path);
    if (fsPath.empty()) return false;
    // Every prefix that ends before a "/" (UTF-8 never has "/" inside a character), then the whole.
    for (size_t pos = fsPath.find('/', 1); pos != std::string::npos; pos = fsPath.find('/', pos + 1)) {
        const std::string prefix = fsPath.substr(0, pos);
        if (::mkdir(prefix.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) return false;
    }
    ::mkdir(fsPath.c_str(), static_cast<mode_t>(mode));
    struct stat st {};
    return StatFs(fsPath, st) && S_ISDIR(st.st_mode);
}

bool RemoveFolder(const std::string& path) {
    return ::rmdir(ToFsPath(path).c_str()) == 0;
}

bool RemoveFolderTree(const std::string& path) {
    std::string fsPath = ToFsPath(path);
    // A trailing "/" would make the system follow a symbolic link in the last place.
    while (fsPath.size() > 1 && fsPath.back() == '/')
        fsPath.pop_back();
    if (fsPath.empty()) return false;
    struct stat st {};
    if (::lstat(fsPath.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return false;
    return RemoveTreeAt(AT_FDCWD, fsPath.c_str(), 0);
}

std::vector<std::string> ListPlainFiles(const std::string& folder) {
    std::vector<std::string> names;
    const std::string fsFolder = ToFsPath(folder.empty() ? std::string(".") : folder);
    DIR* dir = ::opendir(fsFolder.c_str());
    if (dir == nullptr) return names;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        // stat, not lstat: a link counts as the file it names.
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(FromFsPath(entry->d_name));
    }
    ::closedir(dir);
    return names;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, uint64_t maxBytes) {
    bytes.clear();
    Fd fd(OpenForReading(path));
    struct stat st {};
    if (!fd.ok() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return false;
    // The file may grow or shrink while it is read: read to its end, never past the limit.
    std::string data(static_cast<size_t>(st.st_size), '\0');
    ssize_t got = ReadFull(fd.get(), data.data(), data.size());
    if (got < 0) return false;
    data.resize(static_cast<size_t>(got));
    char probe[4096];
    for (;;) {
        ssize_t more = ReadFull(fd.get(), probe, sizeof probe);
        if (more < 0) return false;
        if (more == 0) break;
        if (data.size() + static_cast<uint64_t>(more) > maxBytes) return false;
        data.append(probe, static_cast<size_t>(more));
    }
    bytes = std::move(data);
    return true;
}

int64_t FileSizeOf(const std::string& path) {
    struct stat st {};
    if (!StatFs(ToFsPath(path), st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool FilesHaveSameContent(const std::string& a, const std::string& b) {
    Fd fa(OpenForReading(a));
    Fd fb(OpenForReading(b));
    struct stat sa {};
    struct stat sb {};
    if (!fa.ok() || !fb.ok() || ::fstat(fa.get(), &sa) != 0 || ::fstat(fb.get(), &sb) != 0) return false;
    if (!S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode)) return false;
    if (sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino) return true;
    if (sa.st_size != sb.st_size) return false;
    std::vector<char> ba(65536);
    std::vector<char> bb(65536);
    for (;;) {
        ssize_t na = ReadFull(fa.get(), ba.data(), ba.size());
        ssize_t nb = ReadFull(fb.get(), bb.data(), bb.size());
        if (na < 0 || nb < 0 || na != nb) return false;
        if (na == 0) return true;
        if (std::memcmp(ba.data(), bb.data(), static_cast<size_t>(na)) != 0) return false;
    }
}

bool IsInsideFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return false;
    const std::filesystem::path p = ResolvedPath(path);
    const std::filesystem::path f = ResolvedPath(folder);
    auto pi = p.begin();
    for (const auto& part : f) {
        if (part.empty()) continue; // the empty name after a trailing "/"
        while (pi != p.end() && pi->empty())
            ++pi;
        if (pi == p.end() || *pi != part) return false;
        ++pi;
    }
    return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (PathExists(a) && PathExists(b)) {
        std::error_code ec;
        const bool same = std::filesystem::equivalent(ToFsPath(a), ToFsPath(b), ec);
        if (!ec) return same;
    }
    return ResolvedPath(a) == ResolvedPath(b);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == ':') return false;
        if (c == '\\') return false;
        // The second byte of a two-byte character may be 0x5C without being a "\"; no second byte is
        // ever a control byte, "/" or ":".
        if (IsSjisLeadByte(c) && i + 1 < name.size()) {
            const auto trail = static_cast<unsigned char>(name[i + 1]);
            if (trail < 0x20 || trail == 0x7F || trail == '/' || trail == ':') return false;
            ++i;
        }
    }
    return true;
}

} // namespace karvo
