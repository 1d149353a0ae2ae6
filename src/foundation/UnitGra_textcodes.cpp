// Inline text codes: "^" and one code character inside a text switch bold, italic, underline and
// strike-out on ("^!", "^/", "^_", "^-"), back to the text's style ("^#"), change the colour to a
// pen's ("^$" and a digit), stop the codes until "^^" ("^*"), or place the next character as a
// superscript, a subscript or over the previous character ("^u", "^d", "^o", "^n", "^b", "^B", "^c",
// "^w"). The plain characters between codes are written as runs in the style in force.
#include "foundation/UnitGra_text.h"

#include "foundation/Func_.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"

#include <cmath>
#include <numbers>
#include <string>

namespace karvo {

namespace {

bool IsLead(char c) {
    return IsSjisLeadByte(static_cast<unsigned char>(c));
}

bool IsPlacementLetter(char c) {
    switch (c) {
    case 'u':
    case 'd':
    case 'o':
    case 'n':
    case 'b':
    case 'B':
    case 'c':
    case 'w':
        return true;
    default:
        return false;
    }
}

class TCodedTextWriter {
public:
    TCodedTextWriter(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x, double y,
                     double angle, double height, double width, double spacing)
        : canvas_(canvas), textFlags_(fontFlags), drawingFlags_(fontFlags), nextFlags_(fontFlags),
          face_(face), x_(x), y_(y), angle_(angle), height_(height), width_(width), spacing_(spacing) {}

    void Write(std::string_view text);

private:
    // Half-width units of advance along the run.
    void Advance(double units) {
        const double step = units * (width_ + spacing_) / 2;
        x_ += step * std::cos(angle_);
        y_ += step * std::sin(angle_);
    }

    // Draws the run collected so far (an empty one still sets the font and its colour), then makes
    // the codes read since the last flush take effect.
    void Flush() {
        GraTextRun(canvas_, drawingFlags_, face_, x_, y_, angle_, height_, width_, spacing_, run_);
        Advance(static_cast<double>(run_.size()));
        run_.clear();
        drawingFlags_ = nextFlags_;
        if (pendingColor_ != 0) {
            // The pen colour is the text colour of the runs that follow; without the attribute
            // object there is no pen table to take it from.
            if (GraAttribute) canvas_.Pen.Color = GraAttribute->GetPenColor(pendingColor_);
            pendingColor_ = 0;
        }
    }

    void AddText(std::string_view bytes, int width) {
        run_.append(bytes);
        previousWidth_ = width;
    }

    // A character that a placement letter puts above, below or over its neighbour.
    void Place(char letter, std::string_view character);

    TCanvas& canvas_;
    const int32_t textFlags_;
    int32_t drawingFlags_;
    int32_t nextFlags_;
    const std::string_view face_;
    double x_;
    double y_;
    const double angle_;
    const double height_;
    const double width_;
    const double spacing_;

