// The JWW clipboard exchange of the main window on the offscreen platform's in-process clipboard:
// the work files in this program's own folder, the copy of each kind with its zero bytes and text,
// opening from the clipboard, and the failures that leave the clipboard, the work files and the open
// drawing as they were.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "foundation/UnitGraAtt.h"
#include "foundation/UnitGval.h"
#include "foundation/jwwtype.h"
#include "jww/jwwunit.h"
#include "mainwindow/clipboards.h"
#include "platform/Clipboard.h"
#include "platform/Cp932.h"
#include "platform/FileTime.h"
#include "platform/Files.h"
#include "support/ClipFixture.h"
#include "support/JwcFixture.h"
#include "support/MainWindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

constexpr int64_t kSecond = 1000000000LL;

// The tests both put and read the formats under these names, in the order of the work files:
// DataObject is "current.0", Jw_win is "current.1" and Ole Private Data is "current.2".
const std::string kJwWin = WindowsClipboardMime("Jw_win");
const std::string kDataObject = WindowsClipboardMime("DataObject");
const std::string kOle = WindowsClipboardMime("Ole Private Data");

std::string DefaultDataObject() {
    // The length is passed because the bytes contain zeros; without it the string would end after
    // two bytes. With the 20 zeros the block is 32 bytes long.
    std::string b("\x88\x09\x00\x00\x00\x00\x00\x00\xE0\x0F\x73\x00", 12);
    b.append(20, '\0');
    return b;
}

std::string DefaultOle() {
    // Here too the length keeps the embedded zeros: 20 bytes and 44 zeros make 64.
    std::string b("\x47\xDA\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 20);
    b.append(44, '\0');
    return b;
}

// `lines` lines on group 1 of a clipboard file of that version.
std::string ClipBytes(int lines, int32_t version = 420) {
    JwwBodyBuilder body(version);
    FixtureBase b;
    b.LayerGroup = 1;
    body.Count(static_cast<uint32_t>(lines));
    for (int i = 0; i < lines; ++i)
        body.Line(b, 0, i * 10, 100, i * 10);
    // The list of definitions is empty, but its count still has to be written.
    body.Count(0);
    return ClipFileBytes(ClipHeadOf(), body.Data());
}

// The schema of the object list of clipboard-file bytes (after the base point, the 16 scales, the
// count and the first class tag).
uint16_t SchemaOf(const std::string& clip) {
    // The base point is two doubles (16 bytes) and the 16 scales are doubles too (128 bytes), so
    // the count starts at byte 144. The list must hold at least one object, or there is no class
    // tag to step over.
    size_t at = 16 + 128;
    uint16_t count = 0;
    std::memcpy(&count, clip.data() + at, 2);
    // A 16-bit count of 0xFFFF announces a 32-bit count behind it, 6 bytes together. For two lines
    // the count takes 2 bytes, the tag starts at 146 and the schema is read at 148.
    at += count == 0xFFFF ? 6 : 2;
    at += 2; // the class tag 0xFFFF
    uint16_t schema = 0;
    std::memcpy(&schema, clip.data() + at, 2);
    return schema;
}

// Data[n] of the result belongs to WorkFile(n), so the order of the names must not change.
TClipboardSnapshot Formats() {
    return ReadClipboard({kDataObject, kJwWin, kOle});
}

class ClipboardTest : public MainWindowTest {
protected:
    std::string WorkFile(int n) const { return ClipFolder + "current." + std::to_string(n); }
    std::string WriteClip(const std::string& name, const std::string& bytes) {
        const std::string path = DrawingPath(name);
        WriteBytes(path, bytes);
        return path;
    }
    // The clipboard as Jw_cad leaves it: the three formats and a text.
    static void PutJwCadData(const std::string& jwWin) {
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(
            WriteClipboard({{kDataObject, "object from jw_cad"}, {kJwWin, jwWin}, {kOle, "ole from jw_cad"}},
                           QString("text")));
    }
};

} // namespace

