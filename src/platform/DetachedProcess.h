#pragma once
// Starting another program that runs on by itself. The program and each argument go to the system
// as separate entries, never through a shell, so no quote or blank in them changes what runs.

#include <string>
#include <vector>

namespace karvo {

// Starts `program` (a native path) with `arguments` in `workingFolder` (none: this program's own)
// and returns without waiting for it; true when it started. An empty program, a missing file or
// one that may not be run is a failure.
bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder);

} // namespace karvo
