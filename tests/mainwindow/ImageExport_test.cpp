// The export rules that need no window: the extension table, the BMP depths, the size range and
// the refitted view.
#include "mainwindow/ImageExport.h"

#include "platform/Cp932.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::literals;

namespace {

// Checks the export helpers by plain calls, without a window or a file. An extension selects a
// file kind, a kind selects its messages, a colour mode selects the bits per pixel, a size is
// accepted or refused, and a view is refitted to a pixel size. The KindCase pairs feed the
// parameterized test, and the other tests call their helper directly.
struct KindCase {
    const char* Extension;
    TImageFileKind Kind;
};

class ImageFileKind : public ::testing::TestWithParam<KindCase> {};

} // namespace

TEST_P(ImageFileKind, ByUpperCasedExtension) {
    // The lookup is case-sensitive: .JPG is found and .jpg gives None, so a caller has to
    // upper-case the extension first.
    EXPECT_EQ(ImageFileKindOf(GetParam().Extension), GetParam().Kind);
}

INSTANTIATE_TEST_SUITE_P(
    Extensions, ImageFileKind,
    ::testing::Values(KindCase{".BMP", TImageFileKind::Bmp}, KindCase{".JPG", TImageFileKind::Jpeg},
                      KindCase{".JPE", TImageFileKind::Jpeg}, KindCase{".JPEG", TImageFileKind::Jpeg},
                      KindCase{".TIF", TImageFileKind::Tiff}, KindCase{".TIFF", TImageFileKind::Tiff},
                      KindCase{".FPX", TImageFileKind::Fpx}, KindCase{".PCX", TImageFileKind::Pcx},
                      KindCase{".WMF", TImageFileKind::Wmf}, KindCase{".EMF", TImageFileKind::Emf},
                      KindCase{".TXT", TImageFileKind::None}, KindCase{"", TImageFileKind::None},
                      KindCase{".jpg", TImageFileKind::None}),
    [](const auto& info) { return test::CaseName(std::string("ext") + info.param.Extension); });

TEST(ImageExport, TheTextsOfAConvertedAndADirectKind) {
    const TImageFileTexts jpeg = ImageFileTextsOf(TImageFileKind::Jpeg);
    EXPECT_EQ(jpeg.Working, "JPEGファイル保存中です（作業用ファイル作成中）..."_sjis);
    EXPECT_EQ(jpeg.Converting, "JPEGファイル保存中です（変換作業中）..."_sjis);
    EXPECT_EQ(jpeg.Done, "JPEGファイル保存を行いました。"_sjis);
    EXPECT_EQ(jpeg.Failed, "JPEGファイル保存出来ませんでした。"_sjis);
    // EMF is saved without a conversion step, so its working text mentions no work file.
    const TImageFileTexts emf = ImageFileTextsOf(TImageFileKind::Emf);
    EXPECT_EQ(emf.Working, "EMFファイル保存中です..."_sjis);
    EXPECT_EQ(emf.Done, "EMFファイル保存を行いました。"_sjis);
    EXPECT_EQ(emf.Failed, "EMFファイル保存出来ませんでした。"_sjis);
}

TEST(ImageExport, BmpDepthsOfTheColourModes) {
    // The position is the mode. Modes 0, 5 and 6 share 32 bits with values outside the table, such
    // as -1.
    const int expected[] = {32, 4, 8, 16, 24, 32, 32};
    for (int mode = 0; mode <= 6; ++mode)
        EXPECT_EQ(BmpBitsOfColorMode(mode), expected[mode]) << mode;
    EXPECT_EQ(BmpBitsOfColorMode(-1), 32);
}

TEST(ImageExport, SizesOutsideTheDialogsRangeAreRefused) {
    // Both limits are inclusive; 7 and 10000 below lie just outside them.
    EXPECT_TRUE(ImageSizeAllowed(8, 9999));
    EXPECT_FALSE(ImageSizeAllowed(0, 480));
    EXPECT_FALSE(ImageSizeAllowed(640, 7));
    EXPECT_FALSE(ImageSizeAllowed(10000, 480));
    EXPECT_FALSE(ImageSizeAllowed(-640, 480));
}

TEST(ImageExport, TheRefittedViewShowsTheWholeWindowAroundItsCentre) {
    // A window of 100 x 50 units into 640 x 480 pixels: the width decides.
    const TViewWindow w = ExportWindow({0, 0, 100, 50, 3}, 640, 480);
    EXPECT_DOUBLE_EQ(w.Scale, 6.4);
    EXPECT_DOUBLE_EQ(w.Left, 0);
    EXPECT_DOUBLE_EQ(w.Right, 100);
    EXPECT_DOUBLE_EQ(w.Bottom, -12.5);
    EXPECT_DOUBLE_EQ(w.Top, 62.5);
    // A tall window: the height decides.
    const TViewWindow tall = ExportWindow({10, 10, 20, 110, 1}, 640, 480);
    EXPECT_DOUBLE_EQ(tall.Scale, 4.8);
    EXPECT_DOUBLE_EQ(tall.Bottom, 10);
    EXPECT_DOUBLE_EQ(tall.Top, 110);
}