TEST_F(ClipboardTest, ACopyOfAClipboardFilePutsTheThreeFilesWithTheirZeroBytesAndText) {
    TForm1& w = Start();
    const std::string drawing = ClipBytes(3);
    w.OpenDrawingFile(WriteClip("data.1", drawing));
    w.MnuEditCopy3->trigger();
    EXPECT_EQ(w.StatusText(1), "JWWクリップボード形式でコピーしました。"_sjis);
    EXPECT_TRUE(w.Timer1Running());

    // The fixed work files, in this program's own folder and nowhere in the work folder.
    ASSERT_EQ(ClipFolder, TempFolder + "clip/");
    EXPECT_EQ(ReadBytes(WorkFile(0)), DefaultDataObject());
    EXPECT_EQ(ReadBytes(WorkFile(2)), DefaultOle());
    for (const char* name : {"current.0", "current.1", "current.2"})
        EXPECT_FALSE(PathExists(Home() + name)) << name;

    const TClipboardSnapshot clip = Formats();
    ASSERT_TRUE(clip.Data[0] && clip.Data[1] && clip.Data[2]);
    // Each format carries one zero byte more than its work file: 33 bytes for the 32 of
    // "current.0". The comparisons with the work files therefore append '\0'.
    EXPECT_EQ(*clip.Data[0], DefaultDataObject() + '\0');
    EXPECT_EQ(*clip.Data[1], ReadBytes(WorkFile(1)) + '\0');
    EXPECT_EQ(*clip.Data[2], DefaultOle() + '\0');
    EXPECT_TRUE(TJcfData::IsValidFile(WorkFile(1)));
    // The text of "current.2" up to its first zero byte: "G\xDA" decoded as CP932.
    EXPECT_EQ(QStringToCp932(QGuiApplication::clipboard()->text()), "G\xDA");
    EXPECT_EQ(w.JcfDoc->LineCount, 3) << "the open clipboard document stays";
}

TEST_F(ClipboardTest, AVersion300ClipboardFileIsCopiedWithSchema351AndStaysOpen) {
    TForm1& w = Start();
    const std::string path = WriteClip("old.1", ClipBytes(2, 300));
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.JcfDoc->Version, 300);
    ASSERT_TRUE(w.CopyToJwwClipboard());
    const std::string jwWin = Formats().Data[1].value();
    // The version 300 document is written out with schema 351, while the open document keeps its
    // version and its path, as the checks below show.
    EXPECT_EQ(SchemaOf(jwWin), 351);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.JcfDoc->Version, 300);
    EXPECT_EQ(w.JcfDoc->LineCount, 2);
}

TEST_F(ClipboardTest, OpeningFromTheClipboardShowsTheDrawingAsCurrent1) {
    TForm1& w = Start();
    // A recognisable folder, to show that opening from the clipboard does not replace it with the
    // folder of the work files.
    w.Settings.DrawingFolder = "/somewhere/drawings/";
    // An open QDX drawing's extracted image goes when another drawing opens.
    ASSERT_FALSE(QdxImageFolder.empty());
    const std::string image = QdxImageFolder + "plan.bmp";
    WriteBytes(image, "extracted");
    ImageNameMap.push_back({"plan.bmp", ""});
    // The count is kept apart from the list and has to be set along with it.
    ImageNameCount = 1;

    PutJwCadData(ClipBytes(4, 351));
    w.MnuFileClipIn->trigger();
    const std::string path = WorkFile(1);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.Caption(), "KARVO - " + path + " (V351)");
    // The empty braces mean seven times false: no save or conversion item is enabled for a drawing
    // that came from the clipboard.
    EXPECT_EQ(FileItemStates(), (std::array<bool, 7>{}));
    EXPECT_EQ(w.Settings.DrawingFolder, "/somewhere/drawings/");
    EXPECT_EQ(w.JcfDoc->LineCount, 4);
    // The recorded age must be that of the work file just written, or the next timer pass would
    // take the file for changed.
    EXPECT_EQ(w.CurrentFileAge, FileAge(path));
    EXPECT_FALSE(PathExists(image));
    EXPECT_EQ(ReadBytes(WorkFile(0)), "object from jw_cad");
    EXPECT_EQ(ReadBytes(WorkFile(2)), "ole from jw_cad");
    EXPECT_TRUE(w.Timer1Running());
    EXPECT_GT(PaintedPixels(), 100);

    // The next copy reuses what Jw_cad gave.
    ASSERT_TRUE(w.CopyToJwwClipboard());
    EXPECT_EQ(Formats().Data[0], std::string("object from jw_cad") + '\0');
}

TEST_F(ClipboardTest, AClipboardWithOnlyTextChangesNothing) {
    TForm1& w = Start();
    const std::string path = WriteClip("data.1", ClipBytes(2));
    w.OpenDrawingFile(path);
    // This copy creates the work files, so that there is something to compare after the refused
    // opening.
    ASSERT_TRUE(w.CopyToJwwClipboard());
    const std::string work1 = ReadBytes(WorkFile(1));
    const std::string caption = w.Caption();
    // setText replaces the whole clipboard content, so none of the three formats is left.
    QGuiApplication::clipboard()->setText("only text");
    w.MnuFileClipIn->trigger();
    EXPECT_EQ(w.StatusText(1), "JWWクリップボードにデータがありません。"_sjis);
    EXPECT_EQ(w.CurrentFile, path);
    EXPECT_EQ(w.Caption(), caption);
    EXPECT_EQ(ReadBytes(WorkFile(1)), work1);
    EXPECT_EQ(ReadBytes(WorkFile(0)), DefaultDataObject());
    EXPECT_TRUE(notices_.empty());
}

