#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace karvo {
namespace {

using test::NumberedBy;

using namespace literals;

struct DecodeCase {
    std::string bytes;
    std::u16string text;
};

class Cp932Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Cp932Decode, GivesTheWindowsCharacters) {
    EXPECT_EQ(Cp932ToUtf16(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp932Decode,
    testing::Values(DecodeCase{"C:\\a~", u"C:\\a~"},     // 0x5C and 0x7E stay ASCII
                    DecodeCase{"\x95\x5C", u"\u8868"},   // 表: trail byte 0x5C
                    DecodeCase{"\x81\x60", u"\uFF5E"},   // ～
                    DecodeCase{"\x87\x40", u"\u2460"},   // ① (NEC special row)
                    DecodeCase{"\xFA\x40", u"\u2170"},   // ⅰ (IBM extension)
                    DecodeCase{"\xB1", u"\uFF71"},       // half-width ｱ
                    DecodeCase{"\x81\x20x", u"\uFFFDx"}, // lead byte and the byte after it: one U+FFFD
                    DecodeCase{"a\x80"
                               "b",
                               u"a\uFFFD"},            // 0x80 begins a pair in the program's split
                    DecodeCase{"ab\x82", u"ab\uFFFD"}, // lone lead byte at the end
                    DecodeCase{"\xA0z", u"\uFFFDz"},   // a bad single byte
                    DecodeCase{"", u""}),
    NumberedBy([](const DecodeCase& c) { return c.bytes; }));

TEST(Cp932, EncodesBackAndReplacesWhatItCannotHold) {
    EXPECT_EQ(Utf16ToCp932(u"\u8868\u793A"), "\x95\x5C\x8E\xA6");
    EXPECT_EQ(Utf16ToCp932(u"\u301C"), "\x81\x60"); // wave dash maps to the Windows code
    EXPECT_EQ(Utf16ToCp932(u"a\u00E9b"), "a?b");    // é has no CP932 code
    EXPECT_EQ(Utf16ToCp932(u"\U0001F600x"), "?x");  // one "?" for a surrogate pair
}

TEST(Cp932, LiteralGivesShiftJisBytes) {
    EXPECT_EQ("表示"_sjis, "\x95\x5C\x8E\xA6");
    EXPECT_EQ(Cp932ToUtf8("\x95\x5C\x8E\xA6"), "表示");
    EXPECT_EQ(Utf8ToCp932("ファイル「"), "\x83\x74\x83\x40\x83\x43\x83\x8B\x81\x75");
}

} // namespace
} // namespace karvo
