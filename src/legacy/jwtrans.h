#pragma once
// TJwTrans: the converter between the document models. It converts a JWC drawing into a JWW, JWS
// or clipboard model and a JWK symbol into a JWS or clipboard model, rounding and snapping the
// coordinates and mapping colours and flags; and it copies a JWW drawing into a JWS symbol or a
// clipboard model and a JWS symbol into a clipboard model unchanged. The caller sets the source and
// target references, calls one operation and then writes the target with that document's own writer.
//
// No operation shows a message or lets an exception out: each returns true when it completed and
// false on an error (a text style the drawing does not have, header values beyond 32 bits, memory
// running out), after which the caller writes nothing.

#include "foundation/jwwtype_records.h"
#include "legacy/jwctype.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace karvo {

class TJcfData;
class TJwcData;
class TJwkData;
class TJwsData;
class TJwwData;

// What one conversion of JWC or JWK elements applies to every element.
struct TConversionRules {
    double Factor = 1; // coordinates and radii are multiplied by it (1 / Scale for a symbol)
    double ShiftX = 0; // subtracted from every rounded coordinate
    double ShiftY = 0;
    bool FinalRounding = false;   // the stored coordinates pass once more through RoundTo12Decimals
    bool ScaleImageSizes = false; // the sizes in an image text are multiplied by Factor
    std::span<const TEntJwcMojiStyle> Styles{}; // the text styles, by StyleNumber
    size_t MaxTextBytes = 0;                    // fonts and texts cut to this many bytes; 0 = whole
};

// The elements of a JWC drawing or a JWK symbol as a conversion reads them.
struct TConversionSource {
    std::span<const TEntJwcSen> Lines;
    std::span<const TEntJwcEnko> Arcs;
    std::span<const TEntJwcMoji2> Texts;
    std::span<const TEntJwcTen> Points;
    std::span<const TEntJwcTen> VirtualPoints; // slots in use (JWC only)
};

class TJwTrans {
public:
    static constexpr int32_t kMaxCurveGroup = 5000;
    static constexpr int32_t kStyleCount = 12;
    static constexpr int32_t kWorkListSize = 20;

    TJwTrans();
    virtual ~TJwTrans();
    TJwTrans(const TJwTrans&) = delete;
    TJwTrans& operator=(const TJwTrans&) = delete;

    // ---- State ----

    // The intermediate element record, sized at the start of each conversion and emptied at its
    // end. Tokens 1 to 7 hold the base fields of the element as integers (each fits its field, so
    // they are what their decimal text would read back as); token 8 the font, token 9 the text.
    std::vector<int32_t> Tokens;
    std::vector<std::string> TextTokens; // only entries 8 and 9 are used
    std::vector<double> Numbers;

    double Precision = 1000; // coordinates become whole multiples of 1 / Precision
    bool Truncate = false;   // toward zero instead of half away from zero
    bool KeepTiny = false;   // keep lines, texts and arcs that rounding collapses
    double SnapLimit = 0;    // the largest extent along one axis the snap takes for none
    int32_t CurveGroup = 0;  // the last curve-group number handed out; never reset
    std::string FontName;    // the font of every converted text
    int32_t ColorSet = 0;    // 1: the pen colours of a black background into a new JWW header

    // The documents of the current call, set by the caller, never owned.
    TJwcData* JwcDoc = nullptr;
    TJwkData* JwkDoc = nullptr;
    TJwwData* JwwDoc = nullptr;
    TJwsData* JwsDoc = nullptr;
    TJcfData* JcfDoc = nullptr;

    // ---- Rounding settings (settings KETAC, MARUC, LZERO, SEIDC) ----

    // n limited to 0..6; Precision = 10^n.
    void SetRoundDigits(int32_t n);
    void SetTruncate(int32_t flag);
    void SetKeepTiny(int32_t flag);
    // n limited to 0..6; SnapLimit = 10^-n + 1e-12.
    void SetSnapTolerance(int32_t n);

    // ---- Rounding and mapping ----

