/*
 * Stores canvas calls as entries in calls_ instead of painting them, and gives them back by
 * number, by kind or as text. The drawing methods go through Record, which appends an entry with
 * the current pen, brush and font, and then add their arguments just as given, empty shapes
 * included. Only the pen position carries over from call to call, so that a LineTo entry holds
 * both of its ends. The lookups keep the order of the calls, and DescribeCall depends on the entry
 * alone.
 */
#include "platform/TRecordingCanvas.h"

#include "platform/PlacedImage.h"

#include <cstdio>

namespace karvo {

// The tools are copied, so later changes to Pen, Brush or Font do not alter the entry. Treat the
// returned reference as valid only until the next Record, and fill the entry in at once.
TCanvasCall& TRecordingCanvas::Record(TCanvasCallKind kind) {
    TCanvasCall& call = calls_.emplace_back();
    call.Kind = kind;
    call.Pen = Pen;
    call.Brush = Brush;
    call.Font = Font;
    return call;
}

void TRecordingCanvas::MoveTo(int32_t x, int32_t y) {
    // The base class must see the move too, since LineTo takes its start from PenPos.
    TCanvas::MoveTo(x, y);
    Record(TCanvasCallKind::MoveTo).Points = {{x, y}};
}

void TRecordingCanvas::LineTo(int32_t x, int32_t y) {
    // Recorded before the position moves: MoveTo(1,2) and then LineTo(5,6) store (1,2) and (5,6).
    // In the other order both points would be the end.
    Record(TCanvasCallKind::LineTo).Points = {PenPos(), {x, y}};
    SetPenPos({x, y});
}

void TRecordingCanvas::Polyline(std::span<const TPixelPoint> points) {
    // The span does not own its points, so they are copied.
    Record(TCanvasCallKind::Polyline).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::Polygon(std::span<const TPixelPoint> points) {
    Record(TCanvasCallKind::Polygon).Points.assign(points.begin(), points.end());
}

void TRecordingCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The corners keep the caller's order; nothing is swapped or clipped.
    Record(TCanvasCallKind::Rectangle).Points = {{x1, y1}, {x2, y2}};
}

void TRecordingCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Record(TCanvasCallKind::Ellipse).Points = {{x1, y1}, {x2, y2}};
}

void TRecordingCanvas::FillRect(const TPixelRect& rect) {
    Record(TCanvasCallKind::FillRect).Points = {{rect.Left, rect.Top}, {rect.Right, rect.Bottom}};
}

void TRecordingCanvas::TextOut(int32_t x, int32_t y, std::string_view text) {
    TCanvasCall& call = Record(TCanvasCallKind::TextOut);
    call.Points = {{x, y}};
    call.Text = std::string(text);
}

void TRecordingCanvas::DrawImage(const TPlacedImage& image, const TPixelBox& dest,
                                 const std::optional<TPixelBox>& source, double angleDegrees,
                                 TPixelPoint pivot) {
    TCanvasCall& call = Record(TCanvasCallKind::DrawImage);
    call.Points = {pivot};
    // Only the address is kept, so the image must still exist when Image is followed. Its size is
    // copied, which lets DescribeCall work without touching it. Points holds just the pivot; the
    // target is in Dest.
    call.Image = &image;
    call.ImageWidth = image.Width();
    call.ImageHeight = image.Height();
    call.Dest = dest;
    call.Source = source;
    call.Angle = angleDegrees;
}

size_t TRecordingCanvas::Count(TCanvasCallKind kind) const {
    size_t n = 0;
    for (const TCanvasCall& call : calls_)
        n += call.Kind == kind ? 1 : 0;
    return n;
}

size_t TRecordingCanvas::DrawCount() const {
    // Moves are the one kind that paints nothing: three moves and five lines give 5.
    return calls_.size() - Count(TCanvasCallKind::MoveTo);
}

const TCanvasCall* TRecordingCanvas::Nth(TCanvasCallKind kind, size_t n) const {
    for (const TCanvasCall& call : calls_) {
        if (call.Kind != kind) continue;
        // n counts from zero among the calls of this kind, so 1 asks for the second. Too few calls
        // give null.
        if (n == 0) return &call;
        --n;
    }
    return nullptr;
}

std::vector<const TCanvasCall*> TRecordingCanvas::All(TCanvasCallKind kind) const {
    std::vector<const TCanvasCall*> result;
    for (const TCanvasCall& call : calls_) {
        // The pointers lead into calls_, so use them before anything more is recorded.
        if (call.Kind == kind) result.push_back(&call);
    }
    return result;
}

