// Text elements: the legibility bar, the direction from the start to the end point, the spacing
// codes at the end of a text, the whole-text tokens, and the hand-over to the run writer or to the
// inline-code interpreter.
#include "foundation/UnitGra_text.h"

#include "foundation/Func_.h"
#include "foundation/UnitGra.h"
#include "foundation/UnitGval.h"
#include "foundation/ViewBox.h"
#include "platform/Cp932.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace karvo {

using namespace karvo::literals;

namespace {

// Texts smaller than this on screen cannot be read, larger ones are errors in the drawing: both are
// drawn as a bar from the start to the end point.
constexpr double kMinLegiblePixels = 6;
constexpr double kMaxLegiblePixels = 1000;
constexpr double kTiny = 1e-14;
constexpr int32_t kBarPenWidth = 3;

size_t CharLength(std::string_view s, size_t i) {
    return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Byte length of the last character (a lone lead byte at the end counts as one byte).
size_t LastCharLength(std::string_view s) {
    size_t last = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        last = CharLength(s, i);
    return last;
}

// Half-width units of every character but the last: a one-byte character counts 1, a two-byte one 2.
double UnitsBeforeLast(std::string_view s) {
    return static_cast<double>(s.size() - LastCharLength(s));
}

bool ContainsCaret(std::string_view s) {
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        if (s[i] == '^') return true;
    return false;
}

// The spacing codes at the end of a text, from the left: "^" and a digit 1-9 (narrow the text by that
// many half-width cells), any number of "・" and at most one final "･" (each removed, its room spread
// over the gaps between the remaining characters).
struct TTrailingCodes {
    double SpacingTotal = 0; // the spacing after every character but the last
    int Dots = 0;
    bool HalfDot = false;
    int CaretDigit = 0;
};

TTrailingCodes ScanTrailingCodes(std::string_view text, double spacing) {
    static const std::string dot = "・"_sjis;
    static const std::string halfDot = "･"_sjis;
    TTrailingCodes codes;
    bool caretSeen = false;
    for (size_t i = 0; i < text.size();) {
        const size_t length = CharLength(text, i);
        const std::string_view c = text.substr(i, length);
        const bool last = i + length >= text.size();
        if (!last) codes.SpacingTotal += length == 1 ? spacing / 2 : spacing;
        if (c == halfDot && last) {
            codes.HalfDot = true;
            caretSeen = false;
        } else if (c == dot) {
            ++codes.Dots;
            caretSeen = false;
        } else if (c == "^") {
            // The dots must follow the caret code, not come before it: a dot before a "^" is text.
            // Counting it would remove the "^" and half of the dot instead.
            codes.Dots = 0;
            codes.CaretDigit = 0;
            caretSeen = true;
        } else if (caretSeen && length == 1 && c[0] >= '1' && c[0] <= '9') {
            codes.CaretDigit = c[0] - '0';
            caretSeen = false;
        } else {
            codes.Dots = 0;
            codes.CaretDigit = 0;
            caretSeen = false;
        }
        i += length;
    }
    return codes;
}

void ApplyTrailingCodes(const TTrailingCodes& codes, std::string& text, double& width, double& spacing) {
    double total = codes.SpacingTotal;
    if (codes.HalfDot) {
        text.pop_back();
        const double units = UnitsBeforeLast(text);
        if (units > 0) {
            spacing = (width / 2 + total) / units * 2;
            total = width / 2 + total;
        }
    }
    if (codes.Dots > 0) {
        text.resize(text.size() - 2 * static_cast<size_t>(codes.Dots));
        const double units = UnitsBeforeLast(text);
        if (units > 0) spacing = (codes.Dots * width + total) / units * 2;
    }
    if (codes.CaretDigit > 0) {
        text.resize(text.size() - 2);
        const double bytes = static_cast<double>(text.size());
        if (bytes - codes.CaretDigit >= 2) {
            const double factor = (bytes - codes.CaretDigit) / bytes;
            width *= factor;
            spacing *= factor;
        }
    }
}

// Written so that a size that is not a number also gives the bar.
bool Legible(double x1, double y1, double x2, double y2, double height, double width) {
    const double heightPixels = std::fabs(height) * ViewScale;
    if (!(std::fabs(height) >= kTiny && heightPixels >= kMinLegiblePixels &&
          heightPixels <= kMaxLegiblePixels))
        return false;
    const double length = Distance(x1, y1, x2, y2);
    return length >= kTiny && length * ViewScale >= kMinLegiblePixels &&
           std::fabs(width) * ViewScale <= kMaxLegiblePixels;
}

} // namespace

bool GraTextEntityDrawsNothing(double x1, double y1, double x2, double y2, double height, double width,
                               std::string_view text) {
    return text.empty() || (!Legible(x1, y1, x2, y2, height, width) && SegmentMissesView(x1, y1, x2, y2));
}

void GraTextEntity(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x1, double y1, double x2,
                   double y2, double height, double width, double spacing, std::string_view text) {
    if (text.empty()) return;
    if (!Legible(x1, y1, x2, y2, height, width)) {
        canvas.Pen.Width = kBarPenWidth;
        GraSegment(canvas, x1, y1, x2, y2);
        return;
    }

    // The direction comes from the points; a negative width mirrors the text about its middle.
    double angle = VectorAngle(x2 - x1, y2 - y1);
    if (width < 0) {
        width = -width;
        spacing = -spacing;
        angle += std::numbers::pi;
        std::swap(x1, x2);
        std::swap(y1, y2);
    }

    std::string shortened(text);
    ApplyTrailingCodes(ScanTrailingCodes(shortened, spacing), shortened, width, spacing);

    std::string value;
    if (ExpandTextToken(shortened, value)) {
        GraTextRun(canvas, fontFlags, face, x1, y1, angle, height, width, spacing, value);
    } else if (!ContainsCaret(shortened)) {
        GraTextRun(canvas, fontFlags, face, x1, y1, angle, height, width, spacing, shortened);
    } else {
        GraTextWithCodes(canvas, fontFlags, face, x1, y1, angle, height, width, spacing, shortened);
    }
}

} // namespace karvo
