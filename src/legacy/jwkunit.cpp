// Life cycle, header blocks and the layer attributes of the JWK document.
#include "legacy/jwkunit.h"

#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "legacy/LegacyAnalysis.h"
#include "legacy/LegacyFile.h"

namespace karvo {

namespace {

// Holds the state of a JWK symbol outside reading and writing: resetting it, turning its header
// blocks into fields and back, and presenting it for layers and drawing. ParseHeader and
// BuildHeaderText mirror each other and must agree on the nine values of block 2: four counts,
// three carried reals, the pool size and the scale. That scale then drives both
// ApplyLayerAttributes and the divisor in View.
constexpr std::string_view kJwkSignature = "jw_cad(c)sym........";

// Entry n (1-10) of the styles is text kind n: sizes in tenths of a millimetre, halves to even.
std::vector<TEntJwcMojiStyle> StylesFromTextKinds() {
    std::vector<TEntJwcMojiStyle> styles(12);
    for (size_t n = 1; n <= 10; ++n) {
        const TJwkTextKind& kind = JwkTextKinds[n - 1];
        // A width of 2.5 mm becomes 25.
        auto tenths = [](double mm) { return static_cast<int32_t>(RoundHalfEven(mm * 10)); };
        styles[n] = {kind.Pen, tenths(kind.Width), tenths(kind.Height), tenths(kind.Spacing)};
    }
    return styles;
}

} // namespace

TJwkData::TJwkData() {
    Clear();
}

TJwkData::~TJwkData() {
    // Clear is virtual, but a call made during destruction resolves to this class's version, as
    // does the one in the constructor.
    ClearAll();
}

bool TJwkData::IsValidFile(const std::string& path) {
    return LegacyFileBeginsWith(path, kJwkSignature);
}

void TJwkData::Clear() {
    HeaderTexts.clear();
    Header = TEntJwkHeader{};
    Lines.clear();
    Arcs.clear();
    Points.clear();
    Texts.clear();
    TextStyles = StylesFromTextKinds();
    Extents = TExtents{};
}

void TJwkData::ClearAll() {
    Clear();
    TextStyles.clear();
}

void TJwkData::SplitCsv(std::string_view text, int count) {
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    Header.CsvFields = karvo::SplitCsv(text, count);
}

void TJwkData::ParseHeader() {
    HeaderTexts.resize(2);
    ReadTitleBlock(HeaderTexts[0], Header.Signature, Header.Title, Header.Comment);
    SplitCsv(HeaderTexts[1], 9);
    const std::vector<std::string>& f = Header.CsvFields;
    // Both helpers index the fields unchecked, up to 8, so they depend on the split above yielding
    // nine entries.
    auto integer = [&](size_t i) { return StrToIntZero(NumberPiece(f[i])); };
    auto real = [&](size_t i) { return StrToSingleZero(NumberPiece(f[i])); };
    // Points come before texts, in block 2 as in the file.
    Header.LineCount = integer(0);
    Header.ArcCount = integer(1);
    Header.PointCount = integer(2);
    Header.TextCount = integer(3);
    for (size_t k = 0; k < 3; ++k)
        Header.Carried[k] = real(4 + k);
    Header.PoolSize = integer(7);
    Header.Scale = real(8);
    // Written as a negation so that NaN, for which every comparison is false, is replaced by 1
    // along with zero and negative scales.
    if (!(Header.Scale > 1e-14)) Header.Scale = 1;
    // f refers to this vector, so it may be emptied only after the last value is read.
    Header.CsvFields.clear();
}

void TJwkData::BuildHeaderText() {
    HeaderTexts.resize(2);
    HeaderTexts[0] = FinishHeaderBlock(TitleBlock(Header.Signature, Header.Title, Header.Comment));
    std::string block;
    for (int32_t n : {Header.LineCount, Header.ArcCount, Header.PointCount, Header.TextCount}) {
        AppendLegacyInt(block, n);
        block.push_back(',');
    }
    for (float v : Header.Carried) {
        AppendLegacyReal(block, v);
        block.push_back(',');
    }
    AppendLegacyInt(block, Header.PoolSize);
    block.push_back(',');
    AppendLegacyReal(block, Header.Scale);
    // The ninth value ends in a zero byte where the others end in a comma.
    block.push_back('\0');
    HeaderTexts[1] = FinishHeaderBlock(std::move(block));
}

void TJwkData::ApplyLayerAttributes() const {
    GraAttribute->ResetLayers();
    const double scale = LegacyLayerScale(Header.Scale);
    for (int32_t i = 0; i < 256; ++i)
        GraAttribute->SetLayerStateScale(i, 1, scale);
}

LegacyDrawingView TJwkData::View() const {
    LegacyDrawingView view;
    view.Lines = Lines;
    view.Arcs = Arcs;
    view.Texts = Texts;
    view.Points = Points;
    view.Styles = TextStyles;
    // Header is public, so Scale may have been set without passing through ParseHeader; the same
    // guard keeps the divisor positive.
    view.Divisor = Header.Scale > 1e-14 ? Header.Scale : 1.0f;
    view.IsSymbol = true;
    return view;
}

void TJwkData::PrintCentre(double& cx, double& cy) const {
    // The base point.
    cx = 0;
    cy = 0;
}

} // namespace karvo