const char* CallKindName(TCanvasCallKind kind) {
    switch (kind) {
    case TCanvasCallKind::MoveTo:
        return "MoveTo";
    case TCanvasCallKind::LineTo:
        return "LineTo";
    case TCanvasCallKind::Polyline:
        return "Polyline";
    case TCanvasCallKind::Polygon:
        return "Polygon";
    case TCanvasCallKind::Rectangle:
        return "Rectangle";
    case TCanvasCallKind::Ellipse:
        return "Ellipse";
    case TCanvasCallKind::FillRect:
        return "FillRect";
    case TCanvasCallKind::TextOut:
        return "TextOut";
    case TCanvasCallKind::DrawImage:
        return "DrawImage";
    }
    return "?";
}

namespace {

const char* PenStyleName(TPenStyle style) {
    switch (style) {
    case TPenStyle::Solid:
        return "solid";
    case TPenStyle::Dash:
        return "dash";
    case TPenStyle::Dot:
        return "dot";
    case TPenStyle::DashDot:
        return "dashdot";
    case TPenStyle::DashDotDot:
        return "dashdotdot";
    case TPenStyle::Clear:
        return "clear";
    }
    return "?";
}

const char* BrushStyleName(TBrushStyle style) {
    switch (style) {
    case TBrushStyle::Solid:
        return "solid";
    case TBrushStyle::Clear:
        return "clear";
    case TBrushStyle::Horizontal:
        return "horizontal";
    case TBrushStyle::Vertical:
        return "vertical";
    case TBrushStyle::FDiagonal:
        return "fdiagonal";
    case TBrushStyle::BDiagonal:
        return "bdiagonal";
    case TBrushStyle::Cross:
        return "cross";
    case TBrushStyle::DiagCross:
        return "diagcross";
    }
    return "?";
}

std::string Format(const char* format, auto... args) {
    // snprintf cuts off what exceeds 159 characters. Text of free length, such as a font face, is
    // therefore appended by the caller and not formatted here.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

} // namespace

std::string DescribeCall(const TCanvasCall& call) {
    std::string s = CallKindName(call.Kind);
    // The points are joined by dashes: a line reads "LineTo (1,2)-(5,6)".
    for (size_t i = 0; i < call.Points.size(); ++i) {
        s += Format(i == 0 ? " (%d,%d)" : "-(%d,%d)", call.Points[i].X, call.Points[i].Y);
    }
    // A move uses no tools, so its description ends with the point.
    if (call.Kind == TCanvasCallKind::MoveTo) return s;
    s += Format(" pen 0x%06x w%d %s %s", unsigned(call.Pen.Color), call.Pen.Width,
                PenStyleName(call.Pen.Style), call.Pen.Mode == TPenMode::Xor ? "xor" : "copy");
    // The brush is printed for shapes with a fill and for text, whose background it can paint;
    // lines and images leave it out.
    if (call.Kind == TCanvasCallKind::Polygon || call.Kind == TCanvasCallKind::Rectangle ||
        call.Kind == TCanvasCallKind::Ellipse || call.Kind == TCanvasCallKind::FillRect ||
        call.Kind == TCanvasCallKind::TextOut) {
        s += Format(" brush 0x%06x %s", unsigned(call.Brush.Color), BrushStyleName(call.Brush.Style));
    }
    if (call.Kind == TCanvasCallKind::TextOut) {
        s += Format(" font h%d w%d esc%d wt%d%s%s%s color 0x%06x face[", call.Font.Height, call.Font.Width,
                    call.Font.Escapement, call.Font.Weight, call.Font.Italic ? " italic" : "",
                    call.Font.Underline ? " underline" : "", call.Font.StrikeOut ? " strikeout" : "",
                    unsigned(call.Font.Color));
        s += call.Font.Face + "] text[" + call.Text + "]";
    }
    if (call.Kind == TCanvasCallKind::DrawImage) {
        s += Format(" image %dx%d dest %d,%d %dx%d", call.ImageWidth, call.ImageHeight, call.Dest.X,
                    call.Dest.Y, call.Dest.Width, call.Dest.Height);
        // A source appears only when one was given, so drawing the whole image by default reads
        // differently from naming its full box.
        if (call.Source) {
            s += Format(" source %d,%d %dx%d", call.Source->X, call.Source->Y, call.Source->Width,
                        call.Source->Height);
        }
        s += Format(" angle %g", call.Angle);
    }
    return s;
}

std::string DescribeCalls(const std::vector<TCanvasCall>& calls) {
    std::string s;
    // Each call ends with a line break, the last one too; no calls give an empty string.
    for (const TCanvasCall& call : calls)
        s += DescribeCall(call) + "\n";
    return s;
}

} // namespace karvo
