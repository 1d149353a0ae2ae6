#pragma once
// The lines of a coordinate text, the export every document offers: a keyword, then its fields,
// TAB-separated or comma-separated with texts between double quotes, each line ended by CR LF.
// The lines are built in memory and handed to the sink in large pieces. How a real is written is
// the document's: it appends the digits to Field().

#include "platform/AtomicFile.h"
#include "platform/BufferedOutput.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace karvo {

class CoordTextLines {
public:
    CoordTextLines(ByteSink& sink, bool tabs) : out_(sink), separator_(tabs ? '\t' : ','), quote_(!tabs) {}

    bool Failed() const { return out_.Failed(); }

    // Begins a line.
    void Keyword(std::string_view keyword) { out_.Bytes().append(keyword); }
    void Int(int64_t value);
    // A text field, control characters removed unless `strip` is false.
    void Text(std::string_view text, bool strip = true);
    // Begins a field and gives the line to append its value to.
    std::string& Field() {
        out_.Bytes().push_back(separator_);
        return out_.Bytes();
    }
    void End() {
        out_.Bytes().append("\r\n");
        out_.Step();
    }
    // Hands the rest over; false once any write failed.
    bool Flush() { return out_.Flush(); }

private:
    BufferedOutput out_;
    char separator_;
    bool quote_;
};

} // namespace karvo
