// The large JWC drawing the JWC benchmarks share: an A1 drawing at scale base 841 (factor 1) with
// lines in a grid over the paper, arcs and texts among them, on every layer in turn. Built in memory.
#pragma once

#include "legacy/jwcunit.h"
#include "platform/Cp932.h"

#include <memory>
#include <string>

namespace karvo::bench {

inline std::unique_ptr<TJwcData> GenerateJwcDrawing(int lines, int arcs, int texts) {
    auto doc = std::make_unique<TJwcData>();
    doc->HeaderTexts.assign(4, std::string());
    doc->Header.Signature = "jw_cad(c)data.......";
    doc->Header.Signature.resize(40, '\0');
    doc->Header.Signature[22] = 'f';
    doc->Header.PaperCode() = 1;
    doc->Header.ScaleBase() = 841;
    doc->Header.CoordFactor = 1;
    doc->VirtualPoints.assign(101, TEntJwcTen{});
    doc->TextStyles.assign(12, TEntJwcMojiStyle{1, 25, 25, 5});
    doc->LayerGroups.assign(16, TEntJwcLayerGroup{1, 1, 1, 0, "group"});
    doc->Layers.assign(256, TEntJwcLayer{1, 1, "layer"});
    doc->Lines.reserve(static_cast<size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        const float x = static_cast<float>(i % 1000) * 0.84f, y = static_cast<float>(i / 1000) * 0.594f;
        doc->Lines.push_back({x, y, x + 5, y + 3, static_cast<uint8_t>(1 + i % 9),
                              static_cast<uint8_t>(1 + i % 6), static_cast<uint8_t>(i % 256)});
    }
    for (int i = 0; i < arcs; ++i) {
        const float x = static_cast<float>(i % 300) * 2.8f, y = static_cast<float>(i / 300) * 1.78f;
        doc->Arcs.push_back({x, y, 3, 1, 0, static_cast<float>(i % 360), 0, 1,
                             static_cast<uint8_t>(1 + i % 6), static_cast<uint8_t>(i % 256)});
    }
    // Texts are stored in Shift-JIS, as a drawing holds them.
    const std::string text = Utf8ToCp932("文字列 ");
    for (int i = 0; i < texts; ++i) {
        const float x = static_cast<float>(i % 100) * 8.4f, y = static_cast<float>(i / 100) * 2.97f;
        doc->Texts.push_back({x, y, x + 20, y, 0, static_cast<uint8_t>(1 + i % 10),
                              static_cast<uint8_t>(i % 256), 0, 0, text + std::to_string(i)});
    }
    return doc;
}

} // namespace karvo::bench
