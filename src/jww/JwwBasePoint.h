#pragma once
// Rules shared by the documents of the JWW family that carry a base point and store only the 16
// layer-group scales of their layers (JWS symbols and ".1" clipboard files): the base point itself,
// the versions their writers store, and how their bodies are written.

#include "jww/JwwArchive.h"
#include "jww/JwwDrawPasses.h"
#include "jww/JwwObjectList.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The pass options of these documents: the base-point circle and the print turned about the base
// point; image paths used as stored (such a drawing binds no images).
TJwwPassOptions BasePointPassOptions(const TJwwBasePoint& basePoint);

// The body-writer options of these documents: `version` the target (already mapped), `modelVersion`
// the document's own; the default line type and colour of the settings; no write modes, no "%%"
// replacement.
JwwBodyWriteOptions BasePointBodyWriteOptions(int32_t version, int32_t modelVersion);

// The head these files share: the base point, then the scales of the 16 layer groups (144 bytes).
// Reading sets 16 groups first (state 2, the rest empty), so a head cut short still has them all.
void ReadBasePointHead(JwwArchiveReader& in, TJwwBasePoint& basePoint,
                       std::vector<TEntJwwLayerGroup>& groups);
// A group the model does not hold (an empty document) is written with the scale 1.
void WriteBasePointHead(JwwArchiveWriter& out, const TJwwBasePoint& basePoint,
                        const std::vector<TEntJwwLayerGroup>& groups);

// ---- Reading and writing the files of these documents: a head of their own, then the body ----

// Reads the whole file at `path` and hands it to `read` (the head, then the body). True when `read`
// returned; false when the file cannot be read or its data ended early (what was read is kept).
// `charactersReplaced` tells whether a Unicode string held characters Shift-JIS cannot hold.
bool ReadBasePointFile(const std::string& path, const std::function<void(JwwArchiveReader&)>& read,
                       bool& charactersReplaced);

// The body: the object list into `top` (its count into `objectCount`), then, while a limited read
// has budget left, the definition list. When the data ends (JwwEndOfData passes on) the definitions
// that had begun keep what was read and count.
void ReadBasePointBody(JwwBodyReader& reader, TEntJwwElementLists& top, int32_t& objectCount,
                       std::vector<TEntJwwBlockDef>& defs, int32_t& defCount);

// What follows every read, complete or not: the arrays cut to their counts, and the drawing globals
// as a file without a drawing header leaves them (no edit time, no memo, print magnification 1).
void FinishBasePointRead(TEntJwwElementLists& top);

// The body for the mapped `version`: the object list, then the referenced definitions among the
// first `defCount`, renumbered; an insert without a definition stores a number no written
// definition gets.
void WriteBasePointBody(JwwArchiveWriter& out, int32_t version, int32_t modelVersion,
                        const TEntJwwElementLists& top, const std::vector<TEntJwwBlockDef>& defs,
                        int32_t defCount);

// Writes a file through `write` into a temporary file beside `path`, renamed over it only when
// everything was written; false, with the old file in place, when anything failed.
bool SaveBasePointFile(const std::string& path, const std::function<void(JwwArchiveWriter&)>& write);

} // namespace karvo
