#include "dialogs/PrintDocument.h"

#include "jww/JwwStatistics.h"
#include "jww/jwwunit.h"

namespace karvo {

namespace {

// JWW and QDX drawings: the paper of the header's paper code, centred on the origin.
class TJwwPrintDocument : public TPrintDocument {
public:
    explicit TJwwPrintDocument(const TJwwData& doc) : doc_(doc) {}

    std::optional<TPaperSize> OwnPaper() const override { return PaperSizeOf(doc_.Header.PaperSize); }
    TWorldPoint MagnificationCentre(const TPaperSize&) const override { return {0, 0}; }
    int64_t PrintableCount(int32_t group) const override {
        TJwwLayerCounts counts{};
        doc_.CountByLayer(group, -1, counts);
        int64_t sum = 0;
        for (size_t i = 0; i < counts.size(); ++i)
            // Counters 4 and 12: temporary points of the drawing and inside blocks.
            if (i != 3 && i != 11) sum += counts[i];
        return sum;
    }
    void DrawForPrint(TCanvas& canvas, int32_t drawOrder, int32_t groupFilter, double angle) const override {
        doc_.DrawForPrint(canvas, drawOrder, groupFilter, -1, true, true, false, angle);
    }
    void DrawSheet(TCanvas& canvas, int32_t drawOrder) const override {
        doc_.DrawLayers(canvas, drawOrder, -1, -1, true, true, false);
    }

private:
    const TJwwData& doc_;
};

} // namespace

std::unique_ptr<TPrintDocument> PrintDocumentOf(std::string_view fileExt, TJwwData* jwwDoc) {
    if ((fileExt == ".JWW" || fileExt == ".QDX") && jwwDoc != nullptr)
        return std::make_unique<TJwwPrintDocument>(*jwwDoc);
    return nullptr;
}

} // namespace karvo
