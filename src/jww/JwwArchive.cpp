#include "jww/JwwArchive.h"

#include "foundation/Func_.h"
#include "platform/Cp932.h"
#include "platform/Files.h"

#include <algorithm>
#include <climits>
#include <fstream>

namespace karvo {

namespace {

constexpr uint16_t kUnicodeMarker = 0xFFFE;
// A 16-bit length of 0xFFFE announces the Unicode form and 0xFFFF a 32-bit length in other readers of
// the format, so the writer stays below both.
constexpr size_t kMaxCStringBytes = 0xFFFD;

// StripControlChars changes a string only when it holds a byte below 32 or ends in a byte that
// may be a lead byte; most strings hold neither and are taken as they are.
bool NeedsControlStrip(std::string_view s) {
    if (s.empty()) return false;
    if (IsSjisLeadByte(static_cast<unsigned char>(s.back()))) return true;
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

} // namespace

int32_t JwwArchiveReader::ReadCount() {
    const uint16_t shortCount = ReadU16();
    if (shortCount != 0xFFFF) return shortCount;
    const int32_t count = ReadI32();
    if (count < 0) throw JwwEndOfData();
    return count;
}

std::string JwwArchiveReader::ReadCString() {
    const uint8_t shortLength = ReadU8();
    if (shortLength < 0xFF) return std::string(ReadBytes(shortLength));
    const uint16_t length = ReadU16();
    if (length == kUnicodeMarker) return ReadUnicodeCString();
    return std::string(ReadBytes(length));
}

std::string JwwArchiveReader::ReadUnicodeCString() {
    uint64_t units = ReadU8();
    if (units == 0xFF) {
        units = ReadU16();
        if (units == 0xFFFF) {
            const int32_t longUnits = ReadI32();
            if (longUnits < 0) throw JwwEndOfData();
            units = static_cast<uint64_t>(longUnits);
        }
    }
    if (units * 2 > Remaining()) throw JwwEndOfData();
    const char* p = Take(static_cast<size_t>(units * 2));
    std::u16string text(static_cast<size_t>(units), u'\0');
    bool ascii = true;
    size_t questionMarks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<char16_t>(GetU16(p + 2 * i));
        text[i] = c;
        if (c >= 0x80) ascii = false;
        if (c == u'?') ++questionMarks;
    }
    if (ascii) return std::string(text.begin(), text.end());
    std::string sjis = Utf16ToCp932(text);
    // 0x3F is never the second byte of a Shift-JIS character, so every "?" beyond those of the text
    // stands for a character that was replaced.
    if (static_cast<size_t>(std::count(sjis.begin(), sjis.end(), '?')) != questionMarks)
        charactersReplaced_ = true;
    return sjis;
}

std::string JwwArchiveReader::ReadCleanCString() {
    std::string s = ReadCString();
    if (NeedsControlStrip(s)) return StripControlChars(s);
    return s;
}

void JwwArchiveWriter::WriteCString(std::string_view s) {
    std::string cut;
    if (s.size() > kMaxCStringBytes) {
        cut = CopyBytesSjis(s, 1, static_cast<int>(kMaxCStringBytes));
        s = cut;
    }
    if (s.size() <= 254) {
        WriteU8(static_cast<uint8_t>(s.size()));
    } else {
        WriteU8(0xFF);
        WriteU16(static_cast<uint16_t>(s.size()));
    }
    WriteBytes(s);
}

void JwwArchiveWriter::WriteCount(int64_t count) {
    if (count < 0xFFFF) {
        WriteU16(static_cast<uint16_t>(count));
    } else {
        WriteU16(0xFFFF);
        WriteU32(static_cast<uint32_t>(count));
    }
}

void JwwArchiveWriter::WriteClassRef(int32_t index) {
    if (index < 0x7FFF) {
        WriteU16(static_cast<uint16_t>(0x8000 + index));
    } else {
        WriteU16(0x7FFF);
        WriteU32(0x80000000u + static_cast<uint32_t>(index));
    }
}

void JwwArchiveWriter::Flush() {
    if (buffer_.empty()) return;
    const bool ok = sink_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
    if (!ok) throw JwwWriteError();
}

void WriteFileWithSize(JwwArchiveWriter& out, const std::string& path) {
    const int64_t size = FileSizeOf(path);
    if (size < 0 || size > INT32_MAX) throw JwwWriteError();
    std::ifstream file(ToFsPath(path), std::ios::binary);
    if (!file) throw JwwWriteError();
    out.WriteI32(static_cast<int32_t>(size));
    char chunk[2048];
    int64_t left = size;
    while (left > 0) {
        const auto want = static_cast<std::streamsize>(std::min<int64_t>(left, sizeof chunk));
        file.read(chunk, want);
        if (file.gcount() != want) throw JwwWriteError();
        out.WriteBytes(chunk, static_cast<size_t>(want));
        left -= want;
    }
}

} // namespace karvo
