#pragma once
// TJwkData: one symbol of the DOS version of Jw_cad (a JWK file): two header blocks, the text
// styles built from the program's JWK text kinds, and the line, arc, point and text arrays. The
// symbol's base point is the origin.
//
// Unlike a JWC drawing it holds its coordinates as stored, at the symbol's real size; divided by
// Header.Scale they give drawing millimetres, which the analysis and drawing do. There are no
// virtual points, no layer-group or layer tables and no names.

#include "foundation/jwwtype_records.h"
#include "legacy/LegacyDocument.h"
#include "legacy/jwctype.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace karvo {

class LegacyOutput;

struct TEntJwkHeader {
    std::string Signature; // bytes 1-40 of block 1, as in JWC
    std::string Title;
    std::string Comment;
    int32_t LineCount = 0;
    int32_t ArcCount = 0;
    int32_t TextCount = 0;
    int32_t PointCount = 0;
    std::array<float, 3> Carried{0, 0, 1}; // values 4, 5 and 6 of block 2
    int32_t PoolSize = 0;                  // bytes of the text pool
    float Scale = 1;                       // the symbol's scale
    std::vector<std::string> CsvFields;    // scratch while block 2 is parsed
};

class TJwkData : public TLegacyDocument {
public:
    TJwkData();
    ~TJwkData() override;
    TJwkData(const TJwkData&) = delete;
    TJwkData& operator=(const TJwkData&) = delete;

    std::vector<std::string> HeaderTexts; // the two raw blocks as read, or as rebuilt for writing
    TEntJwkHeader Header;
    // Entries 1-10 from JwkTextKinds as they were at the last Clear or load; 0 and 11 zero. Empty
    // after ClearAll.
    std::vector<TEntJwcMojiStyle> TextStyles;
    TElementArray<TEntJwcSen> Lines;
    TElementArray<TEntJwcEnko> Arcs;
    TElementArray<TEntJwcTen> Points;
    TElementArray<TEntJwcMoji2> Texts;

    static bool IsValidFile(const std::string& path);
    void Clear() override;
    void ClearAll();
    void SplitCsv(std::string_view text, int count);
    void ParseHeader();
    // LoadFromFile and LoadFromFileLimited: TLegacyDocument, over ReadFrom.
    void BuildHeaderText();
    bool SaveToFile(const std::string& path);

    // Every layer shown at the scale 1 / Scale, without names.
    void ApplyLayerAttributes() const override;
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
