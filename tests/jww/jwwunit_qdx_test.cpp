// QDX drawings: the lock flag and password, the images stored after the body, their extraction into
// the program's own folder, and the thumbnails' separate images.
#include "jww/jwwunit.h"

#include "platform/Cp932.h"
#include "support/JwwFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// The loader recognises an image text by the prefix ^@BM and takes the path from there to the
// first comma, so a path passed in must not hold a comma. For "a.bmp" the text is
// "^@BMa.bmp,100,50,0,0,0,0".
FixtureText ImageText(const std::string& path) {
    FixtureText t;
    t.Text = "^@BM" + path + ",100,50,0,0,0,0";
    return t;
}

// Loading and saving work through globals (TempFolder, QdxImageFolder, ImageNameMap,
// ImageNameCount). The fixture therefore points the folders at a fresh directory before each test
// and puts everything back after it, so that no test sees what another one extracted.
class QdxTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedTemp_ = TempFolder;
        savedQdx_ = QdxImageFolder;
        TempFolder = temp_.Path();
        // The folder names are joined to file names by plain concatenation, so the closing slash
        // has to be there. Being a subfolder of temp_, it also lets a test look one level above it
        // for files that went astray.
        QdxImageFolder = temp_.Path() + "qdx/";
        std::filesystem::create_directory(QdxImageFolder);
    }
    void TearDown() override {
        TempFolder = savedTemp_;
        QdxImageFolder = savedQdx_;
        // The map and its count are separate variables, and the tests set them by hand. Both are
        // reset, or the next test would start with a count that does not match its list.
        ImageNameMap.clear();
        ImageNameCount = 0;
    }
    // A QDX file from fixture bytes: header, lock flag, password, body, images.
    std::string QdxBytes(const std::string& password, int32_t lock, JwwBodyBuilder& body,
                         int32_t version = 600) {
        // The lock flag and password stand between the ordinary header and the body, and the
        // signature is the one header field that marks the file as QDX. The body builder has to be
        // made for the same version as the one given here, because nothing compares the two.
        FixtureHeader h;
        h.Magic = "QdxDATA.";
        h.Version = version;
        ByteWriter frame;
        frame.I32(lock).CString(password);
        return FixtureHeaderBytes(h) + frame.Data() + body.Data();
    }

    // Extracted images go below temp_, while the drawings a test writes go to files_. A search
    // through TempFolder thus finds nothing but what the loader put there.
    JwwTestFolder temp_;
    JwwTestFolder files_;
    std::string savedTemp_;
    std::string savedQdx_;
    TJwwData doc_;
};

} // namespace

TEST_F(QdxTest, ReadsLockPasswordAndImages) {
    const std::string image(5000, 'i');
    JwwBodyBuilder body(600);
    body.Count(2).Text(ImageText("a.bmp")).Text(ImageText("C:\\x\\b.bmp")).Count(0);
    // Four images are stored but two end up in the list: the empty name stands for an image that
    // was missing, and ".." leaves no file name once its folder part is gone. Backslashes count as
    // separators on every platform, so "..\..\b.bmp" becomes "b.bmp".
    body.ImageCount(4).Image("a.bmp", image).Image("", "").Image("..\\..\\b.bmp", "bb").Image("..", "lost");
    const std::string path = files_.File("d.qdx");
    WriteTestFile(path, QdxBytes("secret", 1, body));
    ASSERT_TRUE(TJwwData::IsQdxFile(path));
    ASSERT_TRUE(doc_.LoadQdxFromFile(path));
    EXPECT_EQ(doc_.LockFlag, 1);
    EXPECT_EQ(doc_.LockPassword, "secret");
    EXPECT_TRUE(doc_.ReadAsQdx);
    // Image texts point into the folder the images are extracted to.
    EXPECT_EQ(doc_.Texts[0].Text, "^@BM" + QdxImageFolder + "a.bmp,100,50,0,0,0,0");
    // The text keeps its whole old path behind the folder; the shortening to a plain file name is
    // applied to the names of the stored images, not to the texts.
    EXPECT_EQ(doc_.Texts[1].Text, "^@BM" + QdxImageFolder + "C:\\x\\b.bmp,100,50,0,0,0,0");
    EXPECT_EQ(ReadTestFile(QdxImageFolder + "a.bmp"), image);
    // Names from the file are reduced to their plain file name; one that is none is passed over.
    EXPECT_EQ(ReadTestFile(QdxImageFolder + "b.bmp"), "bb");
    ASSERT_EQ(ImageNameCount, 2);
    EXPECT_EQ(ImageNameMap[0].Key, "a.bmp");
    EXPECT_EQ(ImageNameMap[0].Value, "");
    EXPECT_EQ(ImageNameMap[1].Key, "b.bmp");
    EXPECT_FALSE(std::filesystem::exists(temp_.File("b.bmp")));
}

