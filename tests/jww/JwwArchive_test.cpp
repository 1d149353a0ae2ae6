// The archive's byte forms: CStrings (both forms and the Unicode form), counts, class references.
#include "jww/JwwArchive.h"

#include "platform/Cp932.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::literals;
using karvo::test::ByteWriter;

namespace {

// Feeds hand-made bytes to the archive reader, and compares what the archive writer puts into a
// sink with the exact bytes expected. A reader moves through one buffer, so each test reads its
// values in the order they were appended. Written runs one write call against a string sink and
// flushes before it takes the bytes; it accepts a plain function pointer, so the lambdas passed to
// it cannot capture. Data that ends too early and a sink that refuses both show up as exceptions.
std::string Written(void (*write)(JwwArchiveWriter&)) {
    StringSink sink;
    JwwArchiveWriter out(sink);
    write(out);
    out.Flush();
    return sink.Bytes();
}

} // namespace

TEST(JwwArchiveReader, ReadsBothStoredFormsOfCString) {
    const std::string longText(300, 'x');
    ByteWriter bytes;
    // The 300 bytes do not fit a one-byte length. The last string is put together by hand: the
    // marker 0xFF, a 16-bit length of 3, then the bytes.
    bytes.CString("abc").CString("").CString(longText).U8(0xFF).U16(3).Bytes("xyz");
    JwwArchiveReader in(bytes.Data());
    EXPECT_EQ(in.ReadCString(), "abc");
    EXPECT_EQ(in.ReadCString(), "");
    EXPECT_EQ(in.ReadCString(), longText);
    EXPECT_EQ(in.ReadCString(), "xyz"); // the long form for a short length too
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.CharactersReplaced());
}

TEST(JwwArchiveReader, ReadsTheUnicodeFormInEveryLengthForm) {
    const std::u16string kanji = u"図面";
    // 300 units are too many for a one-byte length and 70,000 too many for a 16-bit one, so the
    // strings go through all three length forms.
    const std::u16string medium(300, u'線');
    const std::u16string large(70000, u'a');
    ByteWriter bytes;
    bytes.UnicodeCString(kanji).UnicodeCString(u"").UnicodeCString(medium).UnicodeCString(large);
    JwwArchiveReader in(bytes.Data());
    EXPECT_EQ(in.ReadCString(), "図面"_sjis);
    EXPECT_EQ(in.ReadCString(), "");
    EXPECT_EQ(in.ReadCString(), Utf16ToCp932(medium));
    EXPECT_EQ(in.ReadCString(), std::string(70000, 'a'));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_FALSE(in.CharactersReplaced());
}

TEST(JwwArchiveReader, MarksCharactersWithoutShiftJisForm) {
    ByteWriter plain;
    plain.UnicodeCString(u"a?b");
    JwwArchiveReader kept(plain.Data());
    EXPECT_EQ(kept.ReadCString(), "a?b");
    EXPECT_FALSE(kept.CharactersReplaced()); // a question mark of the text is no replacement

    ByteWriter lossy;
    lossy.UnicodeCString(u"A\u00E9\U0001F600?"); // é and an emoji have no Shift-JIS form
    JwwArchiveReader in(lossy.Data());
    // The é and the emoji become one question mark each, although the emoji takes two UTF-16
    // units; the third mark is the text's own.
    EXPECT_EQ(in.ReadCString(), "A???");
    EXPECT_TRUE(in.CharactersReplaced());
}

TEST(JwwArchiveReader, CleanCStringDropsControlCharactersOnly) {
    ByteWriter bytes;
    bytes.CString("a\r\nb").CString("表示"_sjis).CString(std::string("x\x82", 2));
    JwwArchiveReader in(bytes.Data());
    EXPECT_EQ(in.ReadCleanCString(), "ab");
    EXPECT_EQ(in.ReadCleanCString(), "表示"_sjis); // 0x95 0x5C: the second byte is no control byte
    EXPECT_EQ(in.ReadCleanCString(), "x");         // a lead byte at the end is dropped
}

