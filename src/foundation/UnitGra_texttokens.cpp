// The field tokens of texts: a text that is exactly "$F", "%d", "%SS" ... shows the current value of
// that field (file path and name, current time, file date, edit time, memo, scales).
//
// Dates are written as on a Japanese system whatever the machine's locale: weekday names 日 to 土,
// the eras of the Japanese calendar, "AM" and "PM".
#include "foundation/UnitGra_text.h"

#include "foundation/Func_.h"
#include "foundation/UnitGval.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/WallClock.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace karvo {

using namespace karvo::literals;

namespace {

// The path tokens pick among this many path elements.
constexpr size_t kPathParts = 81;

struct TEra {
    int Year;
    int Month;
    int Day;
    const char* Name; // UTF-8
};

// First days of the eras, as the Japanese calendar of the original platform has them.
constexpr std::array<TEra, 5> kEras = {{
    {1868, 1, 1, "明治"},
    {1912, 7, 30, "大正"},
    {1926, 12, 25, "昭和"},
    {1989, 1, 8, "平成"},
    {2019, 5, 1, "令和"},
}};

// The era of a date and its year in that era. A date before the first era has no era name and
// keeps its own year.
void EraOf(const TLocalDateTime& date, std::string& name, int& year) {
    name.clear();
    year = date.Year;
    for (auto era = kEras.rbegin(); era != kEras.rend(); ++era) {
        const bool started = date.Year != era->Year ? date.Year > era->Year
                                                    : (date.Month != era->Month ? date.Month > era->Month
                                                                                : date.Day >= era->Day);
        if (started) {
            name = Utf8ToCp932(era->Name);
            year = date.Year - era->Year + 1;
            return;
        }
    }
}

std::string Number(int value) {
    return std::to_string(value);
}

// A one-character value gets a blank in front.
std::string BlankPadded(int value) {
    std::string s = Number(value);
    return s.size() == 1 ? " " + s : s;
}

// A one-character value gets a "0" in front.
std::string TwoDigits(int value) {
    std::string s = Number(value);
    return s.size() == 1 ? "0" + s : s;
}

std::string WeekdayName(const TLocalDateTime& date) {
    static const std::array<std::string, 7> names = {"日"_sjis, "月"_sjis, "火"_sjis, "水"_sjis,
                                                     "木"_sjis, "金"_sjis, "土"_sjis};
    return names[static_cast<size_t>(date.DayOfWeek) % 7];
}

std::string WeekdayLetters(const TLocalDateTime& date) {
    static const std::array<const char*, 7> names = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return names[static_cast<size_t>(date.DayOfWeek) % 7];
}

std::string MonthLetters(const TLocalDateTime& date) {
    static const std::array<const char*, 12> names = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    return names[static_cast<size_t>(date.Month - 1) % 12];
}

// "yyyy/" with the month and day blank-padded.
std::string PaddedDate(const TLocalDateTime& date) {
    return Number(date.Year) + "/" + BlankPadded(date.Month) + "/" + BlankPadded(date.Day);
}

// "yyyy/mm/dd".
std::string FullDate(const TLocalDateTime& date) {
    return Number(date.Year) + "/" + TwoDigits(date.Month) + "/" + TwoDigits(date.Day);
}

std::string FullTime(const TLocalDateTime& date) {
    return TwoDigits(date.Hour) + ":" + TwoDigits(date.Minute) + ":" + TwoDigits(date.Second);
}

// The era date: era name and year, then the month and day blank-padded.
std::string EraDate(const TLocalDateTime& date) {
    std::string era;
    int year = 0;
    EraOf(date, era, year);
    return era + Number(year) + "年"_sjis + BlankPadded(date.Month) + "月"_sjis + BlankPadded(date.Day) +
           "日"_sjis;
}

// The hour of a 12-hour clock, noon and midnight written as 0.
int Hour12(const TLocalDateTime& date) {
    return date.Hour % 12;
}

// The shortest general form with at most 15 significant digits and "." as decimal point.
std::string ScaleNumber(double value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
    return std::string(buffer.data(), result.ptr);
}

// Int(v * 10 + 0.5) / 10, Int cutting towards zero.
double OneDecimal(double value) {
    return std::trunc(value * 10 + 0.5) / 10;
}

// A scale or magnification of 0 or less (or not a number) counts as 1: the tokens divide by it.
double UsableScale(double value) {
    return std::isfinite(value) && value > 0 ? value : 1.0;
}

// "1/100" for a reduction, "2/1" for an enlargement; without the "1/" and "/1" when bare.
std::string ScaleText(double reduction, double enlargement, bool bare) {
    if (reduction >= 1) return bare ? ScaleNumber(reduction) : "1/" + ScaleNumber(reduction);
    const std::string value = ScaleNumber(OneDecimal(enlargement));
    return bare ? value : value + "/1";
}

bool IsPathSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

// The file-name part of a path: what follows its last "\", "/" or ":" (a drive).
std::string FileNameOf(std::string_view path) {
    size_t start = 0;
    for (size_t i = 0; i < path.size();) {
        const bool lead = IsSjisLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size();
        if (!lead && IsPathSeparator(path[i])) start = i + 1;
        i += lead ? 2 : 1;
    }
    return std::string(path.substr(start));
}

// The name without its extension (from its last ".").
std::string WithoutExtension(const std::string& name) {
    size_t dot = std::string::npos;
    for (size_t i = 0; i < name.size();) {
        const bool lead = IsSjisLeadByte(static_cast<unsigned char>(name[i])) && i + 1 < name.size();
        if (!lead && name[i] == '.') dot = i;
        i += lead ? 2 : 1;
    }
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The path element n places before the file name, or the first one when there are not that many.
std::string PathPart(int n) {
    std::vector<std::string> parts(kPathParts);
    const int last = SplitPathSjis(CurrentFilePath, parts);
    const int index = last - n;
    return parts[static_cast<size_t>(index < 0 ? 0 : index)];
}

bool IsCurrentClockPrefix(char c) {
    return c == '$' || c == '&' || c == '%';
}

bool IsFileDatePrefix(char c) {
    return c == '_' || c == '=';
}

// The date and time fields: "$" plain, "&" and "_" blank-padded, "%" and "=" two digits.
bool FieldToken(char prefix, char field, const TLocalDateTime& date, std::string& value) {
    int number = 0;
    switch (field) {
    case 'y':
        number = date.Year % 100;
        break;
    case 'Y': {
        std::string era;
        EraOf(date, era, number);
        break;
    }
    case 'm':
        number = date.Month;
        break;
    case 'd':
        number = date.Day;
        break;
    case 'H':
        number = date.Hour;
        break;
    case 'h':
        number = Hour12(date);
        break;
    case 'M':
        number = date.Minute;
        break;
    case 'S':
        number = date.Second;
        break;
    default:
        return false;
    }
    switch (prefix) {
    case '$':
        value = Number(number);
        break;
    case '&':
    case '_':
        value = BlankPadded(number);
        break;
    default:
        value = TwoDigits(number);
        break;
    }
    return true;
}

// Tokens that read a date, current ("$", "&", "%") or of the file ("_", "=").
bool DateToken(std::string_view text, std::string& value) {
    const char prefix = text[0];
    const bool current = IsCurrentClockPrefix(prefix);
    if (!current && !IsFileDatePrefix(prefix)) return false;
    const TLocalDateTime date = ToLocalDateTime(current ? WallClockNow() : FileDate);
    const std::string_view rest = text.substr(1);

    if (rest.size() == 1 && FieldToken(prefix, rest[0], date, value)) return true;
    if (rest == "w" || rest == "W") {
        value = WeekdayName(date);
        return true;
    }
    if (rest == "wa") {
        value = WeekdayLetters(date);
        return true;
    }
    if (rest == "ma") {
        value = MonthLetters(date);
        return true;
    }
    if (rest == "n") {
        value = date.Hour < 12 ? "AM" : "PM";
        return true;
    }
    if (rest == "N") {
        value = date.Hour < 12 ? "前"_sjis : "後"_sjis;
        return true;
    }
    if (rest == "T") {
        value = EditTimeText;
        return true;
    }
    if (current) {
        if (rest == "j") {
            value = PaddedDate(date);
            return true;
        }
        if (rest == "J") {
            value = EraDate(date);
            return true;
        }
        return false;
    }
    if (rest == "F") {
        value = (prefix == '_' ? PaddedDate(date) : FullDate(date)) + " " + FullTime(date);
        return true;
    }
    if (rest == "f") {
        value = prefix == '_' ? PaddedDate(date) : FullDate(date);
        return true;
    }
    return false;
}

// Tokens of the file path and name: "$F", "$F1" ... "$F9" (and "&", "%"), "%f", "$f", "&f",
// "%f1" ... "%ff".
bool PathToken(std::string_view text, std::string& value) {
    const char prefix = text[0];
    if (!IsCurrentClockPrefix(prefix)) return false;
    const std::string_view rest = text.substr(1);
    if (rest == "F") {
        value = CurrentFilePath;
        return true;
    }
    if (rest.size() == 2 && rest[0] == 'F' && rest[1] >= '1' && rest[1] <= '9') {
        value = PathPart(rest[1] - '0');
        return true;
    }
    if (rest == "f") {
        const std::string name = FileNameOf(CurrentFilePath);
        value = prefix == '%' ? name : WithoutExtension(name);
        return true;
    }
    if (prefix == '%' && rest.size() == 2 && rest[0] == 'f') {
        const char digit = rest[1];
        int n = 0;
        if (digit >= '1' && digit <= '9')
            n = digit - '0';
        else if (digit >= 'a' && digit <= 'f')
            n = digit - 'a' + 10;
        else
            return false;
        const std::string name = WithoutExtension(FileNameOf(CurrentFilePath));
        int taken = 0;
        value = CopyBytesSjis(name, 1, n, taken);
        // One byte holds no two-byte character: a half-width dot stands for it.
        if (n == 1 && taken == 0 && !name.empty()) value = "･"_sjis;
        return true;
    }
    return false;
}

// Memo and scale tokens.
bool DrawingToken(std::string_view text, std::string& value) {
    if (text == "%mm") {
        value = MemoLine1 + "･･"_sjis + MemoLine2;
        return true;
    }
    if (text == "%m1") {
        value = MemoLine1;
        return true;
    }
    if (text == "%m2") {
        value = MemoLine2;
        return true;
    }
    const double group = UsableScale(GroupScale);
    const double magnification = UsableScale(PrintMagnification);
    if (text == "%SS" || text == "%ss") {
        value = ScaleText(group, 1 / group, text == "%ss");
        return true;
    }
    if (text == "%SP" || text == "%sp") {
        value = ScaleText(group / magnification, magnification / group, text == "%sp");
        return true;
    }
    return false;
}

} // namespace

bool ExpandTextToken(std::string_view text, std::string& value) {
    if (text.size() < 2) return false;
    if (text.substr(0, 2) == "%%") {
        value = std::string(text);
        return true;
    }
    if (text.size() > 3) return false;
    return PathToken(text, value) || DrawingToken(text, value) || DateToken(text, value);
}

} // namespace karvo
