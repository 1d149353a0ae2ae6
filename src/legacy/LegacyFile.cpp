/*
 * Supplies the byte-level work of reading and writing the legacy files. LegacyInput walks a file
 * forward, and the remaining functions turn records, pool texts and header fields into bytes or
 * back. The Append functions add to the end of the caller's string, so the order of calls is the
 * order of the fields in the file. Damaged input is met by clamping: short reads, oversized counts
 * and offsets outside the pool give shorter or empty results instead of errors.
 */
#include "legacy/LegacyFile.h"

#include "foundation/Func_.h"
#include "platform/FileDescriptor.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace karvo {

namespace {

constexpr uint64_t kMaxFileBytes = uint64_t{1} << 31;

void AppendU8(std::string& out, uint8_t value) {
    out.push_back(static_cast<char>(value));
}

void AppendScaled(std::string& out, float value, float factor) {
    AppendFloat(out, value / factor);
}

} // namespace

// ---- Input ----

LegacyInput::LegacyInput() = default;

LegacyInput::~LegacyInput() {
    if (fd_ >= 0) ::close(fd_);
}

bool LegacyInput::Open(const std::string& path) {
    if (!FileExists(path)) return false;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer, so the type check below
    // gets its chance to refuse it.
    fd_ = ::open(ToFsPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    // The check uses the open descriptor, not the path, so it describes the very file that will be
    // read. After a refusal size_ is still 0, Take returns nothing, and the destructor closes the
    // descriptor.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxFileBytes)
        return false;
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

std::string_view LegacyInput::Take(size_t n) {
    // Clamped before the buffer is sized, so a huge request near the end of the file allocates
    // only what is left.
    const auto count = static_cast<size_t>(std::min<uint64_t>(n, BytesLeft()));
    scratch_.resize(count);
    size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd_, scratch_.data() + done, count - done, static_cast<off_t>(position_ + done));
        // A signal may interrupt the read before any byte arrives; that is not an error, so it is
        // tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    scratch_.resize(done);
    position_ += done;
    // A read error ends the input.
    if (done < count) size_ = position_;
    return scratch_;
}

bool LegacyInput::Skip(uint64_t n) {
    if (n > BytesLeft()) {
        // A failed skip uses up the input, so later calls to Take return nothing.
        position_ = size_;
        return false;
    }
    position_ += n;
    return true;
}

bool LegacyFileBeginsWith(const std::string& path, std::string_view signature) {
    LegacyInput in;
    // A file shorter than the signature yields fewer bytes and so compares unequal.
    return in.Open(path) && in.Take(signature.size()) == signature;
}

size_t RecordsThatFit(int64_t count, uint64_t bytesLeft, size_t size) {
    if (count <= 0) return 0;
    // Keeps a damaged count from asking for more records than exist: count 100 with 500 bytes left
    // and 22-byte records gives 22. The size must not be 0.
    return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(count), bytesLeft / size));
}

// ---- Numbers in records ----

