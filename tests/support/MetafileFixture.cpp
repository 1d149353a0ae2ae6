/*
 * Builds two small test metafiles, one EMF and one WMF, record by record through libUEMF. Both
 * writers follow the same path: open a tracking object and a handle table, append the header
 * first, then the mapping, pen and drawing records, optionally a font and text, and last the
 * end-of-file record before finishing. A running success flag guards each append, so after the
 * first failure no further record is built or appended. The clean-up at the end runs either way,
 * and the flag becomes the result.
 */
#include "support/MetafileFixture.h"

#include <cstdint>
#include <cstdlib>

extern "C" {
#include <uemf.h>
#include <uemf_utf.h>
#include <uwmf.h>
}

namespace karvo::test {
namespace {

// 図面 in CP932.
char kDrawingText[] = "\x90\x7D\x96\xCA";

// The last argument, 1, makes libUEMF free the record after appending it, so callers can pass a
// freshly built record straight in and must not use it again. A null record counts as a failed
// append.
bool AppendEmf(char* record, EMFTRACK* et) {
    return record != nullptr && emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, 1) == 0;
}

bool AppendWmf(char* record, WMFTRACK* wt) {
    return record != nullptr && wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1) == 0;
}

} // namespace

bool WriteEmfFixture(const std::string& fsPath, bool withText) {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    if (emf_start(fsPath.c_str(), 1 << 16, 1 << 16, &et) != 0) return false;
    emf_htable_create(128, 128, &eht);
    const U_RECTL bounds = rectl_set(point32_set(0, 0), point32_set(399, 299));
    // 400 pixels / 96 dpi * 25.4 mm = 105.83 mm, hence 10583; 300 pixels give 79.37 mm, hence
    // 7937.
    const U_RECTL frame = rectl_set(point32_set(0, 0), point32_set(10583, 7937)); // 0.01 mm at 96 dpi
    bool ok = AppendEmf(
        U_EMRHEADER_set(bounds, frame, nullptr, 0, nullptr, sizel_set(1024, 768), sizel_set(320, 240), 0),
        et);
    ok = ok && AppendEmf(U_EMRSETMAPMODE_set(U_MM_TEXT), et);
    uint32_t pen = 0;
    // Creating the pen stores its new handle in `pen`, which the select record needs, so the order
    // is fixed.
    ok = ok &&
         AppendEmf(createpen_set(&pen, eht, logpen_set(U_PS_SOLID, point32_set(9, 9), U_RGB(255, 0, 0))), et);
    ok = ok && AppendEmf(selectobject_set(pen, eht), et);
    ok = ok && AppendEmf(U_EMRMOVETOEX_set(point32_set(0, 0)), et);
    ok = ok && AppendEmf(U_EMRLINETO_set(point32_set(399, 299)), et);
    ok = ok && AppendEmf(U_EMRRECTANGLE_set(rectl_set(point32_set(250, 20), point32_set(380, 100))), et);
    if (withText) {
        // A face that the font system has, so that drawing the text needs no fallback font.
        uint16_t* face = U_Utf8ToUtf16le("IPAGothic", 0, nullptr);
        const U_LOGFONT logFont =
            logfont_set(-40, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_SHIFTJIS_CHARSET, U_OUT_DEFAULT_PRECIS,
                        U_CLIP_DEFAULT_PRECIS, U_DEFAULT_QUALITY, U_DEFAULT_PITCH, face);
        std::free(face);
        uint32_t font = 0;
        ok = ok && AppendEmf(extcreatefontindirectw_set(&font, eht, reinterpret_cast<const char*>(&logFont),
                                                        nullptr),
                             et);
        ok = ok && AppendEmf(selectobject_set(font, eht), et);
        // One advance per byte, not per character: the four CP932 bytes form two characters, each
        // 12 + 12 = 24 wide.
        uint32_t dx[4] = {12, 12, 12, 12};
        const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
        char* text = emrtext_set(point32_set(40, 200), 4, 1, kDrawingText, 0, none, dx);
        ok = ok &&
             AppendEmf(U_EMREXTTEXTOUTA_set(none, U_GM_COMPATIBLE, 1, 1, reinterpret_cast<PU_EMRTEXT>(text)),
                       et);
        std::free(text);
    }
    ok = ok && AppendEmf(U_EMREOF_set(0, nullptr, et), et);
    // Finishing reads the handle table to complete the header, so the table may be freed only
    // afterwards.
    ok = ok && emf_finish(et, eht) == 0;
    emf_free(&et);
    emf_htable_free(&eht);
    return ok;
}

bool WriteWmfFixture(const std::string& fsPath, bool withText) {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    if (wmf_start(fsPath.c_str(), 1 << 16, 1 << 16, &wt) != 0) return false;
    wmf_htable_create(128, 128, &wht);
    U_PAIRF* inches = U_PAIRF_set(4.0F, 3.0F);
    // 4 x 3 inches at 250 units per inch make 1000 x 750 units, the window extent set below and
    // the end point of the diagonal.
    bool ok = wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(inches, 250)), wt, 1) == 0;
    std::free(inches);
    ok = ok && AppendWmf(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC), wt);
    ok = ok && AppendWmf(U_WMRSETWINDOWEXT_set(point16_set(1000, 750)), wt);
    uint32_t pen = 0;
    ok = ok && AppendWmf(wcreatepenindirect_set(&pen, wht, U_PEN_set(U_PS_SOLID, 20, U_RGB(255, 0, 0))), wt);
    ok = ok && AppendWmf(wselectobject_set(pen, wht), wt);
    ok = ok && AppendWmf(U_WMRMOVETO_set(point16_set(0, 0)), wt);
    ok = ok && AppendWmf(U_WMRLINETO_set(point16_set(1000, 750)), wt);
    if (withText) {
        char face[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; // ＭＳ ゴシック
        U_FONT* font = U_FONT_set(-60, 0, 0, 0, U_FW_NORMAL, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
        uint32_t fontHandle = 0;
        ok = ok && AppendWmf(wcreatefontindirect_set(&fontHandle, wht, font), wt);
        std::free(font);
        ok = ok && AppendWmf(wselectobject_set(fontHandle, wht), wt);
        ok = ok && AppendWmf(U_WMRTEXTOUT_set(point16_set(40, 300), kDrawingText), wt);
    }
    ok = ok && AppendWmf(U_WMREOF_set(), wt);
    ok = ok && wmf_finish(wt) == 0;
    // Not libUEMF's wmf_free: libwmf exports a function of the same name, which the dynamic linker
    // may bind instead. The tracking record is freed by hand.
    std::free(wt->buf);
    std::free(wt);
    wmf_htable_free(&wht);
    return ok;
}

} // namespace karvo::test
