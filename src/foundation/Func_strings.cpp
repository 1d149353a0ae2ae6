// Shift-JIS-safe string operations. Every scan starts at the first byte, so the character
// boundaries are those seen from the start; a lead byte takes the byte after it, whatever that is.
// A lead byte in the last position is half a character: it is kept as a one-byte character where a
// string is only cut, and dropped where a text is cleaned.
#include "foundation/Func_.h"

#include <algorithm>
#include <cstring>

namespace karvo {

namespace {

// Length in bytes of the character that begins at byte i.
size_t CharLength(std::string_view s, size_t i) {
    return IsSjisLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

} // namespace

int CharCountSjis(std::string_view s) {
    int count = 0;
    for (size_t i = 0; i < s.size(); i += CharLength(s, i))
        ++count;
    return count;
}

std::string CopyCharsSjis(std::string_view s, int index, int count) {
    std::string out;
    if (count <= 0) return out;
    // Characters numbered index .. index + count - 1; the numbers are 1-based.
    const int64_t first = index;
    const int64_t last = static_cast<int64_t>(index) + count - 1;
    int64_t number = 1;
    for (size_t i = 0; i < s.size() && number <= last; ++number) {
        const size_t length = CharLength(s, i);
        if (number >= first) out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

std::string CopyBytesSjis(std::string_view s, int from, int count, int& taken) {
    taken = 0;
    std::string out;
    if (s.empty() || from < 1 || static_cast<size_t>(from) > s.size() || count <= 0) return out;
    // The window holds bytes begin .. end - 1 (0-based).
    const size_t begin = static_cast<size_t>(from) - 1;
    const size_t end = std::min(s.size(), begin + static_cast<size_t>(count));
    for (size_t i = 0; i < end;) {
        const size_t length = CharLength(s, i);
        if (i >= begin && i + length <= end) out.append(s.substr(i, length));
        i += length;
    }
    taken = static_cast<int>(out.size());
    return out;
}

std::string CopyBytesSjis(std::string_view s, int from, int count) {
    int taken = 0;
    return CopyBytesSjis(s, from, count, taken);
}

std::string RightBytesSjis(std::string_view s, int n) {
    if (n == 0 || s.empty()) return {};
    const size_t limit = n < 0 ? static_cast<size_t>(-static_cast<int64_t>(n)) : static_cast<size_t>(n);
    const size_t begin = limit >= s.size() ? 0 : s.size() - limit;
    // The characters that begin within the last `limit` bytes; one that begins earlier is left out.
    size_t i = 0;
    while (i < begin)
        i += CharLength(s, i);
    return std::string(s.substr(i));
}

std::string SafeCopy(std::string_view s, int from, int count) {
    if (from < 1) from = 1;
    if (static_cast<size_t>(from) > s.size() || count <= 0) return {};
    return std::string(s.substr(static_cast<size_t>(from) - 1, static_cast<size_t>(count)));
}

void StrToField(char* field, size_t fieldSize, std::string_view s, int n) {
    const size_t wanted = n < 0 ? static_cast<size_t>(-static_cast<int64_t>(n)) : static_cast<size_t>(n);
    const size_t limit = std::min({wanted, s.size(), fieldSize});
    // Whole characters only: a two-byte character that does not fit is left out.
    size_t length = 0;
    while (length < limit) {
        const size_t next = length + CharLength(s, length);
        if (next > limit) break;
        length = next;
    }
    if (length > 0) std::memcpy(field, s.data(), length);
}

void FillChars(char* buffer, char c, int n) {
    if (n > 0) std::memset(buffer, c, static_cast<size_t>(n));
}

std::string RepeatString(std::string_view s, int n) {
    std::string out;
    if (n <= 0) return out;
    out.reserve(s.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        out.append(s);
    return out;
}

int SplitPathSjis(std::string_view path, std::vector<std::string>& parts) {
    for (std::string& part : parts)
        part.clear();
    if (parts.empty()) return -1; // nowhere to put an element
    const size_t lastSlot = parts.size() - 1;
    size_t j = 0;
    const auto nextSlot = [&] {
        if (j < lastSlot)
            ++j;
        else
            parts[lastSlot].clear(); // more elements than slots: the last slot is used again
    };
    // Paths stored in drawings use "\"; our own paths use "/": both separate elements.
    for (size_t i = 0; i < path.size();) {
        const size_t length = CharLength(path, i);
        if (length == 1 && IsSeparator(path[i])) {
            // A doubled separator (the start of a network path) moves on one slot, not two.
            const bool doubled = i + 1 < path.size() && IsSeparator(path[i + 1]);
            nextSlot();
            i += doubled ? 2 : 1;
            continue;
        }
        parts[j].append(path.substr(i, length));
        i += length;
    }
    return static_cast<int>(j);
}

std::string StripBlanks(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLength(s, i);
        const auto c = static_cast<unsigned char>(s[i]);
        const bool blank = length == 1 ? (c == ' ' || c < 0x20) : (c == 0x81 && s[i + 1] == '\x40'); // "　"
        if (!blank) out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

std::string StripCaretM(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLength(s, i);
        if (length == 1 && s[i] == '^' && i + 1 < s.size() && s[i + 1] == 'm') {
            i += 2;
            continue;
        }
        if (length == 2 || static_cast<unsigned char>(s[i]) >= 0x20) out.append(s.substr(i, length));
        i += length;
    }
    // A text must not vanish from the file: one that held only codes becomes one blank.
    if (out.empty() && !s.empty()) out.push_back(' ');
    return out;
}

std::string StripControlChars(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLength(s, i);
        const auto c = static_cast<unsigned char>(s[i]);
        const bool halfCharacter = length == 1 && IsSjisLeadByte(c);
        if (length == 2 || (c >= 0x20 && !halfCharacter)) out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

char* NewCString(std::string_view s) {
    char* copy = new char[s.size() + 1];
    std::memcpy(copy, s.data(), s.size());
    copy[s.size()] = '\0';
    return copy;
}

} // namespace karvo