TEST_F(ClipboardTest, RefusedDataWhileAnEarlierClipInIsOpenChangesNothingAndDoesNotReload) {
    TForm1& w = Start();
    PutJwCadData(ClipBytes(3));
    w.MnuFileClipIn->trigger();
    const std::string path = WorkFile(1);
    ASSERT_EQ(w.CurrentFile, path);
    const std::string before = ReadBytes(path);
    const int64_t age = w.CurrentFileAge;
    // State 3 is a marker: a reload would set the layer states anew and lose it.
    GraAttribute->SetLayerState(16, 3);

    // Two ways to be refused: Jw_win data that fails the layout test, and a clipboard that has the
    // other two formats but no Jw_win at all.
    for (const std::optional<std::string>& jwWin :
         {std::optional<std::string>("not a clipboard file"), std::optional<std::string>()}) {
        if (jwWin)
            PutJwCadData(*jwWin);
        else
            ASSERT_TRUE(
                WriteClipboard({{kDataObject, "a"}, {kOle, "b"}, {"text/x-other", "c"}}, std::nullopt));
        w.MnuFileClipIn->trigger();
        EXPECT_EQ(w.StatusText(1), "JWWクリップボードにデータがありません。"_sjis);
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(ReadBytes(WorkFile(0)), "object from jw_cad");
        // The pending file must not be left beside "current.1" after a refusal.
        EXPECT_FALSE(PathExists(PendingClipFile(path)));
        EXPECT_EQ(w.CurrentFile, path);
        EXPECT_EQ(w.CurrentFileAge, age);
        // With the file and its recorded age both unchanged, the timer pass must find nothing to
        // do.
        w.Timer1Timer();
        EXPECT_EQ(GraAttribute->GetLayerState(16), 3) << "no reload";
        EXPECT_EQ(w.JcfDoc->LineCount, 3);
    }
}

TEST_F(ClipboardTest, CopyingAClipInIsNotFollowedByAReload) {
    TForm1& w = Start();
    PutJwCadData(ClipBytes(3));
    w.MnuFileClipIn->trigger();
    ASSERT_EQ(w.CurrentFile, WorkFile(1));
    GraAttribute->SetLayerState(16, 3);
    // A copy within the same second as the clip-in rewrites the open file.
    const int64_t age = w.CurrentFileAge;
    // The file and the recorded age go back by the same five seconds. They still agree with each
    // other, but the copy that follows is sure to give the file a different time, however coarse
    // the file system's clock is.
    ASSERT_TRUE(SetFileAge(WorkFile(1), age - 5 * kSecond));
    w.CurrentFileAge = age - 5 * kSecond;
    ASSERT_TRUE(w.CopyToJwwClipboard());
    // The copy has to take over the new age of the file it rewrote; otherwise the timer pass below
    // would reload it and drop the marker state.
    EXPECT_EQ(w.CurrentFileAge, FileAge(WorkFile(1)));
    w.Timer1Timer();
    EXPECT_EQ(GraAttribute->GetLayerState(16), 3) << "the user's layer states stay";
}

TEST_F(ClipboardTest, AnUnreadableWorkFileOrAFailedWriteLeavesTheClipboard) {
    TForm1& w = Start();
    w.OpenDrawingFile(WriteClip("data.1", ClipBytes(40)));
    ASSERT_TRUE(w.CopyToJwwClipboard());
    // The marker replaces the first copy on the clipboard. As long as it can be read back, no
    // later copy has touched the clipboard.
    ASSERT_TRUE(WriteClipboard({{"text/x-marker", "before"}}, std::nullopt));

    // "current.2" too large to read (a sparse file: it takes no room).
    ASSERT_EQ(::truncate(ToFsPath(WorkFile(2)).c_str(), (off_t{1} << 30) + 1), 0);
    w.MnuEditCopy3->trigger();
    EXPECT_EQ(w.StatusText(1), "JWWクリップボード形式でコピー出来ませんでした。"_sjis);
    EXPECT_EQ(ReadClipboard({"text/x-marker"}).Data[0], "before");
    // The oversized file has to go, or the second half would fail because of it and not because of
    // the write limit.
    RemoveFile(WorkFile(2));

    // The writer cannot finish "current.1" (files may grow to 200 bytes only): the older one beside
    // it must not go out as this copy.
    const std::string old = ReadBytes(WorkFile(1));
    // The limit only bites if the file needs more than 200 bytes, which the 40 lines ensure.
    ASSERT_GT(old.size(), 200u);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the program can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    rlimit small = saved;
    small.rlim_cur = 200;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored, so that the checks do not
    // run under it.
    const bool copied = w.CopyToJwwClipboard();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(copied);
    EXPECT_EQ(ReadBytes(WorkFile(1)), old);
    EXPECT_EQ(ReadClipboard({"text/x-marker"}).Data[0], "before");
}

