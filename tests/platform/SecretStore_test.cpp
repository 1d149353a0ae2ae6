/*
 * Checks that a secret turned into one line of text by ProtectSecret comes back through
 * UnprotectSecret, and that doubtful input is refused. Both calls take the folder that holds the
 * key file: the first protection there makes the key, later ones reuse it, and reading needs that
 * same key. Failure shows as an empty string from ProtectSecret and as false from UnprotectSecret.
 * Each test works in scratch folders of its own, so no key passes from one test to another.
 */
#include "platform/SecretStore.h"

#include "platform/Cp932.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using namespace literals;
using test::ReadBytes;
using test::ScratchFolder;
using test::WriteBytes;

// Uses lstat, so a symbolic link would report its own mode and not its target's. The mask drops
// the file type and keeps the permission bits; a failed call gives 0, which differs from the mode
// expected below.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(SecretStore, ProtectedSecretReadsBackAndHoldsNoClearText) {
    ScratchFolder home;
    const std::string secret = "秘密のpass word"_sjis;
    const std::string stored = ProtectSecret(secret, home.Path());
    ASSERT_TRUE(IsProtectedSecret(stored));
    EXPECT_EQ(stored.find("pass"), std::string::npos);
    // A line of a text file: nothing but the Base64 alphabet after the prefix.
    EXPECT_EQ(stored.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=",
                                       ProtectedSecretPrefix.size()),
              std::string::npos);

    // Starts with other text, so a call that returned true without writing the result would be
    // noticed.
    std::string back = "old";
    ASSERT_TRUE(UnprotectSecret(stored, home.Path(), back));
    EXPECT_EQ(back, secret);
}

TEST(SecretStore, EveryProtectionUsesAFreshNonce) {
    ScratchFolder home;
    const std::string a = ProtectSecret("same", home.Path());
    const std::string b = ProtectSecret("same", home.Path());
    // The first call made the key and the second reused it, so the two texts differ although
    // secret and key are the same.
    EXPECT_NE(a, b);
    std::string back;
    EXPECT_TRUE(UnprotectSecret(b, home.Path(), back));
    EXPECT_EQ(back, "same");
}

TEST(SecretStore, SecretsOfAnyBytesAndLengthReadBack) {
    ScratchFolder home;
    for (const std::string& secret :
         {std::string(), std::string("a\0b", 3), std::string(255, '\xFC'), std::string(1, '=')}) {
        // Starts as "x" because one of the secrets is empty: an output left untouched must not
        // pass for it.
        std::string back = "x";
        ASSERT_TRUE(UnprotectSecret(ProtectSecret(secret, home.Path()), home.Path(), back));
        EXPECT_EQ(back, secret);
    }
}

TEST(SecretStore, TheKeyFileIsMadeOnFirstUseForTheOwnerOnly) {
    ScratchFolder home;
    const std::string keyPath = home / SecretKeyFileName;
    std::string back;
    // Reading never creates a key.
    EXPECT_FALSE(UnprotectSecret(std::string(ProtectedSecretPrefix) + "AAAA", home.Path(), back));
    // Has to be checked before the first ProtectSecret, which does create the file.
    EXPECT_FALSE(std::filesystem::exists(keyPath));

    ASSERT_FALSE(ProtectSecret("pw", home.Path()).empty());
    EXPECT_EQ(ModeOf(keyPath), 0600u);
    EXPECT_EQ(ReadBytes(keyPath).size(), 32u);
    const std::string key = ReadBytes(keyPath);
    ASSERT_FALSE(ProtectSecret("pw", home.Path()).empty());
    EXPECT_EQ(ReadBytes(keyPath), key) << "an existing key is kept";
}

TEST(SecretStore, AnotherKeyOrAnAlteredTextDoesNotUnprotect) {
    ScratchFolder home;
    ScratchFolder other;
    const std::string stored = ProtectSecret("pw", home.Path());
    ASSERT_FALSE(ProtectSecret("x", other.Path()).empty()); // gives `other` a key of its own

    // A refused text must also empty the output, so that a caller cannot go on with an older
    // secret.
    std::string back = "left over";
    EXPECT_FALSE(UnprotectSecret(stored, other.Path(), back));
    EXPECT_EQ(back, "");

    std::string altered = stored;
    // Base64 ends in at most two '=' signs, so the third character from the end is never padding.
    char& last = altered[altered.size() - 3]; // inside the Base64 text, before the padding
    last = last == 'A' ? 'B' : 'A';
    EXPECT_FALSE(UnprotectSecret(altered, home.Path(), back));
}

