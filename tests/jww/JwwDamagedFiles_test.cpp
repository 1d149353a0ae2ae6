// Damaged drawings: the sample drawings (and a QDX saved from one) with bytes flipped, runs of 0xFF
// and 0x00, counts inflated, the end cut off, chunks doubled or dropped and NaN or infinity written
// over doubles, each mutant loaded every way and put through every query, drawing pass and edit,
// saved and read back. Nothing is expected of the results: only that every call returns, without a
// sanitizer report, within a few seconds, and without an absurd amount of memory.
//
// The mutants are fixed: mutant n of a drawing comes from seed n, and the failure message names the
// drawing and the seed. KARVO_DAMAGE_MUTANTS=<n> runs n mutants of each drawing instead of the
// default (a longer soak run by hand); KARVO_DAMAGE_SEED=<n> runs mutant n alone.
#include "clipfile/jclfunit.h"
#include "jww/jwwunit.h"

#include "jws/jwsunit.h"

#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "platform/Cp932.h"
#include "platform/TRecordingCanvas.h"
#include "platform/WorkFolder.h"
#include "support/ClipFixture.h"
#include "support/GuiApp.h"
#include "support/GzipFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define KARVO_HAS_SANITIZER_STACK 1
#else
#define KARVO_HAS_SANITIZER_STACK 0
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <thread>

// ---- Allocation watch ----
//
// Every plain operator new of the program goes through here: the bytes held are counted, so that a
// mutant whose memory grows far beyond what its few kilobytes can justify is caught, and a single
// request above kLargestRequest is refused with a note of the mutant that made it. (AddressSanitizer
// still sees every allocation, through malloc; only its new/delete pairing check is given up.)

namespace {

constexpr size_t kLargestRequest = size_t{256} << 20;
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};
std::atomic<bool> refusedRequest{false};
// The mutant being run, for the notes of the allocation watch and the watchdog.
char currentMutant[128] = "";

void* CountedAlloc(size_t size) {
    if (size > kLargestRequest) {
        refusedRequest = true;
        std::fprintf(stderr, "allocation of %zu bytes refused (%s)\n", size, currentMutant);
#if KARVO_HAS_SANITIZER_STACK
        __sanitizer_print_stack_trace();
#endif
        return nullptr;
    }
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) return nullptr;
    const int64_t now = liveBytes += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void CountedFree(void* p) {
    if (p == nullptr) return;
    liveBytes -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, size_t) noexcept {
    CountedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    CountedFree(p);
}

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// About a thousand mutants, each through every service, keep the program near 35 s in the sanitizer
// build; KARVO_DAMAGE_MUTANTS raises them for a soak run.
constexpr int32_t kSampleMutants = 90;
constexpr int32_t kLargeSampleMutants = 25;
constexpr int32_t kRichMutants = 100;
constexpr int32_t kQdxMutants = 100;
constexpr int32_t kSymbolMutants = 60;
constexpr int32_t kClipMutants = 40;
// Memory a mutant may hold at its peak beyond what was held when it began. The reader and the block
// tree are bounded well below this for drawings of this size.
constexpr int64_t kPeakAllowance = int64_t{512} << 20;
// A mutant that takes longer than this is taken for a hang.
constexpr auto kMutantTimeLimit = std::chrono::seconds(20);

constexpr int32_t kCanvasWidth = 800;
constexpr int32_t kCanvasHeight = 600;

std::string Sample(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/" + name;
}

int32_t EnvNumber(const char* name, int32_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// splitmix64: the same numbers on every platform and run.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n - 1 (0 when n is 0).
    size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(Next() % n); }
    bool OneIn(size_t n) { return Below(n) == 0; }

private:
    uint64_t state_;
};

template <typename T> void Put(std::string& bytes, size_t at, T value) {
    if (at + sizeof(T) > bytes.size()) return;
    std::memcpy(bytes.data() + at, &value, sizeof(T));
}

double OddDouble(Random& rng) {
    static const double values[] = {
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        1e300,
        -1e300,
        1e-300,
        0.0,
    };
    return values[rng.Below(std::size(values))];
}

enum class Damage {
    FlipBytes,
    RunOfFF,
    RunOf00,
    Count16,
    Count32,
    Truncate,
    DuplicateChunk,
    DeleteChunk,
    DoubleAligned,
    DoubleUnaligned,
    Kinds
};

const char* DamageName(Damage d) {
    switch (d) {
    case Damage::FlipBytes:
        return "flip";
    case Damage::RunOfFF:
        return "ff-run";
    case Damage::RunOf00:
        return "00-run";
    case Damage::Count16:
        return "count16";
    case Damage::Count32:
        return "count32";
    case Damage::Truncate:
        return "truncate";
    case Damage::DuplicateChunk:
        return "duplicate";
    case Damage::DeleteChunk:
        return "delete";
    case Damage::DoubleAligned:
        return "double8";
    case Damage::DoubleUnaligned:
        return "double";
    default:
        return "?";
    }
}

