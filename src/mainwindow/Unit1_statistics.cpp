// The nine statistics reports of the View menu over the open document.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/JwwPickedElement.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "mainwindow/StatisticsReports.h"
#include "platform/Cp932.h"

#include <memory>

namespace karvo {

using namespace karvo::literals;

// Gate shared by the report handlers: it returns the kind to report on, or None when the report
// must not go ahead. The kind comes from the extension of CurrentFile, not from the documents. The
// refusals come before the side effects, so a refused report leaves the file watch and the
// previous name tally as they were.
TDrawingKind TForm1::BeginStatisticsReport(const std::string& legacyRefusal, bool listing) {
    if (!BeginDrawingCommand()) return TDrawingKind::None;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    // An empty refusal text means the report can handle JWC and JWK; otherwise the text goes to
    // the status bar and the caller only sees None.
    if (!legacyRefusal.empty() && (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jwk)) {
        SetStatusText(1, legacyRefusal);
        return TDrawingKind::None;
    }
    if (!JwwFamilyDrawingOf(kind) && LegacyDocumentOf(kind) == nullptr) return TDrawingKind::None;
    // The counts walk the whole drawing: the file watch waits.
    StopTimer1();
    // The font, text and block reports are handed no counts of their own, so names left from an
    // earlier listing have to go before a new one starts.
    if (listing) {
        NameTally.clear();
        NameTallyCount = 0;
    }
    return kind;
}

// Each format has its own document and report function, so the kind picks both; JWW and QDX share
// JwwDoc. A refused command arrives as None and falls through to the default, writing nothing.
void TForm1::MnuViewZdataClick() {
    switch (BeginStatisticsReport({}, false)) {
    case TDrawingKind::Jww:
    case TDrawingKind::Qdx:
        WriteReport(JwwDrawingDataReport(*JwwDoc, CurrentFile));
        break;
    case TDrawingKind::Jws:
        WriteReport(JwsDrawingDataReport(*JwsDoc, CurrentFile));
        break;
    case TDrawingKind::Clip:
        WriteReport(ClipDrawingDataReport(*JcfDoc, CurrentFile));
        break;
    case TDrawingKind::Jwc:
        WriteReport(JwcDrawingDataReport(*JwcDoc, CurrentFile));
        break;
    case TDrawingKind::Jwk:
        WriteReport(JwkDrawingDataReport(*JwkDoc, CurrentFile));
        break;
    default:
        break;
    }
}

void TForm1::MnuViewLGdataClick() {
    const TDrawingKind kind = BeginStatisticsReport({}, false);
    // JWC and JWK come through the same interface, so the flag tells the report which of them it
    // has. This handler relies on None giving neither a legacy document nor a JWW family drawing.
    if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        WriteReport(LegacyLayerGroupReport(*legacy, kind == TDrawingKind::Jwk));
        return;
    }
    const auto family = JwwFamilyDrawingOf(kind);
    if (!family) return;
    auto tally = std::make_unique<TJwwLayerTally>();
    TallyJwwByLayers(family->View, *tally);
    WriteReport(LayerGroupReport(*tally));
}

// Uses the same tally as the layer group report and differs only in the report made from it, so a
// change to TallyJwwByLayers affects both.
void TForm1::MnuViewLdataClick() {
    const TDrawingKind kind = BeginStatisticsReport({}, false);
    if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        WriteReport(LegacyLayerReport(*legacy, kind == TDrawingKind::Jwk));
        return;
    }
    const auto family = JwwFamilyDrawingOf(kind);
    if (!family) return;
    auto tally = std::make_unique<TJwwLayerTally>();
    TallyJwwByLayers(family->View, *tally);
    WriteReport(LayerReport(*tally));
}

void TForm1::MnuViewCdataClick() {
    const TDrawingKind kind = BeginStatisticsReport({}, false);
    if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        WriteReport(LegacyColorReport(*legacy, kind == TDrawingKind::Jwk));
        return;
    }
    const auto family = JwwFamilyDrawingOf(kind);
    if (!family) return;
    std::vector<TJwwAttributeCounts> counts;
    TallyJwwByColors(family->View, ColorReportPens(), counts);
    // Only a JWW drawing names its SXF colours.
    const bool jww = kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx;
    // A JWS drawing also gets this far, but with `jww` false: it passes null, and JwwDoc is not
    // touched.
    WriteReport(ColorReport(counts, jww ? &JwwDoc->SxfColors : nullptr));
}

void TForm1::MnuViewTdataClick() {
    const TDrawingKind kind = BeginStatisticsReport({}, false);
    if (const TLegacyDocument* legacy = LegacyDocumentOf(kind)) {
        WriteReport(LegacyLineTypeReport(*legacy, kind == TDrawingKind::Jwk));
        return;
    }
    const auto family = JwwFamilyDrawingOf(kind);
    if (!family) return;
    std::vector<TJwwAttributeCounts> counts;
    TallyJwwByLineTypes(family->View, LineTypeReportValues(), counts);
    const bool jww = kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx;
    // As with the colours, the SXF line type names are passed for JWW and QDX, and null for JWS.
    WriteReport(LineTypeReport(counts, jww ? &JwwDoc->SxfLineTypes : nullptr));
}

void TForm1::MnuViewMdataClick() {
    // JWC and JWK are turned away with this message, so the check below also ends the command for
    // them.
    const auto family = JwwFamilyDrawingOf(BeginStatisticsReport(
        "JWC/JWK形式ファイルでは文字フォントは扱えませんので表示出来ません。"_sjis, true));
    if (!family) return;
    ListJwwFonts(family->View);
    WriteReport(FontReport(IsFontInstalled));
}

// The flag matters only for the JWW family; legacy drawings take the first branch whatever its
// value.
void TForm1::WriteTextTotalReport(bool withDimensionTexts) {
    const TDrawingKind kind = BeginStatisticsReport({}, true);
    // A JWC or JWK drawing has no dimensions: both reports list its texts.
    if (const TLegacyDocument* legacy = LegacyDocumentOf(kind))
        legacy->ListTexts();
    else if (const auto family = JwwFamilyDrawingOf(kind))
        withDimensionTexts ? ListJwwTextsAndDimTexts(family->View) : ListJwwTexts(family->View);
    else
        return;
    // Reached only after a listing has run. Without the return above, a refused command would
    // report on names still held from an earlier one.
    WriteReport(TextTotalReport());
}

void TForm1::MnuViewTotalMojiClick() {
    WriteTextTotalReport(false);
}

void TForm1::MnuViewTotalMojiSunpoClick() {
    WriteTextTotalReport(true);
}

void TForm1::MnuViewTotalBlockClick() {
    // Passing true empties the tally before ListJwwBlocks runs, so the totals cover this drawing
    // alone.
    const auto family = JwwFamilyDrawingOf(
        BeginStatisticsReport("JWC/JWK形式ファイルではブロックは扱えませんので表示出来ません。"_sjis, true));
    if (!family) return;
    ListJwwBlocks(family->View);
    WriteReport(BlockTotalReport());
}

} // namespace karvo
