#pragma once
// Builds the bytes of JWC drawings and JWK symbols for the reader tests, independently of the
// program's writers. Records are given in file form (file units, flatness and angle words, raw
// pool addresses) and counts are whatever the header blocks say, so damaged files are as easy to
// make as sound ones: set the block text, cut the bytes, or leave the pool short.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo::test {

struct JwcFileLine {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint8_t LineType = 1, Color = 1, Layer = 0, Flag1 = 0, Flag2 = 0, Flag3 = 0;
};

struct JwcFileArc {
    float CX = 0, CY = 0, Radius = 0;
    uint16_t Flatness = 10000;            // x 10000
    int32_t Start = 0, End = 0, Tilt = 0; // degrees x 65536
    uint8_t LineType = 1, Color = 1, Layer = 0, Flag1 = 0, Flag2 = 0, Flag3 = 0;
};

struct JwcFilePoint {
    float X = 0, Y = 0;
    uint8_t Layer = 0, Color = 1, Flag1 = 0, Flag2 = 0;
};

struct JwcFileText {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    uint32_t Address = 0; // JWC: segment << 16 | offset; JWK: offset in the pool
    uint8_t Style = 1, Layer = 0, Flag1 = 0, Flag2 = 0;
};

// Degrees as the files store them.
int32_t AngleWord(double degrees);

class JwcFixture {
public:
    JwcFixture();

    std::string Signature = "jw_cad(c)data.......";
    bool FloatScales = true; // character 23 of block 1 is "f"
    std::string Title, Comment;
    // Blocks 2-4 as their numbers; the element counts of block 2 and the pool end are filled from
    // the records and the pool unless the test sets Block2Text / Block4Text itself.
    std::vector<std::string> Block2, Block3, Block4;
    std::string Block2Text, Block3Text, Block4Text;

    std::array<float, 101> VirtualX{}, VirtualY{};
    std::array<uint8_t, 101> VirtualLayer{};
    std::array<std::array<uint16_t, 4>, 11> Styles{}; // colour, width, height, spacing
    std::array<float, 16> GroupScales{};
    std::array<uint8_t, 16> GroupEdit{}, GroupShow{}, GroupWrite{};
    std::array<uint8_t, 256> LayerEdit{}, LayerShow{};
    std::vector<JwcFileLine> Lines;
    std::vector<JwcFileArc> Arcs;
    std::vector<JwcFileText> Texts;
    std::vector<JwcFilePoint> Points;
    std::string Pool;
    std::array<std::string, 256> LayerNames;
    std::array<std::string, 16> GroupNames;

    // Appends the text with its bytes and a NUL to the pool, at segment 0x6000.
    void AddText(JwcFileText text, const std::string& bytes);

    std::string HeaderBytes() const; // the four blocks
    std::string Bytes() const;
    void WriteTo(const std::string& path) const;
    // Offsets of the sections in Bytes().
    size_t LinesOffset() const;
    size_t PoolOffset() const;
    size_t PointsOffset() const;
    size_t NamesOffset() const;
};

class JwkFixture {
public:
    std::string Signature = "jw_cad(c)sym........";
    std::string Title, Comment;
    // Empty: built from the records, the pool and Scale.
    std::string Block2Text;
    std::string Scale = "1";
    std::vector<JwcFileLine> Lines;
    std::vector<JwcFileArc> Arcs;
    std::vector<JwcFilePoint> Points;
    std::vector<JwcFileText> Texts;
    std::string Pool;

    void AddText(JwcFileText text, const std::string& bytes);
    std::string Bytes() const;
    void WriteTo(const std::string& path) const;
};

// A block padded with blanks to 199 bytes and a line feed.
std::string PaddedBlock(std::string block);

// A JWK symbol (name ending ".jwk") or else a JWC drawing holding one line (0, 0)-(50, 50).
std::string OneLineLegacyBytes(const std::string& name);

} // namespace karvo::test