TEST(JwwArchiveReader, LengthsAndCountsBeyondTheDataAreAnEnd) {
    struct Case {
        const char* name;
        std::string bytes;
        bool count; // read as a count instead of a string
    };
    // The sizes are given because some of the bytes are zero, which would end a plain literal
    // early. The literals are split because a, b and c are hex digits and would otherwise be taken
    // into the escape before them.
    const Case cases[] = {
        {"short length past the end",
         std::string("\x05"
                     "abc",
                     4),
         false},
        {"long length past the end",
         std::string("\xFF\x10\x00"
                     "abc",
                     6),
         false},
        {"unicode units past the end",
         std::string("\xFF\xFE\xFF\x03"
                     "a\0",
                     6),
         false},
        {"unicode 32-bit length negative", std::string("\xFF\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10),
         false},
        {"missing length byte", std::string(), false},
        {"32-bit count negative", std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6), true},
        {"count cut short", std::string("\xFF\xFF\x01", 3), true},
    };
    // Each length promises more than follows: 16 bytes where three are left, or 3 units, six
    // bytes, where two bytes are left. A length or count of 0xFFFFFFFF is negative as a signed
    // number and has to end the same way, not as a huge size.
    for (const Case& c : cases) {
        JwwArchiveReader in(c.bytes);
        if (c.count)
            EXPECT_THROW(in.ReadCount(), JwwEndOfData) << c.name;
        else
            EXPECT_THROW(in.ReadCString(), JwwEndOfData) << c.name;
    }
}

TEST(JwwArchiveReader, CountForms) {
    ByteWriter bytes;
    // 0xFFFF announces a 32-bit count, so 0xFFFE is the largest count stored directly and a count
    // of 0xFFFF needs the long form itself.
    bytes.U16(0).U16(0xFFFE).U16(0xFFFF).U32(70000).U16(0xFFFF).U32(0xFFFF);
    JwwArchiveReader in(bytes.Data());
    EXPECT_EQ(in.ReadCount(), 0);
    EXPECT_EQ(in.ReadCount(), 0xFFFE);
    EXPECT_EQ(in.ReadCount(), 70000);
    EXPECT_EQ(in.ReadCount(), 0xFFFF);
}

TEST(JwwArchiveWriter, CStringForms) {
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCString("ab"); }), std::string("\x02"
                                                                                      "ab",
                                                                                      3));
    // 254 is the longest length in one byte, since 0xFF there marks the longer form.
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCString(std::string(254, 'a')); }),
              std::string(1, '\xFE') + std::string(254, 'a'));
    // 255 bytes: 0xFF, 0xFF 0x00, the bytes; 600 bytes: 0xFF, 0x58 0x02, the bytes.
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCString(std::string(255, 'b')); }),
              std::string("\xFF\xFF\x00", 3) + std::string(255, 'b'));
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCString(std::string(600, 'c')); }),
              std::string("\xFF\x58\x02", 3) + std::string(600, 'c'));
}

TEST(JwwArchiveWriter, OverlongStringsStayReadable) {
    // 0xFFFE as a length would announce the Unicode form: the writer stores at most 65533 bytes and
    // never splits a two-byte character.
    const std::string kanji = "図"_sjis;
    std::string text;
    // Two bytes at a time, this ends at exactly 70,000 bytes.
    while (text.size() < 70000)
        text += kanji;
    StringSink sink;
    JwwArchiveWriter out(sink);
    out.WriteCString(text);
    out.Flush();
    JwwArchiveReader in(sink.Bytes());
    const std::string back = in.ReadCString();
    // Being at the end shows that the stored length matches the bytes stored, with nothing of the
    // cut text left behind.
    EXPECT_TRUE(in.AtEnd());
    // The limit of 65,533 is odd and would cut a character in half, so one byte less is stored:
    // 32,766 whole characters.
    EXPECT_EQ(back.size(), 65532u);
    EXPECT_EQ(back, text.substr(0, 65532));
}

TEST(JwwArchiveWriter, CountAndClassReferenceForms) {
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCount(0xFFFE); }), std::string("\xFE\xFF", 2));
    // As a plain 16-bit count this would be the marker itself, so the marker and a 32-bit count
    // are written.
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteCount(0xFFFF); }),
              std::string("\xFF\xFF\xFF\xFF\x00\x00", 6));
    // The short form is the index with bit 0x8000 set, low byte first: 1 becomes 0x8001.
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteClassRef(1); }), std::string("\x01\x80", 2));
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteClassRef(0x7FFE); }), std::string("\xFE\xFF", 2));
    // With the bit set, 0x7FFF would become 0xFFFF, so the long form takes over: the marker
    // 0x7FFF, then 0x80007FFF in 32 bits.
    EXPECT_EQ(Written([](JwwArchiveWriter& o) { o.WriteClassRef(0x7FFF); }),
              std::string("\xFF\x7F\xFF\x7F\x00\x80", 6));
}

namespace {

// Refuses every write, so the writer meets the failure with its first bytes.
class FailingSink : public ByteSink {
public:
    bool Write(const char*, size_t) override { return false; }
};

} // namespace

TEST(JwwArchiveWriter, ASinkFailureThrows) {
    FailingSink sink;
    JwwArchiveWriter out(sink);
    // This line stands outside the expectation and must not throw: the four bytes wait in the
    // writer, and the failure comes with the flush.
    out.WriteI32(1);
    EXPECT_THROW(out.Flush(), JwwWriteError);
}
