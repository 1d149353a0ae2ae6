/*
 * Writes new content to a temporary file and renames it over the target once it is complete. The
 * order is Open, any number of Write calls, then Commit; a failure is remembered until the next
 * Open, so checking Commit's result is enough. Living BackupOnCommit objects register their
 * addresses in a shared list, where PutInPlace looks up the target, so the code that writes need
 * not know of the backup. That list has no lock.
 */
#include "platform/AtomicFile.h"

#include "platform/Files.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>
#include <vector>

namespace karvo {
namespace {

// The backups the living BackupOnCommit objects ask for, the latest last.
std::vector<const BackupOnCommit*>& BackupRequests() {
    static std::vector<const BackupOnCommit*> requests;
    return requests;
}

} // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
    Discard();
}

bool AtomicFile::Open() {
    Discard();
    failed_ = false;
    const std::string base = ToFsPath(target_) + ".tmp-";
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed());
    // O_EXCL with a fresh name: never opens somebody else's file, and the umask applies as usual.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base;
        for (int i = 0; i < 6; ++i)
            name.push_back(kDigits[random() % (sizeof kDigits - 1)]);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            tempFsPath_ = std::move(name);
            return true;
        }
        // Only a name clash is worth another attempt; an error such as a missing folder would come
        // back with each new name.
        if (errno != EEXIST) break;
    }
    failed_ = true;
    return false;
}

bool AtomicFile::Write(const char* data, size_t size) {
    if (fd_ < 0 || failed_) {
        failed_ = true;
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        // A short write is continued, not failed: if 4 of 10 bytes were stored, the next round
        // writes the remaining 6.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool AtomicFile::Commit() {
    if (fd_ < 0 || failed_) {
        Discard();
        return false;
    }
    const int fd = fd_;
    // Cleared before closing, so that neither Discard nor the destructor can close the same
    // descriptor again, even when close fails.
    fd_ = -1;
    // close reports a delayed write error (a full disk on a network file system, for one).
    if (::close(fd) != 0 || !PutInPlace()) {
        failed_ = true;
        ::unlink(tempFsPath_.c_str());
        tempFsPath_.clear();
        return false;
    }
    tempFsPath_.clear();
    return true;
}

bool AtomicFile::PutInPlace() const {
    const BackupOnCommit* backup = BackupOnCommit::For(target_);
    bool movedAside = false;
    if (backup != nullptr && PathExists(target_) && !DirectoryExists(target_)) {
        movedAside = MoveFileNoReplace(target_, backup->Backup());
        // Without Refuse the commit goes on, and the rename below overwrites the old file.
        if (!movedAside && backup->Refuses()) return false;
    }
    if (::rename(tempFsPath_.c_str(), ToFsPath(target_).c_str()) == 0) return true;
    // The old file takes its own name back.
    if (movedAside) MoveFileNoReplace(backup->Backup(), target_);
    return false;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempFsPath_.empty()) {
        ::unlink(tempFsPath_.c_str());
        tempFsPath_.clear();
    }
}

BackupOnCommit::BackupOnCommit(std::string target, std::string backup, IfNotMoved ifNotMoved)
    : target_(std::move(target)), backup_(std::move(backup)), ifNotMoved_(ifNotMoved) {
    if (!target_.empty()) BackupRequests().push_back(this);
}

BackupOnCommit::~BackupOnCommit() {
    std::erase(BackupRequests(), this);
}

const BackupOnCommit* BackupOnCommit::For(const std::string& target) {
    const std::vector<const BackupOnCommit*>& requests = BackupRequests();
    // Searched from the newest, so an inner request for the same target wins over an outer one.
    // Paths are compared as plain strings and must be spelled alike.
    for (auto it = requests.rbegin(); it != requests.rend(); ++it)
        if ((*it)->target_ == target) return *it;
    return nullptr;
}

bool WriteFileAtomically(const std::string& target, std::string_view bytes) {
    AtomicFile file(target);
    // When a step fails the later ones are skipped, and the destructor removes the temporary file.
    return file.Open() && file.Write(bytes) && file.Commit();
}

} // namespace karvo
