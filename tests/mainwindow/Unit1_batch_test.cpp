// The batch processing window on the real main window: listed drawings opened and written by the
// main window's own workers into a scratch folder, the outputs read back.
#include "dialogs/BatchListEditor.h"
#include "dialogs/Unit6.h"
#include "mainwindow/Unit1.h"

#include "foundation/BackupName.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/ClipFixture.h"
#include "support/FileSizeLimit.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Writes small source drawings into the drawings folder, lists them in a batch form whose services
// are the real main window, and presses its run button. Run hands back the form's result lines;
// the tests compare these with the files on disk, since a job must both report and write
// correctly. The main window has to be started first, because the jobs open their drawings in it.
class BatchRunTest : public MainWindowTest {
protected:
    std::string WriteJwc(const std::string& name) {
        JwcFixture f;
        f.Block2[11] = "4";
        f.Block2[30] = "297";
        // Two lines; the conversion test counts them again in the JWW output.
        f.Lines.push_back({0, 0, 297, 210});
        f.Lines.push_back({10, 10, 100, 10});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    std::string WriteJwk(const std::string& name) {
        JwkFixture f;
        f.Scale = "2";
        f.Lines.push_back({10, 0, 30, 0});
        const std::string path = DrawingPath(name);
        f.WriteTo(path);
        return path;
    }
    // The listed drawing of a kind by its name's extension: JWW the real Test2.jww.
    std::string WriteSource(const std::string& name) {
        if (name.ends_with(".jwc")) return WriteJwc(name);
        if (name.ends_with(".jwk")) return WriteJwk(name);
        if (name.ends_with(".jww")) return CopyTestData("Test2.jww", name);
        // What is left is a JWS or a clip file such as "clip.1". Both share this body of one line
        // and differ just in the header put before it.
        JwwBodyBuilder body(600);
        body.Count(1).Line(BaseOn(0, 0), 0, 0, 10, 5).Count(0);
        const std::string path = DrawingPath(name);
        WriteTestFile(path, name.ends_with(".jws") ? FixtureJwsHeaderBytes(JwsHeaderOf(600)) + body.Data()
                                                   : ClipFileBytes(ClipHeadOf(), body.Data()));
        return path;
    }
    // The run with its outputs beside the sources, or into `outputFolder` when one is given.
    std::vector<std::string> Run(TForm1& w, int32_t kind, int32_t format, std::vector<std::string> paths,
                                 const std::string& outputFolder = {}) {
        // A fresh form for each run, so no list or result line carries over from an earlier one.
        // The format is chosen after FormShow, so that it is what stands when Button7Click starts
        // the jobs.
        TForm6 form;
        form.Services = &w;
        form.Fields.BatchKind = kind;
        form.Fields.BatchOutputFolder = outputFolder;
        form.Fields.BatchToOutputFolder = !outputFolder.empty();
        form.List->List().Replace(std::move(paths));
        form.FormShow();
        form.ComboBox1->setCurrentIndex(format);
        form.Button7Click();
        return form.ResultLines;
    }
};

TEST_F(BatchRunTest, JwcAndJwkRowsAreConvertedBesideTheirSourcesAndTheOthersSkipped) {
    TForm1& w = Start();
    const std::string plan = WriteJwc("plan.jwc");
    const std::string mark = WriteJwk("mark.jwk");
    const std::string other = CopyTestData("Test1.jww", "other.jww");
    // Three files are listed but two lines come back: the JWW is no source for this kind and gets
    // no line, not even a failed one.
    const std::vector<std::string> lines = Run(w, BatchJwcJwkToJwwJws, 0, {plan, mark, other});
    EXPECT_EQ(lines, (std::vector<std::string>{"JWC→JWW○：1："_sjis + DrawingPath("plan.jww"),
                                               "JWK→JWS○：2："_sjis + DrawingPath("mark.jws")}));
    TJwwData jww;
    ASSERT_TRUE(jww.LoadFromFile(DrawingPath("plan.jww")));
    EXPECT_EQ(jww.Header.Version, 420);
    EXPECT_EQ(jww.LineCount, 2);
    TJwsData jws;
    EXPECT_TRUE(jws.LoadFromFile(DrawingPath("mark.jws")));
    // The skipped JWW was not opened either, so the last converted source is still the current
    // drawing.
    EXPECT_EQ(w.CurrentFile, mark);
}

TEST_F(BatchRunTest, ARowThatIsNoDrawingWritesNothingOverTheDrawingOpenBefore) {
    TForm1& w = Start();
    const std::string plan = WriteJwc("plan.jwc");
    const std::string fake = DrawingPath("fake.jwc");
    WriteTestFile(fake, "plain text");
    // With the good row first, its drawing is still in the main window when fake.jwc is refused. A
    // job that went on regardless would write plan's lines to fake.jww and report ○ instead of ×.
    const std::vector<std::string> lines = Run(w, BatchJwcJwkToJwwJws, 0, {plan, fake});
    EXPECT_EQ(lines, (std::vector<std::string>{"JWC→JWW○：1："_sjis + DrawingPath("plan.jww"),
                                               "JWC→JWW×：2："_sjis + DrawingPath("fake.jww")}));
    EXPECT_FALSE(PathExists(DrawingPath("fake.jww")));
}

// A job writing onto an existing file: a drawing keeps the file it replaces under its backup name,
// as its single save does; image and coordinate files are replaced without one, as theirs are.
struct ReplaceCase {
    std::string name;
    int32_t kind;
    int32_t format;
    std::string source; // listed, in the drawings folder
    std::string output; // what the job writes: the source itself when equal, else in out/ when
                        // `intoFolder`, else beside the source; it holds "old" first
    bool intoFolder;
    std::string label;
    bool keepsBackup;
};

// The rows follow the field order of ReplaceCase. For example "JwcToJww" lists plan.jwc, finds
// "old" in plan.jww beside it, and expects that text under the backup name; "ImageFile" expects
// plan.bmp replaced and no backup.
const ReplaceCase kReplaceCases[] = {
    {"V420OverAJwwSource", BatchSaveV420, 0, "plan.jww", "plan.jww", false, "V420", true},
    {"V420OverAJwsSource", BatchSaveV420, 0, "door.jws", "door.jws", false, "V420", true},
    {"V420OverAClipSource", BatchSaveV420, 0, "clip.1", "clip.1", false, "V420", true},
    {"V420IntoAFolder", BatchSaveV420, 0, "plan.jww", "plan.jww", true, "V420", true},
    {"JwcToJww", BatchJwcJwkToJwwJws, 0, "plan.jwc", "plan.jww", false, "JWC→JWW"_sjis, true},
    {"JwkToJws", BatchJwcJwkToJwwJws, 0, "mark.jwk", "mark.jws", false, "JWK→JWS"_sjis, true},
    {"JwcToJws", BatchJwcJwwToJws, 0, "plan.jwc", "plan.jws", false, "JWC→JWS"_sjis, true},
    {"JwwToJws", BatchJwcJwwToJws, 0, "plan.jww", "plan.jws", false, "JWW→JWS"_sjis, true},
    {"RelativePaths", BatchRelativeImagePaths, 0, "plan.jww", "plan.jww", true, "相対パス"_sjis, true},
    {"CoordinateFile", BatchSaveCoordinates, 0, "plan.jww", "plan.csv", false, "CSV", false},
    {"ImageFile", BatchSaveImages, 0, "plan.jww", "plan.bmp", false, "BMP", false},
};

// WithParamInterface instead of TestWithParam, because BatchRunTest already brings in
// testing::Test and a second copy of that base would be ambiguous.
class BatchReplaces : public BatchRunTest, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(BatchReplaces, KeepTheOldDrawingUnderItsBackupNameAndSaySo) {
    const ReplaceCase& c = GetParam();
    TForm1& w = Start();
    const std::string source = WriteSource(c.source);
    std::filesystem::create_directories(DrawingPath("out"));
    const std::string output = c.intoFolder ? DrawingPath("out/" + c.output) : DrawingPath(c.output);
    // A job that overwrites its own source must find the real drawing there, so "old" is written
    // just for a separate output.
    if (output != source) WriteTestFile(output, "old");
    const std::string sourceBytes = ReadTestFile(source);
    // Read before the run: the source's own bytes when the job overwrites it, otherwise "old".
    const std::string old = ReadTestFile(output);
    const std::string backup = PlainBackupPathFor(output);

