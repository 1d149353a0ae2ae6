/*
 * Writes the bytes of JWW-family files field by field, for tests that read them. ByteWriter is the
 * base: multi-byte numbers are built from U8 calls, low byte first on any host. On it stand the
 * header functions, whose version checks add or drop whole runs of fields, and JwwBodyBuilder,
 * which tags objects in the manner of an MFC archive and numbers classes and objects as it goes.
 * The caller writes a list's count before its objects, so the two must agree for a sound file. A
 * temporary folder and file helpers serve the tests that need real files.
 */
#include "support/JwwFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace karvo::test {

ByteWriter& ByteWriter::U8(uint8_t v) {
    bytes_.push_back(static_cast<char>(v));
    return *this;
}
ByteWriter& ByteWriter::U16(uint16_t v) {
    return U8(v & 0xFF).U8(v >> 8);
}
ByteWriter& ByteWriter::U32(uint32_t v) {
    return U16(v & 0xFFFF).U16(v >> 16);
}
ByteWriter& ByteWriter::I32(int32_t v) {
    return U32(static_cast<uint32_t>(v));
}
ByteWriter& ByteWriter::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return U32(static_cast<uint32_t>(bits)).U32(static_cast<uint32_t>(bits >> 32));
}
ByteWriter& ByteWriter::Bytes(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}
ByteWriter& ByteWriter::Zeros(size_t n) {
    bytes_.append(n, '\0');
    return *this;
}
// The length prefix of an MFC string: one byte below 255, otherwise FF and a 16-bit length. 254 is
// written as FE, 300 as FF 2C 01. The length must fit 16 bits.
ByteWriter& ByteWriter::CString(std::string_view s) {
    if (s.size() < 255)
        U8(static_cast<uint8_t>(s.size()));
    else
        U8(0xFF).U16(static_cast<uint16_t>(s.size()));
    return Bytes(s);
}
// The bytes FF FE FF mark a string of 16-bit units. The length after them counts units, not bytes,
// and widens from 8 to 16 to 32 bits, each wider form announced by the all-ones value of the
// narrower one.
ByteWriter& ByteWriter::UnicodeCString(std::u16string_view s) {
    U8(0xFF).U16(0xFFFE);
    if (s.size() < 0xFF)
        U8(static_cast<uint8_t>(s.size()));
    else if (s.size() < 0xFFFF)
        U8(0xFF).U16(static_cast<uint16_t>(s.size()));
    else
        U8(0xFF).U16(0xFFFF).U32(static_cast<uint32_t>(s.size()));
    for (char16_t c : s)
        U16(static_cast<uint16_t>(c));
    return *this;
}
// 0xFFFF itself already needs the long form, because as a 16-bit count it is the escape: 65534
// takes 2 bytes, 65535 takes 6.
ByteWriter& ByteWriter::Count(uint32_t count) {
    if (count < 0xFFFF) return U16(static_cast<uint16_t>(count));
    return U16(0xFFFF).U32(count);
}

