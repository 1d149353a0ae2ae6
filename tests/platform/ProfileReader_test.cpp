/*
 * Writes small settings files and reads them back through ReadProfileString, which reports whether
 * a key was found and fills in its value. A table of lookups covers the parsing rules, and further
 * tests cover cutting long values, letter case in two-byte text, changes to a file that was read
 * before, and several files side by side. Most lookups go through Get, which turns a missing key
 * into a visible marker. Text is in code page 932, where the second byte of a character can equal
 * an ASCII letter or bracket.
 */
#include "platform/ProfileReader.h"

#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace karvo {
namespace {

using test::NumberedBy;
using test::Words;

using namespace literals;

// Gives each test a new folder with the path of a settings file in it; the file does not exist
// until a test writes it.
class ProfileFile : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/karvo-profile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/karvo.ini";
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    static void Write(const std::string& path, const std::string& bytes) {
        // An existing file is emptied and written again, not replaced, so it stays the same file
        // on disk; the rename test covers the other case.
        const int fd = ::open(ToFsPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }
    static void SetModified(const std::string& path, time_t seconds) {
        // Access and modification time both get whole seconds with no fraction, so two files can
        // be given identical stamps.
        const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, ToFsPath(path).c_str(), times, 0), 0);
    }

    // value, or "<missing>" when the key is not found.
    std::string Get(std::string_view section, std::string_view key, size_t bufferSize = 256) const {
        // Starts with other text so that a missing key is seen to clear the value, not just to
        // leave it alone.
        std::string value = "junk";
        const bool found = ReadProfileString(path_, section, key, value, bufferSize);
        if (!found) {
            EXPECT_EQ(value, "") << section << "/" << key;
            return "<missing>";
        }
        return value;
    }

    std::string dir_;
    std::string path_;
};

// A file with what the settings reader meets: CR LF and LF lines, comments, blanks, quotes, repeats.
const std::string kSettings = "Orphan=before any section\r\n"
                              "; a comment line\r\n"
                              "[Main]\r\n"
                              "Path = \"C:\\dir\\file.jww\" \r\n"
                              "  Indented\t=\tvalue with  inner  blanks\t\r\n"
                              "Single='quoted'\n"
                              "Odd=\"left only\n"
                              "Mixed=\"a'\n"
                              "Inner=a \"b\" c\n"
                              "Empty=\n"
                              "Quotes=\"\"\n"
                              "NoEquals\n"
                              "Dup=first\n"
                              "dup=second\n"
                              ";Commented=1\n"
                              "Eq=a=b\n"
                              "[ main ]\n"
                              "Late=in a repeated section\n"
                              "[Other]\n"
                              "Path=other\n"
                              "漢字=表示値\n"_sjis +
                              "[\x83\x5D\n" // ゾ with no closing bracket: its second byte is 0x5D, not "]"
                              "Tail=last line without end";

// One lookup in kSettings; the expected text is <missing> for a key that must not be found, which
// differs from a key with an empty value.
struct LookupCase {
    std::string section;
    std::string key;
    std::string expected;
};

class ProfileLookup : public ProfileFile, public testing::WithParamInterface<LookupCase> {};

TEST_P(ProfileLookup, FollowsThePrivateProfileRules) {
    Write(path_, kSettings);
    EXPECT_EQ(Get(GetParam().section, GetParam().key), GetParam().expected)
        << GetParam().section << "/" << GetParam().key;
}

// A pair of equal quotes around a value is removed, but a single or mixed one stays. The first of
// two equal keys or sections wins, and case is ignored. Tail is found under Other because the
// unclosed bracket line before it starts no section, and so the lookup under \x83 fails.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileLookup,
    testing::Values(
        LookupCase{"Main", "Path", "C:\\dir\\file.jww"}, LookupCase{"MAIN", "path", "C:\\dir\\file.jww"},
        LookupCase{"Main", "Indented", "value with  inner  blanks"}, LookupCase{"Main", "Single", "quoted"},
        LookupCase{"Main", "Odd", "\"left only"}, LookupCase{"Main", "Mixed", "\"a'"},
        LookupCase{"Main", "Inner", "a \"b\" c"}, LookupCase{"Main", "Empty", ""},
        LookupCase{"Main", "Quotes", ""}, LookupCase{"Main", "NoEquals", "<missing>"},
        LookupCase{"Main", "Dup", "first"}, LookupCase{"Main", "Commented", "<missing>"},
        LookupCase{"Main", ";Commented", "<missing>"}, LookupCase{"Main", "Eq", "a=b"},
        LookupCase{"Main", "Late", "<missing>"}, // first section wins
        LookupCase{"Main", "Orphan", "<missing>"}, LookupCase{"Other", "Path", "other"},
        LookupCase{"other", "漢字"_sjis, "表示値"_sjis}, LookupCase{"Other", "Tail", "last line without end"},
        LookupCase{"\x83", "Tail", "<missing>"}, LookupCase{"Nowhere", "Path", "<missing>"},
        LookupCase{"Main", "Missing", "<missing>"}),
    NumberedBy([](const LookupCase& c) { return Words(c.section, c.key); }));

