/*
 * Serialises drawings and symbols into the byte layout of the legacy files: padded text blocks
 * first, then a drawing's fixed tables, the element records and the text pool. Both fixtures share
 * the record helpers but order the records differently: a drawing puts its points after the pool,
 * a symbol before its texts. AddText keeps a text's address and the pool in step, and counts are
 * taken from the vectors when the bytes are built. The offset methods repeat the sizes that Bytes
 * writes and must change with it.
 */
#include "JwcFixture.h"

#include "JwwFixture.h"
#include "ScratchFolder.h"

#include <cmath>
#include <cstring>

namespace karvo::test {

namespace {

void Float(ByteWriter& w, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    w.U32(bits);
}

void Line(ByteWriter& w, const JwcFileLine& e) {
    Float(w, e.X1);
    Float(w, e.Y1);
    Float(w, e.X2);
    Float(w, e.Y2);
    w.U8(e.LineType).U8(e.Color).U8(e.Layer).U8(e.Flag1).U8(e.Flag2).U8(e.Flag3);
}

void Arc(ByteWriter& w, const JwcFileArc& e) {
    Float(w, e.CX);
    Float(w, e.CY);
    Float(w, e.Radius);
    w.U16(e.Flatness).I32(e.Start).I32(e.End).I32(e.Tilt);
    w.U8(e.LineType).U8(e.Color).U8(e.Layer).U8(e.Flag1).U8(e.Flag2).U8(e.Flag3);
}

void Point(ByteWriter& w, const JwcFilePoint& e) {
    Float(w, e.X);
    Float(w, e.Y);
    w.U8(e.Layer).U8(e.Color).U8(e.Flag1).U8(e.Flag2);
}

void Text(ByteWriter& w, const JwcFileText& e) {
    Float(w, e.X1);
    Float(w, e.Y1);
    Float(w, e.X2);
    Float(w, e.Y2);
    w.U32(e.Address).U8(e.Style).U8(e.Layer).U8(e.Flag1).U8(e.Flag2);
}

// Cuts or pads with NULs to exactly `size` bytes, so that the fields after it keep their place.
std::string Field(const std::string& s, size_t size) {
    std::string f = s.substr(0, size);
    f.resize(size, '\0');
    return f;
}

// The values 1 and 2 give "1,2", or "1,2," with the trailing comma.
std::string Joined(const std::vector<std::string>& values, bool trailingComma) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0 && !trailingComma) s += ',';
        s += values[i];
        if (trailingComma) s += ',';
    }
    return s;
}

std::string Hex4(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%04X", v);
    return b;
}

} // namespace

// Rounds to the nearest unit; 90 degrees gives 5898240.
int32_t AngleWord(double degrees) {
    return static_cast<int32_t>(std::lround(degrees * 65536));
}

// A block of up to 199 bytes comes out as exactly 200. A longer one is not cut, and the section
// offsets, which count on 800 header bytes, then no longer hold.
std::string PaddedBlock(std::string block) {
    if (block.size() < 199) block.append(199 - block.size(), ' ');
    block.push_back('\n');
    return block;
}

JwcFixture::JwcFixture() {
    Block2 = {"0", "0",  "0", "0", "0", "1", "1", "1", "1", "1", "0", "3", "2", "1", "0",   "0",
              "5", "10", "0", "0", "0", "0", "0", "0", "0", "5", "5", "0", "0", "0", "518", "0"};
    Block3 = {"0", "0", "3", "15", "0", "0",   "0",   "0",   "0",   "1",   "0",   "0", "0", "0",
              "0", "0", "0", "0",  "0", "100", "100", "100", "100", "100", "100", "0", "0", "1"};
    Block4.assign(20, "0");
    Styles.fill({1, 20, 20, 0});
    GroupScales.fill(1);
    GroupEdit.fill(1);
    GroupShow.fill(1);
    LayerEdit.fill(1);
    LayerShow.fill(1);
}

void JwcFixture::AddText(JwcFileText text, const std::string& bytes) {
    // Taken before the pool grows: after a first text "abc" and its NUL the next address is
    // 0x60000004. The offset keeps clear of the segment bits only while the pool is below 64 KiB.
    text.Address = 0x6000u << 16 | static_cast<uint32_t>(Pool.size());
    Texts.push_back(text);
    Pool += bytes;
    Pool.push_back('\0');
}

