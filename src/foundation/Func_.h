#pragma once
// Free helpers that every part of the program calls: waits, rounding, report number formats,
// plane rotation, angles and distances, Shift-JIS-safe string operations and lenient parsing.
//
// Strings are Shift-JIS (CP932) byte strings. A byte 0x80-0x9F or 0xE0-0xFD begins a two-byte
// character; the "Sjis" operations and the strip operations scan from the first byte and never cut
// such a character in two. Positions are 1-based byte positions.

#include "platform/SjisBytes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvo {

// Waits until more than `milliseconds` have passed, handling pending user-interface messages at
// least once and between readings of the clock.
void WaitProcessingMessages(unsigned milliseconds);
// The same wait without handling messages.
void WaitBusy(unsigned milliseconds);

// Halves away from zero; saturates to +-2^30; NaN gives 0.
int32_t RoundToInt(double x);
double RoundTo12Decimals(double x);
// n decimals (1..9, anything else counts as 0); mode 0 truncates, 1 rounds up, other rounds half up.
double RoundDecimals(int n, int mode, double x);
void SwapDoubles(double& a, double& b);

// Report formats with "," as thousands separator and "." as decimal point whatever the locale.
// The exact decimal value of x is rounded half away from zero; a value that rounds to zero, negative
// zero included, prints without sign. Decimals are limited to 0..18; NaN and infinities give "NAN",
// "INF" and "-INF"; huge values keep all their integer digits.
std::string FormatNumber17(double x);         // "%17.8n"
std::string FormatSeparated(int n, double x); // "%.<n>n"
std::string FormatFixed(int n, double x);     // "%.<n>f"
// The general number form: x rounded to 15 significant digits, trailing zeros dropped, "." as the
// decimal point; plain for decimal exponents from lowestFixedExponent up to 14, otherwise a mantissa,
// "E" and the exponent ("1.5E15", "5E-6"); "NAN", "INF" and "-INF" for the values that are no number.
void AppendGeneral15(std::string& out, double x, int lowestFixedExponent);
std::string FormatGeneral15(double x, int lowestFixedExponent);

double RotateX(double px, double py, double cx, double cy, double angle);
double RotateY(double px, double py, double cx, double cy, double angle);
void RotatePoint(double& x, double& y, double px, double py, double cx, double cy, double angle);
// Direction of (dx, dy) in [0, 2pi); 0 for a vector shorter than 1e-14 on both axes.
double VectorAngle(double dx, double dy);
double Distance(double x1, double y1, double x2, double y2);
bool SamePoint(double x1, double y1, double x2, double y2);
// Advance of a text run: a two-byte character adds w (and sp when more bytes follow), a one-byte
// character w / 2 (and sp / 2 when more bytes follow).
double TextRunLength(std::string_view text, double charWidth, double spacing);

int CharCountSjis(std::string_view s);
std::string CopyCharsSjis(std::string_view s, int index, int count);
std::string CopyBytesSjis(std::string_view s, int from, int count, int& taken);
std::string CopyBytesSjis(std::string_view s, int from, int count);
std::string RightBytesSjis(std::string_view s, int n);
std::string SafeCopy(std::string_view s, int from, int count);
// Copies min(|n|, length of s) bytes of s to the start of the field, never past its end, and never
// the first half of a two-byte character.
void StrToField(char* field, size_t fieldSize, std::string_view s, int n);
void FillChars(char* buffer, char c, int n);
std::string RepeatString(std::string_view s, int n);
// Splits at "\" and "/" into the slots of `parts` (which the caller sizes); returns the last index,
// or -1 when there are no slots.
int SplitPathSjis(std::string_view path, std::vector<std::string>& parts);
std::string StripBlanks(std::string_view s);
std::string StripCaretM(std::string_view s);
std::string StripControlChars(std::string_view s);
// Half-width characters to full-width and hiragana to katakana.
std::string ToFullWidth(std::string_view s);

bool StrToBoolLoose(std::string_view s);
std::string BoolToDigit(bool flag);
int32_t StrToIntZero(std::string_view s);
double StrToFloatZero(std::string_view s);
float StrToSingleZero(std::string_view s);

// A new zero-terminated copy; the caller frees it with delete[].
char* NewCString(std::string_view s);

// Rounding of drawing values in place. n decimals, limited to 0..12; method m: 0 rounds half up, any
// other value truncates. |x| * 10^n (+ 0.5) is formed in extended precision and truncated; only the
// quotient is stored, so a double just below a decimal step (0.3) truncates to the step below.
double PowerOfTen(int n); // 10^n for n limited to 0..12
// Lengths and factors that must not become 0: a result below one step becomes one step, with the
// sign of x (0 gives +1 step).
void RoundLengthMin(int n, int m, double& x);
void RoundPoint(int n, int m, double& x, double& y);
// Rounds both ends; a segment within 1 / 10^t of vertical or horizontal is made exactly so, and one
// that collapses to a point keeps a length of one tolerance step along x.
void RoundSegment(int n, int m, int t, double& x1, double& y1, double& x2, double& y2);
// Radii: the rounded magnitude, at least one step.
void RoundPositiveMin(int n, int m, double& r);
// The rounded magnitude with the sign of v; no minimum.
void RoundSigned(int n, int m, double& v);
// a in radians, rounded to n decimals of a degree (converted with pi = 3.14159265358979 both ways).
void RoundAngleDeg(int n, int m, double& a);
// The rounded magnitude; never negative (text spacing).
void RoundNonNegative(int n, int m, double& v);

} // namespace karvo