void AppendU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void AppendU32(std::string& out, uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

void AppendFloat(std::string& out, float value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

int64_t RoundHalfEven(double value) {
    // A NaN would pass through the clamp, and converting it to an integer is undefined. The clamp
    // limits lie just inside the 64-bit range for the same reason.
    if (std::isnan(value)) return 0;
    // The default rounding mode rounds halves to even.
    const double rounded = std::nearbyint(std::clamp(value, -9.2e18, 9.2e18));
    return static_cast<int64_t>(rounded);
}

// ---- Records ----

void AppendJwcLine(std::string& out, const TEntJwcSen& line, float factor) {
    // The attribute check changes its arguments in place, so it gets copies.
    uint8_t color = line.Color, lineType = line.LineType;
    FixJwcAttributes(color, lineType);
    AppendScaled(out, line.X1, factor);
    AppendScaled(out, line.Y1, factor);
    AppendScaled(out, line.X2, factor);
    AppendScaled(out, line.Y2, factor);
    for (uint8_t b : {lineType, color, line.Layer, line.Flag1, line.Flag2, line.Flag3})
        AppendU8(out, b);
}

void AppendJwcArc(std::string& out, const TEntJwcEnko& arc, float factor) {
    uint8_t color = arc.Color, lineType = arc.LineType;
    FixJwcAttributes(color, lineType);
    AppendScaled(out, arc.CX, factor);
    AppendScaled(out, arc.CY, factor);
    AppendScaled(out, arc.Radius, factor);
    // Stored in ten-thousandths: 0.5 becomes 5000. The cast keeps the low 16 bits.
    AppendU16(out, static_cast<uint16_t>(RoundHalfEven(arc.Flatness * 10000.0)));
    // Angles are stored as 16.16 fixed point: 90 becomes 5898240, and -1 becomes 0xFFFF0000 in
    // two's complement.
    for (float angle : {arc.StartAngle, arc.EndAngle, arc.Tilt})
        AppendU32(out, static_cast<uint32_t>(RoundHalfEven(angle * 65536.0)));
    for (uint8_t b : {lineType, color, arc.Layer, arc.Flag1, arc.Flag2, arc.Flag3})
        AppendU8(out, b);
}

void AppendJwcPoint(std::string& out, const TEntJwcTen& point, float factor) {
    uint8_t color = point.Color;
    FixJwcColor(color);
    AppendScaled(out, point.X, factor);
    AppendScaled(out, point.Y, factor);
    // A point stores its layer before its colour, unlike lines and arcs.
    for (uint8_t b : {point.Layer, color, point.Flag1, point.Flag2})
        AppendU8(out, b);
}

void AppendJwcText(std::string& out, const TEntJwcMoji2& text, float factor, uint32_t address) {
    AppendScaled(out, text.X1, factor);
    AppendScaled(out, text.Y1, factor);
    AppendScaled(out, text.X2, factor);
    AppendScaled(out, text.Y2, factor);
    AppendU32(out, address);
    for (uint8_t b : {text.StyleNumber, text.Layer, text.Flag1, text.Flag2})
        AppendU8(out, b);
}

// ---- Texts ----

std::string PoolText(std::string_view pool, int64_t offset) {
    if (offset < 0 || static_cast<uint64_t>(offset) >= pool.size()) return {};
    std::string_view rest = pool.substr(static_cast<size_t>(offset));
    return StripControlChars(rest.substr(0, rest.find('\0')));
}

std::string WrittenJwcText(std::string_view text) {
    std::string written = StripControlChars(text);
    // Keeps the four characters "^@BM" and drops the six of "%temp%", so "^@BM%temp%a.bmp" is
    // written as "^@BMa.bmp".
    if (written.starts_with("^@BM%temp%")) written.erase(4, 6);
    return written;
}

int64_t WrittenPoolBytes(std::span<const TEntJwcMoji2> texts) {
    int64_t bytes = 0;
    // Measures the text as written, not as held, because the removed characters would make the
    // total too large. The texts "AB" and "" take 3 + 1 = 4 bytes.
    for (const TEntJwcMoji2& text : texts)
        bytes += static_cast<int64_t>(WrittenJwcText(text.Text).size()) + 1;
    return bytes;
}

std::string FieldName(std::string_view field) {
    return StripControlChars(field.substr(0, field.find('\0')));
}

void AppendNameField(std::string& out, std::string_view name, size_t size) {
    // A name that fills the field gets no closing NUL: "ABCDE" in 4 bytes is stored as "ABCD".
    const std::string_view kept = name.substr(0, std::min(name.size(), size));
    out.append(kept);
    out.append(size - kept.size(), '\0');
}

// ---- Header blocks ----

std::vector<std::string> SplitCsv(std::string_view text, int count) {
    // "1,2" with count 4 gives "1", "2", "0", "0", and pieces beyond count are dropped. An empty
    // piece between two commas becomes an empty string, while one after a trailing comma keeps its
    // "0".
    std::vector<std::string> fields(static_cast<size_t>(std::max(count, 0)), "0");
    for (size_t i = 0; i < fields.size(); ++i) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            fields[i] = std::string(text);
            break;
        }
        fields[i] = std::string(text.substr(0, comma));
        text.remove_prefix(comma + 1);
        if (text.empty()) break;
    }
    return fields;
}

std::string_view NumberPiece(std::string_view piece) {
    return piece.substr(0, piece.find('\0'));
}

int32_t HexDigits4(std::string_view piece, size_t from) {
    if (from >= piece.size()) return 0;
    // The "$" prefix marks hexadecimal in Delphi number syntax: "1F2A" gives 7978.
    return StrToIntZero("$" + std::string(NumberPiece(piece.substr(from, 4))));
}

std::string TitleBlock(std::string_view signature, std::string_view title, std::string_view comment) {
    std::string block;
    AppendNameField(block, signature, 40);
    AppendNameField(block, title, 32);
    AppendNameField(block, comment, 32);
    return block;
}

void ReadTitleBlock(const std::string& block, std::string& signature, std::string& title,
                    std::string& comment) {
    signature = block.substr(0, std::min<size_t>(block.size(), 40));
    // The size tests are needed because substr throws when its start lies past the end; a short
    // block gives empty fields.
    title = block.size() > 40 ? block.substr(40, 32) : std::string();
    comment = block.size() > 72 ? block.substr(72, 32) : std::string();
}

std::string FinishHeaderBlock(std::string block) {
    if (block.size() < kLegacyHeaderBlockBytes - 1)
        block.append(kLegacyHeaderBlockBytes - 1 - block.size(), ' ');
    block.push_back('\n');
    return block;
}

std::string_view BlockBytes(const std::string& block, std::string& padded) {
    // The result points into block or into padded, so both must outlive it.
    if (block.size() >= kLegacyHeaderBlockBytes)
        return std::string_view(block).substr(0, kLegacyHeaderBlockBytes);
    padded = block;
    padded.append(kLegacyHeaderBlockBytes - block.size(), ' ');
    return padded;
}

void AppendLegacyInt(std::string& out, int32_t value) {
    out += std::to_string(value);
}

void AppendLegacyReal(std::string& out, float value) {
    // Widening exposes the float's own error: 0.1f is written as 0.100000001490116.
    AppendGeneral15(out, static_cast<double>(value), -5);
}

void CutCountsToCap(std::initializer_list<int32_t*> counts, int32_t cap) {
    int64_t left = std::max(cap, 0);
    for (int32_t* count : counts) {
        // Earlier counts are served first: 5, 10, 3 with cap 12 become 5, 7, 0. A negative count
        // uses up nothing and is left as it is.
        const int64_t kept = std::clamp<int64_t>(*count, 0, left);
        if (*count > kept) *count = static_cast<int32_t>(kept);
        left -= kept;
    }
}

} // namespace karvo
