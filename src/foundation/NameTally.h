#pragma once
// Appending names to the program-wide NameTally (UnitGval) with their counters, as the listing
// operations of every document do.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace karvo {

// Keeps an index of the names beside the table, so that each lookup finds the same first entry
// FindNameIndex would find without scanning the table.
class NameTallyAppender {
public:
    NameTallyAppender();
    // Adds one to counter 1..4 (any other value counts as 4) of the entry of `name`, appending the
    // entry with all counters 0 first when there is none. A counter stops at the largest 32-bit value.
    void Add(const std::string& name, int counter);

private:
    std::unordered_map<std::string, int32_t> index_;
};

} // namespace karvo
