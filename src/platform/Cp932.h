#pragma once
// Shift-JIS (Windows code page 932) text at the program's boundaries. Inside the program every text is
// a byte string in CP932; it is turned into UTF-16 or UTF-8 only to be shown, measured or handed to
// the file system.

#include <string>
#include <string_view>

class QString;

namespace karvo {

// Invalid bytes decode to U+FFFD, two at a time after a lead byte (0x80-0x9F, 0xE0-0xFD), so that a
// damaged text shows as many characters as the Shift-JIS helpers count. A lone lead byte at the end
// also becomes U+FFFD.
std::u16string Cp932ToUtf16(std::string_view bytes);
std::string Cp932ToUtf8(std::string_view bytes);
QString Cp932ToQString(std::string_view bytes);

// Characters that CP932 cannot hold become "?".
std::string Utf16ToCp932(std::u16string_view text);
std::string Utf8ToCp932(std::string_view text);
std::string QStringToCp932(const QString& text);

namespace literals {
// "ファイル「"_sjis: the CP932 bytes of a UTF-8 source literal.
std::string operator""_sjis(const char* text, std::size_t length);
} // namespace literals

} // namespace karvo
