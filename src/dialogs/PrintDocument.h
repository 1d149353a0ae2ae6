#pragma once
// What the printing dialogs need of the open drawing, whatever its kind: its own paper, where a print
// at a magnification is centred, what a layer group holds that prints, and its two print passes.
// Each kind of document answers through a small adapter; the dialogs choose it by the upper-cased
// extension of the open file.

#include "foundation/ViewMath.h"
#include "platform/TCanvas.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

class TPrintDocument {
public:
    virtual ~TPrintDocument() = default;

    // The paper the drawing names (a paper code, the extents its header stores); none where the
    // drawing extents stand for it.
    virtual std::optional<TPaperSize> OwnPaper() const = 0;
    // The point a print at a magnification puts at the page centre, before the offsets; `paper` is
    // the drawing's paper size as the dialog shows it.
    virtual TWorldPoint MagnificationCentre(const TPaperSize& paper) const = 0;
    // The elements of layer group `group` that print: all but temporary points (a JWC drawing's
    // virtual points), inside blocks too.
    virtual int64_t PrintableCount(int32_t group) const = 0;
    // The print pass, turned by `angle` radians about the document's own centre. Hidden layers are
    // skipped, auxiliary elements drawn only when shown, temporary points never.
    virtual void DrawForPrint(TCanvas& canvas, int32_t drawOrder, int32_t groupFilter,
                              double angle) const = 0;
    // The split print's pass of every layer group, same rules, unturned.
    virtual void DrawSheet(TCanvas& canvas, int32_t drawOrder) const = 0;
};

// The documents the main window lends, one of each kind (JWW also for QDX); any may be missing.
struct TPrintDocuments {
    TJwwData* Jww = nullptr;
    TJwsData* Jws = nullptr;
    TJwcData* Jwc = nullptr;
    TJwkData* Jwk = nullptr;
    TJcfData* Jcf = nullptr;
};

// The adapter of the document that prints a file of extension `fileExt` (".JWW" ...); null when
// that document is not lent or the kind does not print.
std::unique_ptr<TPrintDocument> PrintDocumentOf(std::string_view fileExt, const TPrintDocuments& docs);

} // namespace karvo
