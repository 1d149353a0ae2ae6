// The saves of the open drawing as version 420 and in a JWS drawing's own format, and the JWW save
// with its placed images copied beside it under relative names.
#include "mainwindow/Unit1.h"

#include "clipfile/jclfunit.h"
#include "jws/jwsunit.h"
#include "jww/jwwunit.h"
#include "legacy/jwcunit.h"
#include "legacy/jwkunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/ClipFixture.h"
#include "support/FileSizeLimit.h"
#include "support/GzipFixture.h"
#include "support/JwcFixture.h"
#include "support/JwsFixture.h"
#include "support/JwwModelCompare.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// A drawing of version `version` with one line and one text per entry of `texts`.
std::string DrawingWithTexts(int32_t version, const std::vector<std::string>& texts) {
    return FixtureHeaderBytes(HeaderOf(version)) + LineAndTextsBody(version, texts).Data();
}

std::vector<std::string> TextsOf(const std::string& jwwPath) {
    // The file is loaded afresh, so the texts are those on disk and not the ones the window holds
    // in memory.
    TJwwData doc;
    EXPECT_TRUE(doc.LoadFromFile(jwwPath));
    std::vector<std::string> texts;
    for (int32_t i = 0; i < doc.TextCount; ++i)
        texts.push_back(doc.Texts[static_cast<size_t>(i)].Text);
    return texts;
}

class SaveCommandsTest : public SaveCommandTest {
protected:
    // Parent folders are made as needed and folders already there are accepted, so a test may call
    // this before SaveRelative makes its own.
    void MakeFolders(std::initializer_list<const char*> names) {
        for (const char* name : names)
            std::filesystem::create_directories(DrawingPath(name));
    }
};

// ---- Every kind in its own format, and its coordinate file ----

struct KindCase {
    std::string name; // the open file's name
    std::string saved;
    bool (*valid)(const std::string&);
};

// The extension picks the format: a name ending in .1 gets a clipboard head before a version 600
// body, and other names go to the legacy builder. Each result holds a single line.
std::string KindBytes(const std::string& name) {
    JwwBodyBuilder body(600);
    // The counts frame the body's lists: one element in the first, none in the second.
    body.Count(1).Line(BaseOn(0, 0), 0, 0, 10, 5).Count(0);
    if (name.ends_with(".1")) return ClipFileBytes(ClipHeadOf(), body.Data());
    return OneLineLegacyBytes(name);
}

class SameFormatKinds : public SaveCommandsTest, public testing::WithParamInterface<KindCase> {};

