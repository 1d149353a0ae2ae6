#pragma once
// The services a JWC drawing and a JWK symbol offer alike, written once over the document's view:
// coordinate text, extents, counts, the text tally, picks, the drawing passes and the per-element
// drawers, and the frame of a load. Each document adds its file, its layer attributes and where a
// print turns it.

#include "foundation/UnitGval.h"
#include "legacy/LegacyDrawingView.h"
#include "platform/TCanvas.h"

#include <cstdint>
#include <string>

namespace karvo {

class ByteSink;

class TLegacyDocument {
public:
    virtual ~TLegacyDocument() = default;

    // The document as the shared routines see it; valid until the document changes.
    virtual LegacyDrawingView View() const = 0;
    // The layer states, scales and names into GraAttribute.
    virtual void ApplyLayerAttributes() const = 0;

    TExtents Extents; // left by CalcExtents

    // Empties the document: no elements, the header of an empty file. Every load starts with it.
    virtual void Clear() = 0;
    // Reads the whole file, or keeps at most `cap` elements, cut in the order lines, arcs, texts,
    // points. A failed read keeps what was read. Either way CurrentFilePath is the path, the header's
    // title and comment become the memo lines, the edit time is emptied and the print magnification
    // is 1.
    bool LoadFromFile(const std::string& path);
    bool LoadFromFileLimited(const std::string& path, int32_t cap);

    // mode 1: TAB-separated, otherwise comma-separated with the texts between double quotes.
    bool ExportCoordText(int32_t mode, const std::string& path) const;
    bool WriteCoordText(int32_t mode, ByteSink& sink) const;
    void CalcExtents();
    void CountByLayer(int32_t group, int32_t layer, int32_t& lines, int32_t& arcs, int32_t& points,
                      int32_t& virtualPoints, int32_t& texts) const;
    void CountByColor(int32_t color, int32_t& lines, int32_t& arcs, int32_t& points, int32_t& fourth,
                      int32_t& fifth) const;
    void CountByLineType(int32_t lineType, int32_t& lines, int32_t& arcs, int32_t& third, int32_t& fourth,
                         int32_t& texts) const;
    void ListTexts() const;
    // Kinds: 1 line, 2 arc, 3 point, 4 virtual point (JWC; index = slot), texts 5 (JWC) or 4 (JWK).
    bool FindElementAt(int32_t& kind, int32_t& index, double x, double y, double tolerance) const;
    bool FindSnapPointAt(int32_t& kind, int32_t& index, double x, double y, double tolerance, double& snapX,
                         double& snapY) const;

    void Draw(TCanvas& canvas) const;
    // A symbol ignores drawVirtualPoints.
    void DrawLayers(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer, bool respectHidden,
                    bool respectAuxiliary, bool drawVirtualPoints) const;
    void DrawInLayerOrder(TCanvas& canvas, int32_t mode) const;
    // `angle` in radians, counter-clockwise about PrintCentre.
    void DrawForPrint(TCanvas& canvas, int32_t mode, int32_t group, int32_t layer, bool respectHidden,
                      bool respectAuxiliary, bool drawVirtualPoints, double angle) const;
    // color 0 or more replaces the element's pen colour (a text's font colour too); -1 keeps it.
    // `detailed` is the display mode, used by lines and arcs.
    void DrawLine(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcSen& line) const;
    void DrawArc(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcEnko& arc) const;
    void DrawText(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcMoji2& text) const;
    void DrawPoint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcTen& point) const;
    void DrawLineForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcSen& line, double cx,
                          double cy, double angle) const;
    void DrawArcForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcEnko& arc, double cx,
                         double cy, double angle) const;
    void DrawTextForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcMoji2& text, double cx,
                          double cy, double angle) const;
    void DrawPointForPrint(TCanvas& canvas, bool detailed, int32_t color, const TEntJwcTen& point, double cx,
                           double cy, double angle) const;

protected:
    // Where DrawForPrint turns the document.
    virtual void PrintCentre(double& cx, double& cy) const = 0;
    // Reads `path` into the emptied document; `cap` -1 keeps every element.
    virtual bool ReadFrom(const std::string& path, int32_t cap) = 0;
    // The title and the comment of the header as read.
    virtual const std::string& HeaderTitle() const = 0;
    virtual const std::string& HeaderComment() const = 0;

private:
    bool Load(const std::string& path, int32_t cap);
};

} // namespace karvo
