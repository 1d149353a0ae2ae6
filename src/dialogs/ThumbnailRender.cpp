/*
 * Draws one drawing file into a small canvas by borrowing the program's global view and drawing
 * state. The file's extension selects a row of function pointers that test, read, measure and draw
 * that kind. A guard object saves the globals before they are changed and puts them back on
 * leaving, so the view that was using them finds its values again. The document objects belong to
 * the caller and are reused from one thumbnail to the next; they are emptied before each read.
 */
#include "dialogs/ThumbnailRender.h"

#include "foundation/DrawingPath.h"
#include "foundation/UnitGra.h"
#include "foundation/ViewMath.h"
#include "platform/Files.h"

#include <array>
#include <utility>

namespace karvo {

namespace {

// The frame the browser draws round each thumbnail.
constexpr TColor kFrameColor = 0xFF0000; // RGB 0, 0, 255

// What differs between the kinds: the kind test, the capped reader (its result is not consulted:
// a damaged file is drawn as far as it was read), the extents into DrawingExtents and the pass.
struct TThumbnailKind {
    // Upper case with its dot, because the lookup compares it exactly.
    std::string_view Extension;
    bool (*Passes)(const std::string& path);
    void (*Read)(TThumbnailDocuments& docs, const std::string& path, int32_t cap);
    void (*Extents)(TThumbnailDocuments& docs);
    void (*Draw)(const TThumbnailDocuments& docs, TCanvas& canvas);
};

// The lambdas capture nothing, which lets them convert to plain function pointers. The .JWW and
// .QDX rows share the Jww document and differ only in the test and the reader.
const std::array<TThumbnailKind, 6> kKinds{{
    {".JWC", TJwcData::IsValidFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jwc.LoadFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jwc.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jwc.Draw(c); }},
    {".JWK", TJwkData::IsValidFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jwk.LoadFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jwk.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jwk.Draw(c); }},
    {".JWW", TJwwData::IsValidFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jww.LoadFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jww.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jww.Draw(c); }},
    {".JWS", TJwsData::IsValidFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jws.LoadFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jws.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jws.Draw(c); }},
    {".1", TJcfData::IsValidFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jcf.LoadFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jcf.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jcf.Draw(c); }},
    {".QDX", TJwwData::IsQdxFile,
     [](TThumbnailDocuments& d, const std::string& p, int32_t cap) { d.Jww.LoadQdxFromFileLimited(p, cap); },
     [](TThumbnailDocuments& d) { d.Jww.CalcExtents(); },
     [](const TThumbnailDocuments& d, TCanvas& c) { d.Jww.Draw(c); }},
}};

// The pointer returned refers into the constant table, so it stays valid and nobody has to free
// it.
const TThumbnailKind* KindOf(std::string_view upperExtension) {
    for (const TThumbnailKind& kind : kKinds)
        if (kind.Extension == upperExtension) return &kind;
    return nullptr;
}

} // namespace

// Clearing here as well makes sure the image folder of the last QDX file does not outlive the
// documents.
TThumbnailDocuments::~TThumbnailDocuments() {
    ClearAll();
}

void TThumbnailDocuments::ClearAll() {
    Jwc.ClearAll();
    Jwk.ClearAll();
    // A limited QDX read keeps its images in a folder of its own, which this removes.
    Jww.ClearAll();
    Jws.ClearAll();
    Jcf.ClearAll();
}

// Copies the globals that a render may change. A global added to the render path needs a member
// here and a matching line in the destructor, or its thumbnail value leaks into the main view.
TThumbnailStateGuard::TThumbnailStateGuard()
    : viewLeft_(ViewLeft), viewBottom_(ViewBottom), viewRight_(ViewRight), viewTop_(ViewTop),
      viewScale_(ViewScale), viewWidth_(ViewWidth), viewHeight_(ViewHeight), extents_(DrawingExtents),
      groupScale_(GroupScale), printMagnification_(PrintMagnification), currentFilePath_(CurrentFilePath),
      editTimeText_(EditTimeText), memoLine1_(MemoLine1), memoLine2_(MemoLine2), drawBusy_(DrawBusy),
      drawCancel_(DrawCancel), drawInterrupted_(DrawInterrupted), imageNameMap_(ImageNameMap),
      imageNameCount_(ImageNameCount) {
    if (GraAttribute) attribute_.emplace(*GraAttribute);
}

