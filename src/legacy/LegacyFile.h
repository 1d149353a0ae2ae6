#pragma once
// What the JWC and JWK files share: the input that the readers take their sections from, the
// element records as the files store them, the text pool, the comma-separated header blocks and
// the way their numbers are written.
//
// Both files are little-endian. Coordinates and radii are 32-bit floats in file units; the JWC
// reader multiplies them by its coordinate factor and the writer divides by it (JWK uses 1).

#include "legacy/LegacyRecords.h"
#include "legacy/jwctype.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

class ByteSink;

// Record sizes in the files.
inline constexpr size_t kJwcLineBytes = 22;
inline constexpr size_t kJwcArcBytes = 32;
inline constexpr size_t kJwcTextBytes = 24;
inline constexpr size_t kJwcPointBytes = 12;
inline constexpr size_t kLegacyHeaderBlockBytes = 200;

// The file a reader walks through from its start, read as it goes: each part the reader takes comes
// from the file into one reused buffer (small enough to stay in the cache), and what it skips is
// passed over without reading. Only regular files of at most 2 GiB are opened (a pipe or a device
// named like a drawing would block the reader).
class LegacyInput {
public:
    LegacyInput();
    ~LegacyInput();
    LegacyInput(const LegacyInput&) = delete;
    LegacyInput& operator=(const LegacyInput&) = delete;

    bool Open(const std::string& path);
    // The next n bytes, fewer at the end of the file; valid until the next call.
    std::string_view Take(size_t n);
    // Passes over n bytes; false when the file ends first.
    bool Skip(uint64_t n);
    uint64_t BytesLeft() const { return size_ - position_; }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t position_ = 0;
    std::string scratch_;
};

// True when the regular file at `path` begins with the 20 bytes of `signature`.
bool LegacyFileBeginsWith(const std::string& path, std::string_view signature);

// How many records of `size` bytes a section of `count` records gets: the count, or as many as the
// bytes left can hold; 0 for a negative count.
size_t RecordsThatFit(int64_t count, uint64_t bytesLeft, size_t size);

// ---- Records ----

// The parsers and number readers are in LegacyRecords.h.

// Colour and line type go through the attribute checks; the record itself is not changed.
void AppendJwcLine(std::string& out, const TEntJwcSen& line, float factor);
void AppendJwcArc(std::string& out, const TEntJwcEnko& arc, float factor);
void AppendJwcPoint(std::string& out, const TEntJwcTen& point, float factor);
// `address`: segment x 65536 + offset for JWC, the pool offset for JWK, as the 32 bits at 16..19.
void AppendJwcText(std::string& out, const TEntJwcMoji2& text, float factor, uint32_t address);

void AppendU16(std::string& out, uint16_t value);
void AppendU32(std::string& out, uint32_t value);
void AppendFloat(std::string& out, float value);
// Halves to even; the low bits of the integer (0 for a value that is not a number).
int64_t RoundHalfEven(double value);

// ---- Texts and the pool ----

// The NUL-terminated bytes at `offset` of the pool, control characters removed; empty for an offset
// outside the pool, and ending at the pool's end when the NUL is missing.
std::string PoolText(std::string_view pool, int64_t offset);
// A text as the writers store it: control characters removed, a leading "^@BM%temp%" written as
// "^@BM".
std::string WrittenJwcText(std::string_view text);
// The bytes the texts take in the pool: each as written, with its closing NUL.
int64_t WrittenPoolBytes(std::span<const TEntJwcMoji2> texts);
// The bytes up to the first NUL of a fixed-size name field, control characters removed.
std::string FieldName(std::string_view field);
void AppendNameField(std::string& out, std::string_view name, size_t size);

// ---- Header blocks ----

// count entries of "0", filled from the comma-separated pieces of the text; a piece keeps what
// follows the last value of a block (its NUL, blanks and line feed).
std::vector<std::string> SplitCsv(std::string_view text, int count);
// A piece up to its first NUL, as the number readers take it.
std::string_view NumberPiece(std::string_view piece);
// Characters 1-4 of a piece read as hexadecimal (0 when they are not).
int32_t HexDigits4(std::string_view piece, size_t from);

// Block 1: the signature, title and comment at 40, 32 and 32 bytes, NUL-padded.
std::string TitleBlock(std::string_view signature, std::string_view title, std::string_view comment);
// The three fields of block 1 as read: as many bytes of each as the block holds, NULs included.
void ReadTitleBlock(const std::string& block, std::string& signature, std::string& title,
                    std::string& comment);
// Padded with blanks to 199 bytes and ended by a line feed.
std::string FinishHeaderBlock(std::string block);
// Exactly 200 bytes of a block: cut, or padded with blanks (a block of other length never comes
// from FinishHeaderBlock, but a document's header texts may have been set by hand).
std::string_view BlockBytes(const std::string& block, std::string& padded);

// Integers in decimal; reals in the general format of their value widened to a double: 15
// significant digits, plain from 0.00001 up to 15 integer digits, else "1E-7", "1.5E20".
void AppendLegacyInt(std::string& out, int32_t value);
void AppendLegacyReal(std::string& out, float value);

// ---- Capped reads ----

// Cuts the counts, in the order given, so that their running total never exceeds cap.
void CutCountsToCap(std::initializer_list<int32_t*> counts, int32_t cap);

} // namespace karvo