namespace {

// Turns each byte into one unit without decoding, so it is right for ASCII only.
std::u16string Widen(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

void Str(ByteWriter& out, bool unicode, std::string_view s) {
    if (unicode)
        out.UnicodeCString(Widen(s));
    else
        out.CString(s);
}

} // namespace

std::string FixtureBasePointHeadBytes(const FixtureBasePointHead& head) {
    ByteWriter out;
    out.Double(head.BaseX).Double(head.BaseY);
    for (double scale : head.GroupScales)
        out.Double(scale);
    return out.Data();
}

std::string FixtureJwsHeaderBytes(const FixtureJwsHeader& h) {
    ByteWriter out;
    std::string magic = h.Magic;
    magic.resize(7, '\0');
    // Seven magic bytes and 193 of filler put the version at offset 200, whatever the length of
    // the given magic.
    out.Bytes(magic).Bytes(std::string(193, h.Filler)).I32(h.Version);
    out.Bytes(FixtureBasePointHeadBytes(h.Head));
    for (int32_t v : h.Ints)
        out.I32(v);
    for (double v : h.Reals)
        out.Double(v);
    return out.Data();
}

// One whole text object with its class tag, in the layout that Tag, Base and TextFields produce
// for version 700, pen width included. It is spelled out here, so a change to those methods does
// not reach it.
std::string FixtureUnicodeTextObject(std::u16string_view font, std::u16string_view text) {
    ByteWriter w;
    w.U16(0xFFFF).U16(700).U16(9).Bytes("CDataMoji");
    w.I32(0).U8(1).U16(1).U16(0).U16(0).U16(0).U16(0);
    for (int i = 0; i < 4; ++i)
        w.Double(0);
    w.I32(0);
    for (int i = 0; i < 4; ++i)
        w.Double(1);
    w.UnicodeCString(font).UnicodeCString(text);
    return w.Data();
}

// Fields follow in file order and carry no names, so one field too many or too few shifts
// everything behind it. Apart from the values taken from `h`, the numbers are fillers that keep
// the layout.
std::string FixtureHeaderBytes(const FixtureHeader& h) {
    ByteWriter out;
    std::string magic = h.Magic;
    magic.resize(8, '\0');
    out.Bytes(magic).I32(h.Version);
    const int32_t v = h.Version;
    // Below version 220 the header ends after the magic and the version, 12 bytes, and the other
    // settings in `h` have no effect.
    if (v < 220) return out.Data();
    Str(out, h.Unicode, h.Memo);
    out.I32(h.PaperSize).I32(0);
    for (int g = 0; g < 16; ++g) {
        out.I32(2).I32(g % 16).Double(h.GroupScale).I32(0);
        // HiddenLayer counts through all groups: 17 is layer 1 of group 1, which gets state 0
        // while the others get 2.
        for (int l = 0; l < 16; ++l)
            out.I32(g * 16 + l == h.HiddenLayer ? 0 : 2).I32(0);
    }
    out.Zeros(56);
    for (int i = 1; i <= 5; ++i)
        out.I32(i); // carried through
    out.Zeros(4);
    out.I32(h.LineWidthMode);
    out.Double(10).Double(20).Double(h.PrintMagnification).I32(41).I32(0);
    for (int i = 0; i < 5; ++i)
        out.Double(i + 1);
    for (size_t i = 0; i < 256; ++i)
        Str(out, h.Unicode, i < h.LayerNames.size() ? h.LayerNames[i] : "");
    for (size_t i = 0; i < 16; ++i)
        Str(out, h.Unicode, i < h.GroupNames.size() ? h.GroupNames[i] : "");
    out.Double(1).Double(2).I32(3).Double(4);
    if (v >= 300) out.Double(5).Double(6);
    out.I32(7);
    for (int i = 0; i < 6; ++i)
        out.Double(i + 0.5);
    // From version 231 there are eight entries, each with an extra integer, and two more of the
    // same shape: 280 bytes. Earlier versions have four entries without the integer, 96 bytes.
    if (v >= 231) {
        for (int j = 0; j < 8; ++j)
            out.Double(h.JumpMagnification).Double(j).Double(-j).I32(j);
        for (int j = 0; j < 2; ++j)
            out.Double(1).Double(2).Double(3).I32(4);
    } else {
        for (int j = 0; j < 4; ++j)
            out.Double(h.JumpMagnification).Double(j).Double(-j);
    }
    for (int i = 0; i < 11; ++i)
        out.Double(i);
    for (int p = 0; p < 10; ++p)
        out.I32(0x000080 * p).I32(1);
    for (int p = 0; p < 10; ++p)
        out.I32(p == 0 ? 0xFFFFFF : 0x010101 * p).I32(p + 1).Double(0.5);
    for (int i = 0; i < 8 * 4 + 5 * 5 + 4 * 4; ++i)
        out.I32(i);
    for (int i = 0; i < 10; ++i)
        out.I32(100 + i);
    out.I32(h.Resolution);
    if (v >= 223) {
        out.I32(h.EditTime);
        for (int i = 0; i < 4; ++i)
            out.I32(i);
        for (int i = 0; i < 5; ++i)
            out.Double(i);
    }
    if (v >= 225)
        for (int i = 0; i < 4; ++i)
            out.Double(i);
    if (v >= 230) out.I32(8).I32(9);
    // The names in these tables go through Str, so the size of this part depends on the string
    // form as well as on the version.
    if (v >= 420) {
        for (int i = 0; i < 257; ++i)
            out.I32(0x010203).I32(25);
        for (int i = 0; i < 257; ++i) {
            Str(out, h.Unicode, "Color_" + std::to_string(i));
            out.I32(0x010203).I32(25).Double(0.5);
        }
        for (int i = 0; i < 33; ++i)
            out.I32(-1).I32(8).I32(1).I32(8);
        for (int i = 0; i < 33; ++i) {
            Str(out, h.Unicode, "LType_" + std::to_string(i));
            out.I32(2).Double(1).Double(1);
            for (int k = 0; k < 8; ++k)
                out.Double(0);
        }
    }
    for (int k = 0; k < 10; ++k)
        out.Double(k + 1).Double(k + 1).Double(0).I32(k % 9 + 1);
    for (int i = 0; i < 3; ++i)
        out.Double(i);
    out.I32(1).I32(2);
    for (int i = 0; i < 2; ++i)
        out.Double(i);
    out.I32(3);
    for (int i = 0; i < 6; ++i)
        out.Double(i);
    return out.Data();
}

JwwBodyBuilder::JwwBodyBuilder(int32_t version, bool unicodeStrings)
    : version_(version), unicode_(unicodeStrings) {}

// Writes the tag that opens an object. A class seen for the first time is written out with version
// and name and takes a number from the counter that objects also use; later objects refer back to
// it. With the counter at 1, a first line gives its class 1 and itself 2; a second line writes
// 0x8001 and takes 3.
void JwwBodyBuilder::Tag(std::string_view className) {
    for (const auto& [name, index] : classes_) {
        if (name == className) {
            // The short reference has 15 bits for the number, and 0x7FFF is kept as the escape to
            // the 32-bit form, whose top bit marks a class.
            if (index < 0x7FFF)
                out_.U16(static_cast<uint16_t>(0x8000 + index));
            else
                out_.U16(0x7FFF).U32(0x80000000u | index);
            return;
        }
    }
    out_.U16(0xFFFF).U16(static_cast<uint16_t>(version_)).U16(static_cast<uint16_t>(className.size()));
    out_.Bytes(className);
    classes_.emplace_back(std::string(className), counter_++);
}

void JwwBodyBuilder::Base(const FixtureBase& b) {
    out_.I32(b.CurveAttr).U8(b.LineType).U16(b.PenColor);
    // Makes the common part 15 bytes from version 351 and 13 before it. Every element and every
    // embedded part goes through here, so they change together.
    if (version_ >= 351) out_.U16(b.PenWidth);
    out_.U16(b.Layer).U16(b.LayerGroup).U16(b.Flags);
}

void JwwBodyBuilder::Str(std::string_view s) {
    if (unicode_)
        out_.UnicodeCString(Widen(s));
    else
        out_.CString(s);
}

// Must run once for each complete object: a missed step would make the references to classes
// introduced later point at wrong numbers. The offsets recorded here mark where an object ends.
void JwwBodyBuilder::EndObject() {
    ++counter_;
    boundaries_.push_back(out_.Size());
    objectEnds_.push_back(out_.Size());
}

JwwBodyBuilder& JwwBodyBuilder::Line(const FixtureBase& base, double x1, double y1, double x2, double y2) {
    Tag("CDataSen");
    Base(base);
    out_.Double(x1).Double(y1).Double(x2).Double(y2);
    EndObject();
    return *this;
}

JwwBodyBuilder& JwwBodyBuilder::Arc(const FixtureBase& base, double cx, double cy, double r, double start,
                                    double sweep, double tilt, double flatness, int32_t fullCircle) {
    Tag("CDataEnko");
    Base(base);
    out_.Double(cx).Double(cy).Double(r).Double(start).Double(sweep).Double(tilt).Double(flatness).I32(
        fullCircle);
    EndObject();
    return *this;
}

void JwwBodyBuilder::PointFields(const FixturePoint& p) {
    Base(p.Base);
    out_.Double(p.X).Double(p.Y).I32(p.Temporary);
    // Line type 100 alone brings these three fields, 20 bytes more; for other types they must be
    // absent.
    if (p.Base.LineType == 100) out_.I32(p.Code).Double(p.Angle).Double(p.Scale);
}

JwwBodyBuilder& JwwBodyBuilder::Point(const FixturePoint& point) {
    Tag("CDataTen");
    PointFields(point);
    EndObject();
    return *this;
}

void JwwBodyBuilder::TextFields(const FixtureText& t) {
    Base(t.Base);
    out_.Double(t.X1).Double(t.Y1).Double(t.X2).Double(t.Y2).I32(t.TextType);
    out_.Double(t.SizeX).Double(t.SizeY).Double(t.Spacing).Double(t.Angle);
    Str(t.Font);
    Str(t.Text);
}

JwwBodyBuilder& JwwBodyBuilder::Text(const FixtureText& text) {
    Tag("CDataMoji");
    TextFields(text);
    EndObject();
    return *this;
}

// The line, value text and further parts of a dimension are embedded without tags. They take no
// numbers, and the whole dimension counts as one object.
JwwBodyBuilder& JwwBodyBuilder::Dimension(const FixtureBase& base, const FixtureText& value,
                                          uint16_t sxfMode) {
    Tag("CDataSunpou");
    Base(base);
    // The first common part belongs to the dimension, this one to the line embedded in it, whose
    // coordinates follow.
    Base(base);
    out_.Double(0).Double(0).Double(10).Double(0);
    TextFields(value);
    if (version_ >= 420) {
        out_.U16(sxfMode);
        for (int i = 0; i < 2; ++i) {
            Base(base);
            out_.Double(i).Double(1).Double(i).Double(2);
        }
        for (int i = 0; i < 4; ++i) {
            FixturePoint p;
            p.Base = base;
            // Keeps PointFields from adding the fields of line type 100 when the dimension itself
            // has that type.
            p.Base.LineType = 1;
            p.X = i;
            p.Y = -i;
            PointFields(p);
        }
    }
    EndObject();
    return *this;
}

JwwBodyBuilder& JwwBodyBuilder::Solid(const FixtureBase& base, const double (&corners)[8], uint32_t color) {
    Tag("CDataSolid");
    Base(base);
    for (double c : corners)
        out_.Double(c);
    // The colour is stored with pen colour 10 only; otherwise `color` is ignored.
    if (base.PenColor == 10) out_.U32(color);
    EndObject();
    return *this;
}

JwwBodyBuilder& JwwBodyBuilder::Block(const FixtureBase& base, double x, double y, double sx, double sy,
                                      double angle, int32_t defNumber) {
    Tag("CDataBlock");
    Base(base);
    out_.Double(x).Double(y).Double(sx).Double(sy).Double(angle).I32(defNumber);
    EndObject();
    return *this;
}

// Opens a definition but does not contain its elements: the next `nestedCount` objects written
// belong to it. With a count of 2, two element calls must follow before the next definition.
JwwBodyBuilder& JwwBodyBuilder::Definition(const FixtureBase& base, int32_t number, int32_t referenced,
                                           int32_t time, std::string_view name, uint32_t nestedCount,
                                           bool timeExtraBytes) {
    Tag("CDataList");
    Base(base);
    out_.I32(number).I32(referenced).I32(time);
    // Eight bytes between the time and the name, for files whose time field is wider than 32 bits.
    if (timeExtraBytes) out_.U32(0xDEADBEEF).U32(0xFEEDFACE);
    Str(name);
    out_.Count(nestedCount);
    // The definition takes its number before its nested objects take theirs. Its end is not known
    // yet, so only a boundary is recorded, not an object end.
    ++counter_;
    boundaries_.push_back(out_.Size());
    return *this;
}

// Writes the tag alone. The class takes a number on first use, but no object is counted and no
// boundary recorded.
JwwBodyBuilder& JwwBodyBuilder::UnknownClass(std::string_view name) {
    Tag(name);
    return *this;
}

// Images are not archive objects: no tag and no number, just a name, a 32-bit size and the bytes.
JwwBodyBuilder& JwwBodyBuilder::Image(std::string_view name, std::string_view bytes) {
    Str(name);
    out_.I32(static_cast<int32_t>(bytes.size())).Bytes(bytes);
    boundaries_.push_back(out_.Size());
    return *this;
}

JwwTestFolder::JwwTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "karvo-jww-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so the pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern + "/";
}