// The magic stays (most damage past it is what a reader meets).
constexpr size_t kMagicBytes = 8;

// Where the damage goes: the header of a drawing is some 14 KB of layer names and tables, more than
// the body of most samples, so three offsets in four lie past it, in the object lists.
// Inflated counts go half of the time where the file holds a count or a size.
struct Target {
    size_t BodyStart = kMagicBytes;
    std::vector<size_t> Counts;
};

size_t OffsetIn(Random& rng, const std::string& bytes, const Target& target) {
    const size_t from = rng.OneIn(4) || target.BodyStart >= bytes.size() ? kMagicBytes : target.BodyStart;
    if (bytes.size() <= from) return bytes.size();
    return from + rng.Below(bytes.size() - from);
}

// The body begins near the first class declaration (tag, schema, name length and name "CData...")
// less the list count; a declaration that begins a list follows the list's count, so the two bytes
// before each declaration are taken for a count.
Target TargetOf(const std::string& bytes) {
    Target target;
    const size_t firstClass = bytes.find("CData");
    if (firstClass != std::string::npos && firstClass >= kMagicBytes + 8) target.BodyStart = firstClass - 8;
    for (size_t p = bytes.find("CData"); p != std::string::npos; p = bytes.find("CData", p + 1))
        if (p >= kMagicBytes + 8 && bytes.compare(p - 6, 2, "\xFF\xFF") == 0) target.Counts.push_back(p - 8);
    return target;
}

size_t CountOffsetIn(Random& rng, const std::string& bytes, const Target& target) {
    if (target.Counts.empty() || rng.OneIn(2)) return OffsetIn(rng, bytes, target);
    return target.Counts[rng.Below(target.Counts.size())];
}

void Apply(Damage damage, Random& rng, std::string& bytes, const Target& target) {
    const size_t at = OffsetIn(rng, bytes, target);
    if (at >= bytes.size()) return;
    switch (damage) {
    case Damage::FlipBytes: {
        const size_t n = 1 + rng.Below(8);
        for (size_t i = 0; i < n; ++i) {
            const size_t p = OffsetIn(rng, bytes, target);
            if (p < bytes.size())
                bytes[p] = static_cast<char>(bytes[p] ^ static_cast<char>(1 + rng.Below(255)));
        }
        break;
    }
    case Damage::RunOfFF:
    case Damage::RunOf00: {
        const size_t n = std::min(1 + rng.Below(rng.OneIn(4) ? 512 : 24), bytes.size() - at);
        std::memset(bytes.data() + at, damage == Damage::RunOfFF ? 0xFF : 0x00, n);
        break;
    }
    case Damage::Count16: {
        static const uint16_t values[] = {0xFFFF, 0xFFFE, 0x7FFF, 0x8000, 0xFFFD, 0x00FF, 0x1000};
        const uint16_t v =
            rng.OneIn(3) ? static_cast<uint16_t>(rng.Next()) : values[rng.Below(std::size(values))];
        Put(bytes, CountOffsetIn(rng, bytes, target), v);
        break;
    }
    case Damage::Count32: {
        static const uint32_t values[] = {0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x00FFFFFF,
                                          0x40000000, 0x0001FFFF, 0x7FFFFFF0};
        const uint32_t v =
            rng.OneIn(3) ? static_cast<uint32_t>(rng.Next()) : values[rng.Below(std::size(values))];
        const size_t p = CountOffsetIn(rng, bytes, target);
        if (p + 2 <= bytes.size() && rng.OneIn(2)) {
            // A list count in its long form: the escape 0xFFFF and 32 bits in place of 16 bits.
            std::string escaped(6, '\0');
            Put(escaped, 0, uint16_t{0xFFFF});
            Put(escaped, 2, v);
            bytes.replace(p, 2, escaped);
        } else {
            Put(bytes, p, v);
        }
        break;
    }
    case Damage::Truncate:
        bytes.resize(at);
        break;
    case Damage::DuplicateChunk: {
        const size_t n = std::min(1 + rng.Below(rng.OneIn(3) ? 4096 : 200), bytes.size() - at);
        const std::string chunk = bytes.substr(at, n);
        const size_t to = rng.OneIn(2) ? at : OffsetIn(rng, bytes, target);
        bytes.insert(std::min(to, bytes.size()), chunk);
        break;
    }
    case Damage::DeleteChunk: {
        const size_t n = std::min(1 + rng.Below(rng.OneIn(3) ? 4096 : 200), bytes.size() - at);
        bytes.erase(at, n);
        break;
    }
    case Damage::DoubleAligned:
    case Damage::DoubleUnaligned: {
        const size_t n = 1 + rng.Below(6);
        for (size_t i = 0; i < n; ++i) {
            size_t p = OffsetIn(rng, bytes, target);
            if (damage == Damage::DoubleAligned) p &= ~size_t{7};
            Put(bytes, p, OddDouble(rng));
        }
        break;
    }
    default:
        break;
    }
}