TEST_F(ProfileFile, AMissingFileIsNotFound) {
    EXPECT_EQ(Get("Main", "Path"), "<missing>");
    // A folder can be opened for reading on some systems but has no content to read, so it has to
    // count as missing too.
    ASSERT_EQ(::mkdir(path_.c_str(), 0755), 0); // a folder of that name
    EXPECT_EQ(Get("Main", "Path"), "<missing>");
}

TEST_F(ProfileFile, CutsTheValueOnACharacterBoundary) {
    // The value is five bytes once its quotes are gone, one for a and two for each other
    // character. The buffer size includes a terminator, so 6 holds all of it, 5 leaves room for
    // four bytes and 4 for three.
    Write(path_, "[S]\nk=\"a表示\"\n"_sjis);
    EXPECT_EQ(Get("S", "k", 6), "a表示"_sjis);
    EXPECT_EQ(Get("S", "k", 5), "a表"_sjis); // 4 bytes would cut 示 in two
    EXPECT_EQ(Get("S", "k", 4), "a表"_sjis);
    EXPECT_EQ(Get("S", "k", 2), "a");
    EXPECT_EQ(Get("S", "k", 1), "");
    // Sizes 1 and 0 leave no room for text, yet the key still counts as found: Get would return
    // <missing> otherwise.
    EXPECT_EQ(Get("S", "k", 0), "");
}

TEST_F(ProfileFile, FoldsOnlyOneByteLetters) {
    // 0x82 0x61 (Ｂ) and 0x82 0x41 are different characters, although 0x61 and 0x41 are "a" and "A".
    Write(path_, "[S]\n\x82\x61=one\n");
    EXPECT_EQ(Get("S", "\x82\x61"), "one");
    // Folding byte by byte would turn the second byte 0x61 into 0x41 and wrongly find the key.
    EXPECT_EQ(Get("S", "\x82\x41"), "<missing>");
}

TEST_F(ProfileFile, SeesEveryChangeOfTheFile) {
    Write(path_, "[S]\nk=1\n");
    EXPECT_EQ(Get("S", "k"), "1");
    Write(path_, "[S]\nk=2\n"); // same size, within the same moment
    EXPECT_EQ(Get("S", "k"), "2");

    // An old file: the cache holds it; rewritten with the same size and the same modification time.
    Write(path_, "[S]\nk=3\n");
    // Set again after the next write, so that neither size nor modification time tells the two
    // versions apart; the reader needs some other sign of the change.
    SetModified(path_, 1000000000);
    EXPECT_EQ(Get("S", "k"), "3");
    EXPECT_EQ(Get("S", "k"), "3");
    Write(path_, "[S]\nk=4\n");
    SetModified(path_, 1000000000);
    EXPECT_EQ(Get("S", "k"), "4");

    // Replaced by another file.
    const std::string other = dir_ + "/new.ini";
    Write(other, "[S]\nk=5\n");
    SetModified(other, 1000000000);
    // The path now leads to a different file with the same size and modification time as the one
    // read before.
    ASSERT_EQ(::rename(other.c_str(), path_.c_str()), 0);
    EXPECT_EQ(Get("S", "k"), "5");

    ASSERT_EQ(::unlink(path_.c_str()), 0);
    // A deleted file must not go on being answered from what was read earlier.
    EXPECT_EQ(Get("S", "k"), "<missing>");
}

TEST_F(ProfileFile, KeepsFilesApartByPath) {
    // The name is given in code page 932 bytes, and Write converts it with ToFsPath, so the reader
    // has to reach the same file from those bytes.
    const std::string second = dir_ + "/設定.ini"_sjis;
    Write(path_, "[S]\nk=first\n");
    Write(second, "[S]\nk=second\n");
    EXPECT_EQ(Get("S", "k"), "first");
    std::string value;
    EXPECT_TRUE(ReadProfileString(second, "S", "k", value, 256));
    EXPECT_EQ(value, "second");
    // Going back to the first path after reading the second shows that the one did not take the
    // other's place.
    EXPECT_EQ(Get("S", "k"), "first");
}

} // namespace
} // namespace karvo
