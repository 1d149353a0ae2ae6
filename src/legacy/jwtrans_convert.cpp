// The conversions of JWC drawings and JWK symbols into clipboard and JWS models: the head each
// target gets, and the rules its elements are converted with.
#include "clipfile/jclfunit.h"
#include "foundation/ViewMath.h"
#include "jws/jwsunit.h"
#include "legacy/LegacyFile.h"
#include "legacy/jwtrans_frame.h"

namespace karvo {

namespace {

// Resets the clipboard or JWS target to version 420 with 16 empty groups, lets `head` fill the rest
// of its head, then converts the elements.
template <typename Target, typename Head>
bool ConvertInto(TJwTrans& trans, Target& target, const TConversionSource& source,
                 const TConversionRules& rules, Head head) {
    // The whole fill runs inside the frame because even sizing the groups allocates memory. On
    // false the target is already cleared and perhaps partly filled, so it must not be taken as
    // converted.
    return RunConversion([&] {
        target.Clear();
        target.Version = kConvertedVersion;
        target.LayerGroups.assign(kConvertedGroupCount, TEntJwwLayerGroup{});
        head(target);
        const bool done = trans.ConvertElements(source, rules, target);
        // Counted from what was stored, not from the source sizes, because elements that rounding
        // collapses are dropped on the way.
        target.ObjectCount = static_cast<int32_t>(target.OrderList.size());
        return done;
    });
}

// Works on the groups the target already has, so they must be sized first. A group the drawing
// lacks gets 1, as does one whose scale is 0, negative or not finite.
void SetGroupScales(std::vector<TEntJwwLayerGroup>& groups, const TJwcData& jwc) {
    for (size_t g = 0; g < groups.size(); ++g)
        groups[g].Scale = UsableGroupScale(g < jwc.LayerGroups.size() ? jwc.LayerGroups[g].Scale : 1.0);
}

// A symbol has a single scale, so each group gets it: 50 in the header gives 50 throughout, 0
// gives 1.
void SetGroupScales(std::vector<TEntJwwLayerGroup>& groups, const TJwkData& jwk) {
    for (TEntJwwLayerGroup& group : groups)
        group.Scale = UsableGroupScale(jwk.Header.Scale);
}

// Slots 6 to 9 take the smallest x and y, then the largest, the same places CopyJwwToJws fills.
void SetExtentReals(TJwsData& jws, const TExtents& extents) {
    jws.HeaderReals[6] = extents.MinX;
    jws.HeaderReals[7] = extents.MinY;
    jws.HeaderReals[8] = extents.MaxX;
    jws.HeaderReals[9] = extents.MaxY;
}

// A symbol's coordinates are stored at its real size: divided by its scale they are millimetres.
TConversionRules SymbolRules(const TJwkData& jwk, std::span<const TEntJwcMojiStyle> styles) {
    TConversionRules rules;
    // A scale of 50 gives the factor 0.02, so a coordinate stored as 5000 becomes 100.
    rules.Factor = static_cast<double>(1.0L / jwk.Header.Scale);
    rules.ScaleImageSizes = true;
    // Only a view is kept: the caller's styles must stay alive and unchanged until the conversion
    // ends.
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

// Turns the text kinds into styles numbered from 1, in tenths: a width of 2.5 becomes 25. Style 0
// stays blank.
bool TJwTrans::JwkTextStyles(std::vector<TEntJwcMojiStyle>& styles) {
    styles.assign(kStyleCount, TEntJwcMojiStyle{});
    // NaN fails both comparisons and is refused with the values out of range; 6553.5 just fits as
    // 65535.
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
    std::vector<TEntJwcMojiStyle> styles;
    // The order matters: the styles are built before SymbolRules takes its view of them, and a
    // kind that does not fit ends the conversion before the clipboard is cleared.
    return RunConversion([&] { return JwkTextStyles(styles); }) &&
           ConvertInto(*this, *JcfDoc, ConversionSourceOf(*JwkDoc), SymbolRules(*JwkDoc, styles),
                       [&](TJcfData& clip) {
                           clip.BasePoint = {0, 0};
                           SetGroupScales(clip.LayerGroups, *JwkDoc);
                       });
}

bool TJwTrans::ConvertJwcToClip() {
    if (JwcDoc == nullptr || JcfDoc == nullptr) return false;
    return ConvertInto(*this, *JcfDoc, ConversionSourceOf(*JwcDoc), DrawingRules(*JwcDoc, false),
                       [&](TJcfData& clip) {
                           const TPaperSize paper = PaperSizeOf(JwcDoc->Header.PaperCode());
                           // The elements keep their origin at the paper's corner, so the base
                           // point is the paper's centre: 210, 148.5 on a sheet of 420 by 297.
                           clip.BasePoint = {paper.Width / 2, paper.Height / 2};
                           SetGroupScales(clip.LayerGroups, *JwcDoc);
                       });
}

bool TJwTrans::ConvertJwkToJws() {
    if (JwkDoc == nullptr || JwsDoc == nullptr) return false;
    std::vector<TEntJwcMojiStyle> styles;
    return RunConversion([&] { return JwkTextStyles(styles); }) &&
           ConvertInto(*this, *JwsDoc, ConversionSourceOf(*JwkDoc), SymbolRules(*JwkDoc, styles),
                       [&](TJwsData& jws) {
                           jws.Magic = "JwsData";
                           jws.BasePoint = {0, 0};
                           SetGroupScales(jws.LayerGroups, *JwkDoc);
                           SetExtentReals(jws, JwkDoc->Extents);
                       });
}

bool TJwTrans::ConvertJwcToJws() {
    if (JwcDoc == nullptr || JwsDoc == nullptr) return false;
    return ConvertInto(
        *this, *JwsDoc, ConversionSourceOf(*JwcDoc), DrawingRules(*JwcDoc, true), [&](TJwsData& jws) {
            const TExtents& extents = JwcDoc->Extents;
            jws.Magic = "JwsData";
            // The middle of the drawn extents, not of the paper as for the clipboard: x from 10 to
            // 110 gives 60.
            jws.BasePoint = {(extents.MinX + extents.MaxX) / 2, (extents.MinY + extents.MaxY) / 2};
            SetGroupScales(jws.LayerGroups, *JwcDoc);
            SetExtentReals(jws, extents);
        });
}

} // namespace karvo