TEST(SecretStore, TextsNotInTheProtectedFormAreRefused) {
    ScratchFolder home;
    // Makes a key first, so that the refusals below are due to the texts and not to a missing key.
    ASSERT_FALSE(ProtectSecret("pw", home.Path()).empty());
    const std::string prefix(ProtectedSecretPrefix);
    for (const std::string& text : {std::string("pw"), std::string(), prefix, prefix + "not*base64",
                                    prefix + "AAAA", prefix + std::string(52, 'A') + "\n"}) {
        std::string back;
        EXPECT_FALSE(UnprotectSecret(text, home.Path(), back)) << text;
        EXPECT_EQ(back, "");
    }
    EXPECT_FALSE(IsProtectedSecret("karvo-secretbox1:AAAA"));
}

// A key file that others could have read, or that is not exactly a key, is not used; and it is
// not replaced either, because it is not ours to remove.
TEST(SecretStore, AKeyFileOfTheWrongModeSizeOrKindIsNotUsed) {
    ScratchFolder home;
    const std::string keyPath = home / SecretKeyFileName;
    const std::string stored = ProtectSecret("pw", home.Path());
    const std::string key = ReadBytes(keyPath);

    // Each row spoils one thing, the mode or the size, and keeps the rest as a good key file has
    // it.
    struct Damage {
        const char* what;
        std::string bytes;
        mode_t mode;
    };
    for (const Damage& damage :
         {Damage{"readable by the group", key, 0640}, Damage{"readable by all", key, 0644},
          Damage{"too short", key.substr(0, 31), 0600}, Damage{"too long", key + "x", 0600}}) {
        std::filesystem::remove(keyPath);
        WriteBytes(keyPath, damage.bytes);
        // Sets the mode outright, because the mode of a newly written file depends on the umask.
        ASSERT_EQ(::chmod(keyPath.c_str(), damage.mode), 0);
        std::string back;
        EXPECT_FALSE(UnprotectSecret(stored, home.Path(), back)) << damage.what;
        EXPECT_EQ(ProtectSecret("pw", home.Path()), "") << damage.what;
        // Neither the failed reading nor the failed protection may have rewritten the file.
        EXPECT_EQ(ReadBytes(keyPath), damage.bytes) << damage.what;
    }

    // A symbolic link to a good key is not followed.
    ScratchFolder elsewhere;
    std::filesystem::remove(keyPath);
    WriteBytes(elsewhere / "key", key);
    // The target has the right size and mode, which leaves the link itself as the only reason to
    // refuse.
    ASSERT_EQ(::chmod((elsewhere / "key").c_str(), 0600), 0);
    std::filesystem::create_symlink(elsewhere / "key", keyPath);
    std::string back;
    EXPECT_FALSE(UnprotectSecret(stored, home.Path(), back));
    EXPECT_EQ(ProtectSecret("pw", home.Path()), "");
    EXPECT_TRUE(std::filesystem::is_symlink(keyPath));

    // A folder in its place.
    std::filesystem::remove(keyPath);
    std::filesystem::create_directory(keyPath);
    EXPECT_EQ(ProtectSecret("pw", home.Path()), "");

    // The good key back in place: the old value reads again.
    std::filesystem::remove(keyPath);
    // The file is a new one with the old bytes: the stored text depends on the key, not on the
    // file that first held it.
    WriteBytes(keyPath, key);
    ASSERT_EQ(::chmod(keyPath.c_str(), 0600), 0);
    EXPECT_TRUE(UnprotectSecret(stored, home.Path(), back));
    EXPECT_EQ(back, "pw");
}

TEST(SecretStore, AMissingFolderGivesNoProtection) {
    ScratchFolder home;
    EXPECT_EQ(ProtectSecret("pw", home / "missing/"), "");
}

} // namespace
} // namespace karvo