std::string JwcFixture::HeaderBytes() const {
    std::string block1 = Field(Signature, 40);
    // Overwrites whatever the signature has there, so the mark agrees with the scale format that
    // Bytes writes.
    if (block1.size() >= 23) block1[22] = FloatScales ? 'f' : ' ';
    block1 += Field(Title, 32) + Field(Comment, 32);
    std::string b2 = Block2Text;
    if (b2.empty()) {
        // The first four entries are replaced in this copy whatever the test put in Block2; wrong
        // counts can be stated through Block2Text only.
        std::vector<std::string> values = Block2;
        values[0] = std::to_string(Lines.size());
        values[1] = std::to_string(Arcs.size());
        values[2] = std::to_string(Texts.size());
        values[3] = std::to_string(Points.size());
        b2 = Joined(values, false);
        b2.push_back('\0');
    }
    std::string b3 = Block3Text;
    if (b3.empty()) {
        b3 = Joined(Block3, true);
        b3.push_back('\0');
    }
    std::string b4 = Block4Text;
    if (b4.empty()) {
        // The pool's start and end addresses lead the block: a pool of 5 bytes gives
        // "6000:0000,6000:0005,".
        b4 = "6000:0000,6000:" + Hex4(static_cast<uint32_t>(Pool.size())) + "," + Joined(Block4, true);
        b4.push_back('\0');
    }
    return PaddedBlock(block1) + PaddedBlock(b2) + PaddedBlock(b3) + PaddedBlock(b4);
}

std::string JwcFixture::Bytes() const {
    ByteWriter w;
    w.Bytes(HeaderBytes());
    for (float v : VirtualX)
        Float(w, v);
    for (float v : VirtualY)
        Float(w, v);
    for (uint8_t v : VirtualLayer)
        w.U8(v);
    // Stored by column: the first value of all 11 styles, then the second, and so on, 88 bytes in
    // all.
    for (size_t k = 0; k < 4; ++k)
        for (const auto& style : Styles)
            w.U16(style[k]);
    // As a 16-bit word a scale loses its fraction: 2.5 is stored as 2.
    for (float v : GroupScales) {
        if (FloatScales)
            Float(w, v);
        else
            w.U16(static_cast<uint16_t>(v));
    }
    for (uint8_t v : GroupEdit)
        w.U8(v);
    for (uint8_t v : LayerEdit)
        w.U8(v);
    for (uint8_t v : GroupShow)
        w.U8(v);
    for (uint8_t v : LayerShow)
        w.U8(v);
    for (uint8_t v : GroupWrite)
        w.U8(v);
    for (const auto& e : Lines)
        Line(w, e);
    for (const auto& e : Arcs)
        Arc(w, e);
    for (const auto& e : Texts)
        Text(w, e);
    w.Bytes(Pool);
    for (const auto& e : Points)
        Point(w, e);
    for (const auto& name : LayerNames)
        w.Bytes(Field(name, 8));
    for (const auto& name : GroupNames)
        w.Bytes(Field(name, 16));
    return w.Data();
}

size_t JwcFixture::LinesOffset() const {
    // Four blocks of 200, 101 virtual points of 9 bytes, the styles, 16 scales of 4 or 2 bytes and
    // 560 bytes of group and layer flags: 2421 with float scales, 2389 without.
    return 800 + 101 * 9 + 88 + (FloatScales ? 64 : 32) + 560;
}

size_t JwcFixture::PoolOffset() const {
    // The factors are the bytes that Line, Arc and Text write for one record; a field added there
    // changes them.
    return LinesOffset() + 22 * Lines.size() + 32 * Arcs.size() + 24 * Texts.size();
}

size_t JwcFixture::PointsOffset() const {
    return PoolOffset() + Pool.size();
}

size_t JwcFixture::NamesOffset() const {
    return PointsOffset() + 12 * Points.size();
}

void JwcFixture::WriteTo(const std::string& path) const {
    WriteBytes(path, Bytes());
}

void JwkFixture::AddText(JwcFileText text, const std::string& bytes) {
    // The plain pool offset, without the segment that a drawing's text carries.
    text.Address = static_cast<uint32_t>(Pool.size());
    Texts.push_back(text);
    Pool += bytes;
    Pool.push_back('\0');
}

std::string JwkFixture::Bytes() const {
    ByteWriter w;
    std::string block1 = Field(Signature, 40) + Field(Title, 32) + Field(Comment, 32);
    std::string b2 = Block2Text;
    if (b2.empty()) {
        // Points are counted before texts, the reverse of a drawing's block 2, and the pool size
        // is a decimal count instead of a hexadecimal address.
        b2 = Joined({std::to_string(Lines.size()), std::to_string(Arcs.size()), std::to_string(Points.size()),
                     std::to_string(Texts.size()), "0", "0", "1", std::to_string(Pool.size()), Scale},
                    false);
        b2.push_back('\0');
    }
    w.Bytes(PaddedBlock(block1)).Bytes(PaddedBlock(b2));
    for (const auto& e : Lines)
        Line(w, e);
    for (const auto& e : Arcs)
        Arc(w, e);
    for (const auto& e : Points)
        Point(w, e);
    for (const auto& e : Texts)
        Text(w, e);
    w.Bytes(Pool);
    return w.Data();
}

void JwkFixture::WriteTo(const std::string& path) const {
    WriteBytes(path, Bytes());
}

std::string OneLineLegacyBytes(const std::string& name) {
    const JwcFileLine line{0, 0, 50, 50};
    if (name.ends_with(".jwk")) {
        JwkFixture symbol;
        symbol.Lines.push_back(line);
        return symbol.Bytes();
    }
    JwcFixture drawing;
    drawing.Lines.push_back(line);
    return drawing.Bytes();
}

} // namespace karvo::test
