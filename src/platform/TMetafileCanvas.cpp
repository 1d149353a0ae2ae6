/*
 * Turns canvas calls into the records of an EMF or WMF picture held in memory by libUEMF, and
 * hands the bytes over once at the end. Each drawing call first checks that the recording is still
 * active, then selects the pen, brush or font it needs, then appends its figure. The recorder
 * remembers what the metafile holds selected and where its position is, so a select or move record
 * is written only on a change. EMF has 32-bit coordinates; in a WMF, figures beyond 16 bits are
 * left out whole. One failed record spoils the recording for good, and the final call then gives
 * nothing.
 */
#include "platform/TMetafileCanvas.h"

#include "platform/BmpFile.h"
#include "platform/Cp932.h"
#include "platform/PainterFont.h"
#include "platform/PlacedImage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

namespace karvo {

namespace {

// Largest bitmap of one placed image, in pixels; a larger box is stored at a lower resolution and
// stretched by the reader.
constexpr double kMaxImagePixels = 4096.0 * 4096.0;
// Points of one WMF polyline record (its count is 16 bits).
constexpr size_t kMaxWmfPoints = 32000;

// Takes the channels from the low byte upwards, red first: 0x00FF8000 gives red 0, green 128, blue
// 255.
U_COLORREF ColorRef(TCanvasColor c) {
    return colorref3_set(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                         static_cast<uint8_t>((c >> 16) & 0xFF));
}

// True for -32768 to 32767. It guards the casts to int16_t, which would otherwise wrap a
// coordinate such as 40000 to -25536.
bool Fits16(int32_t v) {
    return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

bool Fits16(TPixelPoint p) {
    return Fits16(p.X) && Fits16(p.Y);
}

// Clear is tested before the width, so a wide clear pen still draws nothing; any other pen wider
// than 1 loses its dashes, as the canvas promises.
uint32_t PenStyleOf(const TCanvasPen& pen) {
    if (pen.Style == TPenStyle::Clear) return U_PS_NULL;
    if (pen.Width > 1) return U_PS_SOLID;
    switch (pen.Style) {
    case TPenStyle::Dash:
        return U_PS_DASH;
    case TPenStyle::Dot:
        return U_PS_DOT;
    case TPenStyle::DashDot:
        return U_PS_DASHDOT;
    case TPenStyle::DashDotDot:
        return U_PS_DASHDOTDOT;
    default:
        return U_PS_SOLID;
    }
}

// Brush style and hatch of the record.
void BrushStyleOf(const TCanvasBrush& brush, uint32_t& style, int32_t& hatch) {
    // Solid and Clear return with hatch 0; the line patterns break out of the switch to the shared
    // hatched style at the end.
    hatch = 0;
    switch (brush.Style) {
    case TBrushStyle::Solid:
        style = U_BS_SOLID;
        return;
    case TBrushStyle::Clear:
        style = U_BS_NULL;
        return;
    case TBrushStyle::Horizontal:
        hatch = U_HS_HORIZONTAL;
        break;
    case TBrushStyle::Vertical:
        hatch = U_HS_VERTICAL;
        break;
    case TBrushStyle::FDiagonal:
        hatch = U_HS_FDIAGONAL;
        break;
    case TBrushStyle::BDiagonal:
        hatch = U_HS_BDIAGONAL;
        break;
    case TBrushStyle::Cross:
        hatch = U_HS_CROSS;
        break;
    case TBrushStyle::DiagCross:
        hatch = U_HS_DIAGCROSS;
        break;
    }
    style = U_BS_HATCHED;
}

// A face name of at most 31 bytes, never cut inside a two-byte character.
std::string ShortFace(const std::string& face) {
    // Walks whole characters, since cutting at a fixed byte could leave half of one. Sixteen
    // two-byte characters (32 bytes) stop at 30 bytes, because the next step would reach 32. The
    // limit of 31 leaves room for the closing zero in the 32 places of a logical font's face name.
    size_t end = 0;
    while (end < face.size()) {
        const auto b = static_cast<uint8_t>(face[end]);
        // Lead bytes of CP932 take the byte after them along; the range 0xA0 to 0xDF between them
        // counts as one-byte characters.
        const size_t step = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
        // The second test also drops a lead byte that ends the name without its partner.
        if (end + step > 31 || end + step > face.size()) break;
        end += step;
    }
    return face.substr(0, end);
}

// Reads points[0] before anything else, so the span must not be empty; Polyline and Polygon turn
// away fewer than two points.
U_RECTL BoundsOf(std::span<const TPixelPoint> points, int32_t penWidth) {
    int32_t left = points[0].X, right = points[0].X, top = points[0].Y, bottom = points[0].Y;
    for (const TPixelPoint& p : points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    // Half the pen lies on each side of the line: width 5 widens the box by 2 on each side, width
    // 0 or 1 by nothing.
    const int32_t half = std::max(penWidth, 1) / 2;
    return rectl_set(point32_set(left - half, top - half), point32_set(right + half, bottom + half));
}

} // namespace

// The libUEMF state of one recording and the records it appends.
struct TMetafileCanvas::TRecorder {
    // Decides which pair of pointers below is in use: Et and Eht for an EMF, Wt and Wht for a WMF.
    // The other pair stays null.
    TMetafileKind Kind;
    EMFTRACK* Et = nullptr;
    EMFHANDLES* Eht = nullptr;
    WMFTRACK* Wt = nullptr;
    WMFHANDLES* Wht = nullptr;
    // Set by the first record that cannot be built or appended, and not cleared again.
    bool Failed = false;
    bool Finished = false;

    // What the metafile holds selected now.
    bool PenSet = false;
    // The pen as SelectPen normalised it, not as the caller gave it; it means something only while
    // PenSet is true.
    TCanvasPen Pen;
    // Place of the selected pen in the handle table, needed later to delete it.
    uint32_t PenHandle = 0;
    bool BrushSet = false;
    TCanvasBrush Brush;
    uint32_t BrushHandle = 0;
    bool FontSet = false;
    TCanvasFont Font;
    uint32_t FontHandle = 0;
    bool TextColorSet = false;
    TCanvasColor TextColor = 0;
    int BkMode = 0; // 0 not set, else U_TRANSPARENT or U_OPAQUE
    TCanvasColor BkColor = 0xFFFFFF;
    bool BkColorSet = false;
    bool PositionKnown = false;
    // Where the metafile's own position stands, which can differ from the canvas's PenPos after a
    // MoveTo that no line has followed yet.
    TPixelPoint Position;
    // The screen font's metrics of the last text's font, for the character advances of an EMF.
    bool MetricsValid = false;
    TCanvasFont MetricsFont;
    std::optional<QFontMetricsF> Metrics;

    explicit TRecorder(TMetafileKind kind) : Kind(kind) {}

    // Also runs after a failed Start or a completed Finish, so each pointer is tested. An EMF's
    // stream is still open here, as Finish does not use it.
    ~TRecorder() {
        if (Et != nullptr) {
            if (Et->fp != nullptr) std::fclose(Et->fp);
            Et->fp = nullptr;
            emf_free(&Et);
        }
        if (Eht != nullptr) emf_htable_free(&Eht);
        FreeWmf();
    }

    // Not libUEMF's wmf_free: libwmf exports a function of that name too, which the dynamic linker
    // may bind instead. The tracking record is freed by hand.
    void FreeWmf() {
        if (Wt != nullptr) {
            // Finish leaves fp null after closing it, so the stream is not closed twice.
            if (Wt->fp != nullptr) std::fclose(Wt->fp);
            std::free(Wt->buf);
            std::free(Wt);
            Wt = nullptr;
        }
        if (Wht != nullptr) wmf_htable_free(&Wht);
    }

    // The canvas's drawing methods ask this before they record anything; Emf and Wmf do not, which
    // lets Finish still append the end record.
    bool Active() const { return !Failed && !Finished; }

    // Appends one record built by a libUEMF call and takes it over (U_REC_FREE), so callers pass
    // the result straight in and do not free it. A null record means the building failed. Et must
    // exist, which Start ensures by returning early when it does not.
    void Emf(char* record) {
        if (record == nullptr) {
            Failed = true;
            return;
        }
        if (emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), Et, U_REC_FREE) != 0) Failed = true;
        // libUEMF grows its buffer by a fixed step: the step grows with the buffer, so that a
        // metafile of many records is not copied over and over.
        if (Et->allocated > Et->chunk)
            Et->chunk = static_cast<uint32_t>(std::min<size_t>(Et->allocated, 1u << 30));
    }

