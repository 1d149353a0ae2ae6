#include "foundation/Func_.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cstring>

namespace karvo {
namespace {

using test::NumberedBy;
using test::Words;

using namespace literals;

// 表 is 0x95 0x5C: its second byte has the code of a backslash.
const std::string kHyo = "\x95\x5C";

TEST(CharCountSjis, CountsATwoByteCharacterOnce) {
    EXPECT_EQ(CharCountSjis(""), 0);
    EXPECT_EQ(CharCountSjis("abc"), 3);
    EXPECT_EQ(CharCountSjis("a表示b"_sjis), 4);
    EXPECT_EQ(CharCountSjis("ｱｲ"_sjis), 2); // half-width katakana are one byte each
    EXPECT_EQ(CharCountSjis("a\x82"), 2);   // a lone lead byte at the end
}

struct CopyCharsCase {
    std::string s;
    int index;
    int count;
    std::string expected;
};

class CopyChars : public testing::TestWithParam<CopyCharsCase> {};

TEST_P(CopyChars, CopiesWholeCharacters) {
    const CopyCharsCase& c = GetParam();
    EXPECT_EQ(CopyCharsSjis(c.s, c.index, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopyChars,
    testing::Values(CopyCharsCase{"a表示b"_sjis, 2, 2, "表示"_sjis},
                    CopyCharsCase{"a表示b"_sjis, 3, 10, "示b"_sjis}, // stops at the end
                    CopyCharsCase{"a表示b"_sjis, 5, 1, ""},          // fewer characters
                    CopyCharsCase{"a表示b"_sjis, 1, 0, ""}, CopyCharsCase{"a表示b"_sjis, 2, -1, ""},
                    CopyCharsCase{"", 1, 1, ""}, CopyCharsCase{"a表示b"_sjis, 0, 2, "a"}, // numbers 0 and 1
                    CopyCharsCase{"ab", 2, 2147483647, "b"}),
    NumberedBy([](const CopyCharsCase& c) { return Words(c.s, "from", c.index, "count", c.count); }));

struct CopyBytesCase {
    std::string s;
    int from;
    int count;
    std::string expected;
    int taken;
};

class CopyBytes : public testing::TestWithParam<CopyBytesCase> {};

TEST_P(CopyBytes, KeepsOnlyCharactersInsideTheWindow) {
    const CopyBytesCase& c = GetParam();
    int taken = -1;
    EXPECT_EQ(CopyBytesSjis(c.s, c.from, c.count, taken), c.expected);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(CopyBytesSjis(c.s, c.from, c.count), c.expected);
}

// "a表示b": a at byte 1, 表 at 2-3, 示 at 4-5, b at 6.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyBytes,
    testing::Values(CopyBytesCase{"a表示b"_sjis, 1, 6, "a表示b"_sjis, 6},
                    CopyBytesCase{"a表示b"_sjis, 3, 4, "示b"_sjis, 3}, // byte 3 ends 表
                    CopyBytesCase{"a表示b"_sjis, 1, 4, "a表"_sjis, 3}, // 示 would end at 5
                    CopyBytesCase{"a表示b"_sjis, 2, 100, "表示b"_sjis, 5},
                    CopyBytesCase{"a表示b"_sjis, 2, 1, "", 0}, CopyBytesCase{"a表示b"_sjis, 0, 3, "", 0},
                    CopyBytesCase{"a表示b"_sjis, 7, 1, "", 0}, CopyBytesCase{"a表示b"_sjis, 1, 0, "", 0},
                    CopyBytesCase{"", 1, 5, "", 0}),
    NumberedBy([](const CopyBytesCase& c) { return Words(c.s, "from", c.from, "count", c.count); }));

struct RightCase {
    std::string s;
    int n;
    std::string expected;
};

class RightBytes : public testing::TestWithParam<RightCase> {};

TEST_P(RightBytes, TakesCharactersBeginningInTheLastBytes) {
    EXPECT_EQ(RightBytesSjis(GetParam().s, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RightBytes,
                         testing::Values(RightCase{kHyo, 1, ""}, // 0x5C is the second half of 表
                                         RightCase{kHyo + "\\", 1, "\\"}, RightCase{kHyo + "\\", 2, "\\"},
                                         RightCase{kHyo + "\\", 3, kHyo + "\\"},
                                         RightCase{kHyo + "\\", -3, kHyo + "\\"}, RightCase{"abc", 10, "abc"},
                                         RightCase{"abc", 0, ""}, RightCase{"", 2, ""}),
                         NumberedBy([](const RightCase& c) { return Words(c.s, "last", c.n); }));

TEST(SafeCopy, IsAPlainByteSubstring) {
    EXPECT_EQ(SafeCopy("abcdef", 2, 3), "bcd");
    EXPECT_EQ(SafeCopy("abcdef", -5, 2), "ab"); // from below 1 counts as 1
    EXPECT_EQ(SafeCopy("abcdef", 5, 100), "ef");
    EXPECT_EQ(SafeCopy("abcdef", 7, 1), "");
    EXPECT_EQ(SafeCopy("abcdef", 1, 0), "");
    EXPECT_EQ(SafeCopy(kHyo, 2, 1), "\x5C"); // bytes, not characters
}

TEST(StrToField, NeverWritesPastTheFieldNorSplitsACharacter) {
    char field[6];
    std::memset(field, 'z', sizeof field);
    StrToField(field, 4, "abcdef", 10);
    EXPECT_EQ(std::string(field, 6), "abcdzz"); // the field is 4 bytes

    std::memset(field, 'z', sizeof field);
    StrToField(field, sizeof field, "ab", -5); // |n|, and no more than the text
    EXPECT_EQ(std::string(field, 6), "abzzzz");

    std::memset(field, 'z', sizeof field);
    StrToField(field, sizeof field, "a表示"_sjis, 4); // 示 would be cut in two
    EXPECT_EQ(std::string(field, 6), "a表zzz"_sjis);

    std::memset(field, 'z', sizeof field);
    StrToField(field, 2, "a表"_sjis, 3); // the field ends inside 表
    EXPECT_EQ(std::string(field, 6), "azzzzz");
}

TEST(FillCharsAndRepeatString, CoverTheirCounts) {
    char buffer[4] = {'a', 'a', 'a', 'a'};
    FillChars(buffer, '-', 3);
    EXPECT_EQ(std::string(buffer, 4), "---a");
    FillChars(buffer, 'x', -1);
    EXPECT_EQ(std::string(buffer, 4), "---a");
    EXPECT_EQ(RepeatString("ab", 3), "ababab");
    EXPECT_EQ(RepeatString("ab", 0), "");
    EXPECT_EQ(RepeatString("ab", -2), "");
}

TEST(SplitPathSjis, SplitsAtSeparatorsButNotInsideCharacters) {
    std::vector<std::string> parts(81, "old");
    EXPECT_EQ(SplitPathSjis("C:\\図面\\表.jww"_sjis, parts), 2);
    EXPECT_EQ(parts[0], "C:");
    EXPECT_EQ(parts[1], "図面"_sjis);
    EXPECT_EQ(parts[2], "表.jww"_sjis); // 表's second byte is no separator
    EXPECT_EQ(parts[3], "");            // every slot was emptied

    // A network path: an empty slot 0, the server, the share.
    EXPECT_EQ(SplitPathSjis("\\\\server\\share\\a.jww", parts), 3);
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[1], "server");
    EXPECT_EQ(parts[2], "share");
    EXPECT_EQ(parts[3], "a.jww");

    // Our own paths: an absolute one has an empty first part.
    EXPECT_EQ(SplitPathSjis("/home/user/a.jww", parts), 3);
    EXPECT_EQ(parts[0], "");
    EXPECT_EQ(parts[1], "home");
    EXPECT_EQ(parts[3], "a.jww");
}

TEST(SplitPathSjis, KeepsTheLastElementInTheLastSlot) {
    std::vector<std::string> parts(3);
    EXPECT_EQ(SplitPathSjis("a\\b\\c\\d\\e", parts), 2);
    EXPECT_EQ(parts[0], "a");
    EXPECT_EQ(parts[1], "b");
    EXPECT_EQ(parts[2], "e");

    std::vector<std::string> none;
    EXPECT_EQ(SplitPathSjis("a\\b", none), -1);
}

struct StripCase {
    std::string s;
    std::string expected;
};

class StripBlanksCase : public testing::TestWithParam<StripCase> {};
TEST_P(StripBlanksCase, RemovesBlanksAndControlBytes) {
    EXPECT_EQ(StripBlanks(GetParam().s), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StripBlanksCase,
                         testing::Values(StripCase{" a\tb　c "_sjis, "abc"}, StripCase{"", ""},
                                         // 0x81 0x40 is the full-width blank, 0x40 alone is "@".
                                         StripCase{"@\x81\x40@", "@@"},
                                         // 0x88 0x81 then 0x40: no full-width blank across characters.
                                         StripCase{"\x88\x81\x40", "\x88\x81\x40"}),
                         NumberedBy([](const StripCase& c) { return c.s; }));

class StripCaretMCase : public testing::TestWithParam<StripCase> {};
TEST_P(StripCaretMCase, RemovesCaretMPairs) {
    EXPECT_EQ(StripCaretM(GetParam().s), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StripCaretMCase,
                         testing::Values(StripCase{"^m", " "}, StripCase{"", ""}, StripCase{"a^mb^m", "ab"},
                                         StripCase{"a^Mb", "a^Mb"}, StripCase{"a\r\nb", "ab"},
                                         StripCase{"\r\n", " "},
                                         // 0x81 0x5E is a character, not a caret: the m stays.
                                         StripCase{"\x81\x5Em", "\x81\x5Em"}),
                         NumberedBy([](const StripCase& c) { return c.s; }));

class StripControlCase : public testing::TestWithParam<StripCase> {};
TEST_P(StripControlCase, KeepsTwoByteCharactersWhole) {
    EXPECT_EQ(StripControlChars(GetParam().s), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Table, StripControlCase,
                         testing::Values(StripCase{"a\tb\x01", "ab"}, StripCase{"表示"_sjis, "表示"_sjis},
                                         StripCase{"ab\x82", "ab"}, // half a character at the end
                                         StripCase{"\x1F\x20", " "}, StripCase{"", ""}),
                         NumberedBy([](const StripCase& c) { return c.s; }));

class FullWidth : public testing::TestWithParam<StripCase> {};
TEST_P(FullWidth, MapsHalfWidthAndHiragana) {
    EXPECT_EQ(ToFullWidth(GetParam().s), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Table, FullWidth,
    testing::Values(StripCase{"-1,234.5mm", "－１，２３４．５ｍｍ"_sjis}, StripCase{"R 10", "Ｒ　１０"_sjis},
                    StripCase{"\\~\"'", "＼～＂＇"_sjis}, StripCase{"", ""},
                    StripCase{"ｶﾞｷﾞﾊﾟﾋﾞﾎﾟｳﾞ"_sjis, "ガギパビポヴ"_sjis}, // voiced marks combine
                    StripCase{"ﾜﾞﾅﾞｱﾟﾞ"_sjis, "ワ゛ナ゛ア゜゛"_sjis},    // where no combined character exists
                    StripCase{"ｯﾞ"_sjis, "ッ゛"_sjis}, StripCase{"｡｢｣､･ｦｧｰﾝ"_sjis, "。「」、・ヲァーン"_sjis},
                    StripCase{"ぁあみむんゝゞ"_sjis, "ァアミムンヽヾ"_sjis}, // hiragana to katakana
                    StripCase{"表示φ全角１カ"_sjis,
                              "表示φ全角１カ"_sjis},           // already full-width: kept byte for byte
                    StripCase{"\xED\x40\x0A", "\xED\x40\x0A"}, // NEC-selected code kept as it is
                    StripCase{"a\x82", "ａ"_sjis + "\x82"}),
    NumberedBy([](const StripCase& c) { return c.s; })); // a lone lead byte at the end

TEST(FullWidth, EveryPrintableAsciiCharacterBecomesTwoBytes) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        const std::string full = ToFullWidth(std::string(1, static_cast<char>(c)));
        ASSERT_EQ(full.size(), 2u) << c;
        EXPECT_TRUE(IsSjisLeadByte(static_cast<unsigned char>(full[0]))) << c;
        EXPECT_EQ(Cp932ToUtf16(full),
                  std::u16string(1, c == 0x20 ? u'\u3000' : static_cast<char16_t>(0xFF01 + c - 0x21)));
    }
}

TEST(NewCString, CopiesWithATerminatingZero) {
    char* copy = NewCString(std::string_view("a\0b", 3));
    EXPECT_EQ(std::memcmp(copy, "a\0b\0", 4), 0);
    delete[] copy;
}

} // namespace
} // namespace karvo