    std::string run_;
    int32_t pendingColor_ = 0; // pen number 1-9, 0 none
    char pendingPlacement_ = 0;
    bool codesActive_ = true;
    int previousWidth_ = 0; // bytes of the last character added or placed, 0 before the first
};

void TCodedTextWriter::Place(char letter, std::string_view character) {
    const bool twoBytes = character.size() == 2 && IsLead(character[0]);
    const double w = width_;
    const double h = std::fabs(height_);
    // Distance back to the start of the previous character.
    const double back = previousWidth_ * spacing_ / 2 + previousWidth_ * width_ / 4;
    double backBy = 0;
    double upBy = 0;
    double height = height_;
    double width = width_;
    double spacing = spacing_;
    bool advances = false;
    switch (letter) {
    case 'u': // superscript
        upBy = h / 2;
        height = height_ / 2;
        width = twoBytes ? w / 2 : w;
        advances = true;
        break;
    case 'd': // subscript
        height = height_ / 2;
        width = twoBytes ? w / 2 : w;
        advances = true;
        break;
    case 'o': // small, over the previous character
        backBy = back + (twoBytes ? w / 4 : w / 8);
        upBy = h / 4;
        height = height_ / 2;
        width = w / 2;
        break;
    case 'n': // full size, centred over the previous character
        backBy = back + (twoBytes ? w / 2 : w / 4);
        break;
    case 'b':
        backBy = back + (twoBytes ? 0.25 * w : 0.125 * w);
        break;
    case 'B':
        backBy = back + (twoBytes ? 0.3 * w : 0.15 * w);
        break;
    case 'c': // small, vertically centred
        upBy = h / 4;
        height = height_ / 2;
        width = twoBytes ? w / 2 : w;
        advances = true;
        break;
    case 'w': // a small pair of one-byte characters over the previous character
        backBy = static_cast<double>(character.size()) * w / 8 + back;
        upBy = h / 4;
        height = height_ / 2;
        width = w / 2;
        spacing = 0;
        break;
    default:
        return;
    }
    const double up = angle_ + std::numbers::pi / 2;
    const double px = x_ - backBy * std::cos(angle_) + upBy * std::cos(up);
    const double py = y_ - backBy * std::sin(angle_) + upBy * std::sin(up);
    GraTextRun(canvas_, drawingFlags_, face_, px, py, angle_, height, width, spacing, character);
    if (advances) Advance(1);
}

void TCodedTextWriter::Write(std::string_view text) {
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (IsLead(c)) {
            // Half a character at the end is dropped.
            if (i + 1 >= n) break;
            const std::string_view character = text.substr(i, 2);
            ++i;
            if (pendingPlacement_ == 'w') {
                // Only one-byte characters make a pair: the code is written as text.
                run_.append("^w");
                run_.append(character);
            } else if (pendingPlacement_ != 0) {
                Place(pendingPlacement_, character);
            } else {
                run_.append(character);
            }
            pendingPlacement_ = 0;
            previousWidth_ = 2;
            continue;
        }
        if (c != '^') {
            if (pendingPlacement_ != 0) {
                size_t length = 1;
                if (pendingPlacement_ == 'w' && i + 1 < n && !IsLead(text[i + 1])) length = 2;
                Place(pendingPlacement_, text.substr(i, length));
                i += length - 1;
            } else {
                run_.push_back(c);
            }
            pendingPlacement_ = 0;
            previousWidth_ = 1;
            continue;
        }

        // "^" and its code character.
        if (i + 1 >= n) {
            run_.push_back('^');
            break;
        }
        const char x = text[i + 1];
        // A two-byte character after "^" is no code: the "^" is text, and the character is read
        // whole, so that its second byte is never taken for a "^" or a code letter.
        if (IsLead(x)) {
            AddText("^", 1);
            continue;
        }
        ++i;
        if (!codesActive_) {
            if (x == '^') {
                Flush();
                codesActive_ = true;
            } else {
                AddText(text.substr(i - 1, 2), 1);
            }
            continue;
        }
        switch (x) {
        case '!':
            nextFlags_ |= 1;
            Flush();
            continue;
        case '/':
            nextFlags_ |= 2;
            Flush();
            continue;
        case '_':
            nextFlags_ |= 4;
            Flush();
            continue;
        case '-':
            nextFlags_ |= 8;
            Flush();
            continue;
        case '#':
            nextFlags_ = textFlags_;
            Flush();
            continue;
        case '*':
            codesActive_ = false;
            Flush();
            continue;
        default:
            break;
        }
        if (x == '$') {
            if (i + 1 >= n) {
                run_.append("^$");
                break;
            }
            const char digit = text[i + 1];
            if (IsLead(digit)) {
                // As above: the two-byte character is read whole.
                AddText("^$", 1);
                continue;
            }
            ++i;
            if (digit >= '1' && digit <= '9') {
                pendingColor_ = digit - '0';
                Flush();
            } else {
                AddText(text.substr(i - 2, 3), 1);
            }
            continue;
        }
        if (IsPlacementLetter(x)) {
            if (i + 1 >= n || text[i + 1] == '^') {
                AddText(text.substr(i - 1, 2), 1);
            } else {
                pendingPlacement_ = x;
                Flush();
            }
            continue;
        }
        AddText(text.substr(i - 1, 2), 1);
    }
    if (!run_.empty())
        GraTextRun(canvas_, drawingFlags_, face_, x_, y_, angle_, height_, width_, spacing_, run_);
}

} // namespace

void GraTextWithCodes(TCanvas& canvas, int32_t fontFlags, std::string_view face, double x, double y,
                      double angle, double height, double width, double spacing, std::string_view text) {
    TCodedTextWriter(canvas, fontFlags, face, x, y, angle, height, width, spacing).Write(text);
}

} // namespace karvo