    // The counterpart of Emf for a WMF, with the same ownership of the record and the same lasting
    // failure.
    void Wmf(char* record) {
        if (record == nullptr) {
            Failed = true;
            return;
        }
        if (wmf_append(reinterpret_cast<U_METARECORD*>(record), Wt, U_REC_FREE) != 0) Failed = true;
        // Raises the step to the buffer's present size, as in Emf, so that each growth about
        // doubles it; the step stops at 1 GiB.
        if (Wt->allocated > Wt->chunk)
            Wt->chunk = static_cast<uint32_t>(std::min<size_t>(Wt->allocated, 1u << 30));
    }

    bool IsEmf() const { return Kind == TMetafileKind::Emf; }

    // libUEMF writes to a file; the recording goes to memory instead, so that the caller decides
    // where the bytes go (a file written atomically, the clipboard).
    static FILE* MemoryStream(char** buffer, size_t* size) { return open_memstream(buffer, size); }

    // Opens the tracking state and writes the records that must come before any drawing. libUEMF
    // wants a file to write to, so it gets /dev/null, and the records gather in its buffer of 64
    // KiB to begin with.
    void Start(int32_t width, int32_t height) {
        if (IsEmf()) {
            if (emf_start("/dev/null", 1 << 16, 1 << 16, &Et) != 0 || Et == nullptr) {
                Failed = true;
                return;
            }
            // The handle table has to exist before the first pen, brush or font is created.
            emf_htable_create(128, 128, &Eht);
            // A reference device of exactly 96 pixels per inch.
            const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(width - 1, height - 1));
            // The frame is in hundredths of a millimetre, 2540 to the inch, with its last unit
            // included: 960 pixels make 25400, written as 25399.
            const U_RECTL frame = rectl_set(
                point32_set(0, 0), point32_set(static_cast<int32_t>(std::lround(width * 2540.0 / 96)) - 1,
                                               static_cast<int32_t>(std::lround(height * 2540.0 / 96)) - 1));
            // 9600 pixels over 2540 mm, which is 100 inches, give the 96 pixels per inch.
            Emf(U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(9600, 9600),
                                sizel_set(2540, 2540), 0));
            // In this mode one unit is one pixel with Y downwards, so canvas coordinates go into
            // the records unchanged.
            Emf(U_EMRSETMAPMODE_set(U_MM_TEXT));
            Emf(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));
            Emf(U_EMRSETROP2_set(U_R2_COPYPEN));
            // NOUPDATECP keeps text from moving the metafile's position; otherwise the remembered
            // Position would be wrong after each text.
            Emf(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT | U_TA_NOUPDATECP));
        } else {
            if (wmf_start("/dev/null", 1 << 16, 1 << 16, &Wt) != 0 || Wt == nullptr) {
                Failed = true;
                return;
            }
            wmf_htable_create(128, 128, &Wht);
            // The WMF header takes the size in inches with 96 units to each, so 960 pixels are
            // stored as 10 inches.
            U_PAIRF* inches =
                U_PAIRF_set(static_cast<float>(width / 96.0), static_cast<float>(height / 96.0));
            // The header has an append call of its own, so its result is checked here rather than
            // in Wmf.
            if (wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(inches, 96)), Wt,
                                  U_REC_FREE) != 0)
                Failed = true;
            // The size pair is only read for the header and stays ours to free.
            std::free(inches);
            Wmf(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
            Wmf(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
            // The window extent is a signed 16-bit number, so a surface 40000 pixels wide is
            // declared as 32767.
            Wmf(U_WMRSETWINDOWEXT_set(point16_set(static_cast<int16_t>(std::min(width, 32767)),
                                                  static_cast<int16_t>(std::min(height, 32767)))));
            Wmf(U_WMRSETPOLYFILLMODE_set(U_ALTERNATE));
            Wmf(U_WMRSETROP2_set(U_R2_COPYPEN));
            Wmf(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT | U_TA_NOUPDATECP));
        }
        // BkMode starts at 0, which is neither mode, so this first call does write its record.
        SetBkMode(U_TRANSPARENT);
    }

    // Closes the recording and returns its bytes, or nothing if it failed or was finished before.
    // An EMF is copied straight from libUEMF's buffer; a WMF is written out by wmf_finish into a
    // memory stream.
    std::optional<std::string> Finish() {
        if (!Active()) return std::nullopt;
        // Set before the work begins, so a Finish that fails cannot be tried again either.
        Finished = true;
        char* buffer = nullptr;
        size_t size = 0;
        FILE* memory = MemoryStream(&buffer, &size);
        if (memory == nullptr) return std::nullopt;
        int result = 0;
        if (IsEmf()) {
            Emf(U_EMREOF_set(0, nullptr, Et));
            // The EMF path has no use for the stream; it is closed before its buffer is freed,
            // since the stream still refers to it.
            std::fclose(memory);
            std::free(buffer);
            // Failed is tested again because the end record may have been the one that failed, and
            // the length must cover the header that is written to below.
            if (Failed || Et->used < sizeof(U_EMRHEADER)) return std::nullopt;
            // What emf_finish would set before writing the buffer out; the buffer is taken as it
            // stands, without a pass through a stream (a large metafile is not copied twice more).
            auto* header = reinterpret_cast<U_EMRHEADER*>(Et->buf);
            // These totals are known only now, with the end record already appended.
            header->nBytes = static_cast<uint32_t>(Et->used);
            header->nRecords = Et->records;
            // Place 0 of an EMF's handle table belongs to the metafile itself, hence one more than
            // the highest handle used.
            header->nHandles = static_cast<uint16_t>(Eht->peak + 1);
            header->nPalEntries = Et->PalEntries;
            return std::string(Et->buf, Et->used);
        } else {
            Wmf(U_WMREOF_set());
            // The /dev/null stream gives way to the memory stream, so that wmf_finish writes
            // there.
            std::fclose(Wt->fp);
            Wt->fp = memory;
            result = Failed ? 1 : wmf_finish(Wt);
            // A memory stream's buffer and size are settled only by a flush or close, so this
            // comes before the bytes are read. The test covers the case that wmf_finish has closed
            // the stream itself.
            if (Wt->fp != nullptr) std::fclose(Wt->fp);
            Wt->fp = nullptr;
        }
        std::optional<std::string> bytes;
        if (result == 0 && buffer != nullptr) bytes = std::string(buffer, size);
        // The buffer made by open_memstream belongs to the caller, also when the result is not
        // used.
        std::free(buffer);
        return bytes;
    }

    // Writes a record only when the mode changes, so a run of texts with the same kind of
    // background costs one record.
    void SetBkMode(int mode) {
        if (BkMode == mode) return;
        BkMode = mode;
        if (IsEmf())
            Emf(U_EMRSETBKMODE_set(static_cast<uint32_t>(mode)));
        else
            Wmf(U_WMRSETBKMODE_set(static_cast<uint16_t>(mode)));
    }

    // The separate flag is needed because BkColor starts as white, a real colour: without it a
    // first request for white would write nothing.
    void SetBkColor(TCanvasColor color) {
        if (BkColorSet && BkColor == color) return;
        BkColorSet = true;
        BkColor = color;
        if (IsEmf())
            Emf(U_EMRSETBKCOLOR_set(ColorRef(color)));
        else
            Wmf(U_WMRSETBKCOLOR_set(ColorRef(color)));
    }

    // Kept apart from the font, so text that changes only its colour needs this one record and no
    // new font object.
    void SetTextColor(TCanvasColor color) {
        if (TextColorSet && TextColor == color) return;
        TextColorSet = true;
        TextColor = color;
        if (IsEmf())
            Emf(U_EMRSETTEXTCOLOR_set(ColorRef(color)));
        else
            Wmf(U_WMRSETTEXTCOLOR_set(ColorRef(color)));
    }

    // Selects the new object, then deletes the one it replaces.
    void Replace(uint32_t& handle, bool wasSet, uint32_t created) {
        // The order matters: an object must not be deleted while it is selected. Deleting the old
        // one frees its place in the handle table, so a drawing that changes pens thousands of
        // times does not need thousands of handles.
        if (IsEmf()) {
            Emf(selectobject_set(created, Eht));
            if (wasSet) Emf(deleteobject_set(&handle, Eht));
        } else {
            Wmf(wselectobject_set(created, Wht));
            if (wasSet) Wmf(wdeleteobject_set(&handle, Wht));
        }
        // Comes last, because the delete record above is built from the old handle.
        handle = created;
    }

    // Makes the metafile's pen match the wanted one. Pens that would draw alike are first made
    // equal: XOR becomes Copy, as a metafile draws in copy mode, and width 0 becomes 1. Going from
    // width 0 to width 1 of the same colour and style therefore writes nothing.
    void SelectPen(const TCanvasPen& wanted) {
        TCanvasPen pen = wanted;
        pen.Mode = TPenMode::Copy;
        if (pen.Width < 1) pen.Width = 1;
        if (PenSet && Pen == pen) return;
        const uint32_t style = PenStyleOf(pen);
        uint32_t created = 0;
        if (IsEmf()) {
            // A wide clear pen goes to the plain branch, since the extended pen built here is a
            // solid one.
            if (pen.Width > 1 && style != U_PS_NULL) {
                // A wide pen with the canvas's flat ends and mitred joins.
                PU_EXTLOGPEN elp = extlogpen_set(
                    U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_FLAT | U_PS_JOIN_MITER,
                    static_cast<uint32_t>(pen.Width), U_BS_SOLID, ColorRef(pen.Color), 0, 0, nullptr);
                // The pen description is only copied into the record, so it is freed here.
                Emf(extcreatepen_set(&created, Eht, nullptr, 0, nullptr, elp));
                std::free(elp);
            } else {
                Emf(createpen_set(&created, Eht,
                                  logpen_set(style, point32_set(pen.Width, pen.Width), ColorRef(pen.Color))));
            }
        } else {
            // A WMF pen has no extended form; the end and join flags share its 16-bit style field
            // with the style itself.
            const uint32_t ends = pen.Width > 1 ? (U_PS_ENDCAP_FLAT | U_PS_JOIN_MITER) : 0;
            Wmf(wcreatepenindirect_set(&created, Wht,
                                       U_PEN_set(static_cast<uint16_t>(style | ends),
                                                 static_cast<uint16_t>(std::min(pen.Width, 32767)),
                                                 ColorRef(pen.Color))));
        }
        // After a failure there may be no usable handle, so neither the selection nor the
        // remembered pen is touched.
        if (Failed) return;
        Replace(PenHandle, PenSet, created);
        PenSet = true;
        Pen = pen;
    }

    // Works as SelectPen does: compare, create, replace, remember. The brush needs no normalising.
    void SelectBrush(const TCanvasBrush& brush) {
        if (BrushSet && Brush == brush) return;
        uint32_t style = 0;
        int32_t hatch = 0;
        BrushStyleOf(brush, style, hatch);
        uint32_t created = 0;
        if (IsEmf())
            Emf(createbrushindirect_set(&created, Eht, logbrush_set(style, ColorRef(brush.Color), hatch)));
        else
            Wmf(wcreatebrushindirect_set(&created, Wht,
                                         U_WLOGBRUSH_set(static_cast<uint16_t>(style), ColorRef(brush.Color),
                                                         static_cast<uint16_t>(hatch))));
        // Returns before Replace, which would otherwise select a handle that may not exist.
        if (Failed) return;
        Replace(BrushHandle, BrushSet, created);
        BrushSet = true;
        Brush = brush;
    }

    // Builds a logical font for the metafile when it differs from the selected one. The character
    // set written is Shift-JIS whatever the font says, because the canvas's text is CP932.
    void SelectFont(const TCanvasFont& wanted) {
        TCanvasFont font = wanted;
        // Blanked before the comparison, so fonts that differ only in colour count as the same.
        font.Color = 0; // the text colour is a state of its own
        if (FontSet && Font == font) return;
        const std::string face = ShortFace(font.Face);
        uint32_t created = 0;
        if (IsEmf()) {
            std::u16string face16 = Cp932ToUtf16(face);
            // An EMF face name holds 32 units; 31 leave one for the zero added below.
            face16.resize(std::min<size_t>(face16.size(), 31));
            std::vector<uint16_t> faceUnits(face16.begin(), face16.end());
            faceUnits.push_back(0);
            // The escapement is passed twice, for the line of text and for the characters, so that
            // the letters turn along with the line.
            const U_LOGFONT logFont = logfont_set(
                font.Height, font.Width, font.Escapement, font.Escapement, font.Weight, font.Italic ? 1 : 0,
                font.Underline ? 1 : 0, font.StrikeOut ? 1 : 0, U_SHIFTJIS_CHARSET, U_OUT_DEFAULT_PRECIS,
                U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, faceUnits.data());
            Emf(extcreatefontindirectw_set(&created, Eht, reinterpret_cast<const char*>(&logFont), nullptr));
        } else {
            // The library takes a pointer to changeable characters, hence a copy.
            std::string faceBytes = face;
            // The WMF fields are 16 bits wide, so outlying values are held at the limits rather
            // than wrapped.
            U_FONT* record = U_FONT_set(static_cast<int16_t>(std::clamp(font.Height, -32768, 32767)),
                                        static_cast<int16_t>(std::clamp(font.Width, -32768, 32767)),
                                        static_cast<int16_t>(std::clamp(font.Escapement, -32768, 32767)),
                                        static_cast<int16_t>(std::clamp(font.Escapement, -32768, 32767)),
                                        static_cast<int16_t>(std::clamp(font.Weight, 0, 1000)),
                                        font.Italic ? 1 : 0, font.Underline ? 1 : 0, font.StrikeOut ? 1 : 0,
                                        U_SHIFTJIS_CHARSET, U_OUT_DEFAULT_PRECIS, U_CLIP_DEFAULT_PRECIS,
                                        U_DEFAULT_QUALITY, U_DEFAULT_PITCH, faceBytes.data());
            if (record == nullptr) {
                Failed = true;
                return;
            }
            Wmf(wcreatefontindirect_set(&created, Wht, record));
            // The font was copied into the create record, so it is released here.
            std::free(record);
        }
        if (Failed) return;
        Replace(FontHandle, FontSet, created);
        FontSet = true;
        Font = font;
    }

    // Writes a move only when the metafile is not already there. Lines from (0, 0) to (10, 0) and
    // on to (10, 5) give one move and two line records. For a WMF the caller has checked that the
    // point fits 16 bits.
    void MoveTo(TPixelPoint p) {
        if (PositionKnown && Position == p) return;
        if (IsEmf())
            Emf(U_EMRMOVETOEX_set(point32_set(p.X, p.Y)));
        else
            Wmf(U_WMRMOVETO_set(point16_set(static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y))));
        PositionKnown = true;
        Position = p;
    }

    void LineTo(TPixelPoint p) {
        if (IsEmf())
            Emf(U_EMRLINETO_set(point32_set(p.X, p.Y)));
        else
            Wmf(U_WMRLINETO_set(point16_set(static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y))));
        // A line record leaves the metafile's position at its end, so the next joined line needs
        // no move. PositionKnown is already true from the MoveTo before it.
        Position = p;
    }

    // A polyline or polygon; a WMF leaves out one that does not fit its coordinates.
    void Poly(std::span<const TPixelPoint> points, bool closed, int32_t penWidth) {
        // One point out of range decides for the whole figure: an EMF then uses the 32-bit record.
        bool fits16 = true;
        for (const TPixelPoint& p : points)
            fits16 = fits16 && Fits16(p);
        if (!IsEmf() && !fits16) return;
        if (IsEmf()) {
            const U_RECTL bounds = BoundsOf(points, penWidth);
            if (fits16) {
                // The 16-bit record stores 4 bytes a point instead of 8.
                std::vector<U_POINT16> p16;
                p16.reserve(points.size());
                for (const TPixelPoint& p : points)
                    p16.push_back(point16_set(static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y)));
                const auto n = static_cast<uint32_t>(p16.size());
                Emf(closed ? U_EMRPOLYGON16_set(bounds, n, p16.data())
                           : U_EMRPOLYLINE16_set(bounds, n, p16.data()));
            } else {
                std::vector<U_POINTL> p32;
                p32.reserve(points.size());
                for (const TPixelPoint& p : points)
                    p32.push_back(point32_set(p.X, p.Y));
                const auto n = static_cast<uint32_t>(p32.size());
                Emf(closed ? U_EMRPOLYGON_set(bounds, n, p32.data())
                           : U_EMRPOLYLINE_set(bounds, n, p32.data()));
            }
            return;
        }
        // A polygon cannot be cut into pieces without changing its fill and outline, so one over
        // the limit is left out.
        if (closed && points.size() > kMaxWmfPoints) return;
        // A long polyline goes in pieces that share their joining points.
        for (size_t start = 0; start + 1 < points.size() || (closed && start == 0);
             start += kMaxWmfPoints - 1) {
            // With 70000 points the pieces are 0 to 31999, 31999 to 63998 and 63998 to 69999.
            // Exactly 32000 points make one piece, as the loop does not start on a lone last
            // point.
            const size_t count = std::min(points.size() - start, kMaxWmfPoints);
            std::vector<U_POINT16> p16;
            p16.reserve(count);
            for (size_t i = start; i < start + count; ++i)
                p16.push_back(
                    point16_set(static_cast<int16_t>(points[i].X), static_cast<int16_t>(points[i].Y)));
            const auto n = static_cast<uint16_t>(p16.size());
            Wmf(closed ? U_WMRPOLYGON_set(n, p16.data()) : U_WMRPOLYLINE_set(n, p16.data()));
            if (closed) break;
        }
    }

    // Rectangle (kind 0) or ellipse (kind 1) of a normalised box.
    void Box(const TPixelRect& r, bool ellipse) {
        // Right and bottom go in as they are: the record, like the canvas, takes them as lying
        // outside the figure.
        if (IsEmf()) {
            const U_RECTL box = rectl_set(point32_set(r.Left, r.Top), point32_set(r.Right, r.Bottom));
            Emf(ellipse ? U_EMRELLIPSE_set(box) : U_EMRRECTANGLE_set(box));
            return;
        }
        if (!Fits16(r.Left) || !Fits16(r.Top) || !Fits16(r.Right) || !Fits16(r.Bottom)) return;
        const U_RECT16 box =
            U_RECT16_set(point16_set(static_cast<int16_t>(r.Left), static_cast<int16_t>(r.Top)),
                         point16_set(static_cast<int16_t>(r.Right), static_cast<int16_t>(r.Bottom)));
        Wmf(ellipse ? U_WMRELLIPSE_set(box) : U_WMRRECTANGLE_set(box));
    }

    // Stores the bitmap as a 24-bit DIB stretched to the box. The bitmap may have fewer pixels
    // than the box, so its own size goes in as the source size.
    void Bitmap(const QImage& bitmap, const TPixelBox& box) {
        const TDib24 dib = MakeDib24(bitmap);
        U_BITMAPINFO info{};
        // Copies no more than the shorter of the two headers, so neither is overrun.
        std::memcpy(&info.bmiHeader, dib.Header.data(), std::min(dib.Header.size(), sizeof(info.bmiHeader)));
        const U_POINTL src = point32_set(0, 0);
        const U_POINTL srcSize = point32_set(bitmap.width(), bitmap.height());
        if (IsEmf()) {
            // The bounds include their last pixel, hence the -1, while the destination below is
            // given as a size.
            const U_RECTL bounds = rectl_set(point32_set(box.X, box.Y),
                                             point32_set(box.X + box.Width - 1, box.Y + box.Height - 1));
            Emf(U_EMRSTRETCHDIBITS_set(bounds, point32_set(box.X, box.Y), point32_set(box.Width, box.Height),
                                       src, srcSize, U_DIB_RGB_COLORS, U_SRCCOPY, &info,
                                       static_cast<uint32_t>(dib.Bits.size()),
                                       const_cast<char*>(dib.Bits.data())));
            return;
        }
        // The far edges are tested too: X 30000 and width 5000 each fit, but their sum 35000 does
        // not. DrawImage makes the bitmap no larger than the box, so its size then fits as well.
        if (!Fits16(box.X) || !Fits16(box.Y) || !Fits16(box.Width) || !Fits16(box.Height) ||
            !Fits16(box.X + box.Width) || !Fits16(box.Y + box.Height))
            return;
        Wmf(U_WMRSTRETCHDIB_set(
            point16_set(static_cast<int16_t>(box.X), static_cast<int16_t>(box.Y)),
            point16_set(static_cast<int16_t>(box.Width), static_cast<int16_t>(box.Height)), point16_set(0, 0),
            point16_set(static_cast<int16_t>(bitmap.width()), static_cast<int16_t>(bitmap.height())),
            U_DIB_RGB_COLORS, U_SRCCOPY, &info, static_cast<uint32_t>(dib.Bits.size()), dib.Bits.data()));
    }
};

