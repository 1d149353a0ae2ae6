/*
 * Checks reading single values from an ini file: matching of section and key, removal of quotes,
 * empty values and cutting to a buffer size. Each test gets a small file of its own in a fresh
 * temporary directory, written as CP932 bytes with CR LF line ends, and the directory is removed
 * afterwards. The tests look at both the returned flag and the output string, since a failed read
 * changes the string too.
 */
#include "foundation/UnitIni.h"

#include "platform/Cp932.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace karvo {
namespace {

using namespace literals;

class ReadIniStringTest : public testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X's in place; afterwards it holds the
        // directory's real name.
        char pattern[] = "/tmp/karvo-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/karvo.ini";
        const std::string text = "[KARVO]\r\n"
                                 "WTIME=15000\r\n"
                                 "EMPTY=\r\n"
                                 "BLANKS=   \r\n"
                                 "QUOTED=\"\"\r\n"
                                 "JWPATH=\"/opt/jw/図面フォルダ/Jw_win.exe\"\r\n"_sjis;
        // Binary mode writes the bytes exactly as given.
        FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    std::string dir_;
    std::string path_;
};

TEST_F(ReadIniStringTest, ReadsAValue) {
    std::string value;
    // The lower-case key, and the lower-case section below, show that case is ignored.
    EXPECT_TRUE(ReadIniString("KARVO", "wtime", value, path_, 22));
    EXPECT_EQ(value, "15000");
    EXPECT_TRUE(ReadIniString("karvo", "JWPATH", value, path_, 256));
    // The quotes around the value in the file are not part of the result.
    EXPECT_EQ(value, "/opt/jw/図面フォルダ/Jw_win.exe"_sjis);
}

TEST_F(ReadIniStringTest, AnEmptyValueCountsAsNotFound) {
    for (const char* key : {"EMPTY", "BLANKS", "QUOTED", "MISSING"}) {
        // A value other than empty, so that the check below proves the output is overwritten even
        // when false is returned.
        std::string value = "default";
        EXPECT_FALSE(ReadIniString("KARVO", key, value, path_, 22)) << key;
        EXPECT_EQ(value, "") << key;
    }
    std::string value = "default";
    // A file that does not exist behaves like a missing key.
    EXPECT_FALSE(ReadIniString("KARVO", "WTIME", value, dir_ + "/none.ini", 22));
    EXPECT_EQ(value, "");
    EXPECT_FALSE(ReadIniString("OTHER", "WTIME", value, path_, 22));
}

TEST_F(ReadIniStringTest, CutsToTheBufferSizeOnACharacterBoundary) {
    std::string value;
    // "/opt/jw/" is 8 bytes, then 図 at bytes 9-10: a buffer of 10 keeps 9 bytes, so 図 is left out.
    EXPECT_TRUE(ReadIniString("KARVO", "JWPATH", value, path_, 10));
    EXPECT_EQ(value, "/opt/jw/");
    // One byte of the size is held back, so 11 leaves room for 10 bytes: the 8 of "/opt/jw/" and
    // both bytes of 図. Likewise a size of 3 keeps two digits.
    EXPECT_TRUE(ReadIniString("KARVO", "JWPATH", value, path_, 11));
    EXPECT_EQ(value, "/opt/jw/図"_sjis);
    EXPECT_TRUE(ReadIniString("KARVO", "WTIME", value, path_, 3));
    EXPECT_EQ(value, "15");
    EXPECT_FALSE(ReadIniString("KARVO", "WTIME", value, path_, 1)); // room for nothing
    EXPECT_FALSE(ReadIniString("KARVO", "WTIME", value, path_, -5));
}

} // namespace
} // namespace karvo