// Mutant `seed` of `original`: one kind of damage, now and then two or three, and its description.
std::string Mutate(const std::string& original, const Target& target, uint64_t seed,
                   std::string& description) {
    Random rng(seed);
    std::string bytes = original;
    const size_t rounds = rng.OneIn(4) ? 2 + rng.Below(2) : 1;
    description.clear();
    for (size_t i = 0; i < rounds; ++i) {
        const auto damage = static_cast<Damage>(rng.Below(static_cast<size_t>(Damage::Kinds)));
        Apply(damage, rng, bytes, target);
        description += (i == 0 ? "" : "+") + std::string(DamageName(damage));
    }
    return bytes;
}

// ---- A drawing with every kind of content ----
//
// The sample drawings hold lines, arcs, points and texts and a few plain inserts; this one adds
// what they lack, so that the damage reaches every reader and drawer: dimensions with SXF parts,
// solids with their own colour, the arc solids, coded points, vertical, styled and coded texts,
// field tokens, image texts naming bound, neighbouring and missing images, inserts scaled, turned,
// nested, keeping their own layers, and naming no definition, out-of-range
// layer, pen and line-type numbers, and bound images.

// A 4 x 3 24-bit BMP.
std::string SmallBmp() {
    ByteWriter b;
    const uint32_t rowBytes = 12, pixels = rowBytes * 3;
    b.Bytes("BM").U32(54 + pixels).U32(0).U32(54);
    b.U32(40).I32(4).I32(3).U16(1).U16(24).U32(0).U32(pixels).I32(2835).I32(2835).U32(0).U32(0);
    for (uint32_t i = 0; i < pixels; ++i)
        b.U8(static_cast<uint8_t>(i * 37));
    return b.Data();
}

FixtureBase BaseOf(uint8_t lineType, uint16_t pen, uint16_t group = 0, uint16_t layer = 0, uint16_t flags = 0,
                   uint16_t width = 0) {
    FixtureBase b;
    b.LineType = lineType;
    b.PenColor = pen;
    b.LayerGroup = group;
    b.Layer = layer;
    b.Flags = flags;
    b.PenWidth = width;
    return b;
}

FixtureText TextOf(std::string text, double x, double y, int32_t type = 0, uint16_t flags = 0) {
    FixtureText t;
    t.Base = BaseOf(1, 2, 1, 3, flags);
    t.X1 = x;
    t.Y1 = y;
    t.X2 = x + 40;
    t.Y2 = y + 5;
    t.TextType = type;
    t.Text = std::move(text);
    return t;
}

using BodyPart = std::function<void(JwwBodyBuilder&)>;

