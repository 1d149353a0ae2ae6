#include "platform/Cp932.h"

#include "platform/SjisBytes.h"

#include <QString>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace karvo {
namespace {

// One iconv descriptor per direction, opened once; the program has one UI thread, and the
// descriptors are reset before every conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) // NOLINT(performance-no-int-to-ptr): the iconv API
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns the number of input bytes consumed. Stops at the first
    // byte sequence that cannot be converted.
    size_t Convert(const char* in, size_t inLength, std::string& out) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLength;
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, static_cast<size_t>(outPtr - buffer));
            if (result == static_cast<size_t>(-1) && errno != E2BIG) break;
        }
        return inLength - inLeft;
    }

private:
    iconv_t cd_;
};

Converter& DecoderToUtf16() {
    static Converter c("UTF-16LE", "CP932");
    return c;
}
Converter& EncoderFromUtf16() {
    static Converter c("CP932", "UTF-16LE");
    return c;
}

} // namespace

std::u16string Cp932ToUtf16(std::string_view bytes) {
    std::string raw;
    size_t pos = 0;
    while (pos < bytes.size()) {
        pos += DecoderToUtf16().Convert(bytes.data() + pos, bytes.size() - pos, raw);
        if (pos >= bytes.size()) break;
        // An invalid sequence: a lead byte and the byte after it are one character, replaced as one.
        bool pair = IsSjisLeadByte(static_cast<unsigned char>(bytes[pos])) && pos + 1 < bytes.size();
        raw.append("\xFD\xFF", 2);
        pos += pair ? 2 : 1;
    }
    std::u16string text(raw.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(raw[2 * i]) |
                                        (static_cast<unsigned char>(raw[2 * i + 1]) << 8));
    return text;
}

std::string Utf16ToCp932(std::u16string_view text) {
    std::string raw;
    raw.reserve(text.size() * 2);
    for (char16_t c : text) {
        raw.push_back(static_cast<char>(c & 0xFF));
        raw.push_back(static_cast<char>(c >> 8));
    }
    std::string out;
    size_t pos = 0;
    while (pos < raw.size()) {
        pos += EncoderFromUtf16().Convert(raw.data() + pos, raw.size() - pos, out);
        if (pos >= raw.size()) break;
        // Not representable (or a lone surrogate): one "?" for the code point.
        char16_t c = text[pos / 2];
        bool surrogatePair = c >= 0xD800 && c <= 0xDBFF && pos / 2 + 1 < text.size() &&
                             text[pos / 2 + 1] >= 0xDC00 && text[pos / 2 + 1] <= 0xDFFF;
        out.push_back('?');
        pos += surrogatePair ? 4 : 2;
    }
    return out;
}

QString Cp932ToQString(std::string_view bytes) {
    std::u16string text = Cp932ToUtf16(bytes);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string QStringToCp932(const QString& text) {
    return Utf16ToCp932(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<size_t>(text.size())));
}

std::string Cp932ToUtf8(std::string_view bytes) {
    return Cp932ToQString(bytes).toStdString();
}

std::string Utf8ToCp932(std::string_view text) {
    return QStringToCp932(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

namespace literals {
std::string operator""_sjis(const char* text, std::size_t length) {
    return Utf8ToCp932(std::string_view(text, length));
}
} // namespace literals

} // namespace karvo