// A width or height below 1 is raised to 1, which keeps the last pixel in the header, size - 1,
// from going below 0.
TMetafileCanvas::TMetafileCanvas(TMetafileKind kind, int32_t width, int32_t height)
    : recorder_(std::make_unique<TRecorder>(kind)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    recorder_->Start(width_, height_);
}

// Defined here because destroying the recorder needs the full definition of TRecorder.
TMetafileCanvas::~TMetafileCanvas() = default;

bool TMetafileCanvas::IsActive() const {
    return recorder_->Active();
}

// Ends the recording whatever the outcome; drawing calls made afterwards record nothing.
std::optional<std::string> TMetafileCanvas::Finish() {
    return recorder_->Finish();
}

// The canvas's position moves even when nothing can be recorded, so PenPos keeps its promise to
// callers. The start point therefore has to be read before SetPenPos.
void TMetafileCanvas::LineTo(int32_t x, int32_t y) {
    const TPixelPoint from = PenPos();
    const TPixelPoint to{x, y};
    SetPenPos(to);
    TRecorder& r = *recorder_;
    if (!r.Active()) return;
    if (!r.IsEmf() && (!Fits16(from) || !Fits16(to))) {
        // Makes the next line that fits write a move of its own.
        r.PositionKnown = false;
        return;
    }
    r.SelectPen(Pen);
    // Brings the metafile to the start point; in a chain of joined lines this writes nothing.
    r.MoveTo(from);
    r.LineTo(to);
}

