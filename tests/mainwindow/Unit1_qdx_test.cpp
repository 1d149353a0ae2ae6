// The QDX commands: a JWW drawing saved as QDX with its images bound in (as they are or as BMPs),
// locked or not; and a QDX drawing saved back as JWW with its images beside it, after the password.
#include "mainwindow/Unit1.h"

#include "foundation/UnitGval.h"
#include "jww/JwwArchive.h"
#include "jww/jwwunit.h"
#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/GzipFixture.h"
#include "support/JwwQueryFixture.h"
#include "support/SaveCommandFixture.h"

#include <QBuffer>
#include <QImage>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The bytes of a small PNG picture of one colour.
std::string PngBytes(Qt::GlobalColor color) {
    // Callers build the same picture again to get the bytes they expect, for example
    // PngBytes(Qt::green) once to write the file and once to check the extracted one. That works
    // only while equal pixels encode to equal bytes, so nothing that varies between calls may go
    // into the picture.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string DrawingWithTexts(int32_t version, const std::vector<std::string>& texts) {
    // The bound image is stored gzipped under bound.png.gz, while a text refers to it as
    // %temp%bound.png, without the .gz. Below version 700 the body ends without any image section.
    JwwBodyBuilder body = LineAndTextsBody(version, texts);
    // From version 700 the drawing carries one image of its own.
    if (version >= 700) body.ImageCount(1).Image("bound.png.gz", MakeGzipMember(PngBytes(Qt::blue)));
    return FixtureHeaderBytes(HeaderOf(version)) + body.Data();
}

// The lock flag and the password after a QDX file's header.
std::pair<int32_t, std::string> LockOf(const std::string& path) {
    // ReadHeader is called only to move the reader past the header. The lock flag and then the
    // password follow directly, so the reads must stay in this order.
    const std::string bytes = ReadTestFile(path);
    JwwArchiveReader in(bytes);
    TJwwData doc;
    doc.ReadHeader(in);
    const int32_t lock = in.ReadI32();
    return {lock, in.ReadCleanCString()};
}

// Holds the round trip the tests share: SaveQdx turns src/plan.jww into out/plan.qdx, and
// OpenSaved loads that file into the same window. A test that wants a lock sets lock_ and
// password_ before SaveQdx, which copies them into the settings.
class QdxCommandTest : public SaveCommandTest {
protected:
    void SetUp() override {
        SaveCommandTest::SetUp();
        // The command gets its target folder ready made, and src/a is there for the test whose
        // image lies below the drawing.
        std::filesystem::create_directories(DrawingPath("src/a"));
        std::filesystem::create_directories(DrawingPath("out"));
    }
    // src/plan.jww with these texts, saved as out/plan.qdx through the command.
    TForm1& SaveQdx(const std::vector<std::string>& texts, int32_t bindBmp, int32_t version = 600) {
        WriteTestFile(DrawingPath("src/plan.jww"), DrawingWithTexts(version, texts));
        TForm1& w = StartAndOpen(DrawingPath("src/plan.jww"));
        // The settings are set after the window has started and before the click, so these values
        // count and not whatever the start left there.
        w.Settings.QdxBindBmp = bindBmp;
        w.Settings.QdxLock = lock_;
        w.Settings.QdxPassword = password_;
        // The save dialog shows no window here: it takes its file name from answers_, which must
        // be filled before the command runs.
        answers_ = {DrawingPath("out/plan.qdx")};
        w.MnuFileSaveQDXClick();
        return w;
    }
    // The saved QDX file opened as the user would, its images extracted.
    TForm1& OpenSaved() {
        Window().OpenDrawingFile(DrawingPath("out/plan.qdx"));
        // If the open were refused, the window would still hold src/plan.jww and later checks
        // would look at the wrong drawing. This check makes that visible at once.
        EXPECT_EQ(Window().CurrentFile, DrawingPath("out/plan.qdx"));
        return Window();
    }
    std::vector<std::string> BmpsInWorkFolder() const {
        std::vector<std::string> names;
        // The iterator does not go into subfolders, so only BMPs lying directly in Home() are
        // reported.
        for (const auto& entry : std::filesystem::directory_iterator(Home()))
            if (entry.path().extension() == ".bmp") names.push_back(entry.path().filename().string());
        return names;
    }
    // Goes into QdxLock: 0 saves an open file, 1 a locked one. password_ goes into QdxPassword in
    // both cases.
    int32_t lock_ = 0;
    std::string password_;
};