TEST_F(ClipboardTest, TheCopyAsksForADrawing) {
    TForm1& w = Start();
    w.MnuEditCopy3->trigger();
    EXPECT_EQ(w.StatusText(1), "ファイルを開いて下さい。"_sjis);
    EXPECT_FALSE(w.CopyToJwwClipboard());
}

TEST_F(ClipboardTest, AJwwDrawingIsCopiedAsAClipboardFileAndTheClipboardDocumentEmptiedAgain) {
    TForm1& w = Start();
    w.OpenDrawingFile(CopyTestData("Test1.jww", "drawing.jww"));
    // The count is taken before the copy, to compare with the drawing afterwards and with the file
    // read back.
    const int32_t lines = w.JwwDoc->LineCount;
    ASSERT_GT(lines, 0);
    ASSERT_TRUE(w.CopyToJwwClipboard());
    EXPECT_TRUE(TJcfData::IsValidFile(WorkFile(1)));
    EXPECT_EQ(Formats().Data[1], ReadBytes(WorkFile(1)) + '\0');
    EXPECT_EQ(w.JcfDoc->LineCount, 0) << "the converted copy goes again";
    EXPECT_EQ(w.JwwDoc->LineCount, lines);
    // A separate document reads the work file, since JcfDoc has already been emptied by the copy.
    TJcfData copy;
    ASSERT_TRUE(copy.LoadFromFile(WorkFile(1)));
    EXPECT_EQ(copy.LineCount, lines);
    EXPECT_EQ(copy.Version, 420);
}

TEST_F(ClipboardTest, AJwcDrawingIsCopiedWithItsCoordinatesRoundedAndAJwkSymbolToo) {
    TForm1& w = Start();
    JwcFixture f;
    f.Block2[11] = "4";
    f.Block2[30] = "297";
    // These coordinates have more decimals than either tested setting keeps, so an unrounded copy
    // would fail the grid check.
    f.Lines.push_back({0.123456F, 10.987654F, 200.55555F, 10.987654F});
    f.Lines.push_back({1.04999F, 2.0F, 3.33333F, 4.44444F});
    const std::string path = DrawingPath("plan.jwc");
    f.WriteTo(path);
    w.OpenDrawingFile(path);
    ASSERT_EQ(w.CurrentFile, path);
    // The same open drawing is copied once for each setting, without being opened again.
    for (const int32_t digits : {1, 3}) {
        w.Settings.RoundDigits = digits;
        ASSERT_TRUE(w.CopyToJwwClipboard()) << digits;
        TJcfData copy;
        ASSERT_TRUE(copy.LoadFromFile(WorkFile(1)));
        ASSERT_EQ(copy.LineCount, 2);
        EXPECT_EQ(copy.Version, 420);
        const double grid = std::pow(10.0, digits);
        for (int i = 0; i < 2; ++i) {
            const TEntJwwSen& line = copy.Lines[static_cast<size_t>(i)];
            // A value rounded to the given digits becomes a whole number when multiplied by the
            // grid. At three digits 200.556 gives 200556 and passes, while 200.5556 gives 200555.6
            // and fails. The tolerance allows for decimals that a double cannot hold exactly.
            for (const double v : {line.StartX, line.StartY, line.EndX, line.EndY})
                EXPECT_NEAR(v * grid, std::round(v * grid), 1e-6) << digits << ": " << v;
        }
        EXPECT_EQ(w.JcfDoc->LineCount, 0);
    }

    // The symbol goes through the same copy, and its single line must arrive in the clipboard
    // file.
    JwkFixture s;
    s.Lines.push_back({0, 0, 50, 50});
    const std::string symbol = DrawingPath("part.jwk");
    s.WriteTo(symbol);
    w.OpenDrawingFile(symbol);
    ASSERT_EQ(w.CurrentFile, symbol);
    ASSERT_TRUE(w.CopyToJwwClipboard());
    TJcfData copy;
    ASSERT_TRUE(copy.LoadFromFile(WorkFile(1)));
    EXPECT_EQ(copy.LineCount, 1);
}
