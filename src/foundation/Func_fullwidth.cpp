// Half-width to full-width characters and hiragana to katakana, as the Japanese system's locale
// string mapping does it, working on the Shift-JIS bytes: every other character keeps its bytes.
#include "foundation/Func_.h"

#include "platform/Cp932.h"

#include <array>

namespace karvo {

namespace {

// Full-width forms of the half-width katakana 0xA1-0xDF (U+FF61-U+FF9F), in code order.
constexpr char16_t kKanaFullWidth[63] = {
    u'\u3002', u'\u300C', u'\u300D', u'\u3001', u'\u30FB', u'\u30F2', u'\u30A1', u'\u30A3', u'\u30A5',
    u'\u30A7', u'\u30A9', u'\u30E3', u'\u30E5', u'\u30E7', u'\u30C3', u'\u30FC', u'\u30A2', u'\u30A4',
    u'\u30A6', u'\u30A8', u'\u30AA', u'\u30AB', u'\u30AD', u'\u30AF', u'\u30B1', u'\u30B3', u'\u30B5',
    u'\u30B7', u'\u30B9', u'\u30BB', u'\u30BD', u'\u30BF', u'\u30C1', u'\u30C4', u'\u30C6', u'\u30C8',
    u'\u30CA', u'\u30CB', u'\u30CC', u'\u30CD', u'\u30CE', u'\u30CF', u'\u30D2', u'\u30D5', u'\u30D8',
    u'\u30DB', u'\u30DE', u'\u30DF', u'\u30E0', u'\u30E1', u'\u30E2', u'\u30E4', u'\u30E6', u'\u30E8',
    u'\u30E9', u'\u30EA', u'\u30EB', u'\u30EC', u'\u30ED', u'\u30EF', u'\u30F3', u'\u309B', u'\u309C'};

constexpr unsigned char kVoicedMark = 0xDE;     // ﾞ
constexpr unsigned char kSemiVoicedMark = 0xDF; // ﾟ

struct KanaForms {
    std::string plain;
    std::string voiced;     // with ﾞ combined, empty when there is no such character
    std::string semiVoiced; // with ﾟ combined, empty when there is none
};

struct Tables {
    std::array<std::string, 128> ascii; // 0x20-0x7E; empty where unmapped
    std::array<KanaForms, 63> kana;     // 0xA1-0xDF
};

std::string Encode(char16_t c) {
    return Utf16ToCp932(std::u16string_view(&c, 1));
}

Tables BuildTables() {
    Tables t;
    t.ascii[0x20] = Encode(u'\u3000');
    for (int c = 0x21; c <= 0x7E; ++c)
        t.ascii[c] = Encode(static_cast<char16_t>(0xFF01 + (c - 0x21)));
    for (int code = 0xA1; code <= 0xDF; ++code) {
        KanaForms& forms = t.kana[code - 0xA1];
        const char16_t full = kKanaFullWidth[code - 0xA1];
        forms.plain = Encode(full);
        // ｶ-ﾄ (0xB6-0xC4) and ﾊ-ﾎ (0xCA-0xCE) take the voiced mark, ﾊ-ﾎ also the semi-voiced one; the
        // combined character follows the plain one in the code chart. ｳﾞ is ヴ. Other combinations
        // (ﾜﾞ ...) have no character in the code page and stay two characters.
        const bool kToT = code >= 0xB6 && code <= 0xC4;
        const bool hRow = code >= 0xCA && code <= 0xCE;
        if (kToT || hRow) forms.voiced = Encode(static_cast<char16_t>(full + 1));
        if (hRow) forms.semiVoiced = Encode(static_cast<char16_t>(full + 2));
        if (code == 0xB3) forms.voiced = Encode(u'\u30F4');
    }
    return t;
}

const Tables& FullWidthTables() {
    static const Tables tables = BuildTables();
    return tables;
}

bool IsHalfWidthKana(unsigned char c) {
    return c >= 0xA1 && c <= 0xDF;
}

// Hiragana ぁ-ん (0x829F-0x82F1) to katakana ァ-ン (0x8340-0x8393, which skips 0x837F), and the
// iteration marks ゝゞ (0x8154, 0x8155) to ヽヾ (0x8152, 0x8153). Returns false for other characters.
bool HiraganaToKatakana(unsigned char lead, unsigned char trail, std::string& out) {
    if (lead == 0x82 && trail >= 0x9F && trail <= 0xF1) {
        int code = 0x40 + (trail - 0x9F);
        if (code >= 0x7F) ++code;
        out += '\x83';
        out += static_cast<char>(code);
        return true;
    }
    if (lead == 0x81 && (trail == 0x54 || trail == 0x55)) {
        out += '\x81';
        out += static_cast<char>(trail - 2);
        return true;
    }
    return false;
}

} // namespace

std::string ToFullWidth(std::string_view s) {
    const Tables& tables = FullWidthTables();
    std::string out;
    out.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (IsSjisLeadByte(c) && i + 1 < s.size()) {
            if (!HiraganaToKatakana(c, static_cast<unsigned char>(s[i + 1]), out)) out.append(s.substr(i, 2));
            i += 2;
            continue;
        }
        if (c >= 0x20 && c <= 0x7E) {
            out += tables.ascii[c];
        } else if (IsHalfWidthKana(c)) {
            const KanaForms& forms = tables.kana[c - 0xA1];
            const auto next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
            if (next == kVoicedMark && !forms.voiced.empty()) {
                out += forms.voiced;
                ++i;
            } else if (next == kSemiVoicedMark && !forms.semiVoiced.empty()) {
                out += forms.semiVoiced;
                ++i;
            } else {
                out += forms.plain;
            }
        } else {
            out += static_cast<char>(c);
        }
        ++i;
    }
    return out;
}

} // namespace karvo
