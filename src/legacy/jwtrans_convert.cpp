// The conversions of JWC drawings and JWK symbols into clipboard and JWS models: the head each
// target gets, and the rules its elements are converted with.
#include "clipfile/jclfunit.h"
#include "foundation/ViewMath.h"
#include "jws/jwsunit.h"
#include "legacy/LegacyFile.h"
#include "legacy/jwtrans_frame.h"

namespace karvo {

namespace {

template <typename Target> void ResetHead(Target& target) {
    target.Clear();
    target.Version = kConvertedVersion;
    target.LayerGroups.assign(kConvertedGroupCount, TEntJwwLayerGroup{});
}

void SetGroupScales(std::vector<TEntJwwLayerGroup>& groups, const TJwcData& jwc) {
    for (size_t g = 0; g < groups.size(); ++g)
        groups[g].Scale = UsableGroupScale(g < jwc.LayerGroups.size() ? jwc.LayerGroups[g].Scale : 1.0);
}

void SetGroupScales(std::vector<TEntJwwLayerGroup>& groups, const TJwkData& jwk) {
    for (TEntJwwLayerGroup& group : groups)
        group.Scale = UsableGroupScale(jwk.Header.Scale);
}

void SetExtentReals(TJwsData& jws, const TExtents& extents) {
    jws.HeaderReals[6] = extents.MinX;
    jws.HeaderReals[7] = extents.MinY;
    jws.HeaderReals[8] = extents.MaxX;
    jws.HeaderReals[9] = extents.MaxY;
}

// A symbol's coordinates are stored at its real size: divided by its scale they are millimetres.
TConversionRules SymbolRules(const TJwkData& jwk, std::span<const TEntJwcMojiStyle> styles) {
    TConversionRules rules;
    rules.Factor = static_cast<double>(1.0L / jwk.Header.Scale);
    rules.ScaleImageSizes = true;
    rules.Styles = styles;
    return rules;
}

TConversionRules DrawingRules(const TJwcData& jwc, bool finalRounding) {
    TConversionRules rules;
    rules.FinalRounding = finalRounding;
    rules.Styles = jwc.TextStyles;
    return rules;
}

} // namespace

bool TJwTrans::JwkTextStyles(std::vector<TEntJwcMojiStyle>& styles) {
    styles.assign(kStyleCount, TEntJwcMojiStyle{});
    const auto fits = [](double tenths) { return tenths >= 0 && tenths <= 65535; };
    for (size_t k = 1; k <= JwkTextKinds.size(); ++k) {
        const TJwkTextKind& kind = JwkTextKinds[k - 1];
        const double width = std::nearbyint(kind.Width * 10);
        const double height = std::nearbyint(kind.Height * 10);
        if (kind.Pen < 0 || kind.Pen > 65535 || !fits(width) || !fits(height)) return false;
        // A negative spacing is kept: the styles hold it signed.
        styles[k] = {kind.Pen, static_cast<int32_t>(width), static_cast<int32_t>(height),
                     static_cast<int32_t>(RoundHalfEven(std::clamp(kind.Spacing * 10, -65535.0, 65535.0)))};
    }
    return true;
}

bool TJwTrans::ConvertJwkToClip() {
    if (JwkDoc == nullptr || JcfDoc == nullptr) return false;
    return RunConversion([&] {
        std::vector<TEntJwcMojiStyle> styles;
        if (!JwkTextStyles(styles)) return false;
        TJcfData& target = *JcfDoc;
        ResetHead(target);
        target.BasePoint = {0, 0};
        SetGroupScales(target.LayerGroups, *JwkDoc);
        const bool done = ConvertElements(ConversionSourceOf(*JwkDoc), SymbolRules(*JwkDoc, styles), target);
        target.ObjectCount = static_cast<int32_t>(target.OrderList.size());
        return done;
    });
}

bool TJwTrans::ConvertJwcToClip() {
    if (JwcDoc == nullptr || JcfDoc == nullptr) return false;
    return RunConversion([&] {
        const TPaperSize paper = PaperSizeOf(JwcDoc->Header.PaperCode());
        TJcfData& target = *JcfDoc;
        ResetHead(target);
        target.BasePoint = {paper.Width / 2, paper.Height / 2};
        SetGroupScales(target.LayerGroups, *JwcDoc);
        const bool done = ConvertElements(ConversionSourceOf(*JwcDoc), DrawingRules(*JwcDoc, false), target);
        target.ObjectCount = static_cast<int32_t>(target.OrderList.size());
        return done;
    });
}

bool TJwTrans::ConvertJwkToJws() {
    if (JwkDoc == nullptr || JwsDoc == nullptr) return false;
    return RunConversion([&] {
        std::vector<TEntJwcMojiStyle> styles;
        if (!JwkTextStyles(styles)) return false;
        TJwsData& target = *JwsDoc;
        ResetHead(target);
        target.Magic = "JwsData";
        target.BasePoint = {0, 0};
        SetGroupScales(target.LayerGroups, *JwkDoc);
        SetExtentReals(target, JwkDoc->Extents);
        const bool done = ConvertElements(ConversionSourceOf(*JwkDoc), SymbolRules(*JwkDoc, styles), target);
        target.ObjectCount = static_cast<int32_t>(target.OrderList.size());
        return done;
    });
}

bool TJwTrans::ConvertJwcToJws() {
    if (JwcDoc == nullptr || JwsDoc == nullptr) return false;
    return RunConversion([&] {
        const TExtents& extents = JwcDoc->Extents;
        TJwsData& target = *JwsDoc;
        ResetHead(target);
        target.Magic = "JwsData";
        target.BasePoint = {(extents.MinX + extents.MaxX) / 2, (extents.MinY + extents.MaxY) / 2};
        SetGroupScales(target.LayerGroups, *JwcDoc);
        SetExtentReals(target, extents);
        const bool done = ConvertElements(ConversionSourceOf(*JwcDoc), DrawingRules(*JwcDoc, true), target);
        target.ObjectCount = static_cast<int32_t>(target.OrderList.size());
        return done;
    });
}

} // namespace karvo
