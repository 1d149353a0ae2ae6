#include "platform/PainterPen.h"

#include <QList>

namespace karvo {

namespace {

// Dash lengths of the thin pen in pixels, those of the original device context.
QList<qreal> DashPattern(TPenStyle style) {
    switch (style) {
    case TPenStyle::Dash:
        return {18, 6};
    case TPenStyle::Dot:
        return {3, 3};
    case TPenStyle::DashDot:
        return {9, 6, 3, 6};
    case TPenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

} // namespace

QColor ToQColor(TCanvasColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QPen ToQPen(const TCanvasPen& pen) {
    if (pen.Style == TPenStyle::Clear) return QPen(Qt::NoPen);
    // Width 0 is Qt's cosmetic pen: one device pixel whatever the transform.
    QPen result(ToQColor(pen.Color), pen.Width <= 1 ? 0 : pen.Width);
    result.setCapStyle(Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    if (pen.Width <= 1 && pen.Style != TPenStyle::Solid) result.setDashPattern(DashPattern(pen.Style));
    return result;
}

} // namespace karvo
