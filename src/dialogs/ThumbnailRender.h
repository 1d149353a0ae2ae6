#pragma once
// The thumbnails of the browser and the thumbnail print: one drawing file read with an element cap
// into the dialog's own documents, fitted at 90 % into the picture and drawn with the document's
// ordinary pass. The kind follows the upper-cased extension of the file name.
//
// The main window's state is never changed by a thumbnail: every render saves the shared drawing
// state it touches (the whole attribute object, the view transform, the extents, the facts of the
// last drawing read, the pass flags and the QDX image names) and puts it back when it ends. So a file
// that the browser opens in the main window between two thumbnails keeps what its opening gave it,
// and neither the thumbnails' built-in pens nor their display mode reach the settings file.

#include "clipfile/jclfunit.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/TCanvas.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

// The five documents a thumbnail view reads its files into, apart from the main window's; QDX files
// go into the JWW document. Emptied when they go.
struct TThumbnailDocuments {
    TThumbnailDocuments() = default;
    ~TThumbnailDocuments();
    TThumbnailDocuments(const TThumbnailDocuments&) = delete;
    TThumbnailDocuments& operator=(const TThumbnailDocuments&) = delete;

    void ClearAll();

    TJwcData Jwc;
    TJwkData Jwk;
    TJwwData Jww;
    TJwsData Jws;
    TJcfData Jcf;
};

// How a dialog draws its thumbnails: its display mode (0 simple, 1 detailed) and background scheme
// (0 white, 1 black), and whether the renderer paints the background and the blue frame first (the
// browser) or leaves the picture as the dialog filled it (the print).
struct TThumbnailLook {
    uint8_t DrawMode = 0;
    int32_t BackMode = 0;
    bool Framed = false;
};

// The shared state a thumbnail changes, saved when made and put back when it goes.
class TThumbnailStateGuard {
public:
    TThumbnailStateGuard();
    ~TThumbnailStateGuard();
    TThumbnailStateGuard(const TThumbnailStateGuard&) = delete;
    TThumbnailStateGuard& operator=(const TThumbnailStateGuard&) = delete;

private:
    std::optional<TgraAttribute> attribute_;
    double viewLeft_, viewBottom_, viewRight_, viewTop_, viewScale_;
    int32_t viewWidth_, viewHeight_;
    TExtents extents_;
    double groupScale_, printMagnification_;
    std::string currentFilePath_, editTimeText_, memoLine1_, memoLine2_;
    uint8_t drawBusy_, drawCancel_, drawInterrupted_;
    std::vector<TStr2List> imageNameMap_;
    int32_t imageNameCount_;
};

// True for the extensions that have a renderer: ".JWC", ".JWK", ".JWW", ".JWS", ".1", ".QDX".
bool HasThumbnailRenderer(std::string_view upperExtension);

// Draws the file at `path` on the width x height canvas. A file of another extension gets no
// renderer (false); a file that is missing or fails its kind test leaves the canvas as it was. What
// the capped reader could read is drawn, even when the file is damaged further on.
bool RenderThumbnail(TThumbnailDocuments& docs, const std::string& path, TCanvas& canvas, int32_t width,
                     int32_t height, const TThumbnailLook& look);

// The colour a dialog fills its thumbnails with: white for scheme 0, black for 1.
TColor ThumbnailBackColor(int32_t backMode);

} // namespace karvo