TEST_P(SameFormatKinds, AreWrittenInTheirOwnFormatAndAsCoordinates) {
    const KindCase& c = GetParam();
    WriteTestFile(DrawingPath(c.name), KindBytes(c.name));
    TForm1& w = StartAndOpen(DrawingPath(c.name));
    // The copy gets an underscore before the name, as in _old.jwc, so the opened file is not the
    // target.
    answers_ = {DrawingPath("_" + c.name)};
    w.MnuFileSaveSameClick();
    EXPECT_EQ(w.StatusText(1), c.saved);
    EXPECT_TRUE(c.valid(DrawingPath("_" + c.name)));
    // Runs on the same window after the save, so the drawing must still be loaded then. The LINE
    // entry comes from the one line in KindBytes.
    EXPECT_TRUE(w.SaveZahyoCsv(DrawingPath("coord.csv")));
    EXPECT_NE(ReadTestFile(DrawingPath("coord.csv")).find("LINE,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SameFormatKinds,
    testing::Values(KindCase{"old.jwc", "「同一形式で保存」を行いました。｜JWC形式ファイル"_sjis,
                             &TJwcData::IsValidFile},
                    KindCase{"part.jwk", "「同一形式で保存」を行いました。｜JWK形式ファイル"_sjis,
                             &TJwkData::IsValidFile},
                    KindCase{"clip.1", "「同一形式で保存」を行いました。｜JWWクリップボードファイル"_sjis,
                             &TJcfData::IsValidFile}),
    [](const testing::TestParamInfo<KindCase>& info) {
        // The part after the dot names the test: old.jwc gives "jwc", while the bare "1" of clip.1
        // is replaced by "clip".
        return info.param.name.substr(info.param.name.find('.') + 1) == "1"
                   ? std::string("clip")
                   : info.param.name.substr(info.param.name.find('.') + 1);
    });

TEST_F(SaveCommandsTest, AClipboardFileSavedAsVersion420) {
    WriteTestFile(DrawingPath("clip.1"), KindBytes("clip.1"));
    TForm1& w = StartAndOpen(DrawingPath("clip.1"));
    answers_ = {DrawingPath("old.1")};
    w.MnuFileSaveV420Click();
    EXPECT_EQ(w.StatusText(1), "「V420形式で保存」を行いました。"_sjis);
    TJcfData saved;
    ASSERT_TRUE(saved.LoadFromFile(DrawingPath("old.1")));
    // The clipboard file was built as version 600, so 420 here shows that the save converted it;
    // the line must survive the change.
    EXPECT_EQ(saved.Version, 420);
    EXPECT_EQ(saved.LineCount, 1);
}

// ---- Version 420 and the JWS drawing's own format ----

TEST_F(SaveCommandsTest, AJwsSymbolSavedInItsOwnFormatReadsBackEqual) {
    JwwBodyBuilder body(600);
    body.Count(2).Line(BaseOn(1, 2), 0, 0, 10, 5).Text(TextAt(1, 1, 5, 2, "door"));
    body.Count(0);
    const std::string symbol = DrawingPath("door.jws");
    WriteTestFile(symbol, FixtureJwsHeaderBytes(JwsHeaderOf(600, 3, 4)) + body.Data());
    TForm1& w = StartAndOpen(symbol);
    answers_ = {DrawingPath("_door.jws")};
    w.MnuFileSaveSameClick();
    EXPECT_EQ(w.StatusText(1), "「同一形式で保存」を行いました。｜JWS形式ファイル"_sjis);
    TJwsData saved;
    ASSERT_TRUE(saved.LoadFromFile(DrawingPath("_door.jws")));
    EXPECT_EQ(saved.Version, 600);
    // The reloaded symbol is compared with the one in the window, element by element, so both the
    // line and the text must keep their values.
    EXPECT_TRUE(SameElementLists(saved, *w.JwsDoc));
}

TEST_F(SaveCommandsTest, AJwsSymbolSavedAsVersion420StoresThatVersion) {
    JwwBodyBuilder body(600);
    body.Count(1).Line(BaseOn(0, 0), 0, 0, 10, 5).Count(0);
    const std::string symbol = DrawingPath("door.jws");
    WriteTestFile(symbol, FixtureJwsHeaderBytes(JwsHeaderOf(600)) + body.Data());
    TForm1& w = StartAndOpen(symbol);
    answers_ = {DrawingPath("old.jws")};
    w.MnuFileSaveV420Click();
    EXPECT_EQ(w.StatusText(1), "「V420形式で保存」を行いました。"_sjis);
    ASSERT_EQ(setups_.size(), 1u);
    // The proposed name has an underscore before it, so accepting it does not overwrite the opened
    // symbol.
    EXPECT_EQ(setups_[0].FileName, "_door.jws");
    EXPECT_EQ(setups_[0].Filter, "JWS File(*.jws)|*.jws");
    // The version is stored at byte 200 as four bytes, lowest first: A4 01 00 00 is 0x1A4, or 420.
    // The length 4 is given because the string would otherwise end at the first zero byte.
    EXPECT_EQ(ReadTestFile(DrawingPath("old.jws")).substr(200, 4), std::string("\xA4\x01\x00\x00", 4));
}

TEST_F(SaveCommandsTest, SaveAsV420RefusesAnExtensionItDoesNotWrite) {
    const std::string plan = DrawingPath("plan.jww");
    WriteTestFile(plan, DrawingWithTexts(600, {}));
    TForm1& w = StartAndOpen(plan);
    // SaveAsV420 is called directly, without the dialog, so it has to check the extension itself
    // before it creates the file.
    EXPECT_FALSE(w.SaveAsV420(DrawingPath("x.dxf")));
    EXPECT_FALSE(PathExists(DrawingPath("x.dxf")));
}

// A version-700 drawing placing two images bound into it.
std::string BoundImageDrawing(const std::string& siteBytes = "site bytes") {
    JwwBodyBuilder body(700);
    body.Count(3).Line(BaseOn(0, 0), 0, 0, 100, 0);
    body.Text(TextAt(0, 0, 10, 10, "^@BM%temp%site.png,10,10"));
    body.Text(TextAt(20, 0, 30, 10, "^@BM%temp%logo.png,10,10"));
    body.Count(0);
    // The images are gzipped and named with .gz, while the texts call them %temp%site.png and
    // %temp%logo.png. siteBytes lets a test choose how large the first one is when unpacked.
    body.ImageCount(2)
        .Image("site.png.gz", MakeGzipMember(siteBytes))
        .Image("logo.png.gz", MakeGzipMember("logo"));
    return FixtureHeaderBytes(HeaderOf(700)) + body.Data();
}

TEST_F(SaveCommandsTest, BoundImagesGoBesideAVersion420CopyAndTheirTextsLoseTheTempPrefix) {
    const std::string plan = DrawingPath("plan.jww");
    WriteTestFile(plan, BoundImageDrawing());
    MakeFolders({"out"});
    TForm1& w = StartAndOpen(plan);
    answers_ = {DrawingPath("out/plan.jww")};
    w.MnuFileSaveV420Click();
    EXPECT_EQ(w.StatusText(1), "「V420形式で保存」を行いました。"_sjis);
    // The version 420 copy does not carry the images inside, so they are unpacked into the
    // target's folder, where the bare names in the texts can find them.
    EXPECT_EQ(ReadTestFile(DrawingPath("out/site.png")), "site bytes");
    EXPECT_EQ(ReadTestFile(DrawingPath("out/logo.png")), "logo");
    TJwwData saved;
    ASSERT_TRUE(saved.LoadFromFile(DrawingPath("out/plan.jww")));
    EXPECT_EQ(saved.Header.Version, 420);
    // For example ^@BM%temp%site.png,10,10 becomes ^@BMsite.png,10,10; only the prefix goes and
    // the sizes stay.
    EXPECT_EQ(TextsOf(DrawingPath("out/plan.jww")),
              (std::vector<std::string>{"^@BMsite.png,10,10", "^@BMlogo.png,10,10"}));
}

TEST_F(SaveCommandsTest, ABoundImageThatCannotBeCopiedIsReported) {
    const std::string plan = DrawingPath("plan.jww");
    WriteTestFile(plan, BoundImageDrawing());
    // No file can be written where a folder of that name stands. That makes logo.png fail for
    // sure, while site.png and the drawing must still be written.
    MakeFolders({"out/logo.png"}); // a folder takes the image's name
    TForm1& w = StartAndOpen(plan);
    answers_ = {DrawingPath("out/plan.jww")};
    w.MnuFileSaveV420Click();
    EXPECT_EQ(w.StatusText(1), "「V420形式で保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
    EXPECT_TRUE(FileExists(DrawingPath("out/plan.jww")));
    EXPECT_EQ(ReadTestFile(DrawingPath("out/site.png")), "site bytes");
}

TEST_F(SaveCommandsTest, ABoundImageWithoutRoomLeavesTheImageItWouldReplaceAsItWas) {
    const std::string plan = DrawingPath("plan.jww");
    // Packed, the picture leaves the drawing small; unpacked, it finds no room on the disk.
    WriteTestFile(plan, BoundImageDrawing(std::string(200000, 's')));
    MakeFolders({"out"});
    WriteTestFile(DrawingPath("out/site.png"), "the user's picture");
    TForm1& w = StartAndOpen(plan);
    answers_ = {DrawingPath("out/plan.jww")};
    {
        // The limit ends with this block, so the checks and the files written after it are not
        // held back.
        FileSizeLimit fullDisk(100000);
        w.MnuFileSaveV420Click();
    }
    EXPECT_EQ(w.StatusText(1), "「V420形式で保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("out/site.png")), "the user's picture");
    // The exact list shows that the failed copy leaves no partial or temporary file behind, and
    // that logo.png, which fits, is still copied.
    EXPECT_EQ(NamesIn(DrawingPath("out")), (std::vector<std::string>{"logo.png", "plan.jww", "site.png"}));
}

// ---- Relative image paths ----

class RelativePathTest : public SaveCommandsTest {
protected:
    // The drawing src/plan.jww with these image texts, saved into out/ through the command.
    TForm1& SaveRelative(const std::vector<std::string>& texts, const std::string& drawing = "src/plan.jww") {
        MakeFolders({"src", "out"});
        // The drawing may lie deeper than src, as in src/d/plan.jww, so its own folder is made as
        // well.
        std::filesystem::create_directories(FolderOfPath(DrawingPath(drawing)));
        WriteTestFile(DrawingPath(drawing), DrawingWithTexts(600, texts));
        TForm1& w = StartAndOpen(DrawingPath(drawing));
        // An empty subfolder_ switches the setting off and the images go straight beside the
        // drawing. A test that wants a subfolder must set the field before this call.
        w.Settings.ImagesToSubfolder = subfolder_.empty() ? 0 : 1;
        w.Settings.ImageSubfolder = subfolder_;
        answers_ = {DrawingPath("out/plan.jww")};
        w.MnuFileSaveRpathClick();
        return w;
    }
    std::vector<std::string> Written() { return TextsOf(DrawingPath("out/plan.jww")); }
    std::string subfolder_;
};

// Also shown when there was nothing to copy; only a failed copy changes the text.
const std::string kRelativeSaved = "「画像を相対パスにして保存」を行いました。"_sjis;

TEST_F(RelativePathTest, TwoImagesOfOneNameGetNumberedNames) {
    MakeFolders({"src/a", "src/b"});
    WriteTestFile(DrawingPath("src/a/pic.jpg"), "AAAA");
    WriteTestFile(DrawingPath("src/b/pic.jpg"), "BBBBBB");
    // The first image keeps its name; the second has other contents, so it becomes pic~1.jpg and
    // its text follows the new name.
    TForm1& w = SaveRelative({"^@BMa\\pic.jpg,10", "^@BMb\\pic.jpg,10"});
    EXPECT_EQ(w.StatusText(1), kRelativeSaved);
    ASSERT_EQ(setups_.size(), 1u);
    EXPECT_EQ(setups_[0].FileName, "plan.jww");
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMpic.jpg,10", "^@BMpic~1.jpg,10"}));
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic.jpg")), "AAAA");
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic~1.jpg")), "BBBBBB");
}

TEST_F(RelativePathTest, AnOlderOtherFileOfTheNameStaysAndTheCopyIsNumbered) {
    MakeFolders({"src/a", "out"});
    WriteTestFile(DrawingPath("src/a/pic.jpg"), "AAAA");
    // This file has nothing to do with the drawing. It must not be overwritten, so the copy takes
    // the next number and the text names the numbered file.
    WriteTestFile(DrawingPath("out/pic.jpg"), "older");
    SaveRelative({"^@BMa\\pic.jpg,10"});
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMpic~1.jpg,10"}));
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic.jpg")), "older");
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic~1.jpg")), "AAAA");
}

TEST_F(RelativePathTest, OneFileNamedInOtherLetterCaseIsOneImage) {
    MakeFolders({"src/a"});
    WriteTestFile(DrawingPath("src/a/pic.jpg"), "AAAA");
    // Both texts lead to src/a/pic.jpg, so one copy is made and no pic~1.jpg appears. Each text
    // keeps what follows its own comma, 10 and 20.
    SaveRelative({"^@BMa\\pic.jpg,10", "^@BMA\\PIC.JPG,20"});
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMpic.jpg,10", "^@BMpic.jpg,20"}));
    EXPECT_EQ(NamesIn(DrawingPath("out")), (std::vector<std::string>{"pic.jpg", "plan.jww"}));
}

TEST_F(RelativePathTest, AnImageAboveTheDrawingIsCopiedIntoTheOutputFolder) {
    WriteTestFile(DrawingPath("x.jpg"), "XX");
    // From src/d the two steps up lead to the drawings folder, where x.jpg lies. The written text
    // has no .. left in it.
    SaveRelative({"^@BM..\\..\\x.jpg,10"}, "src/d/plan.jww");
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMx.jpg,10"}));
    EXPECT_EQ(ReadTestFile(DrawingPath("out/x.jpg")), "XX");
}

TEST_F(RelativePathTest, NamesOfNoImageFileCopyNothing) {
    MakeFolders({"src"});
    WriteTestFile(DrawingPath("src/notes.txt"), "secret");
    // The first name is a folder and the second an existing file of another kind. Both texts stay
    // as they were, and since nothing was to be copied the save counts as a full success.
    TForm1& w = SaveRelative({"^@BM..,10", "^@BMnotes.txt,10"});
    EXPECT_EQ(w.StatusText(1), kRelativeSaved);
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BM..,10", "^@BMnotes.txt,10"}));
    EXPECT_EQ(NamesIn(DrawingPath("out")), (std::vector<std::string>{"plan.jww"}));
}

TEST_F(RelativePathTest, TheSubfolderNamesTheImagesWithABackslash) {
    MakeFolders({"src"});
    WriteTestFile(DrawingPath("src/pic.jpg"), "AAAA");
    subfolder_ = "img";
    SaveRelative({"^@BMpic.jpg,10"});
    // The text joins the folder and the name with a backslash, while on disk the picture is in
    // out/img, a folder the save itself has to make.
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMimg\\pic.jpg,10"}));
    EXPECT_EQ(ReadTestFile(DrawingPath("out/img/pic.jpg")), "AAAA");
}

TEST_F(RelativePathTest, ASubfolderLeadingOutOfTheOutputFolderIsNotUsed) {
    MakeFolders({"src"});
    WriteTestFile(DrawingPath("src/pic.jpg"), "AAAA");
    // Taken from out/ this would lead to a folder beside it. The setting is then ignored and the
    // picture is copied as if no subfolder were given.
    subfolder_ = "..\\elsewhere";
    SaveRelative({"^@BMpic.jpg,10"});
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMpic.jpg,10"}));
    EXPECT_FALSE(PathExists(DrawingPath("elsewhere")));
}

TEST_F(RelativePathTest, ACopyThatFailsIsReportedAndTheDrawingStillWritten) {
    MakeFolders({"src", "out"});
    WriteTestFile(DrawingPath("src/pic.jpg"), "AAAA");
    // A plain file holds the name img, so the subfolder cannot be made and the copy must fail.
    WriteTestFile(DrawingPath("out/img"), "a file where the subfolder should be");
    subfolder_ = "img";
    TForm1& w = SaveRelative({"^@BMpic.jpg,10"});
    EXPECT_EQ(w.StatusText(1),
              "「画像を相対パスにして保存」を行いましたが一部の画像ファイルコピーが出来ませんでした。"_sjis);
    // The text names the place the picture was meant for, although the copy is not there.
    EXPECT_EQ(Written(), (std::vector<std::string>{"^@BMimg\\pic.jpg,10"}));
}

TEST_F(RelativePathTest, OnlyAJwwTargetIsWritten) {
    MakeFolders({"src"});
    WriteTestFile(DrawingPath("src/plan.jww"), DrawingWithTexts(600, {}));
    TForm1& w = StartAndOpen(DrawingPath("src/plan.jww"));
    answers_ = {DrawingPath("src/plan.jws")};
    w.MnuFileSaveRpathClick();
    EXPECT_EQ(w.StatusText(1), "JWW形式以外の形式では保存出来ません。"_sjis);
    EXPECT_FALSE(PathExists(DrawingPath("src/plan.jws")));
    // The map is shared by the whole program; finding it empty shows that the refused save did not
    // start collecting images.
    EXPECT_TRUE(ImageNameMap.empty());
}

} // namespace