TEST_F(QdxTest, AnImageTextLongerThan255BytesIsCut) {
    const std::string name = std::string(236, 'n') + ".bmp"; // the text is 255 bytes before the folder
    JwwBodyBuilder body(600);
    FixtureText t;
    t.Text = "^@BM" + name + ",1,2";
    // The name has 236 + 4 = 240 bytes, and ^@BM and ",1,2" add four each, which makes 248. On its
    // own the text fits into 255 bytes; a folder of more than seven bytes pushes it over.
    ASSERT_EQ(t.Text.size(), 248u);
    body.Count(1).Text(t).Count(0).ImageCount(0);
    WriteTestFile(files_.File("long.qdx"), QdxBytes("", 0, body));
    ASSERT_TRUE(doc_.LoadQdxFromFile(files_.File("long.qdx")));
    // The cut is made after the folder has been inserted and takes bytes from the end, so the
    // numbers go first and then the tail of the name.
    const std::string expected = ("^@BM" + QdxImageFolder + name + ",1,2").substr(0, 255);
    EXPECT_EQ(doc_.Texts[0].Text, expected);
}

TEST_F(QdxTest, ANegativeImageCountIsNone) {
    JwwBodyBuilder body(600);
    body.Count(0).Count(0).ImageCount(-3);
    WriteTestFile(files_.File("n.qdx"), QdxBytes("", 1, body));
    // An entry left from an earlier drawing: the load has to drop it even though this file brings
    // no images of its own.
    ImageNameMap = {{"left", ""}};
    ImageNameCount = 1;
    EXPECT_TRUE(doc_.LoadQdxFromFile(files_.File("n.qdx")));
    EXPECT_EQ(ImageNameCount, 0);
}

TEST_F(QdxTest, SavesImagesUnderBareNamesAndReadsThemBack) {
    const std::string image = files_.File("pictures/photo.bmp");
    std::filesystem::create_directory(files_.File("pictures"));
    WriteTestFile(image, std::string(5000, 'p'));
    JwwBodyBuilder body(600);
    body.Count(3)
        .Text(ImageText(image))
        .Text(ImageText("/gone/missing.png"))
        .Text(ImageText("%temp%bound.bmp"));
    body.Count(0);
    FixtureHeader h;
    WriteTestFile(files_.File("d.jww"), FixtureHeaderBytes(h) + body.Data());
    ASSERT_TRUE(doc_.LoadFromFile(files_.File("d.jww")));
    // The caller fills the map before saving: the key is the path as it stands in the text, the
    // value the bare name to store it under. The %temp% text gets no entry, so two images are
    // written.
    ImageNameMap = {{image, "photo.bmp"}, {"/gone/missing.png", "missing.png"}};
    ImageNameCount = 2;
    const std::string qdx = files_.File("d.qdx");
    ASSERT_TRUE(doc_.SaveAsQdx(qdx, 600, "pw", false, 0));
    // The file on disk carries the QDX signature, but the document in memory must still be a JWW
    // drawing once the save is over.
    EXPECT_EQ(doc_.Header.Magic, "JwwData.");
    EXPECT_EQ(doc_.WriteMode, 9);
    EXPECT_TRUE(TJwwData::IsQdxFile(qdx));
    // The missing image is stored as an empty name and size 0.
    const std::string bytes = ReadTestFile(qdx);
    // The missing image is the last record of the file: one length byte for the empty name and
    // four bytes for the size make the five zeros.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string(5, '\0'));

    TJwwData back;
    ASSERT_TRUE(back.LoadQdxFromFile(qdx));
    EXPECT_EQ(back.LockFlag, 0);
    EXPECT_EQ(back.LockPassword, "pw");
    EXPECT_EQ(back.Texts[0].Text, "^@BM" + QdxImageFolder + "photo.bmp,100,50,0,0,0,0");
    // This text had no entry in the map, and still it comes back with the extraction folder in
    // place of %temp%.
    EXPECT_EQ(back.Texts[2].Text, "^@BM" + QdxImageFolder + "bound.bmp,100,50,0,0,0,0");
    EXPECT_EQ(ReadTestFile(QdxImageFolder + "photo.bmp"), std::string(5000, 'p'));
    // Two images were stored, but the one with the empty name is passed over on reading and does
    // not count.
    ASSERT_EQ(ImageNameCount, 1);
    EXPECT_EQ(ImageNameMap[0].Key, "photo.bmp");
}