    const std::vector<std::string> lines =
        Run(w, c.kind, c.format, {source}, c.intoFolder ? DrawingPath("out/") : "");

    // The suffix （上書き） marks a replaced file; the conversions into new files above report without
    // it.
    EXPECT_EQ(lines, std::vector<std::string>{c.label + "○：1："_sjis + output + "（上書き）"_sjis});
    EXPECT_NE(ReadTestFile(output), old);
    // A missing backup counts as "", so one comparison serves both kinds: the old bytes where a
    // backup is kept, "" where none is.
    EXPECT_EQ(PathExists(backup) ? ReadTestFile(backup) : "", c.keepsBackup ? old : "");
    // When both paths are equal the source was meant to change, and only a separate source must
    // keep its bytes.
    if (output != source) {
        EXPECT_EQ(ReadTestFile(source), sourceBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BatchReplaces, testing::ValuesIn(kReplaceCases),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST_F(BatchRunTest, AJobThatCannotWriteLeavesItsSourceAsItWasAndNoBackup) {
    TForm1& w = Start();
    const std::string plan = WriteSource("plan.jww");
    const std::string bytes = ReadTestFile(plan);
    std::vector<std::string> lines;
    {
        // The limit ends with this block, before the checks; lines is declared outside so that the
        // result outlives it.
        FileSizeLimit fullDisk(64);
        lines = Run(w, BatchSaveV420, 0, {plan});
    }
    EXPECT_EQ(lines, std::vector<std::string>{"V420×：1："_sjis + plan});
    EXPECT_EQ(ReadTestFile(plan), bytes);
    // The whole folder is listed rather than the backup name alone, so a half-written temporary
    // file left behind fails the test too.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOfPath(plan)))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"plan.jww"});
}

} // namespace
