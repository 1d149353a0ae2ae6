// Writing a JWK file.
#include "legacy/jwkunit.h"

#include "legacy/LegacyFile.h"
#include "legacy/LegacyWrite.h"

#include <limits>

namespace karvo {

bool TJwkData::SaveToFile(const std::string& path) {
    if (HeaderTexts.size() != 2) return false;
    const int64_t poolBytes = WrittenPoolBytes(Texts);
    // The pool size is a 32-bit count in the header.
    if (poolBytes > std::numeric_limits<int32_t>::max()) return false;
    for (TEntJwcMoji2& text : Texts)
        text.Text = WrittenJwcText(text.Text);
    Header.PoolSize = static_cast<int32_t>(poolBytes);
    // The counts written are those of the arrays.
    Header.LineCount = static_cast<int32_t>(Lines.size());
    Header.ArcCount = static_cast<int32_t>(Arcs.size());
    Header.PointCount = static_cast<int32_t>(Points.size());
    Header.TextCount = static_cast<int32_t>(Texts.size());
    BuildHeaderText();
    return SaveLegacyFile(path, [this](LegacyOutput& out) { return WriteTo(out); });
}

bool TJwkData::WriteTo(LegacyOutput& out) {
    std::string& b = out.Bytes();
    std::string padded;
    for (const std::string& block : HeaderTexts)
        b.append(BlockBytes(block, padded));
    for (const TEntJwcSen& line : Lines) {
        AppendJwcLine(b, line, 1);
        out.Step();
    }
    for (const TEntJwcEnko& arc : Arcs) {
        AppendJwcArc(b, arc, 1);
        out.Step();
    }
    for (const TEntJwcTen& point : Points) {
        AppendJwcPoint(b, point, 1);
        out.Step();
    }
    // Texts are packed one after another in array order; the address is the offset in the pool.
    uint32_t offset = 0;
    for (const TEntJwcMoji2& text : Texts) {
        AppendJwcText(b, text, 1, offset);
        offset += static_cast<uint32_t>(text.Text.size()) + 1;
        out.Step();
    }
    for (const TEntJwcMoji2& text : Texts) {
        b.append(text.Text);
        b.push_back('\0');
        out.Step();
    }
    return out.Flush();
}

} // namespace karvo
