// The nine statistics reports of the View menu over the open document.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "jww/jwwunit.h"
#include "mainwindow/StatisticsReports.h"
#include "platform/Cp932.h"

namespace karvo {

using namespace karvo::literals;

namespace {

bool IsJwwKind(TDrawingKind kind) {
    return kind == TDrawingKind::Jww || kind == TDrawingKind::Qdx;
}

void EmptyNameTally() {
    NameTally.clear();
    NameTallyCount = 0;
}

} // namespace

void TForm1::MnuViewZdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (IsJwwKind(kind)) WriteReport(JwwDrawingDataReport(*JwwDoc, CurrentFile));
}

void TForm1::MnuViewLGdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    auto tally = std::make_unique<TJwwLayerTally>();
    JwwDoc->TallyByLayers(*tally);
    WriteReport(LayerGroupReport(*tally));
}

void TForm1::MnuViewLdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    auto tally = std::make_unique<TJwwLayerTally>();
    JwwDoc->TallyByLayers(*tally);
    WriteReport(LayerReport(*tally));
}

void TForm1::MnuViewCdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    std::vector<TJwwAttributeCounts> counts;
    JwwDoc->TallyByColors(ColorReportPens(), counts);
    WriteReport(ColorReport(counts, &JwwDoc->SxfColors));
}

void TForm1::MnuViewTdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    std::vector<TJwwAttributeCounts> counts;
    JwwDoc->TallyByLineTypes(LineTypeReportValues(), counts);
    WriteReport(LineTypeReport(counts, &JwwDoc->SxfLineTypes));
}

void TForm1::MnuViewMdataClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jwk) {
        SetStatusText(1, "JWC/JWK形式ファイルでは文字フォントは扱えませんので表示出来ません。"_sjis);
        return;
    }
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    EmptyNameTally();
    JwwDoc->ListFonts();
    WriteReport(FontReport(IsFontInstalled));
}

void TForm1::MnuViewTotalMojiClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    EmptyNameTally();
    JwwDoc->ListTexts();
    WriteReport(TextTotalReport());
}

void TForm1::MnuViewTotalMojiSunpoClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    EmptyNameTally();
    JwwDoc->ListTextsAndDimTexts();
    WriteReport(TextTotalReport());
}

void TForm1::MnuViewTotalBlockClick() {
    if (!BeginReportCommand()) return;
    const TDrawingKind kind = DrawingKindOf(UpperCaseExtension(CurrentFile));
    if (kind == TDrawingKind::Jwc || kind == TDrawingKind::Jwk) {
        SetStatusText(1, "JWC/JWK形式ファイルではブロックは扱えませんので表示出来ません。"_sjis);
        return;
    }
    if (!IsJwwKind(kind)) return;
    StopTimer1();
    EmptyNameTally();
    JwwDoc->ListBlocks();
    WriteReport(BlockTotalReport());
}

} // namespace karvo
