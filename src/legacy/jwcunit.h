#pragma once
// TJwcData: one drawing of the DOS version of Jw_cad (a JWC file) in memory: its four header
// blocks and what is parsed out of them, 101 virtual-point slots, the text styles, 16 layer groups
// and 256 layers with their states and names, and the line, arc, text and point arrays.
//
// Coordinates are drawing millimetres on the paper (file units times CoordFactor). The array of
// each kind is as long as its header count. A failed read keeps what was read, with every count
// equal to the records read; a save replaces its target only when everything was written.

#include "foundation/UnitGval.h"
#include "foundation/jwwtype_records.h"
#include "legacy/LegacyDocument.h"
#include "legacy/jwctype.h"
#include "platform/TCanvas.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

class LegacyOutput;

// A number of a header block: an integer or a 32-bit float, as its position says.
struct TJwcHeaderValue {
    int32_t Int = 0;
    float Real = 0;
    bool operator==(const TJwcHeaderValue&) const = default;
};

struct TEntJwcHeader {
    std::string Signature;   // bytes 1-40 of block 1, NUL bytes included
    std::string Title;       // bytes 41-72: the first memo line
    std::string Comment;     // bytes 73-104: the second memo line
    bool FloatScales = true; // character 23 of block 1 is "f": group scales are floats, else words
    std::array<TJwcHeaderValue, 32> Block2{};
    std::array<TJwcHeaderValue, 28> Block3{};
    std::array<TJwcHeaderValue, 22> Block4{};
    std::vector<std::string> CsvFields; // scratch while a block is parsed
    float CoordFactor = 1;              // file units to drawing millimetres

    int32_t& LineCount() { return Block2[0].Int; }
    int32_t& ArcCount() { return Block2[1].Int; }
    int32_t& TextCount() { return Block2[2].Int; }
    int32_t& PointCount() { return Block2[3].Int; }
    int32_t& VirtualPointCount() { return Block2[4].Int; }
    int32_t& PaperCode() { return Block2[11].Int; }
    int32_t& ScaleBase() { return Block2[30].Int; }
    // Linear addresses, segment x 16 + offset.
    int32_t& PoolStart() { return Block4[0].Int; }
    int32_t& PoolEnd() { return Block4[1].Int; }
    int32_t LineCount() const { return Block2[0].Int; }
    int32_t ArcCount() const { return Block2[1].Int; }
    int32_t TextCount() const { return Block2[2].Int; }
    int32_t PointCount() const { return Block2[3].Int; }
    int32_t VirtualPointCount() const { return Block2[4].Int; }
    int32_t PaperCode() const { return Block2[11].Int; }
    int32_t ScaleBase() const { return Block2[30].Int; }
    int32_t PoolStart() const { return Block4[0].Int; }
    int32_t PoolEnd() const { return Block4[1].Int; }

    // The numbers of an empty document.
    void SetDefaults();
};

class TJwcData : public TLegacyDocument {
public:
    static constexpr int32_t kVirtualPointSlots = 101; // slot 0 is not used
    static constexpr int32_t kTextStyleCount = 12;     // 0-10 from the file, 11 stays zero

    TJwcData();
    ~TJwcData() override;
    TJwcData(const TJwcData&) = delete;
    TJwcData& operator=(const TJwcData&) = delete;

    std::vector<std::string> HeaderTexts; // the four raw blocks as read, or as rebuilt for writing
    TEntJwcHeader Header;
    std::vector<TEntJwcTen> VirtualPoints;
    std::vector<TEntJwcMojiStyle> TextStyles;
    std::vector<TEntJwcLayerGroup> LayerGroups;
    std::vector<TEntJwcLayer> Layers; // group x 16 + layer
    TElementArray<TEntJwcSen> Lines;
    TElementArray<TEntJwcEnko> Arcs;
    TElementArray<TEntJwcMoji2> Texts;
    TElementArray<TEntJwcTen> Points;

    // ---- Life cycle and files (jwcunit.cpp, jwcunit_read.cpp, jwcunit_write.cpp) ----

    static bool IsValidFile(const std::string& path);
    void Clear() override;
    void ClearAll();
    void SplitCsv(std::string_view text, int count);
    void ParseHeader();
    // LoadFromFile and LoadFromFileLimited: TLegacyDocument, over ReadFrom.
    void BuildHeaderText();
    bool SaveToFile(const std::string& path);
    // The slots in use: 1 to VirtualPointCount, at most 100.
    int32_t VirtualPointsInUse() const;

    // ---- What the shared services need (jwcunit_queries.cpp, jwcunit_draw.cpp) ----

    void ApplyLayerAttributes() const override;
    void DrawVirtualPoint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcTen& point) const;
    void DrawVirtualPointForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcTen& point,
                                  double cx, double cy, double angle) const;
    // Jump views 1-8: the JWC header places none, so every one is (0, 0) at magnification 1.
    void JumpView(int32_t n, double& dx, double& dy, double& magnification) const;

    // The document as the shared analysis and drawing see it.
    LegacyDrawingView View() const override;

protected:
    void PrintCentre(double& cx, double& cy) const override;

private:
    // The document's part in the load of TLegacyDocument.
    bool ReadFrom(const std::string& path, int32_t cap) override;
    const std::string& HeaderTitle() const override { return Header.Title; }
    const std::string& HeaderComment() const override { return Header.Comment; }
    bool WriteTo(LegacyOutput& out);
};

} // namespace karvo
