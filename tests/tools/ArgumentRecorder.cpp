// Started by the tests of the program start: records its working folder and its arguments, each
// ended by a NUL byte, into the file that KARVO_RECORD_FILE names (written under another name first,
// so that the test never reads half a record).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <climits>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* target = std::getenv("KARVO_RECORD_FILE");
    if (target == nullptr) return 2;
    char folder[PATH_MAX];
    if (getcwd(folder, sizeof folder) == nullptr) return 3;
    std::string record(folder);
    record.push_back('\0');
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record.push_back('\0');
    }
    const std::string partial = std::string(target) + ".part";
    std::FILE* out = std::fopen(partial.c_str(), "wb");
    if (out == nullptr) return 4;
    const bool written = std::fwrite(record.data(), 1, record.size(), out) == record.size();
    if (std::fclose(out) != 0 || !written) return 5;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 6;
}
