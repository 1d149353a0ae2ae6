#include "platform/MetafileSvg.h"

#include "platform/Cp932.h"
#include "platform/SjisBytes.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <emf2svg.h>
#include <uemf_safe.h>
}

namespace karvo {
namespace {

constexpr uint32_t kEmrHeader = 1;
constexpr uint32_t kEmrEof = 14;
constexpr uint32_t kEmrSelectObject = 37;
constexpr uint32_t kEmrExtTextOutA = 83;
constexpr uint32_t kEmrExtTextOutW = 84;
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr uint32_t kStockWhiteBrush = 0x80000000;
constexpr uint32_t kTextNoRect = 0x100; // ETO_NO_RECT: the text record holds no rectangle
constexpr uint32_t kTextPdy = 0x2000;   // ETO_PDY: the spacing array holds x and y pairs
constexpr size_t kMinHeaderBytes = 88;

uint32_t U32(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

void PutU32(std::string& out, uint32_t v) {
    out.append(reinterpret_cast<const char*>(&v), 4);
}

void SetU32(std::string& out, size_t at, uint32_t v) {
    std::memcpy(out.data() + at, &v, 4);
}

// EMR_EXTTEXTOUTA holds the text as bytes of the font's code page; libemf2svg reads such bytes
// wrongly. The record is rewritten as EMR_EXTTEXTOUTW with the text in UTF-16 and the spacing of
// each character (the sum over its bytes) on its first code unit. False when the record does not
// hold together.
bool AppendTextAsWide(std::string_view rec, std::string& out) {
    constexpr size_t kText = 36; // the EMRTEXT part
    if (rec.size() < kText + 20) return false;
    const uint32_t count = U32(rec, kText + 8);
    const uint32_t offString = U32(rec, kText + 12);
    const uint32_t options = U32(rec, kText + 16);
    const bool hasRect = (options & kTextNoRect) == 0;
    const size_t offDxField = kText + 20 + (hasRect ? 16 : 0);
    if (rec.size() < offDxField + 4) return false;
    const uint32_t offDx = U32(rec, offDxField);
    const size_t perChar = (options & kTextPdy) != 0 ? 2 : 1;
    if (offString > rec.size() || count > rec.size() - offString) return false;
    const bool hasDx = offDx != 0;
    if (hasDx && (offDx > rec.size() || (rec.size() - offDx) / 4 / perChar < count)) return false;

    const std::string_view text = rec.substr(offString, count);
    std::u16string wide;
    std::vector<uint32_t> dx;
    for (size_t i = 0; i < text.size();) {
        const size_t len = IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        const std::u16string units = Cp932ToUtf16(text.substr(i, len));
        for (size_t u = 0; u < units.size(); ++u) {
            wide.push_back(units[u]);
            for (size_t k = 0; k < perChar; ++k) {
                uint32_t sum = 0;
                if (hasDx && u == 0)
                    for (size_t b = i; b < i + len; ++b)
                        sum += U32(rec, offDx + (b * perChar + k) * 4);
                dx.push_back(sum);
            }
        }
        i += len;
    }

    const size_t start = out.size();
    out.append(rec.substr(0, offDxField + 4)); // type, size, bounds, mode, scales, EMRTEXT
    const size_t newOffString = offDxField + 4;
    out.append(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    while ((out.size() - start) % 4 != 0)
        out.push_back('\0');
    const size_t newOffDx = out.size() - start;
    for (uint32_t v : dx)
        PutU32(out, v);
    SetU32(out, start, kEmrExtTextOutW);
    SetU32(out, start + 4, static_cast<uint32_t>(out.size() - start));
    SetU32(out, start + kText + 8, static_cast<uint32_t>(wide.size()));
    SetU32(out, start + kText + 12, static_cast<uint32_t>(newOffString));
    SetU32(out, start + offDxField, hasDx ? static_cast<uint32_t>(newOffDx) : 0);
    return true;
}

// The records up to EMR_EOF, each checked by libUEMF's record checks, with the text records
// rewritten and the white brush selected after the header (the default brush of a device context,
// which libemf2svg does not assume). Nothing when the file does not hold together.
std::optional<std::string> SanitizedEmf(std::string_view bytes) {
    if (!LooksLikeEmf(bytes)) return std::nullopt;
    const uint32_t declared = U32(bytes, 48);
    if (declared >= kMinHeaderBytes && declared < bytes.size()) bytes = bytes.substr(0, declared);
    std::string out;
    out.reserve(bytes.size() + 64);
    uint32_t records = 0;
    for (size_t pos = 0; pos + 8 <= bytes.size();) {
        const uint32_t type = U32(bytes, pos);
        const uint32_t size = U32(bytes, pos + 4);
        if (size < 8 || size % 4 != 0 || size > bytes.size() - pos) return std::nullopt;
        if ((pos == 0) != (type == kEmrHeader)) return std::nullopt;
        // The checks read the record in place and need it aligned as in a file buffer.
        std::vector<uint32_t> aligned(size / 4);
        std::memcpy(aligned.data(), bytes.data() + pos, size);
        if (U_emf_record_safe(reinterpret_cast<const char*>(aligned.data())) == 0) return std::nullopt;
        const std::string_view rec = bytes.substr(pos, size);
        if (type == kEmrExtTextOutA) {
            if (!AppendTextAsWide(rec, out)) return std::nullopt;
        } else {
            out.append(rec);
        }
        ++records;
        if (type == kEmrHeader) {
            PutU32(out, kEmrSelectObject);
            PutU32(out, 12);
            PutU32(out, kStockWhiteBrush);
            ++records;
        }
        if (type == kEmrEof) {
            SetU32(out, 48, static_cast<uint32_t>(out.size()));
            SetU32(out, 52, records);
            return out;
        }
        pos += size;
    }
    return std::nullopt; // no EMR_EOF: the file is cut short
}

} // namespace

bool LooksLikeEmf(std::string_view bytes) {
    return bytes.size() >= kMinHeaderBytes && U32(bytes, 0) == kEmrHeader &&
           U32(bytes, 40) == kEmfSignature && U32(bytes, 4) >= kMinHeaderBytes;
}

std::optional<std::string> EmfToSvg(std::string_view bytes) {
    std::optional<std::string> emf = SanitizedEmf(bytes);
    if (!emf) return std::nullopt;
    generatorOptions options{};
    char noNamespace[] = "";
    options.nameSpace = noNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    char* svg = nullptr;
    size_t length = 0;
    const int ok = emf2svg(emf->data(), emf->size(), &svg, &length, &options);
    std::optional<std::string> result;
    if (ok == 1 && svg != nullptr && length > 0) result.emplace(svg, length);
    std::free(svg);
    return result;
}

} // namespace karvo
