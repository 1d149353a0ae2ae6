#pragma once
// Rules shared by the documents of the JWW family that carry a base point and store only the 16
// layer-group scales of their layers (JWS symbols and ".1" clipboard files): the base point itself,
// the versions their writers store, and how their bodies are written.

#include "jww/JwwObjectList.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

struct TJwwBasePoint {
    double X = 0;
    double Y = 0;
};

// A base-point coordinate as the extents, the base-point circle and the print rotation use it: one
// that is not finite (a damaged file) counts as 0. The document keeps and writes it as read.
inline double UsableBasePointCoordinate(double v) {
    return std::isfinite(v) ? v : 0.0;
}

// The version a save stores for a requested one: 230 and below as 230, 300 as 351, others unchanged.
int32_t BasePointSaveVersion(int32_t requested);

// The text a save stores for a text (after StripCaretM): an image text naming the temporary folder,
// "^@BM%temp%" + rest, is stored as "^@BM" + rest (such a drawing binds no images). Dimension value
// texts and other texts as they are.
std::string BasePointTextToWrite(std::string_view text, bool dimensionText);

// The body-writer options of these documents: `version` the target (already mapped), `modelVersion`
// the document's own; the default line type and colour of the settings; no write modes, no "%%"
// replacement.
JwwBodyWriteOptions BasePointBodyWriteOptions(int32_t version, int32_t modelVersion);

} // namespace karvo
