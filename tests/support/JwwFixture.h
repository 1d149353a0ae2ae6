#pragma once
// Builds the bytes of JWW-family files for the reader tests, independently of the program's own
// writer: a JWW or QDX header of any version, object lists with class declarations and references
// counted by hand, block definitions, bound images and QDX images. Nothing is checked: counts,
// tags and lengths are whatever the test writes, so damaged and hostile files are as easy to make
// as sound ones.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvo::test {

// Little-endian bytes and the archive's string and count forms.
class ByteWriter {
public:
    ByteWriter& U8(uint8_t v);
    ByteWriter& U16(uint16_t v);
    ByteWriter& I32(int32_t v);
    ByteWriter& U32(uint32_t v);
    ByteWriter& Double(double v);
    ByteWriter& Bytes(std::string_view bytes);
    ByteWriter& Zeros(size_t n);
    // Short form below 255 bytes, else 0xFF and a 16-bit length.
    ByteWriter& CString(std::string_view s);
    // The Unicode form: 0xFF, 0xFFFE, the length in code units (a byte below 0xFF, or 0xFF and 16 bits
    // below 0xFFFF, or 0xFF, 0xFFFF and 32 bits), then UTF-16LE.
    ByteWriter& UnicodeCString(std::u16string_view s);
    ByteWriter& Count(uint32_t count); // 16 bits below 0xFFFF, else 0xFFFF and 32 bits

    const std::string& Data() const { return bytes_; }
    size_t Size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

struct FixtureBase {
    int32_t CurveAttr = 0;
    uint8_t LineType = 1;
    uint16_t PenColor = 1;
    uint16_t PenWidth = 0;
    uint16_t Layer = 0;
    uint16_t LayerGroup = 0;
    uint16_t Flags = 0;
};

struct FixturePoint {
    FixtureBase Base;
    double X = 0, Y = 0;
    int32_t Temporary = 0;
    int32_t Code = 0;
    double Angle = 0, Scale = 0; // written only for line type 100
};

struct FixtureText {
    FixtureBase Base;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int32_t TextType = 0;
    double SizeX = 3, SizeY = 3, Spacing = 0, Angle = 0;
    std::string Font = "MS Gothic";
    std::string Text;
};

// What the header holds besides zeros.
struct FixtureHeader {
    std::string Magic = "JwwData.";
    int32_t Version = 600;
    std::string Memo;
    int32_t PaperSize = 3;
    double GroupScale = 1.0;
    int32_t LineWidthMode = 0;
    double PrintMagnification = 1.0;
    std::vector<std::string> LayerNames; // up to 256, the rest empty
    std::vector<std::string> GroupNames; // up to 16
    int32_t Resolution = 0;              // the raw value of row 21
    int32_t EditTime = 0;
    double JumpMagnification = 2.0; // of every stored jump view
    int32_t HiddenLayer = -1;       // this layer (group x 16 + layer) stored with state 0, hidden
    // Strings of the header in the Unicode form (UTF-16 of ASCII names only).
    bool Unicode = false;
};

// Header bytes (rows 1 to 30) of a JWW or QDX file.
std::string FixtureHeaderBytes(const FixtureHeader& header);
// A QDX drawing of version 600 holding one line (0, 0)-(100, 50): no lock, no password, no image.
std::string OneLineQdxBytes();

// The head of a drawing with a base point: the base point, then the 16 layer-group scales (144
// bytes). A ".1" clipboard file begins with it; a JWS header holds it after its version.
struct FixtureBasePointHead {
    double BaseX = 0, BaseY = 0;
    std::array<double, 16> GroupScales = FilledScales(1.0);

