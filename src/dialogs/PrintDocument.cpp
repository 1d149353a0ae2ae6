#include "dialogs/PrintDocument.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/JwwStatistics.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"

namespace karvo {

namespace {

// Every element of a JWW-family count but the temporary points, of the drawing (counter 4) and
// inside blocks (counter 12).
int64_t PrintableOf(const TJwwLayerCounts& counts) {
    int64_t sum = 0;
    for (size_t i = 0; i < counts.size(); ++i)
        if (i != 3 && i != 11) sum += counts[i];
    return sum;
}

// The middle of DrawingExtents: where a drawing without a paper of its own is centred.
TWorldPoint ExtentsCentre() {
    return {(DrawingExtents.MinX + DrawingExtents.MaxX) / 2, (DrawingExtents.MinY + DrawingExtents.MaxY) / 2};
}

// The two print passes, called alike on every kind: hidden layers skipped, auxiliary elements only
// when shown, temporary (virtual) points never.
template <typename Doc> class TPrintPasses : public TPrintDocument {
public:
    explicit TPrintPasses(const Doc& doc) : doc_(doc) {}

    void DrawForPrint(TCanvas& canvas, int32_t drawOrder, int32_t groupFilter, double angle) const override {
        doc_.DrawForPrint(canvas, drawOrder, groupFilter, -1, true, true, false, angle);
    }
    void DrawSheet(TCanvas& canvas, int32_t drawOrder) const override {
        doc_.DrawLayers(canvas, drawOrder, -1, -1, true, true, false);
    }

protected:
    const Doc& doc_;
};

// The JWW family counts alike.
template <typename Doc> class TJwwFamilyPrintDocument : public TPrintPasses<Doc> {
public:
    using TPrintPasses<Doc>::TPrintPasses;

    int64_t PrintableCount(int32_t group) const override {
        TJwwLayerCounts counts{};
        this->doc_.CountByLayer(group, -1, counts);
        return PrintableOf(counts);
    }
};

// JWW and QDX drawings: the paper of the header's paper code, centred on the origin.
class TJwwPrintDocument : public TJwwFamilyPrintDocument<TJwwData> {
public:
    using TJwwFamilyPrintDocument::TJwwFamilyPrintDocument;

    std::optional<TPaperSize> OwnPaper() const override { return PaperSizeOf(doc_.Header.PaperSize); }
    TWorldPoint MagnificationCentre(const TPaperSize&) const override { return {0, 0}; }
};

// JWS symbols: the extents their header stores (its last four reals: minimum x and y, maximum x
// and y) are the paper, and a print at a magnification is centred on them.
class TJwsPrintDocument : public TJwwFamilyPrintDocument<TJwsData> {
public:
    using TJwwFamilyPrintDocument::TJwwFamilyPrintDocument;

    std::optional<TPaperSize> OwnPaper() const override {
        const auto& r = doc_.HeaderReals;
        return TPaperSize{r[8] - r[6], r[9] - r[7]};
    }
    TWorldPoint MagnificationCentre(const TPaperSize&) const override {
        const auto& r = doc_.HeaderReals;
        return {(r[6] + r[8]) / 2, (r[7] + r[9]) / 2};
    }
};

// Clipboard files: no paper of their own; a print at a magnification is centred on the extents.
class TJcfPrintDocument : public TJwwFamilyPrintDocument<TJcfData> {
public:
    using TJwwFamilyPrintDocument::TJwwFamilyPrintDocument;

    std::optional<TPaperSize> OwnPaper() const override { return std::nullopt; }
    TWorldPoint MagnificationCentre(const TPaperSize&) const override { return ExtentsCentre(); }
};

// JWC drawings and JWK symbols: a JWC drawing's paper comes from its header's paper code and a
// print at a magnification is centred on the paper; a JWK symbol has no paper and is centred on
// its extents. Virtual points (JWC only) never print.
class TLegacyPrintDocument : public TPrintPasses<TLegacyDocument> {
public:
    TLegacyPrintDocument(const TLegacyDocument& doc, std::optional<int32_t> paperCode)
        : TPrintPasses(doc), paperCode_(paperCode) {}

    std::optional<TPaperSize> OwnPaper() const override {
        return paperCode_ ? std::optional<TPaperSize>(PaperSizeOf(*paperCode_)) : std::nullopt;
    }
    TWorldPoint MagnificationCentre(const TPaperSize& paper) const override {
        if (paperCode_) return {paper.Width / 2, paper.Height / 2};
        return ExtentsCentre();
    }
    int64_t PrintableCount(int32_t group) const override {
        int32_t lines = 0, arcs = 0, points = 0, virtualPoints = 0, texts = 0;
        doc_.CountByLayer(group, -1, lines, arcs, points, virtualPoints, texts);
        return int64_t{lines} + arcs + points + texts;
    }

private:
    std::optional<int32_t> paperCode_;
};

} // namespace

std::unique_ptr<TPrintDocument> PrintDocumentOf(std::string_view fileExt, const TPrintDocuments& docs) {
    if ((fileExt == ".JWW" || fileExt == ".QDX") && docs.Jww != nullptr)
        return std::make_unique<TJwwPrintDocument>(*docs.Jww);
    if (fileExt == ".JWS" && docs.Jws != nullptr) return std::make_unique<TJwsPrintDocument>(*docs.Jws);
    if (fileExt == ".JWC" && docs.Jwc != nullptr)
        return std::make_unique<TLegacyPrintDocument>(*docs.Jwc, docs.Jwc->Header.PaperCode());
    if (fileExt == ".JWK" && docs.Jwk != nullptr)
        return std::make_unique<TLegacyPrintDocument>(*docs.Jwk, std::nullopt);
    if (fileExt == ".1" && docs.Jcf != nullptr) return std::make_unique<TJcfPrintDocument>(*docs.Jcf);
    return nullptr;
}

} // namespace karvo
