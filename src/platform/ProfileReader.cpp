#include "platform/ProfileReader.h"

#include "platform/Files.h"
#include "platform/SjisBytes.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace karvo {

namespace {

// A settings file is a few kilobytes; anything beyond this is not one and is not read.
constexpr size_t kMaxFileBytes = 16u << 20;
// Paths kept at once; the program reads one or two settings files.
constexpr size_t kMaxCachedFiles = 16;
// A file changed this close to the time it was read may change again within the same time stamp
// (coarse file-system clocks tick in up to 2 s); its bytes are compared before the cache is used.
constexpr int64_t kRacyNanoseconds = 3'000'000'000;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Position of the last one-byte "]" of the line, or npos.
size_t LastClosingBracket(std::string_view line) {
    size_t found = std::string_view::npos;
    for (size_t i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (IsSjisLeadByte(c))
            ++i;
        else if (c == ']')
            found = i;
    }
    return found;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Folded section name -> folded key -> value as it is returned (trimmed, unquoted).
using Sections = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

Sections Parse(std::string_view bytes) {
    Sections sections;
    std::unordered_map<std::string, std::string>* current = nullptr;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = TrimBlanks(line);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const size_t close = LastClosingBracket(line);
            if (close == std::string_view::npos) continue;
            // Only the first section of a name counts: a repeated one is skipped whole.
            const auto [it, fresh] =
                sections.try_emplace(UpperCaseSjis(TrimBlanks(line.substr(1, close - 1))));
            current = fresh ? &it->second : nullptr;
            continue;
        }
        const size_t equals = line.find('='); // "=" is never the second byte of a character
        if (current == nullptr || equals == std::string_view::npos) continue;
        // try_emplace keeps the first value of a key.
        current->try_emplace(UpperCaseSjis(TrimBlanks(line.substr(0, equals))),
                             Unquote(TrimBlanks(line.substr(equals + 1))));
    }
    return sections;
}

int64_t Nanoseconds(const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;
    int64_t changed = 0;

    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

struct CachedFile {
    FileIdentity identity;
    bool racy = true;
    std::string bytes;
    Sections sections;
};

int64_t NowNanoseconds() {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

// Reads a regular file of at most kMaxFileBytes; `identity` is that of the file as it was read.
bool ReadSettingsFile(const std::string& fsPath, std::string& bytes, FileIdentity& identity) {
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok =
        ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= kMaxFileBytes;
    bytes.clear();
    char buffer[8192];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        ok = bytes.size() <= kMaxFileBytes;
    }
    ::close(fd);
    identity = IdentityOf(st);
    return ok;
}

std::mutex cacheMutex;
std::unordered_map<std::string, CachedFile> cache;

// The parsed file for `fsPath`, read again when it has changed; nullptr when it cannot be read.
const CachedFile* Load(const std::string& fsPath) {
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0) {
        cache.erase(fsPath);
        return nullptr;
    }
    const auto found = cache.find(fsPath);
    if (found != cache.end() && found->second.identity == IdentityOf(st) && !found->second.racy)
        return &found->second;

    const int64_t readTime = NowNanoseconds();
    std::string bytes;
    FileIdentity identity;
    if (!ReadSettingsFile(fsPath, bytes, identity)) {
        cache.erase(fsPath);
        return nullptr;
    }
    const bool racy = readTime - std::max(identity.modified, identity.changed) < kRacyNanoseconds;
    if (found != cache.end() && found->second.bytes == bytes) {
        found->second.identity = identity;
        found->second.racy = racy;
        return &found->second;
    }
    if (found == cache.end() && cache.size() >= kMaxCachedFiles) cache.clear();
    CachedFile& entry = cache[fsPath];
    entry.identity = identity;
    entry.racy = racy;
    entry.sections = Parse(bytes);
    entry.bytes = std::move(bytes);
    return &entry;
}

// At most `limit` bytes of `text`, ending on a character boundary.
std::string_view CutToCharacters(std::string_view text, size_t limit) {
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = length + (IsSjisLeadByte(static_cast<unsigned char>(text[length])) ? 2 : 1);
        if (next > limit || next > text.size()) break;
        length = next;
    }
    return text.substr(0, length);
}

} // namespace

bool ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                       std::string& value, size_t bufferSize) {
    value.clear();
    const std::lock_guard lock(cacheMutex);
    const CachedFile* file = Load(ToFsPath(path));
    if (file == nullptr) return false;
    const auto s = file->sections.find(UpperCaseSjis(section));
    if (s == file->sections.end()) return false;
    const auto k = s->second.find(UpperCaseSjis(key));
    if (k == s->second.end()) return false;
    if (bufferSize > 0) value = CutToCharacters(k->second, bufferSize - 1);
    return true;
}

} // namespace karvo