void TMetafileCanvas::Polyline(std::span<const TPixelPoint> points) {
    TRecorder& r = *recorder_;
    // One point makes no line, and the recorder's bounds need at least one point to start from.
    if (!r.Active() || points.size() < 2) return;
    r.SelectPen(Pen);
    r.Poly(points, false, Pen.Width);
}

// Both selections come before the figure, because a record is drawn with whatever is selected when
// it is played.
void TMetafileCanvas::Polygon(std::span<const TPixelPoint> points) {
    TRecorder& r = *recorder_;
    if (!r.Active() || points.size() < 2) return;
    r.SelectPen(Pen);
    r.SelectBrush(Brush);
    r.Poly(points, true, Pen.Width);
}

namespace {

// Puts the corners in order: (10, 8) and (2, 3) become left 2, top 3, right 10, bottom 8.
TPixelRect Normalised(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

void TMetafileCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TRecorder& r = *recorder_;
    if (!r.Active()) return;
    r.SelectPen(Pen);
    r.SelectBrush(Brush);
    r.Box(Normalised(x1, y1, x2, y2), false);
}

void TMetafileCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    TRecorder& r = *recorder_;
    if (!r.Active()) return;
    r.SelectPen(Pen);
    r.SelectBrush(Brush);
    r.Box(Normalised(x1, y1, x2, y2), true);
}