JwwTestFolder::~JwwTestFolder() {
    // The overload with an error code reports a failed removal without throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A drawing whose only definition inserts itself twice. A reader that follows the insertions meets
// twice as many at each level, 1024 after ten, so it has to limit them itself.
std::string SelfInsertingDrawing(uint32_t lines) {
    const FixtureBase base;
    JwwBodyBuilder body(600);
    body.Count(1).Block(base, 0, 0, 1, 1, 0, 1);
    // The lines plus the two insertions below; 3 lines give a count of 5.
    body.Count(1).Definition(base, 1, 0, 0, "self", lines + 2);
    for (uint32_t k = 0; k < lines; ++k)
        body.Line(base, 0, k / 100.0, 10, k / 100.0);
    body.Block(base, 0, 20, 1, 1, 0, 1).Block(base, 20, 0, 1, 1, 0, 1);
    return FixtureHeaderBytes(FixtureHeader{}) + body.Data();
}

void WriteTestFile(const std::string& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadTestFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A JWW-style drawing under another magic, with an integer and a string, 5 bytes in all, between
// the header and the body.
std::string OneLineQdxBytes() {
    FixtureHeader header;
    header.Version = 600;
    header.Magic = "QdxDATA.";
    JwwBodyBuilder body(600);
    body.Count(1).Line(FixtureBase{}, 0, 0, 100, 50).Count(0).ImageCount(0);
    ByteWriter lock;
    lock.I32(0).CString("");
    return FixtureHeaderBytes(header) + lock.Data() + body.Data();
}

} // namespace karvo::test