std::vector<BodyPart> MainList(int32_t version) {
    std::vector<BodyPart> parts;
    auto add = [&parts](BodyPart part) { parts.push_back(std::move(part)); };
    for (const std::pair<uint8_t, uint16_t>& typeAndPen : std::vector<std::pair<uint8_t, uint16_t>>{
             {1, 1}, {2, 3}, {5, 8}, {9, 9}, {12, 4}, {17, 5}, {35, 120}, {55, 356}, {200, 500}, {0, 0}})
        add([lineType = typeAndPen.first, pen = typeAndPen.second](JwwBodyBuilder& b) {
            b.Line(BaseOf(lineType, pen, lineType % 16, pen % 16, 0, pen == 1 ? 35 : 0), 0, lineType, 300,
                   lineType + 50);
        });
    add([](JwwBodyBuilder& b) { b.Line(BaseOf(1, 1, 20, 40), -50, -50, 50, 50); }); // layer out of range
    add([](JwwBodyBuilder& b) { b.Arc(BaseOf(1, 1), 100, 100, 30, 0, 0, 0, 1, 1); });
    add([](JwwBodyBuilder& b) { b.Arc(BaseOf(3, 2), 150, 100, 30, 0.5, 2.5, 0.3, 0.5, 0); });
    add([](JwwBodyBuilder& b) { b.Arc(BaseOf(14, 6), 200, 100, 20, -1, -4, 1, 0, 0); });
    add([](JwwBodyBuilder& b) { b.Arc(BaseOf(40, 110), 250, 100, 25, 1e10, 7, 0, 2, 2); });
    for (int32_t code = -1; code <= 21; code += 2)
        add([code](JwwBodyBuilder& b) {
            FixturePoint p;
            p.Base = BaseOf(100, 3);
            p.X = 10 * code;
            p.Y = -20;
            p.Code = code;
            p.Angle = 0.3 * code;
            p.Scale = code == 5 ? 0 : 1.5;
            b.Point(p);
        });
    add([](JwwBodyBuilder& b) {
        FixturePoint p;
        p.Base = BaseOf(1, 4);
        p.X = 5;
        p.Y = 5;
        p.Temporary = 1;
        b.Point(p);
    });
    const std::vector<FixtureText> texts = {
        TextOf("plain", 0, 200),
        TextOf("縦書き"_sjis, 0, 210, 0, 0x20),
        TextOf("bold italic", 0, 220, 30000),
        TextOf("^!b^/i^_u^-s^#^$3c^uA^d2^oX^nY^b1^B2^cZ^w9^*^!raw^^x", 0, 230, 10000),
        TextOf("%SS", 0, 240),
        TextOf("%sp", 0, 245),
        TextOf("$F", 0, 250),
        TextOf("%%ref", 0, 260),
        TextOf("%d", 0, 270),
        TextOf(std::string(300, 'L'), 0, 280),
        TextOf("^@BM%temp%pic.bmp,40,30", 300, 0),
        TextOf("^@BM%TEMP%plain.bmp,20,20,0.1,0.1,0.8,30", 350, 0),
        TextOf("^@BMside.bmp,30,30", 400, 0),
        TextOf("^@BMfolder\\missing.png,10", 450, 0),
        TextOf("^@BM,", 500, 0),
        TextOf("^@BM%temp%pic.bmp,1e300,-1e300,1e300,-5,1e308,1e20", 550, 0),
        TextOf("^@BM%temp%plain.bmp,0,0,0,0,0", 600, 0),
        TextOf("^@BMno comma", 500, 50),
    };
    for (const FixtureText& t : texts)
        add([t](JwwBodyBuilder& b) { b.Text(t); });
    add([](JwwBodyBuilder& b) { b.Dimension(BaseOf(1, 1, 2, 2), TextOf("1,234.5", 50, -50), 0); });
    if (version >= 420)
        add([](JwwBodyBuilder& b) { b.Dimension(BaseOf(1, 9, 2, 2), TextOf("60", 50, -70), 1); });
    add([](JwwBodyBuilder& b) {
        const double corners[8] = {0, 0, 10, 0, 10, 10, 0, 10};
        b.Solid(BaseOf(1, 10, 3, 3), corners, 0x00336699);
    });
    add([](JwwBodyBuilder& b) {
        const double corners[8] = {20, 0, 30, 0, 25, 10, 20, 0};
        b.Solid(BaseOf(1, 5), corners);
    });
    // Arc solids: centre, radius, flatness, tilt, start, sweep, parameter.
    for (const std::pair<uint8_t, double>& codeAndParameter : std::vector<std::pair<uint8_t, double>>{
             {101, 100}, {101, 0}, {101, 5}, {101, 3}, {105, 10}, {106, 40}, {111, 0}, {111, 5}, {150, 1}})
        add([code = codeAndParameter.first, parameter = codeAndParameter.second](JwwBodyBuilder& b) {
            const double a[8] = {-100, -100.0 - code, 30, 0.7, 0.2, 0.5, 4, parameter};
            b.Solid(BaseOf(code, 2), a);
        });
    add([](JwwBodyBuilder& b) { b.Block(BaseOf(1, 1, 4, 4), 500, 500, 2, 1.5, 0.7, 1); });
    add([](JwwBodyBuilder& b) { b.Block(BaseOf(0x41, 1, 5, 6), -500, 500, -1, 1, 3, 2); });
    add([](JwwBodyBuilder& b) { b.Block(BaseOf(1, 1), 0, -500, 1, 1, 0, 3); });
    add([](JwwBodyBuilder& b) { b.Block(BaseOf(1, 1), 0, -600, 1, 1, 0, 99); });
    return parts;
}

// The bytes, and in `counts` the offsets of the list counts, the image count and the image sizes.
std::string RichDrawing(int32_t version, bool unicode, std::vector<size_t>* counts = nullptr) {
    FixtureHeader h;
    h.Version = version;
    h.Unicode = unicode;
    h.Memo = "line one\r\nline two";
    h.LayerNames = {"base", "walls", "", "doors"};
    h.GroupNames = {"plan", "section"};
    const std::string header = FixtureHeaderBytes(h);
    JwwBodyBuilder b(version, unicode);
    std::vector<size_t> at;
    // The offset `back` bytes before the end of what is written so far.
    auto countAt = [&at, &header, &b](size_t back) { at.push_back(header.size() + b.Data().size() - back); };
    // A definition head ends in its nested count.
    auto definition = [&](const FixtureBase& base, int32_t number, int32_t time, std::string_view name,
                          uint32_t nested, bool timeExtraBytes = false) {
        b.Definition(base, number, 1, time, name, nested, timeExtraBytes);
        countAt(2);
    };

    const std::vector<BodyPart> main = MainList(version);
    countAt(0);
    b.Count(static_cast<uint32_t>(main.size()));
    for (const BodyPart& part : main)
        part(b);
    countAt(0);
    b.Count(3);
    // 1: a bit of everything and an insert of 2; 2: more kinds; 3: an insert of 1.
    definition(BaseOf(1, 1, 1, 1), 1, 0, "部品@@SFIGORGFLAG@@x"_sjis, 5);
    b.Line(BaseOf(2, 2, 0, 5), 0, 0, 20, 10);
    b.Arc(BaseOf(1, 3), 5, 5, 4, 0, 3, 0, 0.5, 0);
    b.Text(TextOf("in block", 0, 0));
    b.Block(BaseOf(1, 1, 2, 2), 10, 10, 0.5, 0.5, 1, 2);
    b.Text(TextOf("^@BM%temp%pic.bmp,5,5,0,0,1,45", 2, 2));
    definition(BaseOf(1, 1), 2, -1, "two", 4, true);
    const double corners[8] = {0, 0, 4, 0, 4, 4, 0, 4};
    b.Solid(BaseOf(1, 10), corners, 0xFF00FF);
    FixturePoint point;
    point.Base = BaseOf(100, 4);
    point.Code = 7;
    point.Scale = 2;
    b.Point(point);
    b.Dimension(BaseOf(1, 1), TextOf("12", 0, -5), version >= 420 ? 1 : 0);
    const double arcSolid[8] = {0, 0, 5, 1, 0, 0, 3, 100};
    b.Solid(BaseOf(101, 3), arcSolid);
    definition(BaseOf(1, 1), 3, 7, "three", 2);
    b.Line(BaseOf(1, 1), 0, 0, 1, 1);
    b.Block(BaseOf(1, 1), 1, 1, 1, 1, 0.1, 1);
    if (version >= 700) {
        const std::string bmp = SmallBmp();
        const std::string packed = MakeGzipMember(bmp, "pic.bmp");
        countAt(0);
        b.ImageCount(2).Image("pic.bmp.gz", packed);
        countAt(packed.size() + 4);
        b.Image("plain.bmp", bmp);
        countAt(bmp.size() + 4);
    }
    if (counts != nullptr) *counts = std::move(at);
    return header + b.Data();
}

