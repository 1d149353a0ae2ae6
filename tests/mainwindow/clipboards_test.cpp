// The clipboard exchange unit: format ids, the dump into pending files and their commit, the load
// onto the clipboard with its zero bytes and text, and the fixed work-file contents.
#include "mainwindow/clipboards.h"

#include "platform/Cp932.h"
#include "platform/Files.h"
#include "support/GuiApp.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

using namespace karvo;
using namespace karvo::literals;
using namespace karvo::test;

namespace {

// Pairs three registered formats with three numbered work files in a folder of its own. The
// position in the list is the number that File() takes, so File(1) belongs to "Jw_win". The tests
// write old work files by hand, put data on the clipboard, and compare the two sides by that
// number.
class ClipboardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt's clipboard needs a running GUI application, so this comes before a test can touch
        // it.
        EnsureGuiApp();
        dataObject_ = RegisterClipFormat("DataObject");
        jwWin_ = RegisterClipFormat("Jw_win");
        ole_ = RegisterClipFormat("Ole Private Data");
        SetClipbrdList({{dataObject_, folder_ / "current.0"},
                        {jwWin_, folder_ / "current.1"},
                        {ole_, folder_ / "current.2"}});
    }
    // The list is global, not part of the fixture, so it must be emptied or the next test would
    // start with paths into this test's folder.
    void TearDown() override { ClearClipbrdList(); }
    std::string File(int n) const { return folder_ / ("current." + std::to_string(n)); }

    ScratchFolder folder_;
    uint32_t dataObject_ = 0, jwWin_ = 0, ole_ = 0;
};

} // namespace

TEST_F(ClipboardsTest, NamesGetStableNonZeroIdsOfTheirMimeTypes) {
    EXPECT_NE(dataObject_, 0u);
    EXPECT_NE(jwWin_, dataObject_);
    EXPECT_EQ(RegisterClipFormat("Jw_win"), jwWin_);
    EXPECT_EQ(ClipFormatMime(jwWin_), "application/x-qt-windows-mime;value=\"Jw_win\"");
    // Id 0 stands for no format and has no MIME type, which is why the registered ids must differ
    // from 0.
    EXPECT_EQ(ClipFormatMime(0), "");
    EXPECT_EQ(ClipbrdCount, 3);
}

TEST_F(ClipboardsTest, ADumpGoesToPendingFilesUntilItIsCommitted) {
    WriteBytes(File(0), "old 0");
    WriteBytes(File(1), "old 1");
    WriteBytes(File(2), "old 2");
    // The length is given because the data holds a zero byte: 3 bytes and the 8 of " drawing" make
    // 11. Without it the string would end after the first byte.
    const std::string drawing("\x01\x00\xFF drawing", 11);
    // No "Ole Private Data" on the clipboard this time.
    ASSERT_TRUE(WriteClipboard({{ClipFormatMime(dataObject_), "object"}, {ClipFormatMime(jwWin_), drawing}},
                               std::nullopt));
    SaveClipboardFormatsToFiles();
    EXPECT_EQ(ReadBytes(PendingClipFile(File(1))), drawing);
    // A format that the clipboard lacks gets no pending file at all, rather than an empty one. The
    // commit below then removes the old work file of that format.
    EXPECT_FALSE(PathExists(PendingClipFile(File(2))));
    EXPECT_EQ(ReadBytes(File(1)), "old 1") << "the work files stay until the commit";

    CommitClipboardFormatFiles();
    EXPECT_EQ(ReadBytes(File(0)), "object");
    EXPECT_EQ(ReadBytes(File(1)), drawing);
    EXPECT_FALSE(PathExists(File(2))) << "a format without data removes its file";
    EXPECT_FALSE(PathExists(PendingClipFile(File(0))));
}

TEST_F(ClipboardsTest, ADiscardedDumpLeavesTheWorkFiles) {
    WriteBytes(File(1), "old 1");
    ASSERT_TRUE(WriteClipboard({{ClipFormatMime(jwWin_), "refused"}}, std::nullopt));
    SaveClipboardFormatsToFiles();
    // Discarding removes the pending file and must not touch the work file, so a refused dump
    // costs nothing.
    DiscardClipboardFormatFiles();
    EXPECT_EQ(ReadBytes(File(1)), "old 1");
    EXPECT_FALSE(PathExists(PendingClipFile(File(1))));
}

TEST_F(ClipboardsTest, TheFilesGoOnTheClipboardWithAZeroByteAndTheLastFilesText) {
    WriteBytes(File(0), "zero");
    WriteBytes(File(1), std::string("\x00\x01jww", 5));
    // The zero byte in the middle separates the text from what follows it. The whole file goes
    // into the format's data, but the clipboard text ends at this byte.
    WriteBytes(File(2), "図面"_sjis + std::string("\0tail", 5));
    ASSERT_TRUE(LoadClipboardFormatsFromFiles());
    const TClipboardSnapshot snapshot =
        ReadClipboard({ClipFormatMime(dataObject_), ClipFormatMime(jwWin_), ClipFormatMime(ole_)});
    // One zero byte is added to the end of the data, so 4 bytes become 5. The next format shows
    // that zero bytes already in the file are kept: 5 bytes become 6.
    EXPECT_EQ(snapshot.Data[0], std::string("zero\0", 5));
    EXPECT_EQ(snapshot.Data[1], std::string("\x00\x01jww\x00", 6));
    EXPECT_EQ(snapshot.Data[2], "図面"_sjis + std::string("\0tail\0", 6));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("図面"));
}

TEST_F(ClipboardsTest, AnUnreadableFileLeavesTheClipboardAsItWas) {
    // The marker is in a format outside the list. A write replaces the whole clipboard, so the
    // marker survives only if the load never got as far as writing.
    ASSERT_TRUE(WriteClipboard({{"text/x-marker", "before"}}, std::nullopt));
    WriteBytes(File(0), "zero");
    WriteBytes(File(1), "one");
    // Two of the three files can be read, so the load has to read them before it changes the
    // clipboard. One missing file fails the whole load.
    EXPECT_FALSE(LoadClipboardFormatsFromFiles()) << "current.2 is missing";
    EXPECT_EQ(ReadClipboard({"text/x-marker"}).Data[0], "before");
}

TEST_F(ClipboardsTest, TheFixedWorkFilesHoldTheirBytes) {
    ASSERT_TRUE(WriteDefaultDataObjectFile(File(0)));
    ASSERT_TRUE(WriteDefaultOlePrivateDataFile(File(2)));
    // 12 bytes given here and 20 zero bytes make a file of 32 bytes; the second file has 20 and
    // 44, which makes 64.
    std::string object("\x88\x09\x00\x00\x00\x00\x00\x00\xE0\x0F\x73\x00", 12);
    object.append(20, '\0');
    std::string ole("\x47\xDA\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00", 20);
    ole.append(44, '\0');
    EXPECT_EQ(ReadBytes(File(0)), object);
    EXPECT_EQ(ReadBytes(File(2)), ole);
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(WriteDefaultDataObjectFile(folder_ / "missing/current.0"));
    EXPECT_FALSE(PathExists(folder_ / "missing"));
}