TEST_F(QdxTest, ConvertedBmpsComeFromTheWorkFolder) {
    const std::string savedProgram = ProgramFolder;
    ProgramFolder = files_.Path();
    WriteTestFile(files_.File("$conv1.bmp"), "BM converted");
    JwwBodyBuilder body(600);
    body.Count(1).Text(ImageText("C:\\img\\a.png")).Count(0);
    FixtureHeader h;
    WriteTestFile(files_.File("d.jww"), FixtureHeaderBytes(h) + body.Data());
    ASSERT_TRUE(doc_.LoadFromFile(files_.File("d.jww")));
    // The key differs from the path in the text by case alone and must still match. Its value
    // names a file in ProgramFolder, which is stored instead of the original and also gives the
    // text its new name.
    ImageNameMap = {{"c:\\IMG\\a.png", "$conv1.bmp"}};
    ImageNameCount = 1;
    const bool saved = doc_.SaveAsQdx(files_.File("d.qdx"), 600, "", true, 1);
    // TearDown knows nothing of ProgramFolder, and a failed ASSERT leaves the test at once, so the
    // folder is restored before the result is checked.
    ProgramFolder = savedProgram;
    ASSERT_TRUE(saved);
    EXPECT_EQ(doc_.WriteMode, 15);
    TJwwData back;
    ASSERT_TRUE(back.LoadQdxFromFile(files_.File("d.qdx")));
    EXPECT_EQ(back.LockFlag, 1);
    EXPECT_EQ(back.LockPassword, "");
    EXPECT_EQ(back.Texts[0].Text, "^@BM" + QdxImageFolder + "$conv1.bmp,100,50,0,0,0,0");
    EXPECT_EQ(ReadTestFile(QdxImageFolder + "$conv1.bmp"), "BM converted");
}

TEST_F(QdxTest, AnImageThatCannotBeStoredFailsTheSave) {
    const std::string huge = files_.File("huge.bmp");
    WriteTestFile(huge, "");
    // 3 << 30 is 3,221,225,472 bytes, while a signed 32-bit size ends at 2,147,483,647.
    std::filesystem::resize_file(huge, 3ull << 30); // sparse, beyond the 32-bit size
    JwwBodyBuilder body(600);
    body.Count(0).Count(0);
    FixtureHeader h;
    WriteTestFile(files_.File("d.jww"), FixtureHeaderBytes(h) + body.Data());
    ASSERT_TRUE(doc_.LoadFromFile(files_.File("d.jww")));
    // No text in the drawing names this image; the entry in the map is enough to make the save try
    // to store it.
    ImageNameMap = {{huge, "huge.bmp"}};
    ImageNameCount = 1;
    EXPECT_FALSE(doc_.SaveAsQdx(files_.File("d.qdx"), 600, "", false, 0));
    // A failed save must leave no partial file behind, and it has to put the signature in memory
    // back just as a successful one does.
    EXPECT_FALSE(std::filesystem::exists(files_.File("d.qdx")));
    EXPECT_EQ(doc_.Header.Magic, "JwwData.");
}

