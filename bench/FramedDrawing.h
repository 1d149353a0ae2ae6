#pragma once
// The generated drawing's body behind the head of another file of the JWW family (a JWS symbol, a
// ".1" clipboard file): the same elements for the same reader, after a different head; and the
// whole loads of both files in turns, the figure of the load benchmarks of those documents.

#include "GeneratedDrawing.h"
#include "Interleaved.h"
#include "jww/JwwArchive.h"
#include "jww/jwwunit.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace karvo::bench {

template <typename T> void AppendBytes(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The base point (0, 0) and the 16 layer-group scales of 1, as a symbol's header and a clipboard
// head store them.
inline std::string BasePointHead() {
    std::string head;
    for (int i = 0; i < 2; ++i)
        AppendBytes<double>(head, 0.0);
    for (int g = 0; g < 16; ++g)
        AppendBytes<double>(head, 1.0);
    return head;
}

// Writes `head`, then all of the JWW file `jwwPath` after its header, to `path`.
inline void WriteFramedDrawing(const std::string& jwwPath, const std::string& head, const std::string& path) {
    std::ifstream in(jwwPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string drawing = bytes.str();
    JwwArchiveReader reader(drawing);
    TJwwData header;
    header.ReadHeader(reader);
    const std::string framed = head + drawing.substr(reader.Position());
    std::ofstream(path, std::ios::binary).write(framed.data(), static_cast<std::streamsize>(framed.size()));
}

// The generated drawing saved in the run's folder as `jwwName`, and its body behind `head` as
// `framedName`; both removed when the files end.
struct FramedFiles {
    GeneratedFile Jww;
    GeneratedFile Framed;
};
inline FramedFiles GenerateFramedFiles(const std::string& jwwName, const std::string& framedName,
                                       const std::string& head) {
    std::unique_ptr<TJwwData> doc = GenerateDrawing();
    FramedFiles f{{SaveToTemporaryFile(*doc, jwwName)}, {TemporaryPath(framedName)}};
    WriteFramedDrawing(f.Jww.Path, head, f.Framed.Path);
    return f;
}

// Loads the drawing and the framed file as a `Doc`, in turns; each must give the generated tree.
template <typename Doc>
void LoadBesideDrawing(benchmark::State& state, const FramedFiles& f, const char* name) {
    const std::string failed = std::string(name) + " load";
    Interleaved(
        state, "jww",
        [&] {
            TJwwData doc;
            if (!doc.LoadFromFile(f.Jww.Path) || doc.BlockTreeCount != 10000) state.SkipWithError("jww load");
        },
        name,
        [&] {
            Doc doc;
            if (!doc.LoadFromFile(f.Framed.Path) || doc.BlockTreeCount != 10000)
                state.SkipWithError(failed.c_str());
        });
}

} // namespace karvo::bench
