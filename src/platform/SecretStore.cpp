#include "platform/SecretStore.h"

#include "platform/Files.h"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace karvo {
namespace {

using TKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// libsodium must be initialised once before any other call; a failure (no entropy source) leaves
// every operation failing.
bool SodiumReady() {
    static const bool ready = ::sodium_init() >= 0;
    return ready;
}

// Wipes the key when it goes out of scope.
class KeyHolder {
public:
    KeyHolder() = default;
    ~KeyHolder() { ::sodium_memzero(key_.data(), key_.size()); }
    KeyHolder(const KeyHolder&) = delete;
    KeyHolder& operator=(const KeyHolder&) = delete;
    TKey& Key() { return key_; }

private:
    TKey key_{};
};

std::string KeyFilePath(const std::string& keyFolder) {
    std::string path = ToFsPath(keyFolder);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + SecretKeyFileName;
}

bool ReadExactly(int fd, unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteExactly(int fd, const unsigned char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

enum class KeyFile { Read, Missing, Unusable };

// O_NOFOLLOW: a symbolic link in place of the key file is refused, never followed. The checks on
// the open descriptor see the very file that is read.
KeyFile ReadKeyFile(const std::string& fsPath, TKey& key) {
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? KeyFile::Missing : KeyFile::Unusable;
    struct stat st {};
    const bool usable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                        (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(key.size()) &&
                        ReadExactly(fd, key.data(), key.size());
    ::close(fd);
    return usable ? KeyFile::Read : KeyFile::Unusable;
}

// O_EXCL: never takes over a file somebody else made, a symbolic link included. A key that cannot
// be written completely is removed again, so no short key file stays behind.
KeyFile CreateKeyFile(const std::string& fsPath, TKey& key) {
    const int fd = ::open(fsPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? KeyFile::Missing : KeyFile::Unusable;
    ::randombytes_buf(key.data(), key.size());
    // The umask may take bits away but the mode must be exactly owner read and write.
    const bool written =
        ::fchmod(fd, 0600) == 0 && WriteExactly(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(fsPath.c_str());
        return KeyFile::Unusable;
    }
    return KeyFile::Read;
}

bool LoadKey(const std::string& keyFolder, bool create, TKey& key) {
    const std::string path = KeyFilePath(keyFolder);
    KeyFile state = ReadKeyFile(path, key);
    if (state == KeyFile::Missing && create) {
        state = CreateKeyFile(path, key);
        // Another program made the file between our read and our create: use its key.
        if (state == KeyFile::Missing) state = ReadKeyFile(path, key);
    }
    return state == KeyFile::Read;
}

} // namespace

bool IsProtectedSecret(std::string_view text) {
    return text.starts_with(ProtectedSecretPrefix);
}

std::string ProtectSecret(std::string_view secret, const std::string& keyFolder) {
    if (!SodiumReady()) return {};
    KeyHolder key;
    if (!LoadKey(keyFolder, true, key.Key())) return {};

    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + secret.size());
    unsigned char* nonce = box.data();
    ::randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    if (::crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                                reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                                key.Key().data()) != 0)
        return {};

    std::string base64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    ::sodium_bin2base64(base64.data(), base64.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    base64.resize(base64.size() - 1); // the terminating zero
    return std::string(ProtectedSecretPrefix) + base64;
}

bool UnprotectSecret(std::string_view protectedText, const std::string& keyFolder, std::string& secret) {
    ::sodium_memzero(secret.data(), secret.size());
    secret.clear();
    if (!IsProtectedSecret(protectedText) || !SodiumReady()) return false;
    const std::string_view base64 = protectedText.substr(ProtectedSecretPrefix.size());

    // Base64 never decodes to more bytes than three quarters of its length.
    std::vector<unsigned char> box(base64.size() / 4 * 3 + 3);
    size_t boxSize = 0;
    const char* end = nullptr;
    if (::sodium_base642bin(box.data(), box.size(), base64.data(), base64.size(), nullptr, &boxSize, &end,
                            sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != base64.data() + base64.size() ||
        boxSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;

    KeyHolder key;
    if (!LoadKey(keyFolder, false, key.Key())) return false;
    const unsigned char* nonce = box.data();
    const size_t sealedSize = boxSize - crypto_secretbox_NONCEBYTES;
    const size_t plainSize = sealedSize - crypto_secretbox_MACBYTES;
    // One byte more, so that an empty secret still has a buffer to be written to.
    std::vector<unsigned char> plain(plainSize + 1);
    const bool opened = ::crypto_secretbox_open_easy(plain.data(), nonce + crypto_secretbox_NONCEBYTES,
                                                     sealedSize, nonce, key.Key().data()) == 0;
    if (opened) secret.assign(reinterpret_cast<const char*>(plain.data()), plainSize);
    ::sodium_memzero(plain.data(), plain.size());
    return opened;
}

} // namespace karvo