// Shown in status panel 1 when every image was stored; a save that lost an image shows a longer
// text instead. The _sjis suffix gives the CP932 bytes that the window's texts are compared in.
const std::string kQdxSaved = "「QDX形式として保存」を行いました。"_sjis;

TEST_F(QdxCommandTest, ThreeImagesAsBmpsShowTheirProgressAndLeaveNoBmpBehind) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        WriteTestFile(DrawingPath(std::string("src/") + name), PngBytes(Qt::red));
    // The 1 asks for binding as BMPs. Each picture then passes through a temporary file numbered
    // from 0, so three images give plan00000.bmp to plan00002.bmp.
    TForm1& w = SaveQdx({"^@BMa.png,10", "^@BMb.png,10", "^@BMc.png,10"}, 1);
    EXPECT_EQ(w.StatusText(1), kQdxSaved);
    for (const char* step : {"1/3...", "2/3...", "3/3..."})
        EXPECT_TRUE(Showed("一時Bitmapファイル作成中です("_sjis + step)) << step;
    EXPECT_TRUE(Showed("一時Bitmapファイルを削除中です..."_sjis));
    EXPECT_TRUE(BmpsInWorkFolder().empty());
    ASSERT_EQ(setups_.size(), 1u);
    // The proposed name is made from the open drawing: plan.jww becomes plan.qdx.
    EXPECT_EQ(setups_[0].FileName, "plan.qdx");
    EXPECT_EQ(setups_[0].Filter, "QDX File(*.qdx)|*.qdx");
    // Read back: three BMP pictures under their temporary names.
    OpenSaved();
    ASSERT_EQ(ImageNameMap.size(), 3u);
    EXPECT_EQ(ImageNameMap[0].Key, "plan00000.bmp");
    // The third image has index 2. A BMP file starts with the letters BM, so this shows that the
    // picture was really converted and not just renamed.
    EXPECT_EQ(ReadTestFile(QdxImageFolder + "plan00002.bmp").substr(0, 2), "BM");
}

TEST_F(QdxCommandTest, AnImageThatCannotBeConvertedIsStoredMissingAndSaidSo) {
    WriteTestFile(DrawingPath("src/a.png"), PngBytes(Qt::red));
    // The extension passes as an image, so the file is accepted for binding and fails only when
    // its bytes are decoded. The save must go on with a.png and still delete its temporary BMP.
    WriteTestFile(DrawingPath("src/bad.png"), "these bytes are no picture");
    TForm1& w = SaveQdx({"^@BMa.png,10", "^@BMbad.png,10"}, 1);
    EXPECT_EQ(w.StatusText(1), "「QDX形式として保存」を行いましたが一部の画像が保存出来ませんでした。"_sjis);
    EXPECT_TRUE(BmpsInWorkFolder().empty());
    OpenSaved();
    ASSERT_EQ(ImageNameMap.size(), 1u); // the missing one is stored empty
    EXPECT_EQ(ImageNameMap[0].Key, "plan00000.bmp");
}

TEST_F(QdxCommandTest, AnUnlockedFileStoresNoPasswordWhateverTheSettingHolds) {
    password_ = "abc";
    // The lock flag alone decides: with lock_ left at 0, the "abc" in the settings must not reach
    // the file.
    TForm1& w = SaveQdx({}, 0);
    EXPECT_EQ(w.StatusText(1), kQdxSaved);
    EXPECT_EQ(LockOf(DrawingPath("out/plan.qdx")), (std::pair<int32_t, std::string>{0, ""}));
    // No image texts: the image count at the end is 0.
    const std::string bytes = ReadTestFile(DrawingPath("out/plan.qdx"));
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
}

TEST_F(QdxCommandTest, ALockedFileStoresThePassword) {
    lock_ = 1;
    password_ = "abc";
    SaveQdx({}, 0);
    EXPECT_EQ(LockOf(DrawingPath("out/plan.qdx")), (std::pair<int32_t, std::string>{1, "abc"}));
}

TEST_F(QdxCommandTest, OnlyImageFilesAreBound) {
    WriteTestFile(DrawingPath("src/notes.txt"), "not for travelling");
    // notes.txt exists beside the drawing, so it is left out for its kind and not because it is
    // missing. The second name climbs out of the folder and has no image extension either.
    TForm1& w = SaveQdx({"^@BMnotes.txt,10", "^@BM..\\..\\..\\etc\\passwd,10"}, 0);
    EXPECT_EQ(w.StatusText(1), kQdxSaved);
    const std::string bytes = ReadTestFile(DrawingPath("out/plan.qdx"));
    // The file ends with the image count, here four zero bytes, so neither text had anything
    // bound.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string(4, '\0'));
}

