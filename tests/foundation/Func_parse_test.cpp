/*
 * Checks the lenient converters from text to boolean, 32-bit integer, double and float, which
 * answer false or zero for text they cannot read instead of reporting an error. Each table feeds
 * one parameterised test through GetParam, and the same input text goes into the failure message
 * and the test's name. Inputs marked _sjis are Shift_JIS byte strings, so full-width forms are
 * tested as the bytes the converters receive. One plain test changes the locale of the whole
 * process and has to put it back.
 */
#include "foundation/Func_.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace karvo {
namespace {

using test::NumberedBy;

using namespace literals;

struct BoolCase {
    std::string s;
    bool expected;
};

class BoolLoose : public testing::TestWithParam<BoolCase> {};

TEST_P(BoolLoose, AcceptsTheTrueWords) {
    EXPECT_EQ(StrToBoolLoose(GetParam().s), GetParam().expected) << GetParam().s;
}

// Any beginning of TRUE counts, in either case, but nothing longer than the word. Blanks are
// ignored inside the text too: a full-width blank, O, a space, N and a tab still read as ON.
INSTANTIATE_TEST_SUITE_P(Table, BoolLoose,
                         testing::Values(BoolCase{" true ", true}, BoolCase{"T", true}, BoolCase{"tr", true},
                                         BoolCase{"Tru", true}, BoolCase{"1", true},
                                         BoolCase{"１"_sjis, true}, BoolCase{"○"_sjis, true},
                                         BoolCase{"on", true}, BoolCase{"真"_sjis, true},
                                         BoolCase{"正"_sjis, true}, BoolCase{"　O N\t"_sjis, true},
                                         BoolCase{"yes", false}, BoolCase{"", false}, BoolCase{"0", false},
                                         BoolCase{"TRUEE", false}, BoolCase{"2", false},
                                         // 0x82 0x70 upper-cased byte by byte would read as "１" (0x82 0x50).
                                         BoolCase{"\x82\x70", false}),
                         NumberedBy([](const BoolCase& c) { return c.s; }));

TEST(BoolToDigit, GivesOneOrZero) {
    EXPECT_EQ(BoolToDigit(true), "1");
    EXPECT_EQ(BoolToDigit(false), "0");
}

// An expected 0 in the table below means rejected text; no row holds a number that is really zero.
struct IntCase {
    std::string s;
    int32_t expected;
};

class IntZero : public testing::TestWithParam<IntCase> {};

TEST_P(IntZero, FollowsTheLenientGrammar) {
    EXPECT_EQ(StrToIntZero(GetParam().s), GetParam().expected) << GetParam().s;
}

// Hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1, while $100000000 needs a
// 33rd bit and gives 0. The count of digits is no limit: $000000001 has nine and is 1. The lowest
// value is written as -2147483647 - 1 because 2147483648 does not fit an int and the minus is
// applied only afterwards.
INSTANTIATE_TEST_SUITE_P(
    Table, IntZero,
    testing::Values(IntCase{"42", 42}, IntCase{"  42", 42}, IntCase{"42 ", 0}, IntCase{"+7", 7},
                    IntCase{"-7", -7}, IntCase{"007", 7}, IntCase{"$1F", 31}, IntCase{"x1f", 31},
                    IntCase{"X10", 16}, IntCase{"0x10", 16}, IntCase{"0XfF", 255},
                    IntCase{"-$10", 16}, // a sign before a hexadecimal prefix is ignored
                    IntCase{"$FFFFFFFF", -1}, IntCase{"$80000000", -2147483647 - 1}, IntCase{"$100000000", 0},
                    IntCase{"$000000001", 1}, IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 0},
                    IntCase{"-2147483648", -2147483647 - 1}, IntCase{"-2147483649", 0},
                    IntCase{"99999999999999999999", 0}, IntCase{"", 0}, IntCase{" ", 0}, IntCase{"-", 0},
                    IntCase{"$", 0}, IntCase{"0x", 0}, IntCase{"1.5", 0}, IntCase{"\t5", 0},
                    IntCase{"+-5", 0}, IntCase{"- 5", 0}, IntCase{"$1G", 0}, IntCase{"１"_sjis, 0}),
    NumberedBy([](const IntCase& c) { return c.s; }));

struct FloatCase {
    std::string s;
    double expected;
};

class FloatZero : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatZero, FollowsTheLenientGrammar) {
    // The comparison is exact, so the text 0.1 must give the very double that the compiler makes
    // of the literal.
    EXPECT_EQ(StrToFloatZero(GetParam().s), GetParam().expected) << GetParam().s;
}

// Digits on one side of the point are enough, but an exponent needs its own: 1e gives 0, not 1.
// Words and hexadecimal forms that strtod would take are rejected.
INSTANTIATE_TEST_SUITE_P(Table, FloatZero,
                         testing::Values(FloatCase{"1.5", 1.5}, FloatCase{"  -2.25", -2.25},
                                         FloatCase{"+3", 3}, FloatCase{"5.", 5}, FloatCase{".5", 0.5},
                                         FloatCase{"1.5e3", 1500}, FloatCase{"1.5E+3", 1500},
                                         FloatCase{"25e-2", 0.25}, FloatCase{"0.1", 0.1}, FloatCase{"1,5", 0},
                                         FloatCase{"1.5 ", 0}, FloatCase{"1e", 0}, FloatCase{"1e+", 0},
                                         FloatCase{".", 0}, FloatCase{"", 0}, FloatCase{"-", 0},
                                         FloatCase{"e5", 0}, FloatCase{"1..5", 0}, FloatCase{"inf", 0},
                                         FloatCase{"nan", 0}, FloatCase{"0x10", 0}, FloatCase{"--1", 0},
                                         FloatCase{"1e400", 0}, // beyond a double
                                         FloatCase{"1.7976931348623157e308", 1.7976931348623157e308}),
                         NumberedBy([](const FloatCase& c) { return c.s; }));

TEST(FloatZero, UsesTheDecimalPointWhateverTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because the next setlocale call may overwrite the string that the pointer
    // refers to.
    const std::string saved = old != nullptr ? old : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // where the system has it
    EXPECT_EQ(StrToFloatZero("2.5"), 2.5);
    EXPECT_EQ(StrToFloatZero("2,5"), 0);
    // The checks above do not stop the test when they fail, so this line is reached and later
    // tests keep their locale.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(SingleZero, IsTheValueAsAFloat) {
    EXPECT_EQ(StrToSingleZero("0.1"), 0.1f);
    EXPECT_EQ(StrToSingleZero("-2.5e2"), -250.0f);
    EXPECT_EQ(StrToSingleZero("x"), 0.0f);
    EXPECT_EQ(StrToSingleZero("1e300"), 0.0f); // beyond a float: invalid, not undefined
}

} // namespace
} // namespace karvo