TThumbnailStateGuard::~TThumbnailStateGuard() {
    // Assigned into the existing object, so the GraAttribute pointer itself does not change;
    // without a saved copy or a current object the step is skipped.
    if (attribute_ && GraAttribute) *GraAttribute = *attribute_;
    ViewLeft = viewLeft_;
    ViewBottom = viewBottom_;
    ViewRight = viewRight_;
    ViewTop = viewTop_;
    ViewScale = viewScale_;
    ViewWidth = viewWidth_;
    ViewHeight = viewHeight_;
    DrawingExtents = extents_;
    GroupScale = groupScale_;
    PrintMagnification = printMagnification_;
    // The guard is at its end, so its copies can be moved out instead of copied again.
    CurrentFilePath = std::move(currentFilePath_);
    EditTimeText = std::move(editTimeText_);
    MemoLine1 = std::move(memoLine1_);
    MemoLine2 = std::move(memoLine2_);
    DrawBusy = drawBusy_;
    DrawCancel = drawCancel_;
    DrawInterrupted = drawInterrupted_;
    ImageNameMap = std::move(imageNameMap_);
    ImageNameCount = imageNameCount_;
}

bool HasThumbnailRenderer(std::string_view upperExtension) {
    return KindOf(upperExtension) != nullptr;
}

// False means only that the extension has no renderer. A missing file or one that fails its kind
// test returns true with the canvas untouched.
bool RenderThumbnail(TThumbnailDocuments& docs, const std::string& path, TCanvas& canvas, int32_t width,
                     int32_t height, const TThumbnailLook& look) {
    const TThumbnailKind* kind = KindOf(UpperCaseExtension(path));
    if (kind == nullptr) return false;
    // Tested before anything is changed, so on this path the globals and the previously loaded
    // documents stay as they were.
    if (!FileExists(path) || !kind->Passes(path)) return true;

    // It must be a named object: a temporary would restore the state at once. From here on, every
    // way out of the function restores the globals, an exception included.
    const TThumbnailStateGuard guard;
    // The last drawing stays loaded after a call, so it is dropped here before the next one is
    // read.
    docs.ClearAll();
    // GraAttribute must exist by now: the guard accepts null, but these calls go straight through
    // the pointer.
    GraAttribute->SetDrawMode(look.DrawMode);
    GraAttribute->SetBackMode(look.BackMode);
    // All layers shown and the built-in pens and line types: what the file stores is not applied.
    GraAttribute->ResetLayers();
    GraAttribute->ResetPenColors();
    GraAttribute->ResetPenWidths();
    GraAttribute->ResetPointSizes();
    GraAttribute->ResetLineTypes();
    // The element cap limits how much of a large drawing is read, and so how long one thumbnail
    // can take.
    kind->Read(docs, path, ThumbnailMaxElements);

    ViewWidth = width;
    ViewHeight = height;
    // The extents have to be computed before the window is fitted, since this call fills
    // DrawingExtents; in the other order the window would fit the previous drawing.
    kind->Extents(docs);
    SetViewWindow(FitWindow(DrawingExtents, 1, width, height));
    // Cleared for this draw only; the guard brings back the values of a draw or cancel that was
    // under way.
    DrawBusy = 0;
    DrawCancel = 0;

    // Background and frame come first so that the drawing lies on top of them. Unframed, the
    // canvas keeps what the caller put there.
    if (look.Framed) {
        GraFillBackground(canvas, width, height);
        GraSetPen(canvas, kFrameColor, 0, 0);
        // The far corner is the last position inside: 159, 119 for a thumbnail of 160 by 120.
        GraScreenRect(canvas, 0, 0, width - 1, height - 1);
    }
    kind->Draw(docs, canvas);
    return true;
}

// Black for mode 1 and white for every other value, so an unexpected mode still gives a usable
// colour.
TColor ThumbnailBackColor(int32_t backMode) {
    return backMode == 1 ? 0x000000 : 0xFFFFFF;
}

} // namespace karvo
