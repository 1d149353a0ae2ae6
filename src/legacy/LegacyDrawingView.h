#pragma once
// A JWC drawing or a JWK symbol as the shared analysis and drawing routines see it. The two
// documents hold the same element records; they differ in what the view says: a symbol divides its
// stored coordinates by its scale, has no virtual points, no layer groups and no layer names, starts
// its extents at its base point (the origin) and numbers its texts as kind 4.

#include "legacy/jwctype.h"

#include <cstdint>
#include <span>

namespace karvo {

struct LegacyDrawingView {
    std::span<const TEntJwcSen> Lines;
    std::span<const TEntJwcEnko> Arcs;
    std::span<const TEntJwcMoji2> Texts;
    std::span<const TEntJwcTen> Points;
    // The virtual points in use, slot 1 first.
    std::span<const TEntJwcTen> VirtualPoints;
    std::span<const TEntJwcMojiStyle> Styles;
    // JWC: the group scales that texts draw with; empty for a symbol (scale 1).
    std::span<const TEntJwcLayerGroup> Groups;
    // Stored values divided by this give drawing millimetres (the symbol's scale; 1 for JWC).
    double Divisor = 1;
    bool IsSymbol = false;

    // The style of a text; null when its number has no entry.
    const TEntJwcMojiStyle* StyleOf(const TEntJwcMoji2& text) const {
        return text.StyleNumber < Styles.size() ? &Styles[text.StyleNumber] : nullptr;
    }
    int32_t TextKind() const { return IsSymbol ? 4 : 5; }
};

inline bool IsVerticalJwcText(const TEntJwcMoji2& text) {
    return (text.Flag1 & kJwcVerticalTextFlag) != 0;
}

} // namespace karvo
