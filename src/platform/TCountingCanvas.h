#pragma once
// A canvas that draws nothing and only counts the calls made on it: for timing and trying drawing
// passes where keeping a log of every call, as the recording canvas does, would cost more than the
// pass itself.

#include "platform/TCanvas.h"

#include <cstdint>

namespace karvo {

class TCountingCanvas final : public TCanvas {
public:
    explicit TCountingCanvas(int32_t width = 1000, int32_t height = 1000) : width_(width), height_(height) {}

    int32_t PixelWidth() const override { return width_; }
    int32_t PixelHeight() const override { return height_; }

    void MoveTo(int32_t x, int32_t y) override {
        TCanvas::MoveTo(x, y);
        ++Moves;
    }
    void LineTo(int32_t x, int32_t y) override {
        SetPenPos({x, y});
        ++Draws;
    }
    void Polyline(std::span<const TPixelPoint>) override { ++Draws; }
    void Polygon(std::span<const TPixelPoint>) override { ++Draws; }
    void Rectangle(int32_t, int32_t, int32_t, int32_t) override { ++Draws; }
    void Ellipse(int32_t, int32_t, int32_t, int32_t) override { ++Draws; }
    void FillRect(const TPixelRect&) override { ++Draws; }
    void TextOut(int32_t, int32_t, std::string_view) override { ++Draws; }
    void DrawImage(const TPlacedImage&, const TPixelBox&, const std::optional<TPixelBox>&, double,
                   TPixelPoint) override {
        ++Draws;
    }

    int64_t Moves = 0; // MoveTo
    int64_t Draws = 0; // every other call

private:
    int32_t width_;
    int32_t height_;
};

} // namespace karvo
