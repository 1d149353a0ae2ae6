// What the JWC document adds to the shared drawing: virtual points and the turn about its paper.
#include "legacy/jwcunit.h"

#include "foundation/ViewMath.h"
#include "legacy/LegacyDraw.h"

namespace karvo {

void TJwcData::PrintCentre(double& cx, double& cy) const {
    // The centre of the paper; a code outside the table counts as A0.
    const TPaperSize paper = PaperSizeOf(Header.PaperCode());
    cx = paper.Width / 2;
    cy = paper.Height / 2;
}

void TJwcData::DrawVirtualPoint(TCanvas& canvas, bool /*detailed*/, int32_t color,
                                const TEntJwcTen& point) const {
    LegacyElementDrawer(View()).VirtualPoint(canvas, color, point, nullptr);
}

void TJwcData::DrawVirtualPointForPrint(TCanvas& canvas, bool /*detailed*/, int32_t color,
                                        const TEntJwcTen& point, double cx, double cy, double angle) const {
    const LegacyPrintTurn turn{cx, cy, angle};
    LegacyElementDrawer(View()).VirtualPoint(canvas, color, point, &turn);
}

} // namespace karvo