// Selects a pen of its own to get the coverage right, without touching the canvas's Pen; the next
// outlined figure selects that again, since the recorder sees the difference.
void TMetafileCanvas::FillRect(const TPixelRect& rect) {
    TRecorder& r = *recorder_;
    if (!r.Active() || Brush.Style == TBrushStyle::Clear) return;
    const TPixelRect box = Normalised(rect.Left, rect.Top, rect.Right, rect.Bottom);
    // An area without width or height ends here, before any pen or brush is selected for it.
    if (box.Right == box.Left || box.Bottom == box.Top) return;
    if (Brush.Style == TBrushStyle::Solid) {
        // Outlined in the brush's own colour, the rectangle covers exactly the box.
        r.SelectPen(TCanvasPen{Brush.Color, 1, TPenStyle::Solid, TPenMode::Copy});
        // For a box from 10 to 20 the outline lies on pixels 10 and 19 and the brush fills 11 to
        // 18.
        r.SelectBrush(Brush);
        r.Box(box, false);
    } else {
        // Without an outline a rectangle leaves out its last row and column.
        r.SelectPen(TCanvasPen{0, 1, TPenStyle::Clear, TPenMode::Copy});
        r.SelectBrush(Brush);
        // A box from 10 to 20 is written as 10 to 21, so that the pixels 10 to 19 are filled.
        r.Box({box.Left, box.Top, box.Right + 1, box.Bottom + 1}, false);
    }
}