// Ends the program when one mutant runs too long, naming it: a hang would otherwise show only as
// CI's time-out.
class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              while (!stop_) {
                  if (armed_ && std::chrono::steady_clock::now() > deadline_) {
                      std::fprintf(stderr, "mutant runs for more than %lld s: %s\n",
                                   static_cast<long long>(kMutantTimeLimit.count()), currentMutant);
                      std::abort();
                  }
                  wake_.wait_for(lock, std::chrono::milliseconds(200));
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void Arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
        deadline_ = std::chrono::steady_clock::now() + kMutantTimeLimit;
    }
    void Disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool armed_ = false;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// The view fitted to the extents as the main window fits a drawing; the view at the origin when the
// extents give no usable window.
void FitViewToExtents() {
    ResetViewToOrigin(kCanvasWidth, kCanvasHeight);
    const TExtents& e = DrawingExtents;
    const double dx = std::max(e.MaxX - e.MinX, 1e-14), dy = std::max(e.MaxY - e.MinY, 1e-14);
    const double scale = 0.9 * std::min(kCanvasWidth / dx, kCanvasHeight / dy);
    if (!std::isfinite(scale) || !std::isfinite(e.MinX + e.MaxX + e.MinY + e.MaxY) || scale <= 0) return;
    ViewScale = scale;
    ViewLeft = (e.MinX + e.MaxX) / 2 - kCanvasWidth / 2.0 / scale;
    ViewBottom = (e.MinY + e.MaxY) / 2 - kCanvasHeight / 2.0 / scale;
    ViewRight = ViewLeft + kCanvasWidth / scale;
    ViewTop = ViewBottom + kCanvasHeight / scale;
}

// How a mutant is read.
enum class Frame { Jww, Qdx, Jws, Clip };

class DamagedFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureGuiApp();
        work_ = std::make_unique<ScratchFolder>();
        ::setenv("KARVO_HOME", (work_->Path() + "home").c_str(), 1);
        ProgramFolder = CreateWorkFolder();
        temp_ = std::make_unique<ProcessTempFolder>();
        ASSERT_TRUE(temp_->Create(ProgramFolder));
        TempFolder = temp_->Path();
        QdxImageFolder = temp_->QdxImagePath();
        watchdog_ = std::make_unique<Watchdog>();
        // The image that the image texts find beside the drawing.
        WriteBytes(work_->Path() + "side.bmp", SmallBmp());
        RefStrings = {TRefStrList{"%%ref", "referenced value"}};
        RefStringCount = 1;
        RefStringsEnabled = 1;
    }
    static void TearDownTestSuite() {
        watchdog_.reset();
        RefStrings.clear();
        RefStringCount = 0;
        RefStringsEnabled = 0;
        TempFolder.clear();
        QdxImageFolder.clear();
        temp_.reset();
        work_.reset();
    }
    void SetUp() override {
        GraAttribute = std::make_unique<TgraAttribute>();
        RoundingSettings = TRoundingSettings{};
    }
    void TearDown() override {
        GraAttribute.reset();
        ImageNameMap.clear();
        ImageNameCount = 0;
        NameTally.clear();
        NameTallyCount = 0;
    }

    std::string Out(const std::string& name) const { return work_->Path() + name; }

    // The queries every document of the family has: layers, extents, counts, listings, coordinate text.
    template <typename Doc> void QueryCounts(Doc& doc) {
        doc.ApplyLayerAttributes();
        doc.CalcExtents();
        for (int32_t i = 0; i < std::min(doc.BlockTreeCount, 40); ++i) {
            double x, y, minX, minY, maxX, maxY;
            doc.CalcBlockExtents(i, x, y, minX, minY, maxX, maxY);
        }
        std::array<int32_t, 15> layerCounts{};
        for (const auto& [g, l] : {std::pair{-1, -1}, {0, 0}, {15, 15}, {3, -1}, {-1, 7}})
            doc.CountByLayer(g, l, layerCounts);
        std::array<int32_t, 31> counts{};
        for (int32_t pen : {0, 1, 9, 10, 101, 356, 1000, -1})
            doc.CountByColor(pen, counts);
        for (int32_t type : {1, 9, 31, 62, 100, -3, 300})
            doc.CountByLineType(type, counts);
        NameTally.clear();
        NameTallyCount = 0;
        doc.ListFonts();
        doc.ListTexts();
        doc.ListTextsAndDimTexts();
        doc.ListBlocks();
        doc.ExportCoordText(0, Out("coords.txt"));
        doc.ExportCoordText(1, Out("coords-tab.txt"));
    }

    // Every query and drawing service of a loaded document.
    template <typename Doc> void Query(Doc& doc) {
        QueryCounts(doc);

        const TExtents e = DrawingExtents;
        const double picks[][2] = {
            {0, 0},
            {e.MinX, e.MinY},
            {e.MaxX, e.MaxY},
            {(e.MinX + e.MaxX) / 2, (e.MinY + e.MaxY) / 2},
            {doc.LineCount > 0 ? doc.Lines[0].StartX : 1.0, doc.LineCount > 0 ? doc.Lines[0].StartY : 1.0}};
        for (const auto& p : picks)
            for (double tolerance : {1.0, 1e9}) {
                int32_t kind = 0, tree = 0, index = 0;
                double sx = 0, sy = 0;
                doc.FindElementAt(p[0], p[1], tolerance, kind, tree, index);
                doc.FindSnapPointAt(p[0], p[1], tolerance, kind, tree, index, sx, sy);
            }

        TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
        ResetViewToOrigin(kCanvasWidth, kCanvasHeight);
        doc.Draw(canvas);
        canvas.Clear();
        FitViewToExtents();
        GraAttribute->SetDrawMode(0);
        doc.Draw(canvas);
        canvas.Clear();
        // The detailed display with every layer shown and the auxiliary elements on draws the most.
        for (int32_t l = 0; l < TgraAttribute::LayerTableSize; ++l)
            if (GraAttribute->GetLayerState(l) == 3) GraAttribute->SetLayerState(l, 1);
        GraAttribute->SetShowAux(1);
        GraAttribute->SetDrawMode(1);
        doc.DrawInLayerOrder(canvas, 1);
        canvas.Clear();
        doc.DrawLayers(canvas, 0, 0, -1, true, true, true);
        canvas.Clear();
        doc.DrawForPrint(canvas, 1, -1, -1, false, false, true, 0.5);
        canvas.Clear();
    }

    // Rounds, saves as stored, as version 420 and as QDX, and reads each back.
    void EditAndSave(TJwwData& doc) {
        RoundingSettings.CoordDecimals = 2;
        RoundingSettings.RadiusDecimals = 3;
        RoundingSettings.AngleDecimals = 4;
        RoundingSettings.TextDecimals = 1;
        doc.RoundValues();
        RoundingSettings = TRoundingSettings{};

        TJwwData back;
        if (doc.SaveToFile(Out("saved.jww"), doc.Header.Version)) {
            back.LoadFromFile(Out("saved.jww"));
            back.CalcExtents();
        }
        if (doc.SaveToFile(Out("saved-420.jww"), 420)) back.LoadFromFile(Out("saved-420.jww"));
        if (doc.SaveAsQdx(Out("saved.qdx"), 600, "pw", false, 0)) {
            back.LoadQdxFromFile(Out("saved.qdx"));
            TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
            back.CalcExtents();
            FitViewToExtents();
            back.Draw(canvas);
        }
    }

    // One symbol mutant: read whole and limited, queried, drawn, exploded, rounded, saved as stored and
    // as 420 and read back.
    void ExerciseJws(const std::string& bytes) {
        const std::string path = Out("mutant.jws");
        WriteBytes(path, bytes);
        TJwsData back;
        {
            TJwsData doc;
            doc.LoadFromFile(path);
            if (doc.ExplodeBlocks()) {
                doc.CalcExtents();
                FitViewToExtents();
                TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
                doc.Draw(canvas);
            }
        }
        TJwsData doc;
        doc.LoadFromFile(path);
        Query(doc);
        RoundingSettings.CoordDecimals = 2;
        doc.RoundValues();
        RoundingSettings = TRoundingSettings{};
        if (doc.SaveToFile(Out("saved.jws"), doc.Version)) {
            back.LoadFromFile(Out("saved.jws"));
            back.CalcExtents();
        }
        if (doc.SaveToFile(Out("saved-420.jws"), 420)) back.LoadFromFile(Out("saved-420.jws"));
        TJwsData thumbnail;
        thumbnail.LoadFromFileLimited(path, 300);
        thumbnail.CalcExtents();
    }

    // One clipboard mutant: read whole and limited, queried and drawn, rounded and exploded, saved as
    // stored and as 420 and read back.
    void ExerciseClip(const std::string& bytes) {
        const std::string path = Out("mutant.1");
        WriteBytes(path, bytes);
        TJcfData::IsValidFile(path);
        TJcfData doc;
        doc.LoadFromFile(path);
        Query(doc);
        RoundingSettings.CoordDecimals = 2;
        doc.RoundValues();
        RoundingSettings = TRoundingSettings{};
        TJcfData back;
        if (doc.SaveToFile(Out("saved.1"), doc.Version)) back.LoadFromFile(Out("saved.1"));
        if (doc.SaveToFile(Out("saved-420.1"), 420)) back.LoadFromFile(Out("saved-420.1"));
        if (doc.ExplodeBlocks()) {
            doc.CalcExtents();
            FitViewToExtents();
            TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
            doc.Draw(canvas);
        }
        TJcfData thumbnail;
        thumbnail.LoadFromFileLimited(path, 300);
        thumbnail.CalcExtents();
    }

    // One mutant, read every way.
    void Exercise(const std::string& bytes, Frame frame) {
        if (frame == Frame::Jws) {
            ExerciseJws(bytes);
            return;
        }
        if (frame == Frame::Clip) {
            ExerciseClip(bytes);
            return;
        }
        const bool qdx = frame == Frame::Qdx;
        const std::string path = Out(qdx ? "mutant.qdx" : "mutant.jww");
        WriteBytes(path, bytes);
        {
            TJwwData doc;
            if (qdx) {
                doc.LoadQdxFromFile(path);
            } else {
                doc.LoadFromFile(path);
                ExpandBoundImages();
            }
            Query(doc);
            EditAndSave(doc);
        }
        {
            // Thumbnails.
            TJwwData doc;
            if (qdx)
                doc.LoadQdxFromFileLimited(path, 300);
            else
                doc.LoadFromFileLimited(path, 300);
            doc.CalcExtents();
            FitViewToExtents();
            TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
            doc.Draw(canvas);
        }
        {
            // The other frame: a JWW read as QDX and the other way round.
            TJwwData doc;
            if (qdx)
                doc.LoadFromFile(path);
            else
                doc.LoadQdxFromFile(path);
            doc.CalcExtents();
            TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
            FitViewToExtents();
            doc.Draw(canvas);
        }
        {
            // Explosion on a copy of its own.
            TJwwData doc;
            if (qdx)
                doc.LoadQdxFromFile(path);
            else
                doc.LoadFromFile(path);
            if (doc.ExplodeBlocks()) {
                doc.ApplyLayerAttributes();
                doc.CalcExtents();
                FitViewToExtents();
                TRecordingCanvas canvas(kCanvasWidth, kCanvasHeight);
                doc.Draw(canvas);
                doc.SaveToFile(Out("exploded.jww"), 420);
            }
        }
        ImageNameMap.clear();
        ImageNameCount = 0;
        EmptyTempFolder();
    }

    // What a mutant unpacked or extracted goes before the next one.
    static void EmptyTempFolder() {
        ClearBoundImages();
        std::error_code ec;
        for (const std::string& folder : {TempFolder, QdxImageFolder})
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
                if (entry.path().filename() != "qdx") std::filesystem::remove_all(entry.path(), ec);
    }

    // Mutants 0 .. count - 1 of `original` (or the one KARVO_DAMAGE_SEED names).
    // `counts`: offsets of counts and sizes known beside those TargetOf finds.
    void RunMutants(const std::string& label, const std::string& original, int32_t count, Frame frame,
                    const std::vector<size_t>& counts = {}) {
        ASSERT_GT(original.size(), kMagicBytes);
        int32_t first = 0;
        if (const int32_t only = EnvNumber("KARVO_DAMAGE_SEED", -1); only >= 0) {
            first = only;
            count = only + 1;
        }
        Target target = TargetOf(original);
        target.Counts.insert(target.Counts.end(), counts.begin(), counts.end());
        for (int32_t seed = first; seed < count; ++seed) {
            std::string description;
            const std::string bytes = Mutate(original, target, static_cast<uint64_t>(seed), description);
            std::snprintf(currentMutant, sizeof currentMutant, "%s seed %d (%s)", label.c_str(), seed,
                          description.c_str());
            const int64_t before = liveBytes.load();
            peakBytes = before;
            refusedRequest = false;
            watchdog_->Arm();
            Exercise(bytes, frame);
            watchdog_->Disarm();
            ASSERT_FALSE(refusedRequest) << currentMutant;
            ASSERT_LT(peakBytes.load() - before, kPeakAllowance)
                << currentMutant << ": " << (peakBytes.load() - before) << " bytes held at the peak";
        }
    }

    static inline std::unique_ptr<ScratchFolder> work_;
    static inline std::unique_ptr<ProcessTempFolder> temp_;
    static inline std::unique_ptr<Watchdog> watchdog_;
};

