// Reading a JWK file, whole or keeping at most a number of elements.
#include "legacy/jwkunit.h"

#include "foundation/UnitGval.h"
#include "legacy/LegacyFile.h"
#include "legacy/LegacyRead.h"

#include <algorithm>

namespace karvo {

// Loads a JWK file front to back: two header blocks, the line, arc, point and text records, then
// the text pool. ParseHeader supplies the stored counts, the cap may lower how many are kept, and
// ReadLegacyRecords receives both numbers for each section. The first failure is carried in ok,
// which gives the sections after it a count of zero and skips the pool. Texts get their strings
// last, through the pool address in each record.
bool TJwkData::ReadFrom(const std::string& path, int32_t cap) {
    TEntJwkHeader& h = Header;
    auto noElements = [&] { h.LineCount = h.ArcCount = h.PointCount = h.TextCount = h.PoolSize = 0; };
    HeaderTexts.assign(2, std::string());
    LegacyInput in;
    if (!in.Open(path)) {
        noElements();
        return false;
    }
    bool complete = true;
    for (std::string& block : HeaderTexts) {
        block = std::string(in.Take(kLegacyHeaderBlockBytes));
        if (block.size() < kLegacyHeaderBlockBytes) complete = false;
    }
    // Runs even when a block came up short, so the title and comment are still filled from what
    // was read before the counts are zeroed.
    ParseHeader();
    if (!complete) {
        noElements();
        return false;
    }
    // The cut keeps the order lines, arcs, texts, points, although points come first in the file.
    const int32_t storedPoints = h.PointCount, storedTexts = h.TextCount;
    int32_t keepLines = h.LineCount, keepArcs = h.ArcCount, keepTexts = h.TextCount,
            keepPoints = h.PointCount;
    // A negative cap means no limit.
    if (cap >= 0) CutCountsToCap({&keepLines, &keepArcs, &keepTexts, &keepPoints}, cap);

    bool ok = ReadLegacyRecords(in, h.LineCount, keepLines, kJwcLineBytes, Lines,
                                [](const char* p) { return ParseJwcLine(p, 1); });
    auto next = [&](int32_t& count, int32_t stored, int32_t keep, size_t size, auto& out, auto&& parse) {
        count = stored;
        if (!ok) {
            count = 0;
            return;
        }
        ok = ReadLegacyRecords(in, count, keep, size, out, parse);
    };
    next(h.ArcCount, h.ArcCount, keepArcs, kJwcArcBytes, Arcs,
         [](const char* p) { return ParseJwcArc(p, 1); });
    next(h.PointCount, storedPoints, keepPoints, kJwcPointBytes, Points,
         [](const char* p) { return ParseJwcPoint(p, 1); });
    next(h.TextCount, storedTexts, keepTexts, kJwcTextBytes, Texts,
         [](const char* p) { return ParseJwcText(p, 1, false); });
    // A symbol with no pool is complete at this point, and its texts are left as the records gave
    // them.
    if (!ok || h.PoolSize <= 0) {
        if (!ok || h.PoolSize < 0) h.PoolSize = 0;
        return ok;
    }
    // The size is positive here, so the unsigned conversion is exact. A size beyond the end of the
    // file takes the bytes that remain; texts are filled from those before the shortfall makes the
    // load return false.
    const std::string_view pool =
        in.Take(static_cast<size_t>(std::min<uint64_t>(h.PoolSize, in.BytesLeft())));
    for (TEntJwcMoji2& text : Texts)
        text.Text = PoolText(pool, text.PoolAddress);
    if (static_cast<int64_t>(pool.size()) < h.PoolSize) {
        h.PoolSize = static_cast<int32_t>(pool.size());
        return false;
    }
    return true;
}

} // namespace karvo