// Selects the font, colours and background, then writes the text as UTF-16 with explicit advances
// in an EMF, or as its CP932 bytes in a WMF.
void TMetafileCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
    TRecorder& r = *recorder_;
    // Text ends at its first zero byte, which suits the zero-terminated string that the WMF record
    // is built from.
    const size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    if (!r.Active() || text.empty()) return;
    if (!r.IsEmf() && !Fits16(TPixelPoint{x, y})) return;
    r.SelectFont(Font);
    r.SetTextColor(Font.Color);
    // A solid brush fills the character cells, which a metafile does through its background colour
    // and opaque mode rather than through a brush.
    if (Brush.Style == TBrushStyle::Solid) {
        r.SetBkColor(Brush.Color);
        r.SetBkMode(U_OPAQUE);
    } else {
        r.SetBkMode(U_TRANSPARENT);
    }
    if (r.IsEmf()) {
        const std::u16string units = Cp932ToUtf16(text);
        // The advances the screen font gives, so that readers space the characters alike.
        if (!r.MetricsValid || !(r.MetricsFont == Font)) {
            r.Metrics.emplace(RealizeFont(Font));
            r.MetricsFont = Font;
            r.MetricsValid = true;
        }
        const QFontMetricsF& metrics = *r.Metrics;
        std::vector<uint32_t> dx;
        dx.reserve(units.size());
        // Rounds the running total and not each advance, so the error does not add up. Three
        // advances of 7.4 end at 7, 15 and 22 and give 7, 8 and 7, where rounding each alone would
        // give 21 in all.
        double at = 0;
        int32_t placed = 0;
        for (char16_t unit : units) {
            at += metrics.horizontalAdvance(QChar(unit));
            const auto next = static_cast<int32_t>(std::lround(at));
            // A total that steps back gives 0, since a negative number would turn into a huge
            // unsigned one.
            dx.push_back(static_cast<uint32_t>(std::max(0, next - placed)));
            placed = next;
        }
        std::vector<uint16_t> string(units.begin(), units.end());
        // Right and bottom below left and top make an empty rectangle: the text has neither
        // clipping nor known bounds.
        const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
        char* record = emrtext_set(point32_set(x, y), static_cast<U_NUM_STR>(string.size()), 2, string.data(),
                                   0, none, dx.data());
        // This is only a part of a record, so it does not pass through Emf and its null check has
        // to be made here.
        if (record == nullptr) {
            r.Failed = true;
            return;
        }
        r.Emf(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(record)));
        // The text part was copied into the full record, which Emf has taken over; the part itself
        // is still ours.
        std::free(record);
        return;
    }
    // The view need not end in a zero, so the bytes are copied into a string that does. No
    // advances are stored, which leaves the spacing to the reader's font.
    std::string bytes(text);
    r.Wmf(U_WMRTEXTOUT_set(point16_set(static_cast<int16_t>(x), static_cast<int16_t>(y)), bytes.data()));
}