// The sample drawings.
class DamagedSampleTest : public DamagedFilesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedSampleTest, EveryServiceReturns) {
    const std::string original = ReadBytes(Sample(GetParam()));
    // The largest sample costs several times the others per mutant.
    const int32_t mutants = std::string(GetParam()) == "Test1.jww" ? kLargeSampleMutants : kSampleMutants;
    RunMutants(GetParam(), original, EnvNumber("KARVO_DAMAGE_MUTANTS", mutants), Frame::Jww);
}

INSTANTIATE_TEST_SUITE_P(Samples, DamagedSampleTest,
                         ::testing::Values("Test1.jww", "Test2.jww", "Test4.jww", "2blocks.jww",
                                           "copy-block.jww", "template.jww"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The drawing with every kind of content, in the stored forms of three versions: the short element
// base and no SXF parts (300), the SXF parts (420), bound images and Unicode strings (700).
class DamagedRichTest : public DamagedFilesTest,
                        public ::testing::WithParamInterface<std::pair<int32_t, bool>> {};

TEST_P(DamagedRichTest, EveryServiceReturns) {
    const auto [version, unicode] = GetParam();
    std::vector<size_t> counts;
    const std::string original = RichDrawing(version, unicode, &counts);
    {
        // The undamaged drawing reads whole: the mutants start from a sound file.
        WriteBytes(Out("rich.jww"), original);
        TJwwData doc;
        ASSERT_TRUE(doc.LoadFromFile(Out("rich.jww")));
        ASSERT_EQ(doc.BlockTreeCount, 7);
        // The count offsets name small numbers, not the bytes around them.
        for (const size_t c : counts)
            ASSERT_LT(JwwArchiveReader::GetU16(original.data() + c), 300) << c;
    }
    const std::string label = "rich-" + std::to_string(version) + (unicode ? "-unicode" : "");
    RunMutants(label, original, EnvNumber("KARVO_DAMAGE_MUTANTS", kRichMutants), Frame::Jww, counts);
}

INSTANTIATE_TEST_SUITE_P(Versions, DamagedRichTest,
                         ::testing::Values(std::pair{300, false}, std::pair{420, false},
                                           std::pair{700, false}, std::pair{700, true}),
                         [](const auto& info) {
                             return "V" + std::to_string(info.param.first) +
                                    (info.param.second ? "Unicode" : "");
                         });

// A QDX saved from the drawing with every kind of content, with an image stored after the body.
TEST_F(DamagedFilesTest, DamagedQdxEveryServiceReturns) {
    WriteBytes(Out("rich.jww"), RichDrawing(700, false));
    TJwwData doc;
    ASSERT_TRUE(doc.LoadFromFile(Out("rich.jww")));
    ImageNameMap = {TStr2List{Out("side.bmp"), "side.bmp"}};
    ImageNameCount = 1;
    ASSERT_TRUE(doc.SaveAsQdx(Out("original.qdx"), 700, "secret", false, 1));
    ImageNameMap.clear();
    ImageNameCount = 0;
    const std::string original = ReadBytes(Out("original.qdx"));
    RunMutants("rich.qdx", original, EnvNumber("KARVO_DAMAGE_MUTANTS", kQdxMutants), Frame::Qdx);
}

// A sample drawing framed as a JWS symbol: the damage reaches the header and the base point too.
TEST_F(DamagedFilesTest, DamagedSymbolEveryServiceReturns) {
    FixtureJwsHeader header = JwsHeaderOf(600, 10, 20);
    header.Reals = {0, 0, 0, 0, 0, 0, -100, -100, 500, 400};
    const std::string original = JwsFramedDrawing(Sample("Test2.jww"), header);
    // The version, the base point and a few scales are aimed at as counts are.
    const std::vector<size_t> headerValues = {200, 204, 212, 220, 276, 340, 444};
    RunMutants("symbol", original, EnvNumber("KARVO_DAMAGE_MUTANTS", kSymbolMutants), Frame::Jws,
               headerValues);
}

// A sample drawing framed as a ".1" clipboard file: the damage reaches the base point and the scales.
TEST_F(DamagedFilesTest, DamagedClipboardFileEveryServiceReturns) {
    const std::string original = ClipFramedDrawing(Sample("2blocks.jww"), ClipHeadOf(10, 20));
    const std::vector<size_t> headValues = {0, 8, 16, 24, 80, 136};
    RunMutants("clipboard", original, EnvNumber("KARVO_DAMAGE_MUTANTS", kClipMutants), Frame::Clip,
               headValues);
}

} // namespace