TEST_F(QdxTest, ThumbnailsKeepTheirImagesApart) {
    JwwBodyBuilder body(600);
    body.Count(1).Text(ImageText("a.bmp")).Count(0).ImageCount(1).Image("a.bmp", "thumb");
    WriteTestFile(files_.File("t.qdx"), QdxBytes("", 0, body));
    ImageNameMap = {{"open.bmp", ""}};
    ImageNameCount = 1;
    ASSERT_TRUE(doc_.LoadQdxFromFileLimited(files_.File("t.qdx"), 100));
    // The open drawing's list and folder are untouched.
    EXPECT_EQ(ImageNameCount, 1);
    EXPECT_EQ(ImageNameMap[0].Key, "open.bmp");
    EXPECT_FALSE(std::filesystem::exists(QdxImageFolder + "a.bmp"));
    const std::string& text = doc_.Texts[0].Text;
    ASSERT_EQ(text.compare(0, 4, "^@BM"), 0);
    // A copy and not a reference, because text refers into doc_.Texts and must not be used after
    // ClearAll, while the path is still needed for the last two checks.
    const std::string imagePath = text.substr(4, text.find(',') - 4);
    EXPECT_EQ(imagePath.compare(0, TempFolder.size(), TempFolder), 0);
    EXPECT_EQ(ReadTestFile(imagePath), "thumb");
    // Emptied with the next thumbnail.
    doc_.ClearAll();
    EXPECT_FALSE(std::filesystem::exists(imagePath));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(imagePath).parent_path()));
}

TEST_F(QdxTest, AThumbnailCutAtItsLimitReadsNoImages) {
    JwwBodyBuilder body(600);
    body.Count(3).Line({}, 0, 0, 1, 1).Line({}, 0, 0, 2, 2).Line({}, 0, 0, 3, 3).Count(0);
    body.ImageCount(1).Image("a.bmp", "never");
    WriteTestFile(files_.File("t.qdx"), QdxBytes("", 0, body));
    ASSERT_TRUE(doc_.LoadQdxFromFileLimited(files_.File("t.qdx"), 2));
    EXPECT_EQ(doc_.LineCount, 2);
    // A limit of 3 lets all three lines in but uses up the budget, and that already counts as cut:
    // the images are skipped here as well. A drawing has to stay below its limit to get them.
    ASSERT_TRUE(doc_.LoadQdxFromFileLimited(files_.File("t.qdx"), 3));
    EXPECT_EQ(doc_.LineCount, 3);
    // Empty folders may remain below TempFolder; an image file may not.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempFolder))
        EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(QdxTest, AThumbnailOfVersion700PassesOverTheBoundImages) {
    JwwBodyBuilder body(700);
    body.Count(1).Text(ImageText("a.bmp")).Count(0);
    // A version 700 body has its own image list in front of the QDX one. The reader has to step
    // over it by its sizes to find the second list, without adding to BoundImageCount.
    body.ImageCount(1).Image("bound.gz", "bound bytes"); // bound images of the body
    body.ImageCount(1).Image("a.bmp", "qdx image");
    WriteTestFile(files_.File("t.qdx"), QdxBytes("", 0, body, 700));
    // The list is global and may hold entries of an earlier test, which would spoil the check for
    // 0.
    ClearBoundImages();
    ASSERT_TRUE(doc_.LoadQdxFromFileLimited(files_.File("t.qdx"), 100));
    EXPECT_EQ(BoundImageCount, 0);
    const std::string& text = doc_.Texts[0].Text;
    EXPECT_EQ(ReadTestFile(text.substr(4, text.find(',') - 4)), "qdx image");
}