// Paints the image onto a bitmap and stores that. An EMF keeps the bitmap upright and turns it
// with a world transform; a WMF has no such transform, so there the turned image is painted into
// the upright box around it.
void TMetafileCanvas::DrawImage(const TPlacedImage& image, const TPixelBox& dest,
                                const std::optional<TPixelBox>& source, double angleDegrees,
                                TPixelPoint pivot) {
    TRecorder& r = *recorder_;
    if (!r.Active() || dest.Width <= 0 || dest.Height <= 0) return;
    if (source && (source->Width <= 0 || source->Height <= 0)) return;
    const QRectF sourceRect = source ? QRectF(source->X, source->Y, source->Width, source->Height)
                                     : QRectF(0, 0, image.Width(), image.Height());
    // Counter-clockwise on a screen whose y grows downwards is a negative rotation.
    QTransform turn;
    if (angleDegrees != 0) {
        // Qt applies the last of these calls first: the pivot goes to the origin, the image turns,
        // and the pivot goes back.
        turn.translate(pivot.X, pivot.Y);
        turn.rotate(-angleDegrees);
        turn.translate(-pivot.X, -pivot.Y);
    }
    const bool turned = angleDegrees != 0;
    // The box the bitmap covers: the image's own box, or in a WMF the box of the turned image.
    TPixelBox box = dest;
    QTransform placing; // from the box's pixels to the bitmap's
    if (turned && !r.IsEmf()) {
        // toAlignedRect rounds outwards, so no edge is cut off: 100 by 100 pixels at 45 degrees
        // measure about 141.4 across and get at least 142.
        const QRect around = turn.mapRect(QRectF(dest.X, dest.Y, dest.Width, dest.Height)).toAlignedRect();
        box = {around.x(), around.y(), std::max(1, around.width()), std::max(1, around.height())};
        // The left factor applies first: turn in canvas coordinates, then move the box's corner to
        // (0, 0).
        placing = turn * QTransform::fromTranslate(-box.X, -box.Y);
    } else {
        placing = QTransform::fromTranslate(-dest.X, -dest.Y);
    }
    const QSize size(box.Width, box.Height);
    double scale = 1.0;
    // Multiplied as doubles, as the product of two large sizes would overflow an int.
    const double pixels = static_cast<double>(size.width()) * size.height();
    // The root shares the reduction between both sides: 8192 by 8192 is four times the limit, so
    // the scale is 0.5 and the bitmap 4096 by 4096.
    if (pixels > kMaxImagePixels) scale = std::sqrt(kMaxImagePixels / pixels);
    QImage bitmap(std::max(1, static_cast<int>(size.width() * scale)),
                  std::max(1, static_cast<int>(size.height() * scale)), QImage::Format_RGB32);
    // The stored bitmap has no transparency, so this colour shows wherever the image paints
    // nothing, such as the corners around a turned image in a WMF.
    const TCanvasColor back = TurnedImageBackground;
    bitmap.fill(QColor(static_cast<int>(back & 0xFF), static_cast<int>((back >> 8) & 0xFF),
                       static_cast<int>((back >> 16) & 0xFF)));
    {
        // The block ends the painter before the bitmap is read.
        QPainter painter(&bitmap);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Uses the bitmap's real size and not `scale`, because the sizes were cut to whole pixels
        // and each side may differ a little from it.
        painter.scale(static_cast<double>(bitmap.width()) / size.width(),
                      static_cast<double>(bitmap.height()) / size.height());
        // Combined with the scaling already set: a point goes from canvas to box pixels first,
        // then to bitmap pixels. Replacing the transform would lose the scaling.
        painter.setTransform(placing, true);
        image.Paint(painter, QRectF(dest.X, dest.Y, dest.Width, dest.Height), sourceRect);
    }
    if (turned && r.IsEmf()) {
        // The same turn as above, written out as a matrix. At 90 degrees c is 0 and s is -1, so a
        // point 10 to the right of the pivot lands 10 above it; the last two terms keep the pivot
        // itself in place.
        const double a = -angleDegrees * M_PI / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        const double px = pivot.X, py = pivot.Y;
        // Saving and restoring confines the transform to this bitmap. Nothing is selected in
        // between, so the recorder's remembered state still holds afterwards.
        r.Emf(U_EMRSAVEDC_set());
        r.Emf(U_EMRSETWORLDTRANSFORM_set(xform_set(static_cast<U_FLOAT>(c), static_cast<U_FLOAT>(s),
                                                   static_cast<U_FLOAT>(-s), static_cast<U_FLOAT>(c),
                                                   static_cast<U_FLOAT>(px - px * c + py * s),
                                                   static_cast<U_FLOAT>(py - px * s - py * c))));
        r.Bitmap(bitmap, box);
        // -1 names the state saved last.
        r.Emf(U_EMRRESTOREDC_set(-1));
        return;
    }
    r.Bitmap(bitmap, box);
}

} // namespace karvo
