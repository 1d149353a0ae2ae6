// Writes the seed corpus of the fuzz targets (tests/fuzz/README.md says what each seed is):
//   fuzz_make_seeds <folder>
// makes <folder>/<kind>/ for every kind and <folder>/slow/clip/. The seeds are made from the test
// drawings of tests/data and from the fixture builders of the tests, through the program's own
// writers where a kind has no drawing of its own.

#include "clipfile/jclfunit.h"
#include "dialogs/BatchFileList.h"
#include "dialogs/SettingsFiles.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwtrans.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/JwwModelBuilder.h"
#include "support/ScratchFolder.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace karvo::test {
namespace {

// Gathers the bytes of every seed and writes them below one folder. main sets root, ending in a
// slash, before the first seed function runs, because Seed builds its paths by joining strings.
// The seed functions take their bytes from test files, from fixture builders or from documents
// filled here and saved through SavedBytes. An exception from any of them ends the run in main,
// with the later seeds unwritten.
std::string root;

// kind may name nested folders, such as "slow/clip": create_directories makes the missing parents
// and accepts a folder that is already there.
void Seed(const std::string& kind, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(root + kind);
    WriteBytes(root + kind + "/" + name, bytes);
    std::printf("%s/%s %zu\n", kind.c_str(), name.c_str(), bytes.size());
}

std::string DataFile(const std::string& name) {
    return std::string(KARVO_TEST_DATA) + "/" + name;
}

// A drawing of every kind of element: points of every code and temporary points, tiny circles and
// arcs, an ellipse, texts, dimensions, a solid, an image text, and a definition inserted twice,
// once on its own layers, nested in a second one.
void FillEveryKind(TEntJwwElementLists& top, std::vector<TEntJwwBlockDef>& defs) {
    ListBuilder b(top);
    // The ten codes stand 5 apart on the x axis, from x = 0 for code 0 to x = 45 for code 9.
    for (int32_t code = 0; code <= 9; ++code)
        b.Point(BaseOn(0, 1), code * 5, 0, 0, code);
    b.Point(BaseOn(0, 1), 0, 5, 1);
    // Code -3 lies outside the loop's 0 to 9, and this point carries an angle as well.
    b.Point(BaseOn(0, 1), 5, 5, 0, -3, Degrees(30), 2);
    b.Line(BaseOn(0, 0, 2, 3), 0, 10, 50, 10);
    b.Line(BaseOn(1, 3, 5, 102), 0, 12, 50, 40);
    b.Arc(BaseOn(0, 2), 10, 30, 0.001);
    b.Arc(BaseOn(0, 2), 20, 30, 5, Degrees(10), Degrees(200));
    b.Arc(BaseOn(2, 2), 30, 30, 6, Degrees(0), Degrees(90), Degrees(15), 0.5, 0);
    b.Text(BaseOn(0, 4), 0, 50, 20, 50, "KARVO text");
    b.Text(BaseOn(0, 4), 0, 55, 20, 60, "^@BMimage.bmp,10,5", 1, 1);
    b.Dimension(BaseOn(0, 5), 0, 70, 40, 70, "40", 0, 1);
    b.Solid(BaseOn(0, 6), {0, 80, 10, 80, 10, 90, 0, 90}, 0x00FF00);
    // The last argument is the Number of the definition to place: 1 is inner and 2 is outer, both
    // added further down.
    b.Insert(BaseOn(0, 7), 60, 0, 1, 1, 0, 1);
    // Unequal scales, 2 and 0.5, together with a turn of 45 degrees. As outer inserts inner at
    // (10, 0), inner is reached both directly and through a second level.
    b.Insert(BaseOn(0, 7, 0x40), 60, 40, 2, 0.5, Degrees(45), 2);
    TEntJwwBlockDef inner;
    inner.Number = 1;
    inner.Name = "inner";
    ListBuilder(inner).Line(BaseOn(3, 0), 0, 0, 10, 10);
    ListBuilder(inner).Point(BaseOn(3, 0), 5, 5, 0, 2);
    ListBuilder(inner).Text(BaseOn(3, 1), 0, 10, 10, 10, "in");
    // The builders above write into inner itself, so the move has to come after the last of them.
    defs.push_back(std::move(inner));
    TEntJwwBlockDef outer;
    outer.Number = 2;
    outer.Name = "outer@@SFIGORGFLAG@@";
    ListBuilder(outer).Arc(BaseOn(4, 0), 0, 0, 3);
    ListBuilder(outer).Insert(BaseOn(4, 0), 10, 0, 1, 1, 0, 1);
    defs.push_back(std::move(outer));
}

// One template serves the drawing, the symbol and the clip document, which all offer LayerGroups,
// BlockDefs and the element lists. Groups come first and Finish last, once the elements and
// definitions are in.
template <typename Doc> void BuildEveryKind(Doc& doc) {
    GiveLayerGroups(doc);
    // Shown and editable, as a drawing's groups stand most often; group 3 only shown.
    for (TEntJwwLayerGroup& group : doc.LayerGroups)
        group.State = 2;
    // Has to follow the loop, which would put group 3 back to 2.
    doc.LayerGroups[3].State = 1;
    FillEveryKind(doc, doc.BlockDefs);
    Finish(doc);
}

// The header tables of template.jww with the elements of FillEveryKind after its own.
void EveryKindDrawing(TJwwData& doc) {
    doc.LoadFromFile(DataFile("template.jww"));
    // Set after loading, so that the document is of version 600 whatever the template says.
    doc.Header.Version = 600;
    BuildEveryKind(doc);
}

// The writers take a path, not a buffer, so the document goes through a file in a scratch folder.
// The bytes are read before the folder object is destroyed at the end of the function.
std::string SavedBytes(const std::function<bool(const std::string&)>& save) {
    ScratchFolder folder;
    const std::string path = folder / "seed";
    if (!save(path)) std::fprintf(stderr, "a seed could not be saved\n");
    return ReadBytes(path);
}

void JwwSeeds() {
    for (const char* name : {"Test2.jww", "Test4.jww", "2blocks.jww", "template.jww"})
        Seed("jww", name, ReadTestFile(DataFile(name)));
    // One document is saved twice, so the two seeds hold the same elements in the layouts of
    // versions 600 and 420.
    TJwwData every;
    EveryKindDrawing(every);
    Seed("jww", "every-kind-600.jww",
         SavedBytes([&](const std::string& p) { return every.SaveToFile(p, 600); }));
    Seed("jww", "every-kind-420.jww",
         SavedBytes([&](const std::string& p) { return every.SaveToFile(p, 420); }));
}

void QdxSeeds() {
    for (const char* name : {"Test4.jww", "2blocks.jww"}) {
        TJwwData doc;
        doc.LoadFromFile(DataFile(name));
        // The stem drops the extension: "Test4.jww" gives "Test4" and the seed "Test4.qdx".
        const std::string stem = std::filesystem::path(name).stem();
        Seed("qdx", stem + ".qdx", SavedBytes([&](const std::string& p) {
                 // Saves with the version the file was loaded with, so these seeds keep the
                 // version of their source drawing.
                 return doc.SaveAsQdx(p, doc.Header.Version, "", false, 0);
             }));
    }
    TJwwData every;
    EveryKindDrawing(every);
    // Differs from the seeds above in having a password and 1 as the last argument.
    Seed("qdx", "every-kind-locked.qdx",
         SavedBytes([&](const std::string& p) { return every.SaveAsQdx(p, 600, "secret", false, 1); }));
}

void JwsSeeds() {
    // The whole drawing file is framed by a symbol header of version 600 with the base point at
    // (10, 20).
    Seed("jws", "Test4.jws", JwsFramedDrawing(DataFile("Test4.jww"), JwsHeaderOf(600, 10, 20)));
    Seed("jws", "copy-block.jws", JwsFramedDrawing(DataFile("copy-block.jww"), JwsHeaderOf(700)));
    TJwsData every;
    // This document is filled in memory and not loaded, so its magic and version have to be set by
    // hand.
    every.Magic = "JwsData";
    every.Version = 600;
    BuildEveryKind(every);
    Seed("jws", "every-kind.jws", SavedBytes([&](const std::string& p) { return every.SaveToFile(p, 600); }));
}

void ClipSeeds() {
    Seed("clip", "Test2.1", ClipFramedDrawing(DataFile("Test2.jww"), ClipHeadOf(5, 5)));
    Seed("clip", "2blocks.1", ClipFramedDrawing(DataFile("2blocks.jww"), ClipHeadOf()));
    TJcfData every;
    every.Version = 600;
    BuildEveryKind(every);
    Seed("clip", "every-kind.1", SavedBytes([&](const std::string& p) { return every.SaveToFile(p, 600); }));

    // One definition of ten points, code 0, that inserts itself twice, inserted once in the main
    // list: the block tree stops at its placed-element limit with ten million points.
    TJcfData fan;
    // Each level doubles the copies: 1, 2, 4 and so on. Ten levels make 1023 copies with 10,230
    // points, and nothing in the data ends the nesting.
    fan.Version = 600;
    GiveLayerGroups(fan);
    TEntJwwBlockDef& def = AddDefinition(fan, 1, "self");
    ListBuilder inDef(def);
    for (int k = 0; k < 10; ++k)
        inDef.Point(TEntJwwBase{}, k, 0);
    inDef.Insert(TEntJwwBase{}, 0, 20, 1, 1, 0, 1);
    inDef.Insert(TEntJwwBase{}, 20, 0, 1, 1, 0, 1);
    // This insert starts the tree; without it the definition would stand in the file but never be
    // placed.
    ListBuilder(fan).Insert(TEntJwwBase{}, 0, 0, 1, 1, 0, 1);
    Finish(fan);
    // A folder of its own keeps this slow input out of a run over "clip".
    Seed("slow/clip", "self-inserting-points.1",
         SavedBytes([&](const std::string& p) { return fan.SaveToFile(p, 600); }));
}

JwcFileLine Line(float x1, float y1, float x2, float y2, uint8_t type, uint8_t color, uint8_t layer) {
    JwcFileLine l;
    l.X1 = x1, l.Y1 = y1, l.X2 = x2, l.Y2 = y2;
    l.LineType = type, l.Color = color, l.Layer = layer;
    return l;
}

JwcFileArc Arc(float cx, float cy, float r, double start, double end, uint16_t flatness) {
    JwcFileArc a;
    a.CX = cx, a.CY = cy, a.Radius = r;
    a.Start = AngleWord(start), a.End = AngleWord(end), a.Flatness = flatness;
    return a;
}

// Works for both the JWC and the JWK fixture, which share these field names.
template <typename Fixture> void FillLegacy(Fixture& f) {
    f.Title = "KARVO";
    f.Comment = "seed";
    // The third line has no length and lies on layer 255, the highest a byte can hold.
    f.Lines = {Line(0, 0, 100, 0, 1, 1, 0), Line(0, 10, 100, 50, 2, 3, 17), Line(5, 5, 5, 5, 1, 7, 255)};
    f.Arcs = {Arc(50, 50, 20, 0, 360, 10000), Arc(20, 20, 5, 30, 200, 5000), Arc(0, 0, 0.001f, 0, 90, 10000)};
    JwcFilePoint p;
    p.X = 3, p.Y = 4;
    f.Points = {p};
    // The list already holds its own copy of p, so these changes reach only the second point.
    p.Flag1 = 1, p.Layer = 2;
    f.Points.push_back(p);
    JwcFileText t;
    t.X1 = 0, t.Y1 = 60, t.X2 = 30, t.Y2 = 60;
    f.AddText(t, "KARVO");
    t.Style = 3, t.Y1 = t.Y2 = 70;
    f.AddText(t, "\x83\x65\x83\x4c\x83\x58\x83\x67"); // "テキスト" in Shift-JIS
}

void JwcSeeds() {
    JwcFixture drawing;
    FillLegacy(drawing);
    drawing.VirtualX[1] = 10;
    drawing.VirtualY[1] = 10;
    // Layer 17 is the one the second line of FillLegacy lies on, so the name belongs to a layer in
    // use.
    drawing.LayerNames[17] = "walls";
    drawing.GroupNames[1] = "plan";
    Seed("jwc", "every-kind.jwc", drawing.Bytes());
    JwcFixture words;
    // The other form of the scales in the file; one line is enough, as the header is what differs.
    words.FloatScales = false;
    words.Lines = {Line(0, 0, 10, 10, 1, 2, 1)};
    Seed("jwc", "word-scales.jwc", words.Bytes());
}

void JwkSeeds() {
    JwkFixture symbol;
    FillLegacy(symbol);
    Seed("jwk", "every-kind.jwk", symbol.Bytes());
    JwkFixture scaled;
    scaled.Scale = "50";
    scaled.Lines = {Line(0, 0, 500, 500, 1, 2, 0)};
    Seed("jwk", "scale-50.jwk", scaled.Bytes());
}

// A text seed: the byte that picks the reader, then the file.
void TextSeed(const std::string& name, char reader, const std::string& bytes) {
    // The count and character form keeps reader 0 as a real zero byte; built from a C string it
    // would vanish.
    Seed("text", name, std::string(1, reader) + bytes);
}

void TextSeeds() {
    TextSeed("settings-close.ini", 0, ReadTestFile(DataFile("settings-close.ini")));
    TPenTable pens{};
    // Widths cycle from 0 to 0.6 in steps of 0.1, and the colour values differ from pen to pen.
    for (size_t i = 0; i < pens.size(); ++i)
        pens[i] = {static_cast<int64_t>(i * 0x010203), 0.1 * static_cast<double>(i % 7), 0.5};
    TextSeed("pens.col", 1, ColorSettingsText(pens));
    TLineTypeTable types{};
    // Count cycles through 0 to 4 and amplitude through 0 to 2, so type 7 gets count 2 and
    // amplitude 1. The four segments are 0.5, 1.5, 2.5 and 3.5 for every type.
    for (size_t i = 0; i < types.size(); ++i) {
        types[i].Count = static_cast<int64_t>(i % 5);
        types[i].Amplitude = static_cast<double>(i % 3);
        for (size_t k = 0; k < 4; ++k)
            types[i].Segments[k] = 0.5 + static_cast<double>(k);
    }
    TextSeed("types.ltp", 2, LineTypeSettingsText(0.25, types));
    TBatchFileList list;
    list.PlaceChosen({"/home/user/a.jww", "/home/user/\x90\x7d\x96\xca.jwc", ""});
    list.AddRow();
    TextSeed("list.flist", 3, list.FileText());
}

} // namespace
} // namespace karvo::test

// Returns 2 for a wrong call, 1 when an exception stopped the work and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <folder>\n");
        return 2;
    }
    try {
        karvo::test::root = std::string(argv[1]) + "/";
        karvo::test::JwwSeeds();
        karvo::test::QdxSeeds();
        karvo::test::JwsSeeds();
        karvo::test::ClipSeeds();
        karvo::test::JwcSeeds();
        karvo::test::JwkSeeds();
        karvo::test::TextSeeds();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
