// The lossless mapping between the system's file names and the program's Shift-JIS paths.
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "platform/SjisBytes.h"

#include <QString>

namespace karvo {
namespace {

constexpr unsigned char kKeptByteLead = 0xF0;
// Kept bytes 0x80-0xBE take the trail bytes 0x40-0x7E, bytes 0xBF-0xFF take 0x80-0xC0.
constexpr int kLowTrailCount = 0x7F - 0x40;

bool IsAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

void AppendKeptByte(std::string& out, unsigned char byte) {
    const int index = byte - 0x80;
    out.push_back(static_cast<char>(kKeptByteLead));
    out.push_back(static_cast<char>(index < kLowTrailCount ? 0x40 + index : 0x80 + index - kLowTrailCount));
}

// The byte that the two-byte character (lead, trail) keeps; -1 for any other character.
int KeptByteOf(unsigned char lead, unsigned char trail) {
    if (lead != kKeptByteLead) return -1;
    if (trail >= 0x40 && trail <= 0x7E) return 0x80 + trail - 0x40;
    if (trail >= 0x80 && trail <= 0xC0) return 0x80 + kLowTrailCount + trail - 0x80;
    return -1;
}

// The code point of the well-formed UTF-8 sequence at `pos` and its length; 0 when there is none
// (a stray, overlong or truncated sequence, or a surrogate).
size_t Utf8SequenceAt(std::string_view s, size_t pos, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (pos + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(s[pos + k]);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

// The Shift-JIS character for the code point when it comes back as that code point; empty
// otherwise ("¥" would come back as "\", "〜" as "～").
std::string RoundTripCharacter(char32_t codePoint) {
    // The kept bytes' own characters are never taken for themselves.
    if (codePoint >= 0xE000 && codePoint < 0xE080) return {};
    std::u16string text;
    if (codePoint < 0x10000) {
        text.push_back(static_cast<char16_t>(codePoint));
    } else {
        text.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
        text.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
    }
    std::string sjis = Utf16ToCp932(text);
    if (Cp932ToUtf16(sjis) != text) return {};
    return sjis;
}

} // namespace

std::string FromFsPath(std::string_view fsPath) {
    if (IsAscii(fsPath)) return std::string(fsPath);
    std::string out;
    out.reserve(fsPath.size() * 2);
    size_t pos = 0;
    while (pos < fsPath.size()) {
        const auto byte = static_cast<unsigned char>(fsPath[pos]);
        if (byte < 0x80) {
            out.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }
        char32_t codePoint = 0;
        const size_t length = Utf8SequenceAt(fsPath, pos, codePoint);
        const std::string sjis = length > 0 ? RoundTripCharacter(codePoint) : std::string();
        if (!sjis.empty()) {
            out += sjis;
        } else {
            for (size_t k = 0; k < std::max<size_t>(length, 1); ++k)
                AppendKeptByte(out, static_cast<unsigned char>(fsPath[pos + k]));
        }
        pos += std::max<size_t>(length, 1);
    }
    return out;
}

std::string ToFsPath(std::string_view path) {
    if (IsAscii(path)) return std::string(path);
    std::string out;
    out.reserve(path.size() * 2);
    size_t runStart = 0;
    size_t pos = 0;
    while (pos < path.size()) {
        const auto lead = static_cast<unsigned char>(path[pos]);
        if (!IsSjisLeadByte(lead) || pos + 1 >= path.size()) {
            ++pos;
            continue;
        }
        const int kept = KeptByteOf(lead, static_cast<unsigned char>(path[pos + 1]));
        if (kept >= 0) {
            out += Cp932ToUtf8(path.substr(runStart, pos - runStart));
            out.push_back(static_cast<char>(kept));
            runStart = pos + 2;
        }
        pos += 2;
    }
    out += Cp932ToUtf8(path.substr(runStart));
    return out;
}

QString ToShownText(std::string_view text) {
    const std::string bytes = ToFsPath(text);
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string FromShownText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return FromFsPath(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

} // namespace karvo
