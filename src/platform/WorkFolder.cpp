#include "platform/WorkFolder.h"

#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace karvo {
namespace {

constexpr unsigned kPrivateMode = 0700;
// mkdtemp replaces the six X by letters and digits.
constexpr std::string_view kFolderPrefix = "karvo-";
constexpr size_t kFolderNameLength = 12;
constexpr std::string_view kLockSuffix = ".lock";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

bool IsOurFolderName(const std::string& name) {
    return name.size() == kFolderNameLength && name.compare(0, kFolderPrefix.size(), kFolderPrefix) == 0;
}

// Holds the lock on the work folder while folders below "TEMP" are made, scanned or removed. When the
// file system cannot lock, the work goes on unguarded.
class WorkFolderGuard {
public:
    explicit WorkFolderGuard(const std::string& workFolder)
        : fd_(::open(ToFsPath(workFolder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ >= 0)
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
    }
    ~WorkFolderGuard() {
        if (fd_ >= 0) ::close(fd_); // releases the lock
    }
    WorkFolderGuard(const WorkFolderGuard&) = delete;
    WorkFolderGuard& operator=(const WorkFolderGuard&) = delete;

private:
    int fd_;
};

// True when the lock beside the folder is missing or free. A free lock stays held through `lockFd`
// until the caller closes it, so the folder cannot be taken over meanwhile.
bool IsStale(const std::string& lockFsPath, int& lockFd) {
    lockFd = ::open(lockFsPath.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd < 0) return errno == ENOENT;
    if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return true;
    ::close(lockFd);
    lockFd = -1;
    return false;
}

// The scan itself; the caller holds the work-folder guard.
int RemoveStaleBelow(const std::string& tempRoot) {
    const std::string fsRoot = ToFsPath(tempRoot);
    DIR* dir = ::opendir(fsRoot.c_str());
    if (dir == nullptr) return 0;
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir))
        names.emplace_back(entry->d_name);
    ::closedir(dir);

    int removed = 0;
    for (const std::string& name : names) {
        const bool isLock = name.size() == kFolderNameLength + kLockSuffix.size() &&
                            name.compare(kFolderNameLength, kLockSuffix.size(), kLockSuffix) == 0 &&
                            IsOurFolderName(name.substr(0, kFolderNameLength));
        if (!IsOurFolderName(name) && !isLock) continue; // not a program's folder: left alone
        const std::string folder = fsRoot + (isLock ? name.substr(0, kFolderNameLength) : name);
        struct stat st {};
        const bool folderExists = ::lstat(folder.c_str(), &st) == 0;
        if (folderExists && !S_ISDIR(st.st_mode)) continue;
        if (isLock && folderExists) continue; // handled with its folder
        int lockFd = -1;
        const std::string lockPath = folder + std::string(kLockSuffix);
        if (!IsStale(lockPath, lockFd)) continue;
        if (!folderExists || RemoveFolderTree(FromFsPath(folder))) {
            if (lockFd >= 0) ::unlink(lockPath.c_str());
            if (folderExists) ++removed;
        }
        if (lockFd >= 0) ::close(lockFd);
    }
    return removed;
}

} // namespace

std::string WorkFolderPath() {
    std::string own = Env("KARVO_HOME");
    if (!own.empty()) {
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(own, ec);
        if (!ec) own = absolute.string();
        return FromFsPath(WithTrailingSlash(WithoutTrailingSlashes(own)));
    }
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
    const std::string data = Env("XDG_DATA_HOME");
    if (!data.empty() && data.front() == '/') return FromFsPath(WithoutTrailingSlashes(data) + "/karvo/");
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return FromFsPath(WithoutTrailingSlashes(home) + "/.local/share/karvo/");
}

std::string CreateWorkFolder() {
    std::string path = WorkFolderPath();
    if (path.empty() || !CreateFolderPath(path, kPrivateMode)) return {};
    return path;
}

std::string TempRootFolder(const std::string& workFolder) {
    return WithTrailingSlash(workFolder) + "TEMP/";
}

int RemoveStaleTempFolders(const std::string& workFolder) {
    WorkFolderGuard guard(workFolder);
    return RemoveStaleBelow(TempRootFolder(workFolder));
}

bool ProcessTempFolder::Create(const std::string& workFolder) {
    Remove();
    if (workFolder.empty()) return false;
    const std::string work = WithTrailingSlash(workFolder);
    const std::string root = TempRootFolder(work);
    WorkFolderGuard guard(work);
    if (!CreateFolder(root, kPrivateMode)) return false;
    RemoveStaleBelow(root);

    std::string folder = ToFsPath(root) + std::string(kFolderPrefix) + "XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return false; // mode 0700
    const std::string lockPath = folder + std::string(kLockSuffix);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::mkdir((folder + "/qdx").c_str(), static_cast<mode_t>(kPrivateMode)) != 0 ||
        ::mkdir((folder + "/clip").c_str(), static_cast<mode_t>(kPrivateMode)) != 0) {
        ::rmdir((folder + "/qdx").c_str());
        if (fd >= 0) {
            ::unlink(lockPath.c_str());
            ::close(fd);
        }
        ::rmdir(folder.c_str());
        return false;
    }
    // The unique part of the name is ASCII: the Shift-JIS path is built from the caller's.
    const std::string name = folder.substr(folder.size() - kFolderNameLength);
    workFolder_ = work;
    path_ = root + name + "/";
    lockPath_ = root + name + std::string(kLockSuffix);
    lockFd_ = fd;
    return true;
}

std::string ProcessTempFolder::QdxImagePath() const {
    return path_.empty() ? std::string() : path_ + "qdx/";
}

std::string ProcessTempFolder::ClipPath() const {
    return path_.empty() ? std::string() : path_ + "clip/";
}

void ProcessTempFolder::Remove() {
    if (path_.empty()) return;
    {
        WorkFolderGuard guard(workFolder_);
        // When the folder cannot be removed completely, the lock goes anyway: the next start then
        // finds it stale and tries again.
        RemoveFolderTree(path_);
        RemoveFile(lockPath_);
        ::close(lockFd_);
        RemoveFolder(TempRootFolder(workFolder_)); // only when empty
    }
    workFolder_.clear();
    path_.clear();
    lockPath_.clear();
    lockFd_ = -1;
}

} // namespace karvo