    static std::array<double, 16> FilledScales(double scale) {
        std::array<double, 16> scales;
        scales.fill(scale);
        return scales;
    }
};
std::string FixtureBasePointHeadBytes(const FixtureBasePointHead& head);

// What a JWS header holds: 7 bytes of magic, 193 bytes of filler, the version, the base-point head,
// six 32-bit and ten double values (452 bytes).
struct FixtureJwsHeader {
    std::string Magic = "JwsData"; // cut or padded with zeros to 7 bytes
    char Filler = '.';
    int32_t Version = 600;
    FixtureBasePointHead Head;
    std::array<int32_t, 6> Ints{};
    std::array<double, 10> Reals{};
};
std::string FixtureJwsHeaderBytes(const FixtureJwsHeader& header);

// A version-700 text object that declares its class, with its font and string in the archive's
// Unicode form as given: for a string that has no Shift-JIS form. It goes first in a body.
std::string FixtureUnicodeTextObject(std::u16string_view font, std::u16string_view text);

// The body of a JWW-family file, object by object. Class declarations and references are made as
// the format has them: the first object of a class declares it, later ones refer to it; the index
// counter starts at 1 and moves for every declaration and every object.
class JwwBodyBuilder {
public:
    explicit JwwBodyBuilder(int32_t version, bool unicodeStrings = false);

    JwwBodyBuilder& Count(uint32_t count) {
        out_.Count(count);
        return *this;
    }
    JwwBodyBuilder& Line(const FixtureBase& base, double x1, double y1, double x2, double y2);
    JwwBodyBuilder& Arc(const FixtureBase& base, double cx, double cy, double r, double start, double sweep,
                        double tilt, double flatness, int32_t fullCircle);
    JwwBodyBuilder& Point(const FixturePoint& point);
    JwwBodyBuilder& Text(const FixtureText& text);
    // A dimension: the value text and, from version 420, the SXF parts (lines with the base given,
    // points of line type 1).
    JwwBodyBuilder& Dimension(const FixtureBase& base, const FixtureText& value, uint16_t sxfMode = 0);
    JwwBodyBuilder& Solid(const FixtureBase& base, const double (&corners)[8], uint32_t color = 0);
    JwwBodyBuilder& Block(const FixtureBase& base, double x, double y, double sx, double sy, double angle,
                          int32_t defNumber);
    // A definition head with its class tag, name and nested count; its objects follow.
    JwwBodyBuilder& Definition(const FixtureBase& base, int32_t number, int32_t referenced, int32_t time,
                               std::string_view name, uint32_t nestedCount, bool timeExtraBytes = false);
    // A class tag naming a class the reader does not know, and raw bytes.
    JwwBodyBuilder& UnknownClass(std::string_view name);
    JwwBodyBuilder& Raw(std::string_view bytes) {
        out_.Bytes(bytes);
        return *this;
    }
    // Bound images or QDX images: name, size, bytes.
    JwwBodyBuilder& ImageCount(int32_t n) {
        out_.I32(n);
        return *this;
    }
    JwwBodyBuilder& Image(std::string_view name, std::string_view bytes);

    ByteWriter& Out() { return out_; }
    const std::string& Data() const { return out_.Data(); }
    // Byte offsets after each object, definition head and count written so far: the record
    // boundaries a truncation test cuts at.
    const std::vector<size_t>& Boundaries() const { return boundaries_; }
    // Byte offsets after each element object (the boundaries of the objects only).
    const std::vector<size_t>& ObjectEnds() const { return objectEnds_; }

private:
    void Tag(std::string_view className);
    void Base(const FixtureBase& base);
    void Str(std::string_view s);
    void TextFields(const FixtureText& text);
    void PointFields(const FixturePoint& point);
    void EndObject();

    int32_t version_;
    bool unicode_;
    ByteWriter out_;
    std::vector<std::pair<std::string, uint32_t>> classes_;
    uint32_t counter_ = 1;
    std::vector<size_t> boundaries_;
    std::vector<size_t> objectEnds_;
};

// A whole version-600 drawing whose one definition (number 1) holds `lines` lines, (0, k/100) to
// (10, k/100), and inserts itself twice, at (0, 20) and (20, 0); the main list inserts it once at the
// origin. Its block tree fans out until a limit of the tree cuts it.
std::string SelfInsertingDrawing(uint32_t lines);

// A folder below the system's temporary folder, removed with everything in it at the end.
class JwwTestFolder {
public:
    JwwTestFolder();
    ~JwwTestFolder();
    JwwTestFolder(const JwwTestFolder&) = delete;
    JwwTestFolder& operator=(const JwwTestFolder&) = delete;
    // Ends in "/".
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + std::string(name); }

private:
    std::string path_;
};

void WriteTestFile(const std::string& path, std::string_view bytes);
std::string ReadTestFile(const std::string& path);

} // namespace karvo::test
