#include "platform/SmallPolygon.h"

#include "platform/PainterPen.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace karvo {

namespace {

constexpr int32_t kMaxSpan = 2; // pixels between the smallest and largest x (and y): 3 pixels
constexpr size_t kMaxCorners = 11;
// Where the shape is drawn on the picture it is learnt from: room for whatever its outline sets
// beyond its corners.
constexpr int kPictureOffset = 4;
constexpr int kPictureSize = 12;

// A corner of the shape relative to its origin, and whether the polygon stays on it for more than
// one point: QPainter's outline leaves out or sets pixels by such edges of no length (the pixel of
// the first corner goes when the polygon ends on a repeated point), however many repeats there are.
struct TCorner {
    QPoint At;
    bool Repeated = false;
};

// Five bits a corner, then the count, the outline's style and whether it is filled.
uint64_t ShapeKey(const std::array<TCorner, kMaxCorners>& corners, size_t count, TPenStyle outline,
                  bool filled) {
    uint64_t key = 0;
    for (size_t i = 0; i < count; ++i)
        key = key << 5 | uint64_t(corners[i].At.x()) << 3 | uint64_t(corners[i].At.y()) << 1 |
              uint64_t(corners[i].Repeated);
    return key << 8 | uint64_t(count) << 4 | uint64_t(outline) << 1 | uint64_t(filled);
}

TSmallPolygonPixels Learn(const std::array<TCorner, kMaxCorners>& corners, size_t count, TPenStyle outline,
                          bool filled) {
    constexpr QRgb kOutline = 0xFFFF0000, kFill = 0xFF0000FF;
    QImage picture(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The canvas's thin pen, dashes and all (a dashed outline starts its pattern anew at every polygon).
        constexpr TCanvasColor kOutlineColor = 0x0000FF; // kOutline: red in the low byte
        painter.setPen(ToQPen(TCanvasPen{kOutlineColor, 0, outline, TPenMode::Copy}));
        painter.setBrush(filled ? QBrush(QColor::fromRgba(kFill)) : QBrush(Qt::NoBrush));
        QPolygon polygon;
        for (size_t i = 0; i < count; ++i) {
            const QPoint at = corners[i].At + QPoint(kPictureOffset, kPictureOffset);
            polygon << at;
            if (corners[i].Repeated) polygon << at;
        }
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    TSmallPolygonPixels pixels;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const QRgb c = picture.pixel(x, y);
            const QPoint at(x - kPictureOffset, y - kPictureOffset);
            if (c == kOutline && pixels.OutlineCount < std::size(pixels.Outline)) {
                pixels.Outline[pixels.OutlineCount++] = at;
            } else if (c == kFill && pixels.FillCount < std::size(pixels.Fill)) {
                pixels.Fill[pixels.FillCount++] = at;
            }
        }
    }
    return pixels;
}

} // namespace

const TSmallPolygonPixels* SmallPolygonPixels(std::span<const TPixelPoint> points, TPenStyle outline,
                                              bool filled, QPoint& origin) {
    if (points.empty()) return nullptr;
    int32_t minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY;
    for (const TPixelPoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
        if (int64_t(maxX) - minX > kMaxSpan || int64_t(maxY) - minY > kMaxSpan) return nullptr;
    }
    std::array<TCorner, kMaxCorners> corners;
    size_t count = 0;
    for (const TPixelPoint& p : points) {
        const QPoint corner(p.X - minX, p.Y - minY);
        if (count > 0 && corners[count - 1].At == corner) {
            corners[count - 1].Repeated = true;
            continue;
        }
        if (count == kMaxCorners) return nullptr;
        corners[count++] = {corner};
    }
    origin = QPoint(minX, minY);
    const uint64_t key = ShapeKey(corners, count, outline, filled);
    // The shapes of the last dots, before the map of all (its nodes stay where they are).
    struct TRecent {
        uint64_t Key = ~uint64_t(0); // no shape has it: its count would be 15
        const TSmallPolygonPixels* Pixels = nullptr;
    };
    static std::array<TRecent, 256> recent;
    TRecent& slot = recent[size_t((key * 0x9E3779B97F4A7C15ull) >> 56)];
    if (slot.Key == key) return slot.Pixels;
    static std::unordered_map<uint64_t, TSmallPolygonPixels> learnt;
    auto found = learnt.find(key);
    if (found == learnt.end()) found = learnt.emplace(key, Learn(corners, count, outline, filled)).first;
    slot = {key, &found->second};
    return &found->second;
}

} // namespace karvo
