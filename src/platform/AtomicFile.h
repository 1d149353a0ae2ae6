#pragma once
// Replacing a file only when its new content is complete. The bytes go to a temporary file beside
// the target ("<target>.tmp-XXXXXX", in the same folder so that the rename cannot cross file
// systems); Commit renames it over the target. Until then the target, if any, stays as it was, and
// a failure or a destruction without Commit removes the temporary file. A save that keeps the file
// it replaces under a backup name says so with a BackupOnCommit.

#include <cstddef>
#include <string>
#include <string_view>

namespace karvo {

// Where a writer puts its bytes. Write returns false once anything failed; the bytes are then lost.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(const char* data, size_t size) = 0;
};

// Collects the bytes in memory.
class StringSink : public ByteSink {
public:
    bool Write(const char* data, size_t size) override {
        bytes_.append(data, size);
        return true;
    }
    const std::string& Bytes() const { return bytes_; }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class AtomicFile : public ByteSink {
public:
    // `target` is a program path (Shift-JIS, native separators).
    explicit AtomicFile(std::string target);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file (mode 0666 less the umask, like any new file). False when the
    // folder does not exist or cannot be written.
    bool Open();
    // Every byte or a failure: a write that stores fewer bytes than asked is a failure.
    bool Write(const char* data, size_t size) override;
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Closes the temporary file and renames it over the target. False (and the temporary file
    // removed, the target untouched) when any write failed, or closing or renaming fails.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

    bool Failed() const { return failed_; }
    // The temporary file's system path while it is open, for a writer that opens it by name (a PDF
    // printer job); empty otherwise.
    const std::string& TempFsPath() const { return tempFsPath_; }

private:
    // Renames the complete temporary file over the target, moving a backed-up target aside first.
    bool PutInPlace() const;

    std::string target_;
    std::string tempFsPath_;
    int fd_ = -1;
    bool failed_ = false;
};

// While it lives, the commit of an AtomicFile onto `target` first moves the file there to `backup`:
// only once the new content is complete, so that a failed write leaves the old file under its own
// name and no backup. A file already named `backup` is never replaced; when the old file cannot be
// moved (that name taken, for one) the commit replaces it without a backup, or with `Refuse` fails
// and leaves it. A folder at `target` is never moved. An empty `target` keeps nothing.
class BackupOnCommit {
public:
    enum class IfNotMoved { Replace, Refuse };

    BackupOnCommit() = default;
    BackupOnCommit(std::string target, std::string backup, IfNotMoved ifNotMoved = IfNotMoved::Replace);
    ~BackupOnCommit();
    BackupOnCommit(const BackupOnCommit&) = delete;
    BackupOnCommit& operator=(const BackupOnCommit&) = delete;

    // The backup asked for a commit onto `target`; null when none.
    static const BackupOnCommit* For(const std::string& target);
    const std::string& Backup() const { return backup_; }
    bool Refuses() const { return ifNotMoved_ == IfNotMoved::Refuse; }

private:
    std::string target_;
    std::string backup_;
    IfNotMoved ifNotMoved_ = IfNotMoved::Replace;
};

// Writes `bytes` as the whole new content of `target` through an AtomicFile.
bool WriteFileAtomically(const std::string& target, std::string_view bytes);

} // namespace karvo
