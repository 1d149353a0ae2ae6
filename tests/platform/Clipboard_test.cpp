// The clipboard layer on the offscreen platform's in-process clipboard.
#include "platform/Clipboard.h"

#include "support/GuiApp.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

using namespace karvo;

TEST(Clipboard, RegisteredNamesAreQtsWindowsMimeTypes) {
    EXPECT_EQ(WindowsClipboardMime("Jw_win"), "application/x-qt-windows-mime;value=\"Jw_win\"");
}

TEST(Clipboard, WhatIsWrittenIsReadBackByteForByteWithItsText) {
    test::EnsureGuiApp();
    // The length of 8 keeps the zero bytes at both ends, which show that the data is not handled
    // as C text.
    const std::string binary("\x00\xFF\x01zero\x00", 8);
    ASSERT_TRUE(WriteClipboard({{WindowsClipboardMime("Jw_win"), binary}, {"image/x-emf", "EMF"}},
                               QString::fromUtf8("図面")));
    const TClipboardSnapshot snapshot =
        ReadClipboard({WindowsClipboardMime("Jw_win"), "image/x-emf", WindowsClipboardMime("DataObject")});
    // The count covers what the clipboard offers, not what was asked for: "DataObject" is
    // requested but absent, and the text is counted without being requested.
    EXPECT_EQ(snapshot.FormatCount, 3) << "the two formats and the text";
    // The answers keep the order of the request, with an empty slot for an absent format, so an
    // index stays valid.
    ASSERT_EQ(snapshot.Data.size(), 3u);
    EXPECT_EQ(snapshot.Data[0], binary);
    EXPECT_EQ(snapshot.Data[1], "EMF");
    EXPECT_FALSE(snapshot.Data[2].has_value()) << "a format it does not offer";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("図面"));
}

TEST(Clipboard, AWriteReplacesTheWholeContent) {
    test::EnsureGuiApp();
    ASSERT_TRUE(WriteClipboard({{"application/x-a", "a"}}, QString("text")));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(0x123456);
    ASSERT_TRUE(WriteClipboardImage(picture));
    const TClipboardSnapshot snapshot = ReadClipboard({"application/x-a"});
    // The picture takes the place of the earlier format instead of joining it.
    EXPECT_FALSE(snapshot.Data[0].has_value());
    // The clipboard may return the picture in another pixel format, so it is converted before the
    // comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_FALSE(WriteClipboardImage(QImage()));
}
