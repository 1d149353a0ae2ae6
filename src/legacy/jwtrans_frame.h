#pragma once
// What the conversions of JWC and JWK documents share besides the element rules: their sources,
// the group scales they store, and the frame that keeps every error inside the converter.

#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "legacy/jwtrans.h"

#include <cmath>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace karvo {

inline constexpr int32_t kConvertedVersion = 420;
inline constexpr size_t kConvertedGroupCount = 16;

inline TConversionSource ConversionSourceOf(const TJwcData& jwc) {
    const std::span<const TEntJwcTen> slots(jwc.VirtualPoints);
    return {jwc.Lines, jwc.Arcs, jwc.Texts, jwc.Points,
            slots.empty() ? slots : slots.subspan(1, static_cast<size_t>(jwc.VirtualPointsInUse()))};
}

inline TConversionSource ConversionSourceOf(const TJwkData& jwk) {
    return {jwk.Lines, jwk.Arcs, jwk.Texts, jwk.Points, {}};
}

// A group scale as a target stores it: one that is not above 0 or not finite becomes 1, which the
// layer attributes already take it for (a clipboard file with such a scale would not be read back).
inline double UsableGroupScale(double scale) {
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

// "^@BM%temp%" + rest names an image in the temporary folder of the program that made the
// drawing; a converted or copied text names it by the rest alone. Upper and lower case as written.
inline void DropTempFolderReference(std::string& text) {
    constexpr std::string_view tempReference = "^@BM%temp%";
    constexpr size_t imageMark = 4; // "^@BM"
    if (std::string_view(text).starts_with(tempReference))
        text.erase(imageMark, tempReference.size() - imageMark);
}

// Runs one conversion; running out of memory ends it with false.
template <typename Conversion> bool RunConversion(Conversion conversion) {
    try {
        return conversion();
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

} // namespace karvo