TEST_F(QdxCommandTest, OnlyAQdxTargetIsWritten) {
    TForm1& w = SaveQdx({}, 0);
    (void)w;
    // The first save leaves a drawing open, so the second click gets as far as the dialog and is
    // turned down for the .jww extension alone.
    answers_ = {DrawingPath("out/plan.jww")};
    Window().MnuFileSaveQDXClick();
    EXPECT_EQ(Window().StatusText(1), "QDX形式以外の形式では保存出来ません。"_sjis);
    EXPECT_FALSE(PathExists(DrawingPath("out/plan.jww")));
}

// The parameter is the QdxBindBmp setting: 0 stores the image files as they are, 1 converts them
// to BMP first.
class QdxBindingTest : public QdxCommandTest, public testing::WithParamInterface<int32_t> {};

TEST_P(QdxBindingTest, RelativeAndBoundImagesAreFoundBesideTheDrawingWhereverTheProcessStands) {
    WriteTestFile(DrawingPath("src/a/pic.png"), PngBytes(Qt::green));
    const std::filesystem::path before = std::filesystem::current_path();
    // With the process standing in "/", a name like a\pic.png is found only if it is resolved from
    // the drawing's folder. The old folder is put back right after the save, before any check can
    // end the test.
    std::filesystem::current_path("/");
    // Version 700 makes DrawingWithTexts add bound.png, so one text names a file on disk and the
    // other an image inside the drawing.
    TForm1& w = SaveQdx({"^@BMa\\pic.png,10", "^@BM%temp%bound.png,10"}, GetParam(), 700);
    std::filesystem::current_path(before);
    EXPECT_EQ(w.StatusText(1), kQdxSaved);
    OpenSaved();
    ASSERT_EQ(ImageNameMap.size(), 2u);
    // Only images stored as they are can be compared byte for byte. They are extracted under their
    // bare names, so a\pic.png comes out as pic.png.
    if (GetParam() == 0) {
        EXPECT_EQ(ReadTestFile(QdxImageFolder + "pic.png"), PngBytes(Qt::green));
        EXPECT_EQ(ReadTestFile(QdxImageFolder + "bound.png"), PngBytes(Qt::blue));
    }
    // Each text names the image stored for it (the reader points it at the extracted file).
    const TJwwData& doc = *w.JwwDoc;
    // The count is asserted first because the loop indexes both texts.
    ASSERT_EQ(doc.TextCount, 2);
    for (size_t i = 0; i < 2; ++i) {
        // With parameter 0 the first text changes from ^@BMa\pic.png,10 to ^@BM, the image folder,
        // then pic.png,10. What follows the comma is kept.
        EXPECT_EQ(doc.Texts[i].Text, "^@BM" + QdxImageFolder + ImageNameMap[i].Key + ",10");
        EXPECT_TRUE(FileExists(QdxImageFolder + ImageNameMap[i].Key));
    }
}

INSTANTIATE_TEST_SUITE_P(BindBmp, QdxBindingTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return info.param == 0 ? std::string("AsTheyAre") : std::string("AsBmp");
                         });

// ---- QDX to JWW ----

class QdxToJwwTest : public QdxCommandTest {
protected:
    // out/plan.qdx with pic.jpg bound in, locked by "abc" when asked, opened; the password dialog
    // answers with `typed_` (OK) or nothing (Cancel).
    TForm1& OpenQdx(bool locked) {
        // These bytes are no real picture. That is enough because OpenQdx binds with 0, which
        // stores the file without decoding it.
        WriteTestFile(DrawingPath("src/pic.jpg"), "jpeg bytes");
        lock_ = locked ? 1 : 0;
        password_ = "abc";
        TForm1& w = SaveQdx({"^@BMpic.jpg,10"}, 0);
        EXPECT_EQ(w.StatusText(1), kQdxSaved);
        OpenSaved();
        TDialogCalls calls;
        // Installed only after the QDX is open, so passwordShown_ counts just the questions asked
        // while saving back to JWW.
        calls.Password = [this](TForm4Fields& fields) {
            ++passwordShown_;
            fields.OkPressed = typed_.has_value();
            fields.EnteredPassword = typed_.value_or("");
        };
        w.SetDialogCalls(std::move(calls));
        return w;
    }
    // No value means Cancel, which differs from OK with an empty password.
    std::optional<std::string> typed_;
    int passwordShown_ = 0;
};