    // To a whole multiple of 1 / Precision, halves away from zero or toward zero with Truncate.
    // Zero, and a negative value that rounds to zero, give a negative zero.
    double RoundCoord(float v) const;
    // To a whole multiple of 1 / factor, halves away from zero; zero gives a negative zero.
    static double RoundWithFactor(float v, double factor);
    // 1..6 stay, 7 becomes 9, everything else 1.
    static int32_t MapPenColor(int32_t c);
    // Bit 0x80 goes on with the current curve (at least 1), else bit 0x40 starts the next one (at
    // most kMaxCurveGroup), else 0.
    int32_t NextCurveGroup(uint8_t flag);
    static int32_t MapLineFlags(uint8_t flag1, uint8_t flag2, uint8_t flag3);
    static int32_t MapArcFlags(uint8_t flag1, uint8_t flag2, uint8_t flag3);
    static int32_t MapPointFlags(uint8_t flag1, uint8_t flag2);
    static int32_t MapTextFlags(uint8_t flag1, uint8_t flag2);
    void SetEntityBaseFromTokens(TEntJwwBase& base) const;
    static void CopyEntityBase(TEntJwwBase& target, const TEntJwwBase& source) { target = source; }

    // ---- Appenders: the work lists into the next place of a target's lists ----

    void AddOrderItemTo(TEntJwwElementLists& target, int32_t kind, int32_t index) const;
    void AddLineTo(TEntJwwElementLists& target) const;
    void AddArcTo(TEntJwwElementLists& target) const;
    void AddPointTo(TEntJwwElementLists& target) const;
    // maxBytes 0 keeps font and text whole; otherwise each keeps its first maxBytes bytes, never
    // half of a two-byte character.
    void AddTextTo(TEntJwwElementLists& target, size_t maxBytes) const;

    // ---- Conversions of JWC and JWK documents ----

    // JwkDoc into JcfDoc: base point (0, 0), every group at the symbol's scale.
    bool ConvertJwkToClip();
    // JwcDoc into JcfDoc: base point at the paper's centre, the drawing's group scales.
    bool ConvertJwcToClip();
    // JwkDoc into JwsDoc: base point (0, 0), the symbol's extents in the last four header doubles.
    bool ConvertJwkToJws();
    // JwcDoc into JwsDoc: base point at the centre of the drawing's extents, which go into the last
    // four header doubles.
    bool ConvertJwcToJws();
    // JwcDoc into JwwDoc: a whole version-420 header, the origin moved to the paper's centre.
    bool ConvertJwcToJww();

    // The text-style table of a symbol from the JWK text kinds of the settings; false when a pen,
    // width or height does not fit 0..65535.
    static bool JwkTextStyles(std::vector<TEntJwcMojiStyle>& styles);

    // The elements of `source` into `target` by the rules, lines, arcs, texts, points, then virtual
    // points, with the work lists sized before and emptied after; `target` has just been reset.
    // False when a text names a style outside the table (the target keeps what was appended).
    bool ConvertElements(const TConversionSource& source, const TConversionRules& rules,
                         TEntJwwElementLists& target);

    // ---- Copies between models of the JWW family ----
    // Every element, definition and block-tree entry arrives unchanged with its array, index and
    // count (the tree is not rebuilt); the target is reset first and gets version 420 and the 16
    // group scales of the source. A text naming the temporary folder, "^@BM%temp%" + rest, becomes
    // "^@BM" + rest. False (the caller writes nothing) when a document is missing or memory ran out.

    // JwsDoc into JcfDoc; the base point is the symbol's.
    bool CopyJwsToClip();
    // JwwDoc into JcfDoc; the base point is (0, 0).
    bool CopyJwwToClip();
    // JwwDoc into JwsDoc; base point (0, 0), the drawing's stored extents (DocExtents) in the last
    // four header doubles.
    bool CopyJwwToJws();

private:
    void ConvertLine(const TEntJwcSen& line, const TConversionRules& rules, TEntJwwElementLists& target);
    void ConvertArc(const TEntJwcEnko& arc, const TConversionRules& rules, TEntJwwElementLists& target);
    bool ConvertText(const TEntJwcMoji2& text, const TConversionRules& rules, TEntJwwElementLists& target);
    void ConvertPoint(const TEntJwcTen& point, bool isVirtual, const TConversionRules& rules,
                      TEntJwwElementLists& target);
    // The rounded, snapped ends of a line or text into a, b, c, d; false when it collapses and is
    // dropped.
    bool RoundEnds(float x1, float y1, float x2, float y2, const TConversionRules& rules,
                   std::array<double, 4>& ends) const;
    void SetBaseTokens(int32_t curve, int32_t lineType, int32_t pen, int32_t width, uint8_t layer,
                       int32_t flags);
};

// The image-reference rule of the conversions: "^@BM%temp%" + rest becomes "^@BM" + rest; with
// `scaleSizes`, the two numbers after the file name are multiplied by `factor`.
std::string ConvertedImageText(std::string_view text, bool scaleSizes, double factor);

} // namespace karvo
