// The nine statistics reports of the View menu over the open document.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/StatisticsReports.h"
#include "platform/Cp932.h"

#include <memory>

namespace karvo {

using namespace karvo::literals;

bool TForm1::BeginStatisticsReport(const std::string& legacyRefusal, bool listing) {
    if (!BeginReportCommand()) return false;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!legacyRefusal.empty() && (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jwk)) {
        SetStatusText(1, legacyRefusal);
        return false;
    }
    // The documents of the other kinds are not part of the program yet.
    if (kind != TDrawingKind::Jww && kind != TDrawingKind::Qdx) return false;
    // The counts walk the whole drawing: the file watch waits.
    StopTimer1();
    if (listing) {
        NameTally.clear();
        NameTallyCount = 0;
    }
    return true;
}

void TForm1::MnuViewZdataClick() {
    if (BeginStatisticsReport({}, false)) WriteReport(JwwDrawingDataReport(*JwwDoc, CurrentFile));
}

void TForm1::MnuViewLGdataClick() {
    if (!BeginStatisticsReport({}, false)) return;
    auto tally = std::make_unique<TJwwLayerTally>();
    JwwDoc->TallyByLayers(*tally);
    WriteReport(LayerGroupReport(*tally));
}

void TForm1::MnuViewLdataClick() {
    if (!BeginStatisticsReport({}, false)) return;
    auto tally = std::make_unique<TJwwLayerTally>();
    JwwDoc->TallyByLayers(*tally);
    WriteReport(LayerReport(*tally));
}

void TForm1::MnuViewCdataClick() {
    if (!BeginStatisticsReport({}, false)) return;
    std::vector<TJwwAttributeCounts> counts;
    JwwDoc->TallyByColors(ColorReportPens(), counts);
    WriteReport(ColorReport(counts, &JwwDoc->SxfColors));
}

void TForm1::MnuViewTdataClick() {
    if (!BeginStatisticsReport({}, false)) return;
    std::vector<TJwwAttributeCounts> counts;
    JwwDoc->TallyByLineTypes(LineTypeReportValues(), counts);
    WriteReport(LineTypeReport(counts, &JwwDoc->SxfLineTypes));
}

void TForm1::MnuViewMdataClick() {
    if (!BeginStatisticsReport("JWC/JWK形式ファイルでは文字フォントは扱えませんので表示出来ません。"_sjis,
                               true))
        return;
    JwwDoc->ListFonts();
    WriteReport(FontReport(IsFontInstalled));
}

void TForm1::MnuViewTotalMojiClick() {
    if (!BeginStatisticsReport({}, true)) return;
    JwwDoc->ListTexts();
    WriteReport(TextTotalReport());
}

void TForm1::MnuViewTotalMojiSunpoClick() {
    if (!BeginStatisticsReport({}, true)) return;
    JwwDoc->ListTextsAndDimTexts();
    WriteReport(TextTotalReport());
}

void TForm1::MnuViewTotalBlockClick() {
    if (!BeginStatisticsReport("JWC/JWK形式ファイルではブロックは扱えませんので表示出来ません。"_sjis, true))
        return;
    JwwDoc->ListBlocks();
    WriteReport(BlockTotalReport());
}

} // namespace karvo