TEST_F(QdxToJwwTest, AWrongPasswordWritesNothing) {
    TForm1& w = OpenQdx(true);
    answers_ = {DrawingPath("out/back.jww")};
    // Differs from "abc" only in the case of one letter, so the comparison has to be
    // case-sensitive.
    typed_ = "Abc";
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(passwordShown_, 1);
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_.back(), std::make_pair(TMessageKind::ConfirmOk, "パスワードが違います。"_sjis));
    EXPECT_EQ(w.StatusText(1), "「QDX形式をJWW形式として保存」出来ませんでした。"_sjis);
    EXPECT_FALSE(PathExists(DrawingPath("out/back.jww")));
    // The refusal must not leave the window's timer stopped. The second attempt then shows that
    // the same open drawing can still be saved.
    EXPECT_TRUE(w.Timer1Running());

    typed_ = "abc";
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(w.StatusText(1), "「QDX形式をJWW形式として保存」を行いました。"_sjis);
    EXPECT_TRUE(FileExists(DrawingPath("out/back.jww")));
}

TEST_F(QdxToJwwTest, CancellingThePasswordWritesNothing) {
    TForm1& w = OpenQdx(true);
    answers_ = {DrawingPath("out/back.jww")};
    // typed_ has no value, so the dialog reports Cancel. One recorded setup afterwards means the
    // password is asked before the save dialog appears.
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(w.StatusText(1), "「QDX形式をJWW形式として保存」を行いませんでした。"_sjis);
    EXPECT_EQ(setups_.size(), 1u); // only the QDX save's dialog was shown
    EXPECT_FALSE(PathExists(DrawingPath("out/back.jww")));
}

TEST_F(QdxToJwwTest, AnUnlockedFileAsksNoPasswordAndNamesBareImageFiles) {
    TForm1& w = OpenQdx(false);
    // The target is the folder that already holds the original pic.jpg, so the save meets a file
    // with the same bytes and needs no backup.
    answers_ = {DrawingPath("src/back.jww")};
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(passwordShown_, 0);
    EXPECT_EQ(w.StatusText(1), "「QDX形式をJWW形式として保存」を行いました。"_sjis);
    ASSERT_EQ(setups_.size(), 2u);
    EXPECT_EQ(setups_[1].FileName, "plan.jww");
    TJwwData saved;
    ASSERT_TRUE(saved.LoadFromFile(DrawingPath("src/back.jww")));
    ASSERT_EQ(saved.TextCount, 1);
    // On opening, the text was pointed at the extracted file; saving back cuts it down to the bare
    // file name.
    EXPECT_EQ(saved.Texts[0].Text, "^@BMpic.jpg,10");
    // The same picture already there is left alone.
    EXPECT_EQ(ReadTestFile(DrawingPath("src/pic.jpg")), "jpeg bytes");
    EXPECT_FALSE(PathExists(DrawingPath("src/pic._JPG")));
}

TEST_F(QdxToJwwTest, AnotherPictureOfTheNameIsKeptUnderItsBackupName) {
    TForm1& w = OpenQdx(false);
    // Same name, other bytes: the file found there moves to pic._JPG before the bound picture
    // takes its place.
    WriteTestFile(DrawingPath("out/pic.jpg"), "mine");
    answers_ = {DrawingPath("out/back.jww")};
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic.jpg")), "jpeg bytes");
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic._JPG")), "mine");

    // Again, with pic._JPG taken: pic~1._JPG.
    WriteTestFile(DrawingPath("out/pic.jpg"), "mine too");
    answers_ = {DrawingPath("out/back2.jww")};
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic._JPG")), "mine");
    EXPECT_EQ(ReadTestFile(DrawingPath("out/pic~1._JPG")), "mine too");
}

TEST_F(QdxToJwwTest, AQdxTargetIsRefused) {
    TForm1& w = OpenQdx(false);
    const std::string before = ReadTestFile(DrawingPath("out/plan.qdx"));
    // The answer is the open file itself. Its bytes must stay the same, and the absent plan._QDX
    // shows that the refusal comes before any backup is made.
    answers_ = {DrawingPath("out/plan.qdx")};
    w.MnuFileQDXtoJWWClick();
    EXPECT_EQ(w.StatusText(1), "JWW形式以外の形式では保存出来ません。"_sjis);
    EXPECT_EQ(ReadTestFile(DrawingPath("out/plan.qdx")), before);
    EXPECT_FALSE(PathExists(DrawingPath("out/plan._QDX")));
}

} // namespace
